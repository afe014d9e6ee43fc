/*
 * Runs one enemy's life from spawn to dissolve, on an object that can be used again. Awake records
 * the authored look and clones a private material; Play then resets health, speed, materials and
 * tweens for a new life. While it lives, Move walks it toward the player or a custom point, and
 * TakeDamage subtracts health and starts the flash, squash, text and sound. At zero health, or
 * through Kill, Die tells the listeners and dissolves the sprite, and the end of the dissolve
 * deactivates the object. The tweens are kept in handles, and their callbacks reach the enemy
 * through a reference they check first, since it may be gone by then.
 */
#include "game/gameplay/enemies/EnemyBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/audio/IAudioManager.h"
#include "game/common/StageData.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/easing/FloatEasingCoroutine.h"
#include "game/gameplay/enemies/DissolveSettings.h"
#include "game/gameplay/enemies/EnemyData.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/ui/worldtext/WorldSpaceTextManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Fernhollow::Enemy {

using Abilities::Effect;
using Abilities::EffectType;
using Easing::EasingExtensions;
using Easing::EasingType;
using Engine::Core::Color;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Render::Material;
using Engine::Time::Clock;

namespace {

// The enum value doubles as the slot in appliedEffects. The methods that take an effect or a type
// from a caller check the result against the array size.
std::size_t EffectIndex(EffectType type) { return static_cast<std::size_t>(type); }

// Unit vector, or zero when the length is at most DIRECTION_EPSILON, so two points that coincide
// cause no division by zero. For example, (3, 4) becomes (0.6, 0.8).
Vector2 DirectionOrZero(Vector2 v)
{
    const float length = v.Magnitude();
    return length > EnemyBehavior::DIRECTION_EPSILON ? v / length : Vector2{};
}

const std::vector<EnemyDropData>& NoDrops()
{
    // Static, because GetDropData returns a reference that must outlive the call.
    static const std::vector<EnemyDropData> none;
    return none;
}

} // namespace

EnemyBehavior::EnemyBehavior() = default;
EnemyBehavior::~EnemyBehavior() = default;

// Records the authored values that later lives start from. Play relies on them, so this has to run
// first.
void EnemyBehavior::Awake()
{
    if (spriteRenderer != nullptr) {
        sharedMaterial = spriteRenderer->SharedMaterial();
        // A clone, so that the overlay colour and dissolve amount of this enemy don't show on
        // others drawn with the shared material.
        effectsMaterial = sharedMaterial->Clone();
    }
    // Die fades the shadow to zero, so the authored alpha is kept here for Play to restore.
    shadowAlpha = shadowSprite != nullptr ? shadowSprite->GetColor().a : 1.0f;
    if (spriteRenderer != nullptr) {
        bodyPosition = spriteRenderer->GetTransform()->LocalPosition();
    }
    // A positive authored radius wins, and its offset is then left alone. Otherwise the circle is
    // measured from the collider: bounds of 0.6 by 1.0 give a radius of 0.5, and the offset runs
    // from the transform to the centre of the bounds.
    if (crowdRadius <= 0.0f && enemyCollider != nullptr) {
        const Engine::Core::Rect bounds = enemyCollider->Bounds();
        crowdRadius = 0.5f * std::max(bounds.width, bounds.height);
        crowdOffset = bounds.Center() - GetTransform()->Position().XY();
    }
}

void EnemyBehavior::Play()
{
    // Whatever the last life left running (a bulk kill during the dissolve,
    // a squash cut short) must not touch this one.
    StopTweens();

    // The stage multiplier goes in before the wave override, so the override sees the scaled
    // value: 10 hp on a stage with a factor of 2 reaches it as 20. GetDamage uses the opposite
    // order.
    maxHP = StageController::Stage()->EnemyHP() * hp;
    currentSpeed = speed;
    if (waveOverride) {
        maxHP = waveOverride->ApplyHPOverride(maxHP);
        currentSpeed = waveOverride->ApplySpeedOverride(currentSpeed);
    }
    currentHP = maxHP;
    isMoving = true;
    walkStep = {};
    damageTextValue = 0.0f;
    damageTextHeavy = false;
    // Minus infinity lies before any clock reading, so a heavy hit from the last life can't freeze
    // this one.
    hitStopUntil = -std::numeric_limits<double>::infinity();

    if (shadowSprite != nullptr) {
        shadowSprite->SetColor(shadowSprite->GetColor().WithAlpha(shadowAlpha));
    }
    if (enemyCollider != nullptr) {
        enemyCollider->SetEnabled(true);
    }
    // A kick-back cut short leaves the body out of the simulation, because its finish callback is
    // what puts it back.
    if (rb != nullptr) {
        rb->SetSimulated(true);
    }
    if (effectsMaterial) {
        effectsMaterial->SetColor(Material::OverlayId(), Color::Clear());
        effectsMaterial->SetFloat(Material::DissolveId(), 0.0f);
    }
    SwapMaterial(sharedMaterial);

    Transform* t = GetTransform();
    const Vector3 scale = t->LocalScale();
    // Keeps the side it faces and drops any size a cut-short squash left behind: an x of -0.8
    // becomes -1.
    t->SetLocalScale({scale.x < 0.0f ? -1.0f : 1.0f, 1.0f, 1.0f});
    t->SetLocalRotation(0.0f);

    // Comes before the fade-in, because it rewrites the sprite's colour but keeps the alpha, which
    // is then set below.
    VaryLook();
    if (spriteRenderer != nullptr) {
        if (shouldFadeIn) {
            spriteRenderer->SetColor(spriteRenderer->GetColor().WithAlpha(0.0f));
            fadeInHandle = EasingExtensions::DoAlpha(spriteRenderer, 1.0f, FADE_IN_DURATION);
        } else {
            spriteRenderer->SetColor(spriteRenderer->GetColor().WithAlpha(1.0f));
        }
    }
}

// Moves the enemy in one jump, with its body out of the simulation while the transform is written.
// A body that was already out, as during a kick-back, stays out.
void EnemyBehavior::PlaceAt(Vector3 position)
{
    const bool simulated = rb != nullptr && rb->Simulated();
    if (simulated) {
        rb->SetSimulated(false);
    }
    // The spawner's crowd pass keeps it inside the field's walls this frame.
    GetTransform()->SetPosition(position);
    if (simulated) {
        rb->SetSimulated(true);
    }
}

void EnemyBehavior::Update() { Move(Clock::DeltaTime()); }

// One step of the walk. A dead, halted or hit-stopped enemy takes none, nor does any enemy while
// there is no player, even one heading for a custom point.
void EnemyBehavior::Move(float deltaTime)
{
    if (currentHP <= 0.0f || !isMoving) {
        return;
    }
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    if (player == nullptr) {
        return;
    }
    if (IsHitStopped()) {
        // Frozen by a heavy hit; the crowd may still shove it.
        return;
    }
    Transform* t = GetTransform();
    const Vector3 position = t->Position();
    const Vector2 target = isMovingToCustomPoint ? customPoint : player->GetTransform()->Position().XY();
    const Vector2 d = DirectionOrZero(target - position.XY());
    const Vector2 step = d * (currentSpeed * SpeedFactor() * deltaTime);
    if (inCrowd) {
        // Taken by the spawner's crowd pass with the separation and the walls: one write a frame.
        walkStep += step;
    } else {
        t->SetPosition({position.x + step.x, position.y + step.y, position.z});
    }

    // The squash tween writes the whole scale and ends on the x it started with, so a flip made
    // during it would be overwritten.
    if (IsSquashing()) {
        return;
    }
    Vector3 scale = t->LocalScale();
    // Turns only when the sign of the walk disagrees with the sign of the scale. A purely vertical
    // walk has d.x of 0 and keeps the current side.
    if ((d.x > 0.0f && scale.x < 0.0f) || (d.x < 0.0f && scale.x > 0.0f)) {
        const double now = Clock::UnscaledNow();
        // The minimum time between flips stops an enemy right above or below its target from
        // flickering left and right. It runs on unscaled time.
        if (now - lastTimeSwitchedDirection > FLIP_INTERVAL) {
            scale.x = -scale.x;
            t->SetLocalScale(scale);
            lastTimeSwitchedDirection = now;
        }
    }
}

// Speed effects multiply: modifiers of 0.5 and 0.8 leave 0.4 of the speed. With no effects the
// factor is 1.
float EnemyBehavior::SpeedFactor() const
{
    float factor = 1.0f;
    for (const auto& effect : appliedEffects[EffectIndex(EffectType::Speed)]) {
        factor *= effect->Modifier();
    }
    return factor;
}

bool EnemyBehavior::IsVisible() const { return spriteRenderer != nullptr && spriteRenderer->IsVisible(); }

Vector2 EnemyBehavior::Center() const
{
    if (enemyCollider != nullptr) {
        return enemyCollider->Bounds().Center();
    }
    return GetTransform()->Position().XY();
}

// The wave override changes the base value first, then the stage and the damage effects multiply
// it. A base of 4 with no override, a stage factor of 1.5 and one effect of 2 gives 12.
float EnemyBehavior::GetDamage() const
{
    float value = waveOverride ? waveOverride->ApplyDamageOverride(damage) : damage;
    value *= StageController::Stage()->EnemyDamage();
    for (const auto& effect : appliedEffects[EffectIndex(EffectType::Damage)]) {
        value *= effect->Modifier();
    }
    return value;
}

// The kind's own drops, or an empty list without data, passed through the wave override if there
// is one. Die drops the override after telling its listeners, so the answer can differ after that.
const std::vector<EnemyDropData>& EnemyBehavior::GetDropData() const
{
    const std::vector<EnemyDropData>& own = data != nullptr ? data->EnemyDrop() : NoDrops();
    return waveOverride ? waveOverride->ApplyDropOverride(own) : own;
}

// Applies one hit. A dead enemy ignores it, so hits that land during the dissolve don't start a
// second death.
void EnemyBehavior::TakeDamage(float damageAmount)
{
    if (currentHP <= 0.0f || isInvulnerable) {
        return;
    }
    const bool heavy = WeighHit(damageAmount);
    currentHP -= damageAmount;
    // Sent before the death check, so listeners also hear the killing blow, and the health can be
    // below zero: 5 HP hit for 8 reports -3.
    onHealthChanged.Invoke(currentHP, maxHP);

    ShowDamageText(damageAmount, heavy);
    PlayHitSound();
    if (heavy) {
        // Set on the scaled clock, which IsHitStopped reads as well.
        hitStopUntil = Clock::Now() + HIT_STOP_DURATION;
        if (Gameplay::CameraManager* camera = StageController::CameraController(); camera != nullptr && IsVisible()) {
            camera->HitShake(HEAVY_SHAKE_STRENGTH, HEAVY_SHAKE_DURATION);
        }
    }

    if (currentHP <= 0.0f) {
        if (Audio::IAudioManager* audio = GameController::AudioManager()) {
            audio->PlaySound(ENEMY_DEATH_HASH, 1.0f, 1.0f);
        }
        // Returns before the flash and squash below, because Die starts a flash of its own that
        // leads into the dissolve.
        Die(true);
        return;
    }
    // A flash or squash already under way is left to finish, so rapid hits don't keep restarting
    // it from the beginning.
    if (!IsFlashing()) {
        FlashHit(true, {});
    }
    if (!IsSquashing()) {
        Squash();
    }
}

// Asks the shared hit record of the text manager whether this hit counts as heavy. Without a text
// manager no hit is heavy.
bool EnemyBehavior::WeighHit(float damageAmount)
{
    UI::WorldSpaceTextManager* text = StageController::WorldSpaceTextManager();
    return text != nullptr && text->Hits().Weigh(damageAmount, Clock::Now());
}

bool EnemyBehavior::IsHitStopped() const { return Clock::Now() < hitStopUntil; }

// Collects damage and shows it as one number once the interval has passed and the sum is at least
// 1. With the interval already over, three hits of 0.4 show nothing at 0.4 and 0.8, then print 1
// at 1.2.
void EnemyBehavior::ShowDamageText(float damageAmount, bool heavy)
{
    damageTextValue += damageAmount;
    // One heavy hit marks the whole pending number, even if lighter hits follow before it is
    // shown.
    damageTextHeavy = damageTextHeavy || heavy;
    const double now = Clock::UnscaledNow();
    if (!(now - lastTimeDamageText > DAMAGE_TEXT_INTERVAL) || !(damageTextValue >= 1.0f)) {
        return;
    }
    const Vector3 p = GetTransform()->Position();
    const Vector2 at{p.x + Engine::Core::Random::Range(-DAMAGE_TEXT_JITTER_X, DAMAGE_TEXT_JITTER_X),
                     p.y + Engine::Core::Random::Range(0.0f, DAMAGE_TEXT_JITTER_Y)};
    // nearbyint rounds halves to even in the default rounding mode.
    char text[64];
    // A sum of 2.5 therefore prints 2, and 3.5 prints 4. The largest float has 39 digits, so the
    // buffer holds any finite sum.
    std::snprintf(text, sizeof text, "%.0f", std::nearbyint(static_cast<double>(damageTextValue)));
    StageController::WorldSpaceTextManager()->SpawnText(at, text, damageTextHeavy);
    damageTextValue = 0.0f;
    damageTextHeavy = false;
    lastTimeDamageText = now;
}

// Plays at most one sound per recorded frame, and only after the interval in unscaled time, so a
// burst of hits doesn't pile up sounds.
void EnemyBehavior::PlayHitSound()
{
    const std::uint64_t frame = Clock::FrameCount();
    const double now = Clock::UnscaledNow();
    if (lastFrameHitSound == frame || !(now - lastTimeHitSound > HIT_SOUND_INTERVAL)) {
        return;
    }
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(HIT_HASH, 1.0f, 1.0f);
    }
    lastFrameHitSound = frame;
    lastTimeHitSound = now;
}

// Narrows and stretches the enemy, then eases it back. The sign of x is carried through: facing
// left at x = -1 with an amount of 0.2, the scale goes to (-0.8, 1.2) and returns to (-1, 1).
void EnemyBehavior::Squash()
{
    Transform* t = GetTransform();
    const float x = t->LocalScale().x;
    const float a = hitScaleAmount;
    auto self = SelfRef<EnemyBehavior>();
    // Covers both halves, since the finish callback puts the second tween into the same handle.
    squashWindow.Open(2.0f * SQUASH_HALF_DURATION);
    squashHandle = EasingExtensions::DoLocalScale(t, {x * (1.0f - a), 1.0f + a, 1.0f}, SQUASH_HALF_DURATION)
                       ->SetEasing(EasingType::SineOut)
                       ->SetOnFinish([self, x]() {
                           if (EnemyBehavior* e = self.Get()) {
                               e->squashHandle = EasingExtensions::DoLocalScale(e->GetTransform(), {x, 1.0f, 1.0f},
                                                                                SQUASH_HALF_DURATION)
                                                     ->SetEasing(EasingType::SineInOut);
                           }
                       });
}

// Fades the overlay from transparent to hitColor and back, then calls onFinish. With resetMaterial
// false the effects material stays on, which Die needs for the dissolve. Without an effects
// material onFinish runs at once.
void EnemyBehavior::FlashHit(bool resetMaterial, std::function<void()> onFinish)
{
    if (!effectsMaterial) {
        if (onFinish) {
            onFinish();
        }
        return;
    }
    SwapMaterial(effectsMaterial);
    const int overlay = Material::OverlayId();
    effectsMaterial->SetColor(overlay, hitColor.WithAlpha(0.0f));
    auto self = SelfRef<EnemyBehavior>();
    flashHandle = EasingExtensions::DoColor(effectsMaterial, overlay, hitColor, FLASH_HALF_DURATION)
                      ->SetOnFinish([self, overlay, resetMaterial, onFinish = std::move(onFinish)]() mutable {
                          EnemyBehavior* e = self.Get();
                          if (e == nullptr) {
                              return;
                          }
                          // The second half replaces the first in flashHandle, so IsFlashing and a
                          // stop cover the whole flash.
                          e->flashHandle = EasingExtensions::DoColor(e->effectsMaterial, overlay,
                                                                     e->hitColor.WithAlpha(0.0f), FLASH_HALF_DURATION)
                                               ->SetOnFinish([self, resetMaterial, onFinish = std::move(onFinish)]() {
                                                   EnemyBehavior* inner = self.Get();
                                                   if (inner == nullptr) {
                                                       return;
                                                   }
                                                   if (resetMaterial) {
                                                       inner->SwapMaterial(inner->sharedMaterial);
                                                   }
                                                   if (onFinish) {
                                                       onFinish();
                                                   }
                                               });
                      });
}

// Death without a hit: no health event, damage text, death sound or flash. There is no check for
// an enemy already dead, so a second call runs Die again.
void EnemyBehavior::Kill()
{
    currentHP = 0.0f;
    Die(false);
}

float EnemyBehavior::DissolveDuration() const { return dissolveSettings ? dissolveSettings->Duration() : 0.5f; }

// Ends the life. Listeners are told first, while the effects and wave override are still in place;
// then the dissolve starts, and its finish callback deactivates the object.
void EnemyBehavior::Die(bool flash)
{
    if (enemyCollider != nullptr) {
        enemyCollider->SetEnabled(false);
    }
    // A hit flash still running would write the same overlay and put the shared material back in
    // the middle of the dissolve.
    EasingExtensions::StopIfExists(flashHandle);

    onEnemyDied.Invoke(this);

    EasingExtensions::StopIfExists(kickBackHandle);
    EasingExtensions::StopIfExists(leanHandle);
    GetTransform()->SetLocalRotation(0.0f);
    // The kick-back switched the body off until its tween finished. That tween has just been
    // stopped, so the body goes back on here.
    if (rb != nullptr) {
        rb->SetSimulated(true);
    }
    EasingExtensions::StopIfExists(fadeInHandle);
    // A second death (a bulk kill of an enemy already dissolving) starts the
    // dissolve over; the first one must not deactivate it later.
    EasingExtensions::StopIfExists(dissolveOverlayHandle);
    EasingExtensions::StopIfExists(dissolveHandle);
    EasingExtensions::StopIfExists(shadowFadeHandle);

    const float duration = DissolveDuration();
    const Color dissolveColor = dissolveSettings ? dissolveSettings->DissolveColor() : Color::Black();
    const int overlay = Material::OverlayId();
    const int dissolve = Material::DissolveId();
    auto self = SelfRef<EnemyBehavior>();

    if (effectsMaterial) {
        SwapMaterial(effectsMaterial);
        if (flash) {
            FlashHit(false, [self, overlay, dissolveColor, duration]() {
                if (EnemyBehavior* e = self.Get()) {
                    e->effectsMaterial->SetColor(overlay, Color::Clear());
                    // The flash has already used two halves of the time, so the overlay gets the
                    // rest. With a duration of 0.5 and halves of 0.1, it fades for 0.3 and ends at
                    // 0.5 as without a flash.
                    e->dissolveOverlayHandle = EasingExtensions::DoColor(e->effectsMaterial, overlay, dissolveColor,
                                                                         duration - 2.0f * FLASH_HALF_DURATION);
                }
            });
        } else {
            effectsMaterial->SetColor(overlay, Color::Clear());
            dissolveOverlayHandle = EasingExtensions::DoColor(effectsMaterial, overlay, dissolveColor, duration);
        }
        effectsMaterial->SetFloat(dissolve, 0.0f);
        // Runs 0.02 longer than the overlay and shadow fades, so those are due to end before the
        // finish callback deactivates the object: 0.52 against 0.5 with the default duration.
        dissolveHandle = EasingExtensions::DoFloat(effectsMaterial, dissolve, 1.0f, duration + 0.02f);
    } else {
        // Nothing to draw the dissolve with: only the timing remains.
        dissolveHandle = Easing::EasingManager::DoAfter(duration + 0.02f, [] {});
    }
    if (dissolveSettings) {
        dissolveHandle->SetEasingCurve(dissolveSettings->DissolveCurve());
    }
    dissolveHandle->SetOnFinish([self, overlay, dissolve]() {
        EnemyBehavior* e = self.Get();
        if (e == nullptr) {
            return;
        }
        if (e->effectsMaterial) {
            e->effectsMaterial->SetColor(overlay, Color::Clear());
            e->effectsMaterial->SetFloat(dissolve, 0.0f);
        }
        e->GetGameObject()->SetActive(false);
        e->SwapMaterial(e->sharedMaterial);
    });

    if (shadowSprite != nullptr) {
        shadowFadeHandle = EasingExtensions::DoAlpha(shadowSprite, 0.0f, duration);
    }

    // Left until after onEnemyDied, so that a listener calling GetDropData still gets the wave's
    // drops. Clearing them keeps them out of the next life.
    for (EffectList& list : appliedEffects) {
        list.clear();
    }
    waveOverride.reset();
}

// Pushes the enemy away from the given point and tips it over. If it stands on that point the
// direction is zero, so it tips without moving.
void EnemyBehavior::KickBack(Vector2 position)
{
    Transform* t = GetTransform();
    const Vector3 own = t->Position();
    const Vector2 d = DirectionOrZero(own.XY() - position);
    // The tween sets the position during the push, so the body stays out of the simulation until
    // the finish callback returns it.
    if (rb != nullptr) {
        rb->SetSimulated(false);
    }
    // A new kick replaces the one under way and starts from wherever the enemy has got to.
    EasingExtensions::StopIfExists(kickBackHandle);
    EasingExtensions::StopIfExists(leanHandle);
    auto self = SelfRef<EnemyBehavior>();
    kickBackWindow.Open(KICK_BACK_DURATION);
    kickBackHandle =
        EasingExtensions::DoPosition(t, {own.x + d.x * KICK_BACK_DISTANCE, own.y + d.y * KICK_BACK_DISTANCE, own.z},
                                     KICK_BACK_DURATION)
            ->SetEasing(EasingType::CubicOut)
            ->SetOnFinish([self]() {
                EnemyBehavior* e = self.Get();
                if (e != nullptr && e->rb != nullptr) {
                    e->rb->SetSimulated(true);
                }
            });
    // Tipped so the top goes the way it is pushed (a positive angle turns it left).
    const float lean = -KICK_BACK_LEAN * (d.x >= 0.0f ? 1.0f : -1.0f) * std::max(0.4f, std::fabs(d.x));
    // Pushed right, d = (1, 0) gives -KICK_BACK_LEAN; pushed left and up, (-0.6, 0.8) gives 0.6 of
    // it, positive. Straight up, (0, 1) counts as right and takes the floor of 0.4, so some tilt
    // always shows.
    t->SetLocalRotation(lean);
    leanHandle =
        EasingExtensions::DoWrite<Easing::FloatEasingCoroutine>(lean, 0.0f, KICK_BACK_DURATION, 0.0f,
                                                                [self](float degrees) {
                                                                    EnemyBehavior* e = self.Get();
                                                                    if (e == nullptr) {
                                                                        return false;
                                                                    }
                                                                    e->GetTransform()->SetLocalRotation(degrees);
                                                                    return true;
                                                                })
            ->SetEasing(EasingType::SineInOut);
}

// Adds the same effect object once only, as the pointers are compared. Two separate objects of one
// type both stay, and their modifiers multiply.
void EnemyBehavior::AddEffect(const std::shared_ptr<Effect>& effect)
{
    if (!effect) {
        return;
    }
    const std::size_t index = EffectIndex(effect->EffectType());
    if (index >= appliedEffects.size()) {
        return;
    }
    EffectList& list = appliedEffects[index];
    if (std::find(list.begin(), list.end(), effect) == list.end()) {
        list.push_back(effect);
    }
}

// At most one entry can match, because AddEffect refuses duplicates. Removing an effect after
// death is harmless, as Die has emptied the lists.
void EnemyBehavior::RemoveEffect(const std::shared_ptr<Effect>& effect)
{
    if (!effect) {
        return;
    }
    const std::size_t index = EffectIndex(effect->EffectType());
    if (index >= appliedEffects.size()) {
        return;
    }
    EffectList& list = appliedEffects[index];
    if (const auto it = std::find(list.begin(), list.end(), effect); it != list.end()) {
        list.erase(it);
    }
}

// Returns a reference to the live list, which AddEffect, RemoveEffect and Die change. A type
// outside the array gets a shared empty list.
const EnemyBehavior::EffectList& EnemyBehavior::AppliedEffects(EffectType type) const
{
    static const EffectList none;
    const std::size_t index = EffectIndex(type);
    return index < appliedEffects.size() ? appliedEffects[index] : none;
}

// For handlers that don't need to know which enemy died. Keep the token, since
// UnsubscribeEnemyDied takes it to remove the handler.
Engine::Core::EventToken EnemyBehavior::SubscribeEnemyDied(std::function<void()> handler)
{
    return onEnemyDied.Subscribe([handler = std::move(handler)](EnemyBehavior*) { handler(); });
}

void EnemyBehavior::UnsubscribeEnemyDied(Engine::Core::EventToken token) { onEnemyDied.Unsubscribe(token); }

void EnemyBehavior::OnTriggerEnter2D(Engine::Physics2D::Collider2D& other)
{
    // A hit, not a walk: the lookup happens once per contact.
    if (const auto* projectile = other.GetGameObject()->GetComponent<Abilities::ProjectileBehavior>()) {
        projectile->HitTarget(*this);
    }
}

bool EnemyBehavior::IsFlashing() const { return EasingExtensions::ExistsAndActive(flashHandle); }
bool EnemyBehavior::IsSquashing() const
{
    // The two clock comparisons come first, so for most of an enemy's life the handle isn't looked
    // at.
    return squashWindow.MayRun() && EasingExtensions::ExistsAndActive(squashHandle);
}

bool EnemyBehavior::IsKickedBack() const
{
    return kickBackWindow.MayRun() && EasingExtensions::ExistsAndActive(kickBackHandle);
}

// Notes when a tween of this length should be over, with some slack, on both the scaled and the
// unscaled clock.
void EnemyBehavior::TweenWindow::Open(float seconds)
{
    scaledUntil = Clock::Now() + seconds + SLACK;
    unscaledUntil = Clock::UnscaledNow() + seconds + SLACK;
}

// True until both clocks have passed their end. If scaled time stands still, the window stays open
// however far the unscaled clock runs. True means the tween may be running, so callers still ask
// its handle.
bool EnemyBehavior::TweenWindow::MayRun() const
{
    return Clock::Now() < scaledUntil || Clock::UnscaledNow() < unscaledUntil;
}
bool EnemyBehavior::IsDissolving() const { return EasingExtensions::ExistsAndActive(dissolveHandle); }

// Also drops the handles, so the checks on them find nothing from the last life.
void EnemyBehavior::StopTweens()
{
    for (Handle* h : {&flashHandle, &squashHandle, &kickBackHandle, &leanHandle, &fadeInHandle, &dissolveOverlayHandle,
                      &dissolveHandle, &shadowFadeHandle}) {
        EasingExtensions::StopIfExists(*h);
        h->reset();
    }
}

// Does nothing for a null material or one already in place, so callers needn't check first.
void EnemyBehavior::SwapMaterial(const std::shared_ptr<Material>& material)
{
    if (spriteRenderer != nullptr && material && spriteRenderer->SharedMaterial() != material) {
        spriteRenderer->SetSharedMaterial(material);
    }
}

void EnemyBehavior::VaryLook()
{
    // Bosses keep their authored colour and size.
    if (spriteRenderer == nullptr || IsBoss()) {
        return;
    }
    // Two low-discrepancy sequences: neighbours in spawn order never look
    // alike, and seeded runs keep their random numbers.
    const std::uint32_t n = ++looksGiven;
    // The fractional part of n times a constant lands in 0 to 1. For n = 1 and 2 the shade is
    // about 0.618 and 0.236, and the size about 0.755 and 0.510.
    const float shade = std::fmod(static_cast<float>(n) * 0.618034f, 1.0f);
    const float size = std::fmod(static_cast<float>(n) * 0.7548777f, 1.0f);
    const float light = 1.0f - LOOK_SHADE_RANGE * shade;
    lookShade = {light, light, light, 1.0f};
    // Maps 0 to 1 onto one LOOK_SIZE_RANGE below or above 1. A size of 0.755 gives 1 plus about
    // 0.51 of the range.
    lookSize = 1.0f + LOOK_SIZE_RANGE * (2.0f * size - 1.0f);
    spriteRenderer->SetColor(lookShade.WithAlpha(spriteRenderer->GetColor().a));
    // Scaled about the feet, which stay on the shadow.
    Transform* body = spriteRenderer->GetTransform();
    body->SetLocalScale({lookSize, lookSize, 1.0f});
    // Starts from the position saved in Awake, not the current one, so the change doesn't build up
    // over several lives.
    body->SetLocalPosition({bodyPosition.x, bodyPosition.y * lookSize, bodyPosition.z});
}

// The largest frame number matches no real frame, so the first hit sound isn't taken for a repeat.
// With looksGiven at zero, the sequence of looks starts again from n = 1.
void EnemyBehavior::ResetStatics()
{
    lastFrameHitSound = std::numeric_limits<std::uint64_t>::max();
    looksGiven = 0;
}

} // namespace Fernhollow::Enemy
