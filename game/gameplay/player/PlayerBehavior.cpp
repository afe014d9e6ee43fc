/*
 * Runs the player: it creates the chosen character, moves it by input, takes damage from enemies
 * and carries out death and revival. Awake picks the record and sets up the health bar before the
 * Recalculate methods derive the working stats from both. The trigger checks keep a list of
 * touching enemies, which Update walks to repeat contact damage before it moves the player. All
 * damage goes through TakeDamage, which starts the death sequence at zero HP; Revive refills the
 * bar and lifts the freeze and the invincibility by timers. Hit points are held by the bar alone.
 */
#include "game/gameplay/player/PlayerBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "game/audio/IAudioManager.h"
#include "game/audio/IVibrationManager.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/CharacterTemplates.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/gameplay/player/ICharacterBehavior.h"
#include "game/gameplay/player/IEnemyProjectile.h"
#include "game/gameplay/player/IPlayerContactEnemy.h"
#include "game/gameplay/player/PlayerEnemyCollisionHelper.h"
#include "game/input/IInputManager.h"
#include "game/meta/upgrades/UpgradesManager.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/save/CharactersSave.h"
#include "game/save/ISaveManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Fernhollow::Gameplay {

using Easing::EasingExtensions;
using Easing::EasingManager;
using Engine::Core::Log;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Time::Clock;
using Upgrades::UpgradeType;

namespace {

// The value of a bought permanent upgrade (a factor for Armor and Damage,
// added hit points for Health and Healing); none when it was never bought.
std::optional<float> BoughtUpgradeValue(UpgradeType type)
{
    const UpgradesManager* upgrades = GameController::GetUpgradesManager();
    if (!upgrades->IsUpgradeAcquired(type)) {
        return std::nullopt;
    }
    return upgrades->GetUpgradeValue(type);
}

// Narrowed to float because contact enemies keep their last hit time as a float; the contact and
// vibration intervals are both measured on this clock.
float GameTime() { return static_cast<float>(Clock::Now()); }

// World units the darkening sheet reaches past each side of the view.
constexpr float VIEW_MARGIN = 2.0f;

// Zero within the tolerance of a float comparison: relative 1e-6, absolute
// eight times the smallest positive float.
bool ApproximatelyZero(float value)
{
    // The relative part is always smaller than a nonzero value itself, so in effect only the
    // absolute part decides: 0.001 is compared with 1e-9 and does not count as zero. Even a faint
    // stick input therefore moves the player.
    return std::fabs(value) < std::max(1e-6f * std::fabs(value), std::numeric_limits<float>::denorm_min() * 8.0f);
}

} // namespace

// Gives the player's own centerPoint, which need not be the point CenterPosition reports: that one
// prefers the centre of the character. Null without a player.
Transform* PlayerBehavior::CenterTransform()
{
    const PlayerBehavior* player = Player();
    return player != nullptr ? player->centerPoint : nullptr;
}

// Tries the character's centre, then centerPoint, then the player's own position, so a record
// whose center is null still gives a usable aim point. Without a player the result is a default
// vector, which callers can't tell from a real position.
Vector2 PlayerBehavior::CenterPosition()
{
    const PlayerBehavior* player = Player();
    if (player == nullptr) {
        return {};
    }
    if (player->character != nullptr) {
        if (const Transform* center = player->character->CenterTransform()) {
            return center->Position().XY();
        }
    }
    if (player->centerPoint != nullptr) {
        return player->centerPoint->Position().XY();
    }
    return player->GetTransform()->Position().XY();
}

// The order matters: the record supplies base HP, damage and speed, and the bar must exist before
// RecalculateMaxHP changes it. A missing database is logged and leaves the player without a
// character, but the rest of the setup still runs.
void PlayerBehavior::Awake()
{
    if (auto* saves = GameController::SaveManager()) {
        charactersSave = saves->GetSave<CharactersSave>("Characters");
    }
    int selected = charactersSave != nullptr ? charactersSave->SelectedCharacterId() : 0;
    if (charactersDatabase == nullptr || charactersDatabase->CharactersCount() == 0) {
        Log::Error("Player has no characters database; playing without a character");
    } else {
        if (selected < 0 || selected >= charactersDatabase->CharactersCount()) {
            Log::Error("Selected character " + std::to_string(selected) + " is not in the characters database");
            // The database is not empty on this branch, so 0 is a valid index.
            selected = 0;
        }
        data = charactersDatabase->GetCharacterData(selected);
        if (Engine::Core::GameObject* object = data.Template().Instantiate(GetTransform())) {
            Transform* t = object->GetTransform();
            // The character is put at the player's origin with no rotation and unit scale,
            // whatever pose its builder left, so that it stands exactly where the player is.
            t->SetParent(GetTransform(), false);
            t->SetLocalPosition(Vector3::Zero());
            t->SetLocalRotation(0.0f);
            t->SetLocalScale(Vector3::One());
            character = object->GetComponent<ICharacterBehavior>();
            if (character == nullptr) {
                Log::Error("Character template " + data.Template().Name() + " has no character behaviour");
            }
        }
    }

    instance = SelfRef<PlayerBehavior>();

    if (healthbar == nullptr) {
        // Hit points live in the bar; a bar without sprites still counts them.
        Log::Warning("Player has no health bar; keeping hit points on a bare one");
        healthbar = GetGameObject()->AddComponent<HealthbarBehavior>();
    }
    // Zero means the record gave no speed. This has to come before RecalculateMoveSpeed, which
    // multiplies the field.
    if (data.MoveSpeed() > 0.0f) {
        speed = data.MoveSpeed();
    }
    healthbar->Init(data.BaseHP());
    // Always in sight during a run, so low health never goes unnoticed.
    healthbar->SetAutoHideWhenMax(false);
    healthbar->SetAutoShowOnChanged(true);
    healthbar->warningFraction = LOW_HEALTH_FRACTION;
    healthbar->lowHealthSound = LOW_HEALTH_HASH;
    // Comes after SetAutoHideWhenMax, which force-hides a bar that is full, as this one is
    // straight after Init.
    healthbar->Show();

    // These arguments mean no bonus: 1 for the factors, and 0 for damage reduction, which takes
    // percent. RecalculateMaxHP also adds a bought Health upgrade; with 100 base HP and 20 bought,
    // the full bar grows to 120 of 120.
    RecalculateMagnetRadius(1.0f);
    RecalculateMoveSpeed(1.0f);
    RecalculateDamage(1.0f);
    RecalculateMaxHP(1.0f);
    RecalculateXPMultiplier(1.0f);
    RecalculateCooldownMultiplier(1.0f);
    RecalculateDamageReduction(0.0f);
    RecalculateProjectileSpeedMultiplier(1.0f);
    RecalculateSizeMultiplier(1.0f);
    RecalculateDurationMultiplier(1.0f);
    RecalculateGoldMultiplier(1.0f);

    isMovingAlowed = true;
    lookDirection = {1.0f, 0.0f};
}

void PlayerBehavior::OnDestroy()
{
    for (EnemyInside& entry : enemiesInside) {
        // The enemy pointer may be used only while its owner still exists; entries of destroyed
        // enemies are just dropped.
        if (entry.owner) {
            entry.enemy->UnsubscribeEnemyDied(entry.diedToken);
        }
    }
    enemiesInside.clear();
    for (auto& timer : timers) {
        EasingExtensions::StopIfExists(timer);
    }
    EasingExtensions::StopIfExists(backgroundFade);
    EasingExtensions::StopIfExists(bottomFade);
    // Another player may have registered itself since; its reference must survive the end of this
    // one.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

bool PlayerBehavior::IsInsideMagnetRadius(const Transform* target) const
{
    if (target == nullptr) {
        return false;
    }
    // Both sides are squared, which spares a square root for each target. A target exactly on the
    // radius counts as inside.
    return (target->Position() - GetTransform()->Position()).SqrMagnitude() <= magnetRadiusSqr;
}

// Like the other Recalculate methods, this starts from the unmodified base value, so m has to be
// the total factor and repeated calls don't compound. A default radius of 2 with m = 1.5 gives 3,
// stored as 9.
void PlayerBehavior::RecalculateMagnetRadius(float m)
{
    const float radius = defaultMagnetRadius * m;
    magnetRadiusSqr = radius * radius;
}

void PlayerBehavior::RecalculateMoveSpeed(float m) { currentSpeed = speed * m; }

// The upgrade multiplies on top of m: base 10, m = 1.5 and an upgrade factor of 1.2 give 18.
void PlayerBehavior::RecalculateDamage(float m)
{
    damage = data.BaseDamage() * m;
    if (const auto upgrade = BoughtUpgradeValue(UpgradeType::Damage)) {
        damage *= *upgrade;
    }
}

void PlayerBehavior::RecalculateMaxHP(float m)
{
    // The bought points are added before the factor, so 100 base, 20 bought and m = 1.5 give 180.
    // Passing true keeps the filled share of the bar: 60 of 120 becomes 90 of 180.
    const float health = BoughtUpgradeValue(UpgradeType::Health).value_or(0.0f);
    healthbar->ChangeMaxHP((data.BaseHP() + health) * m, true);
}

void PlayerBehavior::RecalculateXPMultiplier(float m) { currentXPMultiplier = xpMultiplier * m; }

void PlayerBehavior::RecalculateCooldownMultiplier(float m) { currentCooldownMultiplier = cooldownMultiplier * m; }

void PlayerBehavior::RecalculateDamageReduction(float percent)
{
    // The two percentages add up, while the armour upgrade multiplies what is left. An initial 10,
    // percent 20 and an armour factor of 0.9 give 0.7 * 0.9 = 0.63, so a hit of 10 costs 6.3 HP.
    damageReductionMultiplier = (100.0f - static_cast<float>(initialDamageReductionPercent) - percent) / 100.0f;
    if (const auto armor = BoughtUpgradeValue(UpgradeType::Armor)) {
        damageReductionMultiplier *= *armor;
    }
}

void PlayerBehavior::RecalculateProjectileSpeedMultiplier(float m)
{
    projectileSpeedMultiplier = initialProjectileSpeedMultiplier * m;
}

void PlayerBehavior::RecalculateSizeMultiplier(float m) { sizeMultiplier = initialSizeMultiplier * m; }

void PlayerBehavior::RecalculateDurationMultiplier(float m) { durationMultiplier = initialDurationMultiplier * m; }

void PlayerBehavior::RecalculateGoldMultiplier(float m) { goldMultiplier = initialGoldMultiplier * m; }

void PlayerBehavior::RestoreHP(float percent) { healthbar->AddPercentage(percent); }

// The Healing upgrade adds its flat points to each call: a heal of 5 with 2 bought gives 7.
// RestoreHP gets no such bonus. The bar caps both at its maximum.
void PlayerBehavior::Heal(float hp) { healthbar->AddHP(hp + BoughtUpgradeValue(UpgradeType::Healing).value_or(0.0f)); }

void PlayerBehavior::Update()
{
    // A dead player neither takes contact damage nor moves; this resumes once the refill started
    // by Revive lifts HP above zero.
    if (healthbar->HP() <= 0.0f) {
        return;
    }
    const float now = GameTime();
    // By index: a hit may end the run, but never changes the list.
    for (std::size_t i = 0; i < enemiesInside.size();) {
        EnemyInside& entry = enemiesInside[i];
        if (!entry.owner) {
            // The enemy is gone without a death or exit having removed it, so its pointer must not
            // be touched. The index stays put because the next entry slides into this place.
            enemiesInside.erase(enemiesInside.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (now - entry.enemy->LastTimeDamagedPlayer() > enemyInsideDamageInterval) {
            TakeDamage(entry.enemy->GetDamage());
            // Stamped even when TakeDamage ignored the hit, so an invincible player's contacts
            // keep their rhythm instead of all striking at the moment the protection ends.
            entry.enemy->SetLastTimeDamagedPlayer(now);
        }
        ++i;
    }
    if (isMovingAlowed) {
        Move();
    }
}

void PlayerBehavior::Move()
{
    const Input::IInputManager* input = GameController::InputManager();
    const Vector2 v = input != nullptr ? input->MovementValue() : Vector2{};
    const float s = v.Magnitude();
    if (character != nullptr) {
        // Set before the early return below, so that letting go of the stick also tells the
        // animation that the speed is zero.
        character->SetSpeed(s);
    }
    // With no input or with time stopped, the position, the facing and lookDirection all stay as
    // they were.
    if (ApproximatelyZero(s) || Clock::TimeScale() <= 0.0f) {
        return;
    }
    Transform* t = GetTransform();
    const float dt = Clock::DeltaTime();

    // The length of the input scales the step: v.x = 0.5 at speed 4 over 0.02 s moves 0.04 units.
    const float dx = v.x * dt * currentSpeed;
    Vector3 position = t->Position();
    const Field::StageFieldManager* field = StageController::FieldManager();
    if (field->AcceptsStep(position.XY(), position.XY() + Vector2{dx, 0.0f}, fenceOffset)) {
        position.x += dx;
        t->SetPosition(position);
    }
    // Each axis on its own, so the character slides along a border.
    const float dy = v.y * dt * currentSpeed;
    // Tested from where the x step left the player, so the field judges the path really taken.
    if (field->AcceptsStep(position.XY(), position.XY() + Vector2{0.0f, dy}, fenceOffset)) {
        position.y += dy;
        t->SetPosition(position);
    }

    if (collisionHelper != nullptr) {
        collisionHelper->GetTransform()->SetLocalPosition(Vector3::Zero());
    }
    if (character != nullptr) {
        character->SetLocalScale({v.x > 0.0f ? 1.0f : -1.0f, 1.0f, 1.0f});
    }
    // Normalised to length 1; the threshold avoids dividing by a length close to zero.
    lookDirection = s > 1e-5f ? v / s : Vector2{};
}

void PlayerBehavior::CheckTriggerEnter2D(Engine::Physics2D::Collider2D& collider)
{
    // A contact that begins during invincibility does no damage and is not listed.
    if (invincible) {
        return;
    }
    Engine::Core::GameObject* other = collider.GetGameObject();
    if (other->Layer() == ENEMY_LAYER) {
        auto* enemy = other->GetComponent<IPlayerContactEnemy>();
        if (enemy == nullptr) {
            return;
        }
        // Entering is itself a hit, dealt below. The stamp keeps Update from charging the same
        // contact again until the interval has passed.
        enemy->SetLastTimeDamagedPlayer(GameTime());
        // One that left while the player was invincible is still listed: it is
        // touching again, not twice, so one exit clears it.
        const bool listed = std::any_of(enemiesInside.begin(), enemiesInside.end(),
                                        [enemy](const EnemyInside& e) { return e.enemy == enemy; });
        if (!listed) {
            // The interface is not a component, so the cast finds the component behind it. Its
            // reference is what later tells whether the raw enemy pointer may still be used.
            auto* enemyComponent = dynamic_cast<Engine::Core::Component*>(enemy);
            EnemyInside entry;
            entry.owner = enemyComponent->SelfRef<Engine::Core::Component>();
            entry.enemy = enemy;
            auto self = SelfRef<PlayerBehavior>();
            entry.diedToken = enemy->SubscribeEnemyDied([self, enemy]() {
                if (PlayerBehavior* player = self.Get()) {
                    player->OnEnemyDied(enemy);
                }
            });
            // Listed before the damage is dealt, and together with its token, so that an exit or a
            // death can undo the subscription.
            enemiesInside.push_back(entry);
        }
        TakeDamage(enemy->GetDamage());
        return;
    }
    // A projectile hits once as it enters and is not listed, so staying inside it costs nothing
    // more.
    if (auto* projectile = other->GetComponent<IEnemyProjectile>()) {
        TakeDamage(projectile->Damage());
    }
}

void PlayerBehavior::CheckTriggerExit2D(Engine::Physics2D::Collider2D& collider)
{
    Engine::Core::GameObject* other = collider.GetGameObject();
    if (other->Layer() != ENEMY_LAYER || invincible) {
        return;
    }
    if (auto* enemy = other->GetComponent<IPlayerContactEnemy>()) {
        RemoveEnemy(enemy);
    }
}

// Death ends the contact without waiting for a trigger exit; otherwise Update would go on charging
// damage for the dead enemy while its object exists.
void PlayerBehavior::OnEnemyDied(IPlayerContactEnemy* enemy) { RemoveEnemy(enemy); }

void PlayerBehavior::RemoveEnemy(IPlayerContactEnemy* enemy)
{
    auto it = std::find_if(enemiesInside.begin(), enemiesInside.end(),
                           [enemy](const EnemyInside& e) { return e.enemy == enemy; });
    // Exit and death can both report the same enemy; the second one finds nothing and does no
    // harm.
    if (it == enemiesInside.end()) {
        return;
    }
    if (it->owner) {
        enemy->UnsubscribeEnemyDied(it->diedToken);
    }
    enemiesInside.erase(it);
}

void PlayerBehavior::TakeDamage(float damageAmount)
{
    // The test for zero HP also keeps the death sequence from starting again while the player lies
    // dead.
    if (invincible || takesNoDamage || healthbar->HP() <= 0.0f) {
        return;
    }
    const float before = healthbar->HP();
    healthbar->Subtract(damageReductionMultiplier * damageAmount);
    if (character != nullptr) {
        character->FlashHit({});
    }
    // Measured on the bar, so a killing blow counts only what was left: a hit of 20 at 5 HP
    // reports 5. A hit reduced to nothing causes no shake and no event.
    if (const float lost = before - healthbar->HP(); lost > 0.0f) {
        if (CameraManager* camera = StageController::CameraController()) {
            camera->Shake(HURT_SHAKE_STRENGTH, HURT_SHAKE_DURATION);
        }
        onDamaged.Invoke(lost);
    }
    if (healthbar->HP() <= 0.0f) {
        // Returns before the light vibration and the hurt sound, as the death sequence has its own
        // of both.
        RunDeathSequence();
        return;
    }
    const float now = GameTime();
    // Limits the vibration when many hits land close together; the sound below still plays for
    // each of them.
    if (now - lastTimeVibrated > VIBRATION_INTERVAL) {
        if (auto* vibration = GameController::VibrationManager()) {
            vibration->LightVibration();
        }
        lastTimeVibrated = now;
    }
    PlaySound(RECEIVING_DAMAGE_HASH);
}

void PlayerBehavior::FadeReviveSprite(Engine::Render::SpriteRenderer* renderer, float alpha, float delay,
                                      bool hideAfter, std::shared_ptr<Easing::IEasingCoroutine>& handle)
{
    if (renderer == nullptr) {
        return;
    }
    // Death and revival fade the same sprite through the same handle. Without this stop, a fade-in
    // still running would fight the fade-out over the alpha.
    EasingExtensions::StopIfExists(handle);
    handle = EasingExtensions::DoAlpha(renderer, alpha, REVIVE_FADE_DURATION, delay);
    // Lets the fade go on while the game's time scale is zero.
    handle->SetUnscaledTime(true);
    if (hideAfter) {
        auto ref = renderer->SelfRef<Engine::Render::SpriteRenderer>();
        handle->SetOnFinish([ref]() {
            if (auto* r = ref.Get()) {
                // Switched off once it is fully faded; RunDeathSequence switches it on again for
                // the next death.
                r->GetGameObject()->SetActive(false);
            }
        });
    }
}

void PlayerBehavior::RunDeathSequence()
{
    if (character != nullptr) {
        character->PlayDefeatAnimation();
        character->SetSortingOrder(DEATH_SORTING_ORDER);
    }
    if (reviveBackgroundSpriteRenderer != nullptr) {
        Transform* t = reviveBackgroundSpriteRenderer->GetTransform();
        reviveBackgroundSpriteRenderer->GetGameObject()->SetActive(true);
        const Vector3 own = GetTransform()->Position();
        // Centred on the player in x and y, while its own z is kept.
        t->SetPosition({own.x, own.y, t->Position().z});
        // Just over the view: a sheet far larger than the screen only costs fill.
        if (StageController::CameraController() != nullptr) {
            // The margin is added once to the whole extent: a half width of 8 gives a sheet 2 * 8
            // + 2 = 18 wide.
            reviveBackgroundSpriteRenderer->SetSize(
                {2.0f * CameraManager::HalfWidth() + VIEW_MARGIN, 2.0f * CameraManager::HalfHeight() + VIEW_MARGIN});
        }
        FadeReviveSprite(reviveBackgroundSpriteRenderer, reviveBackgroundAlpha, reviveBackgroundSpawnDelay, false,
                         backgroundFade);
    }
    if (reviveBottomSpriteRenderer != nullptr) {
        reviveBottomSpriteRenderer->GetGameObject()->SetActive(true);
        FadeReviveSprite(reviveBottomSpriteRenderer, reviveBottomAlpha, reviveBottomSpawnDelay, false, bottomFade);
    }
    PlaySound(DEATH_HASH);
    auto self = SelfRef<PlayerBehavior>();
    // The death event is held back by this delay. The handle goes into timers so that OnDestroy
    // can cancel it, and the callback also checks that the player still exists.
    timers.push_back(EasingManager::DoAfter(
        DEATH_EVENT_DELAY,
        [self]() {
            if (PlayerBehavior* player = self.Get()) {
                player->onPlayerDied.Invoke();
            }
        },
        true));
    if (auto* vibration = GameController::VibrationManager()) {
        vibration->StrongVibration();
    }
}

void PlayerBehavior::Revive()
{
    if (character != nullptr) {
        character->PlayReviveAnimation();
    }
    if (reviveParticle != nullptr) {
        reviveParticle->Play();
    }
    isMovingAlowed = false;
    // Set before the refill begins. The bar climbs from zero, so a hit in its first moments could
    // otherwise kill the player again.
    invincible = true;
    healthbar->ResetHP(REVIVE_REFILL_DURATION);
    if (character != nullptr) {
        // Stays at the order used for death until the freeze ends, when the timer below puts back
        // the normal body order.
        character->SetSortingOrder(DEATH_SORTING_ORDER);
    }
    FadeReviveSprite(reviveBackgroundSpriteRenderer, 0.0f, reviveBackgroundHideDelay, true, backgroundFade);
    FadeReviveSprite(reviveBottomSpriteRenderer, 0.0f, reviveBottomHideDelay, true, bottomFade);
    PlaySound(REVIVE_HASH);
    onPlayerRevived.Invoke();

    // Drops handles that have finished, so the list doesn't grow with each revival. One that is
    // still running is kept and can still be cancelled.
    std::erase_if(timers, [](const auto& t) { return !EasingExtensions::ExistsAndActive(t); });
    auto self = SelfRef<PlayerBehavior>();
    timers.push_back(EasingManager::DoAfter(REVIVE_FROZEN_DURATION, [self]() {
        if (PlayerBehavior* player = self.Get()) {
            player->isMovingAlowed = true;
            if (player->character != nullptr) {
                player->character->SetSortingOrder(CharacterTemplates::BODY_SORTING_ORDER);
            }
        }
    }));
    // Runs apart from the freeze timer, so moving and being vulnerable each return after their own
    // delay.
    timers.push_back(EasingManager::DoAfter(REVIVE_INVINCIBLE_DURATION, [self]() {
        if (PlayerBehavior* player = self.Get()) {
            player->invincible = false;
        }
    }));
}

void PlayerBehavior::PlaySound(std::int32_t hash)
{
    // Without an audio manager the sound is simply skipped.
    if (auto* audio = GameController::AudioManager()) {
        audio->PlaySound(hash, 1.0f, 1.0f);
    }
}

} // namespace Fernhollow::Gameplay
