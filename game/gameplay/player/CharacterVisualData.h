#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <optional>
#include <string>

namespace Fernhollow::Gameplay {

// How a character's object template looks: what CharacterTemplates builds.
struct CharacterVisualData {
    // Sprite of the body (the first idle frame); the animator swaps frames.
    std::string sprite;
    // Drawn size of the body in world units; the feet stand on the root.
    Engine::Core::Vector2 size{1.0f, 1.0f};
    // Animator controller file, relative to the content folder.
    std::string animator;
    // Overlay colour at the peak of the hit flash.
    Engine::Core::Color hitColor = Engine::Core::Color::White();
    // Aim point above the feet; none leaves the character without a centre.
    std::optional<Engine::Core::Vector2> center;
    std::string shadowSprite;
    Engine::Core::Vector2 shadowSize{0.8f, 0.3f};
};

} // namespace Fernhollow::Gameplay
