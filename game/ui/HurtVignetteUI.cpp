/*
 * Blends two sources into the alpha of one image: a flash that jumps up when the player is damaged
 * and fades on game time, and a sine beat on unscaled time while the health bar reports its
 * warning. Update first catches a change of player, then fades the flash, works out the beat and
 * hands the larger of the two to Apply, the one place that writes to the image.
 */
#include "game/ui/HurtVignetteUI.h"

#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/save/DisplaySave.h"

#include <algorithm>
#include <cmath>

namespace Fernhollow::UI {

using Gameplay::PlayerBehavior;

void HurtVignetteUI::Start()
{
    Follow(PlayerBehavior::Player());
    Apply(0.0f);
}

void HurtVignetteUI::Follow(PlayerBehavior* player)
{
    // The token belongs to the player it came from, so the old subscription is dropped before
    // followed changes. A null player leaves nothing followed.
    if (auto* old = static_cast<PlayerBehavior*>(followed.Get())) {
        old->onDamaged.Unsubscribe(token);
    }
    followed.Reset();
    token = 0;
    if (player != nullptr) {
        followed = player->SelfRef<Engine::Core::Component>();
        token = player->onDamaged.Subscribe([this](float lost) { OnPlayerDamaged(lost); });
    }
}

void HurtVignetteUI::OnPlayerDamaged(float lost)
{
    const PlayerBehavior* player = PlayerBehavior::Player();
    const float maxHP = player != nullptr && player->healthbar != nullptr ? player->healthbar->MaxHP() : 0.0f;
    // A bigger bite of the health bar flashes harder.
    const float share = maxHP > 0.0f ? lost / maxHP : 0.0f;
    // A hit for 10% of max health gives 0.55 + 0.2 = 0.75, and from 22.5% up it is capped at 1.
    // The outer max keeps a weak hit from dimming a brighter flash that is still fading.
    flash = std::max(flash, std::min(1.0f, HIT_ALPHA + 2.0f * share));
}

void HurtVignetteUI::Update()
{
    PlayerBehavior* player = PlayerBehavior::Player();
    if (player != followed.Get()) {
        Follow(player);
    }
    // Game time: the flash holds still while a window pauses the game.
    flash = std::max(0.0f, flash - Engine::Time::Clock::DeltaTime() / FADE_SECONDS);
    float low = 0.0f;
    if (player != nullptr && player->healthbar != nullptr && player->healthbar->IsWarning()) {
        const float t = static_cast<float>(Engine::Time::Clock::UnscaledNow());
        // The sine is mapped to 0..1, so the beat swings between the two alphas and repeats about
        // every 0.71 seconds.
        const float k = 0.5f + 0.5f * std::sin(t * LOW_RATE * 6.2831853f);
        low = LOW_ALPHA_MIN + (LOW_ALPHA_MAX - LOW_ALPHA_MIN) * k;
    }
    const Save::DisplaySave* display = Save::DisplaySave::Current();
    const bool shown = display == nullptr || display->Flashes();
    // The setting hides the beat as well as the flash; a hidden flash still goes on fading.
    Apply(shown ? std::max(flash, low) : 0.0f);
}

void HurtVignetteUI::Apply(float value)
{
    alpha = value;
    if (image == nullptr) {
        return;
    }
    image->SetEnabled(value > 0.0f);
    image->SetColor(image->GetColor().WithAlpha(value));
}

void HurtVignetteUI::OnDestroy()
{
    if (auto* old = static_cast<PlayerBehavior*>(followed.Get())) {
        old->onDamaged.Unsubscribe(token);
    }
    followed.Reset();
}

} // namespace Fernhollow::UI
