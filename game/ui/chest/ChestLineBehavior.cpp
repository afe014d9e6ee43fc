/*
 * Runs one line of the chest animation as a small state machine on the unscaled clock. Launch
 * resets the line and records its times; Update then waits out the delay, grows the line to full
 * height, moves and spawns pooled icons, and calls StopScrolling when the duration is over. The
 * flags grown and stopped mark the phases, and ForceFinish jumps straight to the last one. An
 * icon's active flag is its whole pool state: inactive means free to spawn.
 */
#include "game/ui/chest/ChestLineBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/abilities/AbilityData.h"
#include "game/audio/IAudioManager.h"
#include "game/localization/ContentNames.h"
#include "game/run/GameController.h"
#include "game/ui/TextFit.h"

#include <algorithm>

namespace Fernhollow::UI {

using Engine::Time::Clock;

void ChestAbilityBehavior::Init(const Abilities::AbilityData& ability)
{
    if (abilityIcon != nullptr) {
        abilityIcon->SetSprite(ability.Icon());
    }
    if (abilityDescription != nullptr) {
        TextFit::Show(abilityDescription, Localization::ContentNames::AbilityTitle(ability));
    }
}

void ChestAbilityBehavior::Show() { GetGameObject()->SetActive(true); }
void ChestAbilityBehavior::Hide() { GetGameObject()->SetActive(false); }

void ChestLineBehavior::Awake()
{
    // Launch sets the height to 0, so the authored full height has to be read before that; growing
    // and ForceFinish both work from this copy.
    if (lineRect != nullptr) {
        lineHeight = lineRect->SizeDelta().y;
    }
    // Time for an icon to travel one spacing: 120 / 1400 is about 0.086 s between spawns. A speed
    // of 0 keeps the default delay and avoids the division.
    if (abilitiesSpeed > 0.0f) {
        abilitySpawnDelay = abilitiesSpacing / abilitiesSpeed;
    }
}

float ChestLineBehavior::Height() const { return lineRect != nullptr ? lineRect->SizeDelta().y : 0.0f; }

int ChestLineBehavior::ScrollingIcons() const
{
    return static_cast<int>(std::count_if(abilityImagesPool.begin(), abilityImagesPool.end(),
                                          [](const Engine::UI::Image* i) { return i->GetGameObject()->ActiveSelf(); }));
}

void ChestLineBehavior::SetHeight(float height)
{
    if (lineRect != nullptr) {
        lineRect->SetSizeDelta({lineRect->SizeDelta().x, height});
    }
}

void ChestLineBehavior::Launch(const std::vector<Abilities::AbilityData*>& abilities,
                               const Abilities::AbilityData& selectedAbility, float animationDuration, float startDelay,
                               Engine::Core::Color color, float linePitch)
{
    GetGameObject()->SetActive(true);
    if (sparkObject != nullptr) {
        sparkObject->SetActive(false);
    }
    // Disarms a flash left from an earlier launch; a negative time means none is pending.
    sparkHideAt = -1.0;
    pitch = linePitch;
    if (lineImage != nullptr) {
        lineImage->SetColor(color);
    }
    // Null abilities and those without an icon are left out here, so SpawnIcon can pick any entry.
    abilityIcons.clear();
    for (const Abilities::AbilityData* ability : abilities) {
        if (ability != nullptr && ability->Icon() != nullptr) {
            abilityIcons.push_back(ability->Icon());
        }
    }
    // The preview is filled now but stays hidden until StopScrolling, so the result is not given
    // away early.
    if (abilityPreview != nullptr) {
        abilityPreview->Init(selectedAbility);
        abilityPreview->Hide();
    }
    for (Engine::UI::Image* icon : abilityImagesPool) {
        icon->GetGameObject()->SetActive(false);
    }
    SetHeight(0.0f);
    launchedAt = Clock::UnscaledNow();
    duration = animationDuration;
    delay = startDelay;
    stopped = false;
    grown = false;
}

void ChestLineBehavior::Update()
{
    const double now = Clock::UnscaledNow();
    // Checked ahead of the stopped test, because the flash starts when the line stops and would
    // otherwise never be hidden.
    if (sparkHideAt >= 0.0 && now >= sparkHideAt) {
        sparkHideAt = -1.0;
        if (sparkObject != nullptr) {
            sparkObject->SetActive(false);
        }
    }
    if (stopped) {
        return;
    }
    const float t = static_cast<float>(now - launchedAt);
    if (!grown) {
        // With a delay of 0.95 s and 0.1 s of growth, t = 1.0 gives half height and t = 1.05 full
        // height. The clamp holds the line at 0 during the delay.
        const float grow = std::clamp((t - delay) / GROW_SECONDS, 0.0f, 1.0f);
        SetHeight(grow * lineHeight);
        if (grow >= 1.0f) {
            grown = true;
            // Makes the first icon due in this same frame.
            nextSpawnAt = now;
        }
    }
    if (grown) {
        const float step = abilitiesSpeed * Clock::UnscaledDeltaTime();
        const Engine::Core::Vector2 path = lineEndPosition - lineStartPosition;
        const float length = path.Magnitude();
        for (Engine::UI::Image* icon : abilityImagesPool) {
            if (!icon->GetGameObject()->ActiveSelf()) {
                continue;
            }
            auto* rect = dynamic_cast<Engine::UI::RectTransform*>(icon->GetTransform());
            const Engine::Core::Vector2 at = rect->AnchoredPosition() + path.Normalized() * step;
            // Measured from the start point, so an icon that has covered the whole path goes back
            // to the pool even if a long frame carried it past the end.
            if ((at - lineStartPosition).Magnitude() >= length) {
                icon->GetGameObject()->SetActive(false);
            } else {
                rect->SetAnchoredPosition(at);
            }
        }
        // The due time advances by the fixed delay and not from now, so the frame rate does not
        // stretch the spacing. Spawning after the move leaves new icons at the start point for
        // this frame.
        while (now >= nextSpawnAt) {
            SpawnIcon();
            nextSpawnAt += abilitySpawnDelay;
        }
    }
    // The duration counts from Launch, so it includes the start delay and the growth.
    if (t >= duration) {
        StopScrolling();
    }
}

void ChestLineBehavior::SpawnIcon()
{
    if (abilityIcons.empty()) {
        return;
    }
    // Takes the first free image; when all are in use, this spawn is dropped.
    for (Engine::UI::Image* icon : abilityImagesPool) {
        if (icon->GetGameObject()->ActiveSelf()) {
            continue;
        }
        icon->GetGameObject()->SetActive(true);
        icon->SetSprite(abilityIcons[static_cast<std::size_t>(
            Engine::Core::Random::Range(0, static_cast<int>(abilityIcons.size())))]);
        if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(icon->GetTransform())) {
            rect->SetAnchoredPosition(lineStartPosition);
        }
        return;
    }
}

void ChestLineBehavior::StopScrolling()
{
    stopped = true;
    for (Engine::UI::Image* icon : abilityImagesPool) {
        icon->GetGameObject()->SetActive(false);
    }
    if (sparkObject != nullptr) {
        sparkObject->SetActive(true);
        sparkHideAt = Clock::UnscaledNow() + SPARK_SECONDS;
    }
    if (abilityPreview != nullptr) {
        abilityPreview->Show();
    }
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(CHEST_ABILITY_POPUP_HASH, 1.0f, pitch);
    }
}

void ChestLineBehavior::ForceFinish()
{
    // Skips whatever is left of the delay and growth. A line that has already stopped just keeps
    // its full height, so its flash and sound are not played twice.
    grown = true;
    SetHeight(lineHeight);
    if (!stopped) {
        StopScrolling();
    }
}

} // namespace Fernhollow::UI
