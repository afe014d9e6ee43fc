/*
 * Keeps a holder's hit points and shows them as a masked bar that fades in and out and pulses when
 * low. Changes enter through AddHP and Subtract, which pass negative amounts to each other and
 * clamp at the maximum and at zero. Two eased animations run beside this, one on the alpha and one
 * refilling hp, and each is stopped before its successor starts. Update recolours the sprites but
 * keeps the alpha the fade has set.
 */
#include "game/gameplay/player/HealthbarBehavior.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "game/audio/IAudioManager.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/run/GameController.h"

#include <cmath>

namespace Fernhollow::Gameplay {

using Easing::EasingExtensions;
using Easing::EasingManager;
using Easing::EasingType;

void HealthbarBehavior::Init(float value)
{
    maxHP = value;
    hp = value;
    Redraw();
}

void HealthbarBehavior::SetAutoShowOnChanged(bool value) { autoShowOnChaned = value; }

void HealthbarBehavior::SetAutoHideWhenMax(bool value)
{
    autoHideWhenMax = value;
    if (hp == maxHP) {
        ForceHide();
    }
}

void HealthbarBehavior::AddHP(float value)
{
    if (value < 0.0f) {
        Subtract(-value);
        return;
    }
    hp += value;
    if (hp > maxHP) {
        hp = maxHP;
        if (autoHideWhenMax) {
            Hide();
        }
    }
    Redraw();
}

void HealthbarBehavior::AddPercentage(float percent) { AddHP(maxHP * percent / 100.0f); }

void HealthbarBehavior::Subtract(float value)
{
    if (value < 0.0f) {
        AddHP(-value);
        return;
    }
    hp -= value;
    if (hp <= 0.0f) {
        // The bar fades out at its last drawn width, because Redraw is skipped on the way to zero.
        hp = 0.0f;
        Hide();
        return;
    }
    if (autoShowOnChaned && !isShown) {
        Show();
    }
    Redraw();
}

void HealthbarBehavior::ResetHP(float duration)
{
    EasingExtensions::StopIfExists(refill);
    if (duration > 0.0f) {
        auto self = SelfRef<HealthbarBehavior>();
        // The target is the maximum at this moment, and every tick overwrites hp. The callback
        // goes through a reference that yields null once the bar is gone.
        refill = EasingManager::DoFloat(0.0f, maxHP, duration, [self](float value) {
            if (HealthbarBehavior* bar = self.Get()) {
                bar->hp = value;
                bar->Redraw();
            }
        });
        Show();
    } else {
        hp = maxHP;
        Redraw();
    }
}

void HealthbarBehavior::ChangeMaxHP(float newMaxHP, bool scaleHP)
{
    const float oldMax = maxHP;
    maxHP = newMaxHP;
    if (scaleHP) {
        // Keeps the filled share: 40 of 100 raised to a maximum of 150 adds 1.5 * 40 - 40 = 20,
        // giving 60. maxHP is already the new one, so AddHP clamps against it; a lower maximum
        // gives a negative amount, which goes through Subtract.
        AddHP(newMaxHP / oldMax * hp - hp);
    } else {
        Redraw();
    }
}

void HealthbarBehavior::Redraw()
{
    if (maskTransform == nullptr) {
        return;
    }
    const float f = maxHP != 0.0f ? hp / maxHP : 0.0f;
    // Shift and scale together hold the left edge still. With the default fields and a mask one
    // unit wide, a quarter of the HP gives x = -0.375 and width 0.25, so the left edge stays at
    // -0.5 as it is when full.
    maskTransform->SetLocalPosition({-maskMaxPosition * (1.0f - f), 0.0f, 0.0f});
    Engine::Core::Vector3 scale = maskTransform->LocalScale();
    scale.x = f * maskMaxScale;
    maskTransform->SetLocalScale(scale);
}

void HealthbarBehavior::Show()
{
    Redraw();
    isShown = true;
    FadeTo(1.0f);
}

void HealthbarBehavior::Hide()
{
    isShown = false;
    FadeTo(0.0f);
}

void HealthbarBehavior::ForceHide()
{
    isShown = false;
    // A fade in progress would otherwise change the alpha again on its next tick.
    EasingExtensions::StopIfExists(fade);
    SetAlpha(0.0f);
}

void HealthbarBehavior::SetAlpha(float alpha)
{
    if (fillImage != nullptr) {
        fillImage->SetColor(fillImage->GetColor().WithAlpha(alpha));
    }
    if (backgroundImage != nullptr) {
        backgroundImage->SetColor(backgroundImage->GetColor().WithAlpha(alpha));
    }
}

void HealthbarBehavior::Start()
{
    if (fillImage != nullptr) {
        // Has to be taken before a warning tints the sprites. Only red, green and blue are used
        // later, since Update supplies the live alpha.
        fillColor = fillImage->GetColor();
    }
    if (backgroundImage != nullptr) {
        backgroundColor = backgroundImage->GetColor();
    }
}

void HealthbarBehavior::Update()
{
    if (fillImage == nullptr || warningFraction <= 0.0f) {
        return;
    }
    const float alpha = fillImage->GetColor().a;
    // Also reached at zero HP, so a dead holder's bar gets its own colours back; the pulsing flag
    // makes that happen once.
    if (!IsWarning()) {
        if (pulsing) {
            pulsing = false;
            fillImage->SetColor(fillColor.WithAlpha(alpha));
            if (backgroundImage != nullptr) {
                backgroundImage->SetColor(backgroundColor.WithAlpha(backgroundImage->GetColor().a));
            }
        }
        return;
    }
    if (!pulsing && lowHealthSound != 0) {
        // A heartbeat as health falls below the line, once until it recovers.
        if (Audio::IAudioManager* audio = GameController::AudioManager()) {
            audio->PlaySound(lowHealthSound, 1.0f, 1.0f);
        }
    }
    // Real time: the pulse keeps beating while a window has paused the game.
    pulsing = true;
    const float t = static_cast<float>(Engine::Time::Clock::UnscaledNow());
    // k swings between 0 and 1. At 2.5 pulses a second one beat lasts 0.4 s: t = 0.1 gives k = 1,
    // the full warning colour, and t = 0.3 gives k = 0, the fill's own.
    const float k = 0.5f + 0.5f * std::sin(t * warningRate * 6.2831853f);
    const Engine::Core::Color c{fillColor.r + (warningColor.r - fillColor.r) * k,
                                fillColor.g + (warningColor.g - fillColor.g) * k,
                                fillColor.b + (warningColor.b - fillColor.b) * k, alpha};
    fillImage->SetColor(c);
    if (backgroundImage != nullptr) {
        const float a = backgroundImage->GetColor().a;
        backgroundImage->SetColor(Engine::Core::Color{backgroundColor.r + (0.55f - backgroundColor.r) * k,
                                                      backgroundColor.g * (1.0f - k), backgroundColor.b * (1.0f - k),
                                                      a});
    }
}

float HealthbarBehavior::CurrentAlpha() const { return fillImage != nullptr ? fillImage->GetColor().a : 1.0f; }

void HealthbarBehavior::FadeTo(float target)
{
    EasingExtensions::StopIfExists(fade);
    auto self = SelfRef<HealthbarBehavior>();
    // Starting from the present alpha lets a fade be reversed halfway without a jump.
    fade = EasingManager::DoFloat(CurrentAlpha(), target, FADE_DURATION, [self](float alpha) {
        if (HealthbarBehavior* bar = self.Get()) {
            bar->SetAlpha(alpha);
        }
    });
    if (fade) {
        fade->SetEasing(EasingType::SineOut);
    }
}

void HealthbarBehavior::OnDestroy()
{
    EasingExtensions::StopIfExists(fade);
    EasingExtensions::StopIfExists(refill);
}

} // namespace Fernhollow::Gameplay
