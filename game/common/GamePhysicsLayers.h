#pragma once

namespace Fernhollow {

// The game's physics layers and which of them touch.
class GamePhysicsLayers {
public:
    static constexpr int PLAYER = 6;
    static constexpr int ENEMY = 7;
    static constexpr int PLAYER_PROJECTILE = 8;
    static constexpr int ENEMY_PROJECTILE = 9;
    static constexpr int PICKUP = 10;

    // Names the layers and fills the collision matrix; once at start.
    static void Configure();
};

} // namespace Fernhollow
