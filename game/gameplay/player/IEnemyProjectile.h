#pragma once

namespace Fernhollow::Gameplay {

// What the player needs of an enemy projectile that hits it: its damage.
// The enemy projectile behaviour implements it.
class IEnemyProjectile {
public:
    virtual ~IEnemyProjectile() = default;
    virtual float Damage() const = 0;
};

} // namespace Fernhollow::Gameplay
