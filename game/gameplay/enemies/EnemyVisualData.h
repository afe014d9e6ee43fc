#pragma once

#include "engine/core/Vector2.h"

#include <string>

namespace Fernhollow::Enemy {

// How an enemy kind's object tree looks and touches: what its template
// builds around the EnemyBehavior.
struct EnemyVisualData {
    // Body sprite and its drawn size in world units.
    std::string sprite;
    Engine::Core::Vector2 size{1.0f, 1.0f};
    // Where the body's feet are over the root: (0, 0) for walkers, the hover
    // height for fliers (whose animation bobs around it).
    Engine::Core::Vector2 bodyOffset{0.0f, 0.0f};
    // Walk animation, relative to the content folder.
    std::string animator;
    std::string shadow;
    Engine::Core::Vector2 shadowSize{0.8f, 0.3f};
    float shadowAlpha = 0.35f;
    float colliderRadius = 0.3f;
    Engine::Core::Vector2 colliderOffset{0.0f, 0.3f};
};

} // namespace Fernhollow::Enemy
