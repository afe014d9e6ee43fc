#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/routines/Routine.h"
#include "game/bossfight/void/VoidBlackHoleBehavior.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/save/NameHash.h"

#include <memory>
#include <vector>

namespace Fernhollow::Bossfight {

// The void: it never walks. One routine tears black holes into the arena and
// lets shades climb out of them; the other blinks the void elsewhere every
// few seconds and, while the holes are open, has each of them fire rings.
//
// When not a single hole finds room, the shades rise at the void's own feet
// and the void does not charge: there is nothing to fire from.
class VoidBehavior : public Enemy::EnemyBehavior {
public:
    static constexpr int TELEPORT_HASH = Engine::Anim::Animator::StringToHash("Teleport");
    static constexpr int IS_CHARGING_HASH = Engine::Anim::Animator::StringToHash("Is Charging");
    static constexpr std::int32_t HOLE_OPEN_HASH = Save::NameHash("Void Hole Open");
    static constexpr std::int32_t TELEPORT_SOUND_HASH = Save::NameHash("Void Teleport");
    static constexpr std::int32_t SUMMON_HASH = Save::NameHash("Void Summon");
    static constexpr int HOLES_POOL_SIZE = 5;
    static constexpr int PROJECTILES_POOL_SIZE = 5;
    static constexpr int HOLES_PER_WAVE = 5;
    static constexpr float TIME_BETWEEN_HOLES = 0.1f;
    static constexpr int HOLE_TRIES = 20;
    static constexpr float ARENA_OFFSET = 1.0f;
    static constexpr float HOLES_BEFORE_SHADES = 2.0f;
    static constexpr int SHADES_PER_WAVE = 5;
    static constexpr float TIME_BETWEEN_SHADES = 2.0f;
    static constexpr float AFTER_HOLES_CLOSED = 1.0f;
    static constexpr float TELEPORT_INTERVAL = 5.0f;
    static constexpr int TELEPORT_TRIES = 50;
    static constexpr float AFTER_TELEPORT = 4.0f;
    static constexpr int CHARGES = 3;
    static constexpr float TIME_BETWEEN_CHARGES = 0.6f;
    // The marker that shows where the void will appear.
    static constexpr float TELEPORT_MARKER_SIZE = 2.4f;

    // Authored, with the defaults it is created with.
    Pool::ObjectTemplate blackHoleTemplate;
    Engine::Anim::Animator* animator = nullptr;
    Pool::ObjectTemplate projectileTemplate;
    float blackHoleDamage = 5.0f;

    void Play() override;
    void Die(bool flash) override;
    // From the teleport animation's event: moves to the chosen point.
    void Teleport();

    // One try at a hole as a wave opens them; the hole, or none when 20 tries find no room.
    VoidBlackHoleBehavior* OpenHole();
    // Shade number `count` of a wave, out of hole (count mod open holes); none at the enemy cap.
    Enemy::EnemyBehavior* SummonShade(int count);
    // Looks for a point in no open hole; false (and the void stays) when 50 tries fail.
    bool BeginTeleport();
    // Every open hole charges once.
    void ChargeHoles();
    // Every open hole closes.
    void HideHoles();

    const std::vector<VoidBlackHoleBehavior*>& BlackHoles() const { return blackHoles; }
    const std::vector<Enemy::EnemyBehavior*>& Shades() const { return shades; }
    bool IsHolesActive() const { return isHolesActive; }
    bool IsCharging() const { return isCharging; }
    bool IsTeleporting() const { return isTeleporting; }
    Engine::Core::Vector2 TeleportDestination() const { return teleportDestination; }
    VoidBlackHoleBehavior::ProjectilePool* ProjectilesPool() const { return projectilesPool.get(); }
    // Ring shots of every open hole still flying.
    std::size_t ProjectilesAlive() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routines::Routine HoleRoutine();
    Engine::Routines::Routine TeleportRoutine();
    void OnShadeDied(Enemy::EnemyBehavior* shade);
    void SetCharging(bool value);
    Engine::Core::Vector2 Position() const;
    // The box of half-size `half` around p lies on the field.
    static bool OnField(Engine::Core::Vector2 p, Engine::Core::Vector2 half);

    std::unique_ptr<Pool::PoolComponent<VoidBlackHoleBehavior>> blackHolesPool;
    std::vector<VoidBlackHoleBehavior*> blackHoles;
    std::unique_ptr<VoidBlackHoleBehavior::ProjectilePool> projectilesPool;
    bool isTeleporting = false;
    Engine::Core::Vector2 teleportDestination{};
    bool isHolesActive = false;
    bool isCharging = false;
    std::vector<Enemy::EnemyBehavior*> shades;
};

// On the void's animated child: the teleport animation's event.
class VoidEventsHandler : public Engine::Core::Component {
public:
    VoidBehavior* boss = nullptr;

protected:
    void Awake() override;
};

} // namespace Fernhollow::Bossfight
