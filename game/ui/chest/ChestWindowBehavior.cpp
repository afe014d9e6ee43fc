/*
 * Drives the chest window from opening to payout. OpenWindow fixes the reward, launches the lines
 * and schedules the coin counter; Update runs the counter and, at its end, reveals the take
 * button. SkipAnimationButton reaches the same end state at once, and TakeButton pays out and
 * starts CloseWindow, whose slide ends by raising OnClosed. The flags isAnimationPlaying, isOpen
 * and isClosing decide which presses count. Callbacks hold a self reference and test it, since
 * tweens, buttons and input events may fire after the window is gone.
 */
#include "game/ui/chest/ChestWindowBehavior.h"

#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/abilities/AbilityData.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"
#include "game/ui/ScalingLabelBehavior.h"
#include "game/ui/chest/ChestLineBehavior.h"

#include <cmath>

namespace Fernhollow::UI {

using Easing::EasingExtensions;
using Engine::Core::Vector3;
using Engine::Time::Clock;

void ChestWindowBehavior::Awake()
{
    auto self = SelfRef<ChestWindowBehavior>();
    if (takeButton != nullptr) {
        takeButton->OnClick().Subscribe([self] {
            if (self) {
                self->TakeButton();
            }
        });
    }
    if (backgroundButton != nullptr) {
        backgroundButton->OnClick().Subscribe([self] {
            if (self) {
                self->SkipAnimationButton();
            }
        });
    }
}

void ChestWindowBehavior::Start()
{
    if (takeButton != nullptr) {
        takeButton->SetInteractable(false);
    }
}

bool ChestWindowBehavior::IsTakeButtonReady() const
{
    // ActiveInHierarchy also covers the parents, so a button inside a hidden window is not
    // reported as ready.
    return takeButton != nullptr && takeButton->GetGameObject()->ActiveInHierarchy() && takeButton->Interactable();
}

void ChestWindowBehavior::Select(Engine::UI::Button* button)
{
    if (Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current(); events != nullptr && button != nullptr) {
        events->SetSelectedGameObject(button->GetGameObject());
    }
}

void ChestWindowBehavior::OpenWindow(int tierId, const std::vector<Abilities::AbilityData*>& abilities,
                                     const std::vector<Abilities::AbilityData*>& selectedAbilities)
{
    // The tier indexes the three-entry colour and pitch tables below, so it is forced into 0 to 2;
    // a tier of 5 is treated as 2.
    tierId = std::clamp(tierId, 0, 2);
    GetGameObject()->SetActive(true);
    isOpen = true;
    isClosing = false;

    if (Engine::Audio::AudioSourceComponent* music = GameController::Music().Get()) {
        // Read before the fade starts, since CloseWindow fades the music back to this value.
        cacheMusicVolume = music->Volume();
        EasingExtensions::StopIfExists(musicFade);
        musicFade = EasingExtensions::DoVolume(music, 0.0f, SLIDE_SECONDS)->SetUnscaledTime(true);
    }
    if (backgroundButton != nullptr) {
        backgroundButton->GetGameObject()->SetActive(true);
        Select(backgroundButton);
    }
    if (chestImage != nullptr) {
        chestImage->SetSprite(closedChestSprite);
    }
    EasingExtensions::StopIfExists(panelTween);
    if (windowRect != nullptr) {
        // Each opening slides in from the closed position, wherever the previous slide left the
        // panel.
        windowRect->SetAnchoredPosition(closedPosition);
        auto self = SelfRef<ChestWindowBehavior>();
        panelTween = EasingExtensions::DoAnchorPosition(windowRect, Vector3{openedPosition.x, openedPosition.y, 0.0f},
                                                        SLIDE_SECONDS)
                         ->SetEasing(Easing::EasingType::SineOut)
                         ->SetUnscaledTime(true)
                         ->SetOnFinish([self] {
                             if (self && self->chestImage != nullptr) {
                                 self->chestImage->SetSprite(self->openChestSprite);
                             }
                         });
    }

    // Abilities beyond the number of lines get no line, and lines beyond the number of abilities
    // are hidden below.
    const std::size_t count = std::min(selectedAbilities.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i < count && selectedAbilities[i] != nullptr) {
            const auto& colors = colorTiers[static_cast<std::size_t>(tierId)];
            const auto& pitches = pitchTiers[static_cast<std::size_t>(tierId)];
            if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(lines[i]->GetTransform())) {
                // Centres the lines around 0: with a spacing of 178, three lines land at -178, 0
                // and 178, and two at -89 and 89.
                const float x = (static_cast<float>(i) - (static_cast<float>(count) - 1.0f) / 2.0f) * lineSpacing;
                rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
            }
            // Each line runs longer than the one before, so they stop in turn: with the defaults
            // at 5.0, 5.5 and 6.0 s. A line without an authored colour or pitch falls back to
            // white and 1.
            lines[i]->Launch(abilities, *selectedAbilities[i],
                             linesAnimationDuration + abilityAppearDelay * static_cast<float>(i), LINE_START_DELAY,
                             i < colors.size() ? colors[i] : Engine::Core::Color::White(),
                             i < pitches.size() ? pitches[i] : 1.0f);
        } else {
            lines[i]->GetGameObject()->SetActive(false);
        }
    }

    // Settled once here, so counting to the end and skipping pay the same. With the defaults, tier
    // 2 gives 100 + 2 * 50 = 200 plus the random part; a random amount of 0 or less adds nothing.
    coinsReward = baseRewardAmount + tierId * tierRewardAmount +
        (randomRewardAmount > 0 ? Engine::Core::Random::Range(0, randomRewardAmount) : 0);
    SetCoins(0);
    coinsRunning = true;
    chestSoundStarted = false;
    coinsStartAt = Clock::UnscaledNow() + COINS_DELAY;
    // Makes the counter end shortly after the last line stops. With the defaults and three lines
    // it runs for 5.0 + 0.5 * 1 = 5.5 s from 0.8 s, ending at 6.3 s, while the last line stops at
    // 6.0 s.
    coinsDuration = linesAnimationDuration + abilityAppearDelay * (static_cast<float>(count) - 2.0f);
    if (coinsParticle != nullptr) {
        coinsParticle->SetActive(true);
    }

    isAnimationPlaying = true;
    EasingExtensions::StopIfExists(takeButtonFade);
    // Hidden and disabled until ShowTakeButton, so the reward cannot be taken during the
    // animation.
    if (takeButton != nullptr) {
        takeButton->GetGameObject()->SetActive(false);
        takeButton->SetInteractable(false);
    }

    auto self = SelfRef<ChestWindowBehavior>();
    // Subscribing replaces an earlier handler, so opening the window again does not stack a second
    // one.
    inputHooks.SubscribeInputChanged([self](Input::InputType previous, Input::InputType current) {
        if (self) {
            self->OnInputChanged(previous, current);
        }
    });
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(CHEST_WINDOW_POPUP_HASH, 1.0f, 1.0f);
    }
}

void ChestWindowBehavior::SetCoins(int amount)
{
    coinsShown = amount;
    if (coinsLabel != nullptr) {
        coinsLabel->SetAmount(amount);
    }
}

void ChestWindowBehavior::Update()
{
    if (!coinsRunning) {
        return;
    }
    const double now = Clock::UnscaledNow();
    if (now < coinsStartAt) {
        return;
    }
    // The flag starts the sound once per opening, on the counter's first frame; the returned
    // reference is kept so that a skip can fade it out.
    if (!chestSoundStarted) {
        chestSoundStarted = true;
        if (Audio::IAudioManager* audio = GameController::AudioManager()) {
            chestSound = audio->PlaySound(CHEST_IN_PROGRESS_HASH, 1.0f, 1.0f);
        }
    }
    const float t = static_cast<float>(now - coinsStartAt);
    // A zero or negative duration fails this test, so the division below is never reached with it.
    if (t < coinsDuration) {
        // Rounding up makes the counter leave 0 almost at once: for 200 coins over 5.5 s, t = 0.01
        // gives 0.36, shown as 1.
        SetCoins(static_cast<int>(std::ceil(t / coinsDuration * static_cast<float>(coinsReward))));
        return;
    }
    FinishCoins();
    isAnimationPlaying = false;
    ShowTakeButton(false);
}

// Shared by the normal end and the skip. Clearing coinsRunning keeps Update from counting on, or
// from showing the take button a second time after a skip.
void ChestWindowBehavior::FinishCoins()
{
    coinsRunning = false;
    SetCoins(coinsReward);
    if (coinsParticle != nullptr) {
        coinsParticle->SetActive(false);
    }
}

void ChestWindowBehavior::ShowTakeButton(bool instantly)
{
    EasingExtensions::StopIfExists(takeButtonFade);
    if (takeButton == nullptr) {
        return;
    }
    takeButton->GetGameObject()->SetActive(true);
    // Runs at the end of the fade, or directly when there is none, so the button accepts presses
    // and takes the selection once it is fully visible.
    auto ready = [self = SelfRef<ChestWindowBehavior>()] {
        if (self && self->takeButton != nullptr) {
            self->takeButton->SetInteractable(true);
            self->Select(self->takeButton);
        }
    };
    // Without a canvas group there is nothing to fade, so the button is ready at once even when
    // instantly is false.
    if (instantly || takeButtonCanvasGroup == nullptr) {
        if (takeButtonCanvasGroup != nullptr) {
            takeButtonCanvasGroup->SetAlpha(1.0f);
        }
        ready();
        return;
    }
    takeButtonCanvasGroup->SetAlpha(0.0f);
    takeButtonFade = EasingExtensions::DoAlpha(takeButtonCanvasGroup, 1.0f, SLIDE_SECONDS)
                         ->SetUnscaledTime(true)
                         ->SetOnFinish(ready);
}

void ChestWindowBehavior::SkipAnimationButton()
{
    // Also makes further taps on the background harmless once the animation has ended or been
    // skipped.
    if (!isAnimationPlaying) {
        return;
    }
    isAnimationPlaying = false;
    FinishCoins();
    if (chestImage != nullptr) {
        chestImage->SetSprite(openChestSprite);
    }
    // OpenWindow deactivates the lines without an award; finishing those too would play their stop
    // sound.
    for (ChestLineBehavior* line : lines) {
        if (line->GetGameObject()->ActiveSelf()) {
            line->ForceFinish();
        }
    }
    ShowTakeButton(true);
    if (Engine::Audio::AudioSourceComponent* sound = chestSound.Get()) {
        // The callback keeps its own copy of the reference and looks the source up again, because
        // it may be gone when the fade ends.
        auto ref = chestSound;
        chestSoundFade = EasingExtensions::DoVolume(sound, 0.0f, 0.2f)->SetUnscaledTime(true)->SetOnFinish([ref] {
            if (Engine::Audio::AudioSourceComponent* source = ref.Get()) {
                source->Stop();
            }
        });
    }
}

void ChestWindowBehavior::TakeButton()
{
    // One take per chest: a second press while the panel slides out does nothing.
    if (!isOpen || isAnimationPlaying || isClosing) {
        return;
    }
    // Without a gold record nothing is deposited, but the window still closes so that play can go
    // on.
    if (CurrencySave* gold = GameController::TempGold()) {
        gold->Deposit(coinsReward);
    }
    CloseWindow();
}

void ChestWindowBehavior::CloseWindow()
{
    // Set before the slide begins, so TakeButton refuses a second deposit while isOpen is still
    // true.
    isClosing = true;
    if (Engine::Audio::AudioSourceComponent* music = GameController::Music().Get()) {
        EasingExtensions::StopIfExists(musicFade);
        musicFade = EasingExtensions::DoVolume(music, cacheMusicVolume, SLIDE_SECONDS)->SetUnscaledTime(true);
    }
    if (takeButton != nullptr) {
        takeButton->SetInteractable(false);
    }
    // Ends the closing in order: time runs again, the flags are reset and the object is switched
    // off before OnClosed, so its subscribers find the window fully closed.
    auto finish = [self = SelfRef<ChestWindowBehavior>()] {
        if (!self) {
            return;
        }
        Clock::SetTimeScale(1.0f);
        if (self->backgroundButton != nullptr) {
            self->backgroundButton->GetGameObject()->SetActive(false);
        }
        self->isOpen = false;
        self->isClosing = false;
        self->GetGameObject()->SetActive(false);
        self->OnClosed.Invoke();
    };
    // A slide-in still under way would move the same panel against the slide-out.
    EasingExtensions::StopIfExists(panelTween);
    if (windowRect != nullptr) {
        panelTween = EasingExtensions::DoAnchorPosition(windowRect, Vector3{closedPosition.x, closedPosition.y, 0.0f},
                                                        SLIDE_SECONDS)
                         ->SetEasing(Easing::EasingType::SineIn)
                         ->SetUnscaledTime(true)
                         ->SetOnFinish(finish);
    } else {
        // With no panel to slide there is no tween to wait for, so the window closes immediately.
        finish();
    }
    inputHooks.UnsubscribeInputChanged();
}

void ChestWindowBehavior::OnInputChanged(Input::InputType prevInput, Input::InputType inputType)
{
    (void)inputType;
    // On leaving UIJoystick mode the selection goes to the button that matters now: the background
    // to skip while the animation plays, the take button afterwards.
    if (prevInput == Input::InputType::UIJoystick) {
        Select(isAnimationPlaying ? backgroundButton : takeButton);
    }
}

void ChestWindowBehavior::OnDestroy()
{
    // The hooks and tweens work on objects outside this component, so they are ended here and not
    // left to run on after it.
    inputHooks.UnsubscribeAll();
    EasingExtensions::StopIfExists(panelTween);
    EasingExtensions::StopIfExists(takeButtonFade);
    EasingExtensions::StopIfExists(musicFade);
    EasingExtensions::StopIfExists(chestSoundFade);
}

} // namespace Fernhollow::UI
