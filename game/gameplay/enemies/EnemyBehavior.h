#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/TriggerListener2D.h"
#include "game/gameplay/combat/Effect.h"
#include "game/gameplay/combat/IDamageable.h"
#include "game/gameplay/enemies/EnemyDropData.h"
#include "game/gameplay/enemies/WaveOverride.h"
#include "game/gameplay/player/IPlayerContactEnemy.h"
#include "game/save/NameHash.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Engine::Physics2D {
class Collider2D;
class Rigidbody2D;
} // namespace Engine::Physics2D
namespace Engine::Render {
class Material;
class SpriteRenderer;
} // namespace Engine::Render
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Enemy {

class DissolveSettings;
class EnemiesSpawner;
struct EnemyData;

// Base of every enemy and boss. Walks straight at the player (or a given
// point), scales its numbers with the stage, takes hits with a flash, a
// squash, merged damage numbers and an occasional hit sound, can be knocked
// back and slowed or strengthened by effects, and on death dissolves and
// goes back to its pool by deactivating.
//
// Thousands live at once, so the per-frame walk touches only fields: no
// component lookups, no allocations, the private material only while a
// flash or the dissolve shows.
class EnemyBehavior : public Engine::Core::Component,
                      public Abilities::IDamageable,
                      public Gameplay::IPlayerContactEnemy,
                      public Engine::Physics2D::TriggerListener2D {
public:
    static constexpr float DAMAGE_TEXT_INTERVAL = 0.2f;
    static constexpr float HIT_SOUND_INTERVAL = 0.2f;
    static constexpr float FLIP_INTERVAL = 0.1f;
    static constexpr float FADE_IN_DURATION = 0.2f;
    static constexpr float FLASH_HALF_DURATION = 0.05f;
    static constexpr float SQUASH_HALF_DURATION = 0.07f;
    // A knock-back flies over a dozen frames, quick out and settling, so the
    // push reads; the body tips away from the hit and rights itself on the way.
    static constexpr float KICK_BACK_DISTANCE = 0.7f;
    static constexpr float KICK_BACK_DURATION = 0.22f;
    static constexpr float KICK_BACK_LEAN = 18.0f;
    static constexpr float DIRECTION_EPSILON = 1e-5f;
    static constexpr float DAMAGE_TEXT_JITTER_X = 0.1f;
    static constexpr float DAMAGE_TEXT_JITTER_Y = 0.1f;
    // A hit well above the player's usual one (see UI::HitWeight) is heavy:
    // its number stands out, the enemy stops in its tracks for a moment and
    // the camera gets a nudge from its budget.
    static constexpr float HIT_STOP_DURATION = 0.06f;
    static constexpr float HEAVY_SHAKE_STRENGTH = 0.06f;
    static constexpr float HEAVY_SHAKE_DURATION = 0.12f;
    // Members of a crowd differ a little in shade and size (bosses do not), so
    // a pressed crowd still shows who is who: up to this much darker, and up
    // to this share smaller or larger, spread evenly over the spawns.
    static constexpr float LOOK_SHADE_RANGE = 0.2f;
    static constexpr float LOOK_SIZE_RANGE = 0.07f;
    static constexpr std::int32_t HIT_HASH = Save::NameHash("Hit");
    // Played when damage kills the enemy (not for the bulk kills of a bomb or
    // a boss fight); the database entry's cooldown thins out a crowd of them.
    static constexpr std::int32_t ENEMY_DEATH_HASH = Save::NameHash("Enemy Death");

    using EffectList = std::vector<std::shared_ptr<Abilities::Effect>>;

    // Authored, with the defaults it is created with.
    float speed = 1.0f;
    float damage = 1.0f;
    float hp = 1.0f;
    bool canBeKickedBack = true;
    bool shouldFadeIn = false;
    // Bosses are spared by bulk damage and drop boss rewards.
    bool isBoss = false;
    Engine::Physics2D::Rigidbody2D* rb = nullptr;
    // Its material has the colour "_Overlay" and the float "_Disolve".
    Engine::Render::SpriteRenderer* spriteRenderer = nullptr;
    std::shared_ptr<const DissolveSettings> dissolveSettings;
    Engine::Render::SpriteRenderer* shadowSprite = nullptr;
    Engine::Physics2D::Collider2D* enemyCollider = nullptr;
    float hitScaleAmount = 0.2f;
    Engine::Core::Color hitColor = Engine::Core::Color::White();
    // The room it keeps clear around itself in a crowd, around the transform
    // position plus the offset; 0 takes the collider's bounds when it wakes.
    float crowdRadius = 0.0f;
    Engine::Core::Vector2 crowdOffset{};

    EnemyBehavior();
    ~EnemyBehavior() override;

    // Set by the spawner before Play; none for bosses.
    const EnemyData* Data() const { return data; }
    void SetData(const EnemyData* value) { data = value; }
    const std::shared_ptr<const WaveOverride>& GetWaveOverride() const { return waveOverride; }
    void SetWaveOverride(std::shared_ptr<const WaveOverride> value) { waveOverride = std::move(value); }

    // Starts (or restarts, out of a pool) as a fresh enemy.
    virtual void Play();
    // Puts it there at once: the body jumps instead of sweeping through
    // whatever lies between (spawns, pool reuse, stragglers brought back).
    // A listed enemy is kept inside the field by the spawner's crowd pass.
    void PlaceAt(Engine::Core::Vector3 position);

    float Speed() const { return currentSpeed; }
    void SetSpeed(float value) { currentSpeed = value; }
    float HP() const { return currentHP; }
    void SetHP(float value) { currentHP = value; }
    float MaxHP() const { return maxHP; }
    bool IsInvulnerable() const override { return isInvulnerable; }
    void SetIsInvulnerable(bool value) { isInvulnerable = value; }
    bool ShouldSpawnChestOnDeath() const { return shouldSpawnChestOnDeath; }
    void SetShouldSpawnChestOnDeath(bool value) { shouldSpawnChestOnDeath = value; }
    bool IsMoving() const { return isMoving; }
    void SetIsMoving(bool value) { isMoving = value; }
    bool IsMovingToCustomPoint() const { return isMovingToCustomPoint; }
    void SetIsMovingToCustomPoint(bool value) { isMovingToCustomPoint = value; }
    Engine::Core::Vector2 CustomPoint() const { return customPoint; }
    void SetCustomPoint(Engine::Core::Vector2 value) { customPoint = value; }
    bool IsBoss() const { return isBoss || data == nullptr; }

    bool IsAlive() const override { return currentHP > 0.0f; }
    // Seen by a camera in the last rendered frame.
    bool IsVisible() const;
    // Middle of the collider's bounds.
    Engine::Core::Vector2 Center() const;

    // Current contact damage: base (or the wave's) × stage × Damage effects.
    float GetDamage() const override;
    // The wave's drop table when it overrides one, else the kind's.
    const std::vector<EnemyDropData>& GetDropData() const;

    void TakeDamage(float damageAmount) override;
    // Counts the hit into the run's usual hit; whether it is heavy.
    bool WeighHit(float damageAmount);
    // Frozen by a heavy hit for a moment.
    bool IsHitStopped() const;
    // Swaps in the private material and blinks the overlay to hitColor and back.
    void FlashHit(bool resetMaterial, std::function<void()> onFinish);
    // HP = 0, then the death sequence without a flash.
    void Kill();
    virtual void Die(bool flash);
    void KickBack(Engine::Core::Vector2 position) override;
    bool CanBeKickedBack() const override { return canBeKickedBack; }

    void AddEffect(const std::shared_ptr<Abilities::Effect>& effect) override;
    void RemoveEffect(const std::shared_ptr<Abilities::Effect>& effect) override;
    const EffectList& AppliedEffects(Abilities::EffectType type) const;

    float LastTimeDamagedPlayer() const override { return lastTimeDamagedPlayer; }
    void SetLastTimeDamagedPlayer(float time) override { lastTimeDamagedPlayer = time; }
    Engine::Core::EventToken SubscribeEnemyDied(std::function<void()> handler) override;
    void UnsubscribeEnemyDied(Engine::Core::EventToken token) override;

    // Raised once per life, when it dies.
    Engine::Core::Event<EnemyBehavior*> onEnemyDied;
    // (hp, maxHP) after every damage taken.
    Engine::Core::Event<float, float> onHealthChanged;

    const std::shared_ptr<Engine::Render::Material>& SharedMaterial() const { return sharedMaterial; }
    const std::shared_ptr<Engine::Render::Material>& EffectsMaterial() const { return effectsMaterial; }
    bool IsFlashing() const;
    bool IsSquashing() const;
    bool IsKickedBack() const;
    bool IsDissolving() const;
    // Not yet shown as a number.
    float PendingDamageText() const { return damageTextValue; }

    // This life's body shade (grey, full alpha) and size factor.
    Engine::Core::Color LookShade() const { return lookShade; }
    float LookSize() const { return lookSize; }

    // The hit-sound throttle and the run of looks are shared by every enemy; tests start clean.
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Physics2D::Collider2D& other) override;

    // The walk of one frame; derived enemies that walk differently call the parts they keep.
    void Move(float deltaTime);
    float SpeedFactor() const;

private:
    friend class EnemiesSpawner;

    using Handle = std::shared_ptr<Easing::IEasingCoroutine>;

    // Until when a tween just started may still run, in game and in real
    // time (a pause stops one, a slow motion stretches the other): the walk
    // asks about its squash and the crowd pass about its knock-back every
    // frame, and most of a crowd's handles are long finished, their
    // coroutines cold in memory.
    struct TweenWindow {
        static constexpr double SLACK = 0.25;
        double scaledUntil = -std::numeric_limits<double>::infinity();
        double unscaledUntil = -std::numeric_limits<double>::infinity();
        void Open(float seconds);
        bool MayRun() const;
    };

    void ShowDamageText(float damageAmount, bool heavy);
    void PlayHitSound();
    void Squash();
    void StopTweens();
    void SwapMaterial(const std::shared_ptr<Engine::Render::Material>& material);
    void VaryLook();
    float DissolveDuration() const;

    const EnemyData* data = nullptr;
    std::shared_ptr<const WaveOverride> waveOverride;
    float currentSpeed = 0.0f;
    float currentHP = 0.0f;
    float maxHP = 0.0f;
    bool isInvulnerable = false;
    bool shouldSpawnChestOnDeath = false;
    bool isMoving = false;
    bool isMovingToCustomPoint = false;
    Engine::Core::Vector2 customPoint{};
    float lastTimeDamagedPlayer = 0.0f;
    // By EffectType value (Speed, Damage).
    std::array<EffectList, 2> appliedEffects;

    std::shared_ptr<Engine::Render::Material> sharedMaterial;
    std::shared_ptr<Engine::Render::Material> effectsMaterial;
    float shadowAlpha = 1.0f;
    Engine::Core::Vector3 bodyPosition{};
    Engine::Core::Color lookShade = Engine::Core::Color::White();
    float lookSize = 1.0f;

    double lastTimeSwitchedDirection = -std::numeric_limits<double>::infinity();
    Handle flashHandle;
    Handle squashHandle;
    Handle kickBackHandle;
    TweenWindow squashWindow;
    TweenWindow kickBackWindow;
    Handle leanHandle;
    Handle fadeInHandle;
    Handle dissolveOverlayHandle;
    Handle dissolveHandle;
    Handle shadowFadeHandle;
    float damageTextValue = 0.0f;
    bool damageTextHeavy = false;
    double hitStopUntil = -std::numeric_limits<double>::infinity();
    double lastTimeDamageText = -std::numeric_limits<double>::infinity();
    double lastTimeHitSound = -std::numeric_limits<double>::infinity();

    // Spawner bookkeeping: the place in its list and its death subscription.
    std::size_t spawnerIndex = 0;
    Engine::Core::EventToken spawnerDiedToken = 0;
    // Listed by a spawner, whose crowd pass moves it: the walk only adds up
    // this frame's step here.
    bool inCrowd = false;
    Engine::Core::Vector2 walkStep{};

    static inline std::uint64_t lastFrameHitSound = std::numeric_limits<std::uint64_t>::max();
    static inline std::uint32_t looksGiven = 0;
};

} // namespace Fernhollow::Enemy
