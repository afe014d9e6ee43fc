#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/enemies/projectiles/SimpleEnemyProjectileBehavior.h"
#include "game/save/NameHash.h"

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

// An earth spike: a hazard that bursts out of the ground where its warning
// circle was, hurts the player on touch and sinks again. It never flies.
class EarthSpikeBehavior : public Enemy::SimpleEnemyProjectileBehavior {
public:
    static constexpr int HIDE_HASH = Engine::Anim::Animator::StringToHash("Hide");
    static constexpr float WARNING_SIZE = 1.0f;
    static constexpr float WARNING_GROW = 0.3f;
    static constexpr float WARNING_STAY = 0.3f;

    // Authored.
    Engine::Anim::Animator* animator = nullptr;
    Engine::Core::GameObject* visuals = nullptr;
    Engine::Physics2D::Collider2D* spikeCollider = nullptr;
    Engine::Particles::ParticleSystem* particle = nullptr;

    // Announced by a circle, it shows 0.6 s later; a lifetime of 0 keeps it up until hidden.
    void Spawn(float lifetime);
    void ShowVisuals();
    void Hide();
    // From the end of the hide animation.
    void OnHidden();
    // Gone at once with its marker.
    void Clear();

    bool IsHiding() const { return isHiding; }
    bool IsShown() const;
    Engine::Core::Event<EarthSpikeBehavior*> onHidden;

protected:
    void Awake() override;

private:
    bool isHiding = false;
    float spikeLifetime = 0.0f;
    Engine::Core::Ref<Enemy::WarningCircleBehavior> warningCircle;
    std::shared_ptr<Easing::IEasingCoroutine> hideTimer;
};

// The crab boss: walks close to the player, strikes the ground so five lines
// of earth spikes run out from its claw in waves, walks again, then burrows
// and chases the player underground, out of reach, before surfacing.
class CrabBehavior : public Enemy::EnemyBehavior {
public:
    static constexpr int IS_BURROWED_HASH = Engine::Anim::Animator::StringToHash("Is Burrowed");
    static constexpr int IS_CHARGING_HASH = Engine::Anim::Animator::StringToHash("Is Charging");
    static constexpr std::int32_t CLAW_HIT_HASH = Save::NameHash("Crab Claw Hit");
    static constexpr std::int32_t BURROW_HASH = Save::NameHash("Crab Burrow");
    static constexpr std::int32_t SPIKE_HASH = Save::NameHash("Earth Spike");
    static constexpr int SPIKE_POOL_SIZE = 50;
    static constexpr int LINES = 5;
    static constexpr float LINE_ANGLE = 72.0f;
    static constexpr float WAVE_TURN = 24.0f;
    static constexpr float NEAR_PLAYER = 2.0f;
    static constexpr float ARRIVED = 0.2f;
    static constexpr float SPIKE_MARGIN = 0.2f;
    using SpikePool = Pool::PoolComponent<EarthSpikeBehavior>;

    // Authored, with the defaults it is created with.
    Engine::Anim::Animator* animator = nullptr;
    Engine::Particles::ParticleSystem* burrowingParticle = nullptr;
    Engine::Particles::ParticleSystem* burrowingTrail = nullptr;
    Engine::Particles::ParticleSystem* hitParticle = nullptr;
    float burrowedDuration = 4.0f;
    float burrowedMoveSpeed = 3.0f;
    Pool::ObjectTemplate spikeTemplate;
    Engine::Core::Transform* spikeStartPoint = nullptr;
    float chargingWavesCount = 3.0f;
    float spikeSpeed = 6.0f;
    float timeBetweenSpikes = 0.12f;
    float spikeDamage = 10.0f;

    void Play() override;
    void Die(bool flash) override;
    // From the claw-hit animation event.
    void PlayClawHitParticle();

    bool IsHittingClaw() const { return isHittingClaw; }
    const std::vector<EarthSpikeBehavior*>& Spikes() const { return spikes; }
    SpikePool* SpikesPool() const { return spikesPool.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routines::Routine Behaviour();
    Engine::Routines::Routine Movement();
    Engine::Routines::Routine SpikeAttack();
    Engine::Routines::Routine BurrowAttack();
    void PlaceRing(Engine::Core::Vector2 start, Engine::Core::Vector2 reach, float turn,
                   std::vector<EarthSpikeBehavior*>& wave);
    void SetAnimatorBool(int hash, bool value);

    std::unique_ptr<SpikePool> spikesPool;
    std::vector<EarthSpikeBehavior*> spikes;
    Engine::Routines::RoutineHandle routine;
    bool isHittingClaw = false;
};

// On the crab's animated child: the animation's claw-hit event.
class CrabEventsHandler : public Engine::Core::Component {
public:
    CrabBehavior* crab = nullptr;

protected:
    void Awake() override;
};

} // namespace Fernhollow::Bossfight
