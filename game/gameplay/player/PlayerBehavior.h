#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/gameplay/player/CharacterData.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Core {
class Transform;
}
namespace Engine::Physics2D {
class Collider2D;
}
namespace Engine::Particles {
class ParticleSystem;
}
namespace Engine::Render {
class SpriteRenderer;
}
namespace Fernhollow {
class CharactersSave;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Gameplay {

class CharactersDatabase;
class HealthbarBehavior;
class ICharacterBehavior;
class IPlayerContactEnemy;
class PlayerEnemyCollisionHelper;

// The one player character of a run. Holds every player statistic the rest
// of the game reads, moves the chosen character from the input's movement
// value inside the field, takes contact and projectile damage, dies and can
// be revived. Reached through the static Player(); nobody keeps its own
// reference.
//
// Statistics are recomputed from their base on every Recalculate call: the
// caller passes its complete current multiplier, so calls never compound.
class PlayerBehavior : public Engine::Core::Component {
public:
    static constexpr int ENEMY_LAYER = 7;
    static constexpr int DEATH_SORTING_ORDER = 102;
    static constexpr float DEATH_EVENT_DELAY = 0.5f;
    static constexpr float REVIVE_FADE_DURATION = 0.3f;
    static constexpr float REVIVE_REFILL_DURATION = 1.0f;
    static constexpr float REVIVE_FROZEN_DURATION = 1.0f;
    static constexpr float REVIVE_INVINCIBLE_DURATION = 3.0f;
    static constexpr float VIBRATION_INTERVAL = 0.05f;
    // Below this share of the maximum HP the health bar pulses a warning.
    static constexpr float LOW_HEALTH_FRACTION = 0.25f;
    // The camera shake of a hit the player survives: world units, seconds.
    static constexpr float HURT_SHAKE_STRENGTH = 0.16f;
    static constexpr float HURT_SHAKE_DURATION = 0.22f;
    static constexpr std::int32_t DEATH_HASH = Save::NameHash("Death");
    static constexpr std::int32_t REVIVE_HASH = Save::NameHash("Revive");
    static constexpr std::int32_t RECEIVING_DAMAGE_HASH = Save::NameHash("Receiving Damage");
    static constexpr std::int32_t LOW_HEALTH_HASH = Save::NameHash("Low Health");

    // Authored, with the defaults the component is created with.
    std::shared_ptr<const CharactersDatabase> charactersDatabase;
    float speed = 2.0f;
    float defaultMagnetRadius = 0.75f;
    float xpMultiplier = 1.0f;
    float cooldownMultiplier = 1.0f;
    std::int32_t initialDamageReductionPercent = 0;
    float initialProjectileSpeedMultiplier = 1.0f;
    float initialSizeMultiplier = 1.0f;
    float initialDurationMultiplier = 1.0f;
    float initialGoldMultiplier = 1.0f;
    HealthbarBehavior* healthbar = nullptr;
    Engine::Core::Transform* centerPoint = nullptr;
    PlayerEnemyCollisionHelper* collisionHelper = nullptr;
    Engine::Particles::ParticleSystem* reviveParticle = nullptr;
    Engine::Render::SpriteRenderer* reviveBackgroundSpriteRenderer = nullptr;
    float reviveBackgroundAlpha = 0.6f;
    float reviveBackgroundSpawnDelay = 0.0f;
    float reviveBackgroundHideDelay = 0.0f;
    Engine::Render::SpriteRenderer* reviveBottomSpriteRenderer = nullptr;
    float reviveBottomAlpha = 1.0f;
    float reviveBottomSpawnDelay = 0.2f;
    float reviveBottomHideDelay = 0.3f;
    Engine::Core::Vector2 fenceOffset{0.3f, 0.3f};
    // A test and measurement switch: hits land (and vanish) but take no health.
    bool takesNoDamage = false;
    float enemyInsideDamageInterval = 2.0f;

    // The live player, or none.
    static PlayerBehavior* Player() { return instance.Get(); }
    // The live player's fallback centre point, or none.
    static Engine::Core::Transform* CenterTransform();
    // Where abilities, drops and enemies aim: the character's centre when it
    // has one, else the player's centre point.
    static Engine::Core::Vector2 CenterPosition();

    float Damage() const { return damage; }
    // A squared distance, to be compared with another squared distance: a radius of 0.75
    // corresponds to 0.5625 here.
    float MagnetRadiusSqr() const { return magnetRadiusSqr; }
    float Speed() const { return currentSpeed; }
    float XPMultiplier() const { return currentXPMultiplier; }
    float CooldownMultiplier() const { return currentCooldownMultiplier; }
    float DamageReductionMultiplier() const { return damageReductionMultiplier; }
    float ProjectileSpeedMultiplier() const { return projectileSpeedMultiplier; }
    float SizeMultiplier() const { return sizeMultiplier; }
    float DurationMultiplier() const { return durationMultiplier; }
    float GoldMultiplier() const { return goldMultiplier; }

    Engine::Core::Vector2 LookDirection() const { return lookDirection; }
    bool IsMovingAlowed() const { return isMovingAlowed; }
    bool IsInvincible() const { return invincible; }
    // Returns a reference into this component, so it must not be kept beyond the player's
    // lifetime.
    const CharacterData& Data() const { return data; }
    ICharacterBehavior* Character() const { return character; }
    std::size_t EnemiesInsideCount() const { return enemiesInside.size(); }

    virtual bool IsInsideMagnetRadius(const Engine::Core::Transform* target) const;
    virtual void RecalculateMagnetRadius(float multiplier);
    virtual void RecalculateMoveSpeed(float multiplier);
    virtual void RecalculateDamage(float multiplier);
    virtual void RecalculateMaxHP(float multiplier);
    virtual void RecalculateXPMultiplier(float multiplier);
    virtual void RecalculateCooldownMultiplier(float multiplier);
    virtual void RecalculateDamageReduction(float percent);
    virtual void RecalculateProjectileSpeedMultiplier(float multiplier);
    virtual void RecalculateSizeMultiplier(float multiplier);
    virtual void RecalculateDurationMultiplier(float multiplier);
    virtual void RecalculateGoldMultiplier(float multiplier);
    // Percent of the maximum HP.
    virtual void RestoreHP(float percent);
    // HP amount; the Healing upgrade adds to it.
    virtual void Heal(float hp);
    virtual void Revive();
    virtual void CheckTriggerEnter2D(Engine::Physics2D::Collider2D& collider);
    virtual void CheckTriggerExit2D(Engine::Physics2D::Collider2D& collider);
    virtual void OnEnemyDied(IPlayerContactEnemy* enemy);
    virtual void TakeDamage(float damageAmount);

    // Raised 0.5 s of real time after HP reached 0.
    Engine::Core::EventToken AddOnPlayerDied(std::function<void()> handler)
    {
        return onPlayerDied.Subscribe(std::move(handler));
    }
    void RemoveOnPlayerDied(Engine::Core::EventToken token) { onPlayerDied.Unsubscribe(token); }
    Engine::Core::Event<> onPlayerDied;
    // Raised when a revive brings the character back after its death.
    Engine::Core::Event<> onPlayerRevived;
    // Raised with the HP lost by every hit taken, the fatal one included.
    Engine::Core::Event<float> onDamaged;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One enemy in contact with the player. The interface pointer identifies the enemy, the Ref
    // tracks the component behind it, and the token belongs to the subscription to that enemy's
    // death, needed to cancel it when the entry is dropped.
    struct EnemyInside {
        Engine::Core::Ref<Engine::Core::Component> owner;
        IPlayerContactEnemy* enemy = nullptr;
        Engine::Core::EventToken diedToken = 0;
    };

    void Move();
    void RunDeathSequence();
    void RemoveEnemy(IPlayerContactEnemy* enemy);
    // The handle is passed by reference so that one routine can serve both revive sprites, each
    // with its own stored fade (backgroundFade or bottomFade).
    void FadeReviveSprite(Engine::Render::SpriteRenderer* renderer, float alpha, float delay, bool hideAfter,
                          std::shared_ptr<Easing::IEasingCoroutine>& handle);
    static void PlaySound(std::int32_t hash);

    // Inline, so this header can define the single shared reference for every source file that
    // includes it. Player() reads it on each call, which is why callers should ask again instead
    // of storing the result.
    static inline Engine::Core::Ref<PlayerBehavior> instance;

    CharactersSave* charactersSave = nullptr;
    CharacterData data;
    ICharacterBehavior* character = nullptr;

    // Damage, magnet radius and speed start at 0, whereas the multipliers below start at the
    // neutral 1. A getter used before the first recalculation therefore returns 0 for these three.
    float damage = 0.0f;
    float magnetRadiusSqr = 0.0f;
    float currentSpeed = 0.0f;
    float currentXPMultiplier = 1.0f;
    float currentCooldownMultiplier = 1.0f;
    // Stored as a multiplier although it is set as a percentage; the starting 1 matches a
    // reduction of 0 percent.
    float damageReductionMultiplier = 1.0f;
    float projectileSpeedMultiplier = 1.0f;
    float sizeMultiplier = 1.0f;
    float durationMultiplier = 1.0f;
    float goldMultiplier = 1.0f;

    // Starts as a unit vector pointing right, so there is a usable direction before the first
    // movement.
    Engine::Core::Vector2 lookDirection{1.0f, 0.0f};
    bool isMovingAlowed = true;
    bool invincible = false;
    std::vector<EnemyInside> enemiesInside;
    float lastTimeVibrated = 0.0f;

    std::shared_ptr<Easing::IEasingCoroutine> backgroundFade;
    std::shared_ptr<Easing::IEasingCoroutine> bottomFade;
    std::vector<std::shared_ptr<Easing::IEasingCoroutine>> timers;
};

} // namespace Fernhollow::Gameplay
