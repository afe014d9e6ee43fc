#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/enemies/EnemyType.h"
#include "game/gameplay/enemies/projectiles/SimpleEnemyProjectileBehavior.h"
#include "game/save/NameHash.h"

#include <map>
#include <memory>
#include <vector>

namespace Engine::Particles {
class ParticleSystem;
}
namespace Engine::Physics2D {
class Collider2D;
}
namespace Fernhollow::Enemy {
class WarningCircleBehavior;
}

namespace Fernhollow::Bossfight {

// A sword of the mega slime: it rises out of sight, a marker trails the
// player for two seconds, then the sword falls onto the marker and hurts
// only in the 0.3 s after it lands.
class EnemyMegaSlimeProjectileBehavior : public Enemy::SimpleEnemyProjectileBehavior {
public:
    static constexpr int IS_FLYING_DOWN_HASH = Engine::Anim::Animator::StringToHash("Is Flying Down");
    static constexpr float RISE_DURATION = 0.3f;
    static constexpr float ABOVE_VIEW = 2.0f;
    static constexpr float AIM_DURATION = 2.0f;
    static constexpr float FALL_DURATION = 0.5f;
    static constexpr float HURT_DURATION = 0.3f;
    static constexpr float PUT_AWAY_AFTER_FALL = 2.0f;
    static constexpr std::int32_t LAND_HASH = Save::NameHash("Sword Land");

    // Authored.
    Engine::Physics2D::Collider2D* projectileCollider = nullptr;
    Engine::Core::GameObject* visuals = nullptr;
    Engine::Anim::Animator* animator = nullptr;
    Engine::Particles::ParticleSystem* hitParticle = nullptr;

    void Init(Engine::Core::Vector2 position, Engine::Core::Vector2 direction) override;
    // Stops everything and puts it away at once.
    void Clear();

    bool IsHurting() const;
    Enemy::WarningCircleBehavior* Marker() const { return warningCircle.Get(); }
    Engine::Core::Event<EnemyMegaSlimeProjectileBehavior*> onSwordFinished;

protected:
    void Update() override {}

private:
    Engine::Routines::Routine AttackRoutine();
    void Land();
    void Finish();

    Engine::Routines::RoutineHandle attack;
    Engine::Core::Ref<Enemy::WarningCircleBehavior> warningCircle;
    std::shared_ptr<Easing::IEasingCoroutine> tween;
    std::shared_ptr<Easing::IEasingCoroutine> hurtTimer;
    std::shared_ptr<Easing::IEasingCoroutine> finishTimer;
};

// The mega slime boss: raises swords from its body that fall onto markers
// trailing the player, walks, summons slimes onto warning circles inside the
// arena, and walks again.
class EnemyMegaSlimeBehavior : public Enemy::EnemyBehavior {
public:
    static constexpr int SPAWN_HASH = Engine::Anim::Animator::StringToHash("Spawn");
    static constexpr int CHARGE_HASH = Engine::Anim::Animator::StringToHash("Charge");
    static constexpr std::int32_t SWORDS_HASH = Save::NameHash("Sword Rise");
    static constexpr std::int32_t SUMMON_HASH = Save::NameHash("Slime Summon");
    static constexpr float TIME_BETWEEN_SWORDS = 0.2f;
    static constexpr float SUMMON_MARGIN = 0.5f;

    // Authored, with the defaults it is created with.
    Engine::Anim::Animator* animator = nullptr;
    Pool::ObjectTemplate swordTemplate;
    std::int32_t swordsWavesCount = 3;
    float durationBetweenSwordWaves = 1.0f;
    float swordDamage = 10.0f;
    std::vector<Engine::Core::Transform*> swordSpawnPoints;
    float movingDuration = 3.0f;
    Enemy::EnemyType spawnedEnemyType = Enemy::EnemyType::Slime;
    std::int32_t spawningWavesCount = 2;
    std::int32_t spawnedEnemiesCount = 4;
    float durationBetweenSpawning = 1.0f;
    float durationBetweenWarningAndSpawning = 0.5f;
    Engine::Particles::ParticleSystem* spawningParticle = nullptr;

    void Play() override;
    void Die(bool flash) override;
    // From the charge animation's event: one sword per spawn point, 0.2 s apart.
    void SwordsAttack();

    const std::vector<EnemyMegaSlimeProjectileBehavior*>& Swords() const { return swords; }
    std::size_t PendingSummons() const { return warningCircles.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routines::Routine Behaviour();
    Engine::Routines::Routine SwordRoutine();
    Engine::Routines::Routine Summon();
    void OnSwordFinished(EnemyMegaSlimeProjectileBehavior* sword);

    std::unique_ptr<Pool::PoolComponent<EnemyMegaSlimeProjectileBehavior>> swordsPool;
    std::vector<EnemyMegaSlimeProjectileBehavior*> swords;
    std::map<EnemyMegaSlimeProjectileBehavior*, Engine::Core::EventToken> tokens;
    std::vector<Engine::Core::Ref<Enemy::WarningCircleBehavior>> warningCircles;
};

// On the slime's animated child: the charge animation's sword event.
class MegaSlimeEventsHandler : public Engine::Core::Component {
public:
    EnemyMegaSlimeBehavior* megaSlime = nullptr;

protected:
    void Awake() override;
};

} // namespace Fernhollow::Bossfight
