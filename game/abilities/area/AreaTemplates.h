#pragma once

#include "engine/core/Vector2.h"

#include <string>

namespace Engine::Core {
class GameObject;
class Transform;
} // namespace Engine::Core
namespace Engine::Physics2D {
class CircleCollider2D;
}

namespace Fernhollow::Abilities {

// The objects of the area, strike and mine abilities: the circles' parts and
// the templates their named pools clone (lightning flashes, ball lightning,
// mines and spikes).
class AreaTemplates {
public:
    static constexpr const char* LIGHTNING_PARTICLE = "Lightning ability particle";
    static constexpr const char* THUNDER_PARTICLE = "Ball Lightning ability particle";
    static constexpr const char* BALL_LIGHTNING = "Ball Lightning Secondary Projectile";
    static constexpr const char* MAGIC_RUNE_MINE = "Magic Rune Ability";
    static constexpr const char* SPIKY_TRAP_MINE = "Spiky Trap Mine";
    static constexpr const char* SPIKY_TRAP_SPIKE = "Spiky Trap Mine Spike";
    // The circles lie on the ground, under the actors' shadows.
    static constexpr int CIRCLE_SORTING_ORDER = -5;
    static constexpr int MINE_SORTING_ORDER = -4;
    static constexpr int FLASH_SORTING_ORDER = 45;

    struct CircleParts {
        Engine::Physics2D::CircleCollider2D* collider = nullptr;
        Engine::Core::Transform* visuals = nullptr;
    };

    // A kinematic trigger on the player projectile layer and a child graphic
    // of unit diameter, on an ability's root.
    static CircleParts BuildCircle(Engine::Core::GameObject& root, const std::string& sprite);
    // The up axis turned by `degrees`, counter-clockwise.
    static Engine::Core::Vector2 UpRotated(float degrees);
    // The six pool templates; their effects are read from `contentDir`.
    static void Register(const std::string& contentDir);
};

} // namespace Fernhollow::Abilities
