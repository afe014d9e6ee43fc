/*
 * Opens the level-up, chest and pause windows over the HUD and restores play when they close.
 * Opening one shows the tint and drops the Settings input; the closing events, linked in Awake,
 * hide the tint and subscribe the input again. Level-up panels asked for while one is showing wait
 * in a queue that each close takes one from. Running fades and the list timer are kept in members
 * so that a later call or OnDestroy can stop them, and OnDestroy also runs the undo functions
 * collected in Awake.
 */
#include "game/ui/GameScreenBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/abilities/ui/AbilitiesIndicatorsListBehavior.h"
#include "game/abilities/ui/AbilitiesWindowBehavior.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/input/IInputManager.h"
#include "game/input/JoystickBehavior.h"
#include "game/run/GameController.h"
#include "game/ui/BackgroundTintUI.h"
#include "game/ui/BossfightHealthbarBehavior.h"
#include "game/ui/PauseWindowBehavior.h"
#include "game/ui/chest/ChestWindowBehavior.h"

namespace Fernhollow::UI {

using Easing::EasingExtensions;
using Engine::Core::EventToken;

namespace {

// Subscribes `handler` to an event that belongs to `owner`, and returns what undoes it
// (nothing once the owner is gone).
template <class Owner, class EventType, class Handler>
std::function<void()> Link(Owner* owner, EventType& event, Handler handler)
{
    const EventToken token = event.Subscribe(std::move(handler));
    // The event is a member of the owner and dies with it, so the raw event pointer may be used
    // only while this ref still resolves.
    auto ref = owner->template SelfRef<Owner>();
    EventType* target = &event;
    return [ref, target, token] {
        if (ref) {
            target->Unsubscribe(token);
        }
    };
}

} // namespace

void GameScreenBehavior::Awake()
{
    canvas = GetComponent<Engine::UI::Canvas>();
    // Handlers reach the screen through this ref, so an event raised after the screen is gone does
    // nothing.
    auto self = SelfRef<GameScreenBehavior>();
    if (abilitiesWindow) {
        unsubscribers.push_back(Link(abilitiesWindow, abilitiesWindow->onPanelClosed, [self] {
            if (GameScreenBehavior* screen = self.Get()) {
                screen->OnAbilitiesPanelClosed();
            }
        }));
        unsubscribers.push_back(Link(abilitiesWindow, abilitiesWindow->onPanelStartedClosing, [self] {
            if (GameScreenBehavior* screen = self.Get()) {
                screen->OnAbilitiesPanelStartedClosing();
            }
        }));
    }
    if (chestWindow) {
        unsubscribers.push_back(Link(chestWindow, chestWindow->OnClosed, [self] {
            if (GameScreenBehavior* screen = self.Get()) {
                screen->OnChestWindowClosed();
            }
        }));
    }
    if (pauseButton) {
        unsubscribers.push_back(Link(pauseButton, pauseButton->OnClick(), [self] {
            if (GameScreenBehavior* screen = self.Get()) {
                screen->PauseButtonClick();
            }
        }));
    }
    if (pauseWindow) {
        unsubscribers.push_back(Link(pauseWindow, pauseWindow->OnStartedClosing, [self] {
            if (GameScreenBehavior* screen = self.Get()) {
                screen->OnPauseWindowStartedClosing();
            }
        }));
        unsubscribers.push_back(Link(pauseWindow, pauseWindow->OnClosed, [self] {
            if (GameScreenBehavior* screen = self.Get()) {
                screen->OnPauseWindowClosed();
            }
        }));
    }
}

void GameScreenBehavior::Start()
{
    if (abilitiesWindow) {
        abilitiesWindow->Init();
    }
    SubscribeSettings();
}

void GameScreenBehavior::OnDestroy()
{
    inputHooks.UnsubscribeAll();
    EasingExtensions::StopIfExists(listsTimer);
    EasingExtensions::StopIfExists(topUITween);
    EasingExtensions::StopIfExists(warningTween);
    for (const auto& undo : unsubscribers) {
        undo();
    }
    unsubscribers.clear();
}

void GameScreenBehavior::SubscribeSettings()
{
    auto self = SelfRef<GameScreenBehavior>();
    inputHooks.SubscribePerformed(WindowInputHooks::UIAction::Settings, [self] {
        if (GameScreenBehavior* screen = self.Get()) {
            screen->OnSettingsInputClicked();
        }
    });
}

void GameScreenBehavior::UnsubscribeSettings()
{
    inputHooks.UnsubscribePerformed(WindowInputHooks::UIAction::Settings);
}

bool GameScreenBehavior::IsSettingsInputSubscribed() const
{
    return inputHooks.IsPerformedSubscribed(WindowInputHooks::UIAction::Settings);
}

void GameScreenBehavior::OnApplicationFocus(bool hasFocus)
{
    // The input is unsubscribed when a window opens, so losing focus behind an open window does
    // not ask for a pause again.
    if (!hasFocus && inputHooks.IsPerformedSubscribed(WindowInputHooks::UIAction::Settings)) {
        OnSettingsInputClicked();
    }
}

void GameScreenBehavior::OnSettingsInputClicked()
{
    // Behind the end screens the HUD is hidden; Escape must not pause under them.
    if (canvas && !canvas->Enabled()) {
        return;
    }
    // A click on the player's behalf: the click hook plays its sound.
    if (pauseButton) {
        // Press reaches PauseButtonClick through the OnClick link made in Awake, so key and
        // pointer share one path. With no pause button the Settings input does nothing.
        pauseButton->Press();
    }
}

void GameScreenBehavior::Show(const std::function<void()>& onFinish)
{
    if (canvas) {
        canvas->SetEnabled(true);
    }
    // Called before Show returns, and also when there is no canvas; Hide does the same.
    if (onFinish) {
        onFinish();
    }
}

void GameScreenBehavior::Hide(const std::function<void()>& onFinish)
{
    if (canvas) {
        canvas->SetEnabled(false);
    }
    if (onFinish) {
        onFinish();
    }
}

void GameScreenBehavior::FadeTopUI(float alpha)
{
    if (!topUI) {
        return;
    }
    // Two fades on the same group would both write its alpha, so the earlier one ends first.
    EasingExtensions::StopIfExists(topUITween);
    topUITween = EasingExtensions::DoAlpha(topUI, alpha, TOP_UI_FADE_SECONDS);
}

void GameScreenBehavior::ShowBossfightWarning()
{
    if (!bossfightWarning) {
        return;
    }
    EasingExtensions::StopIfExists(warningTween);
    bossfightWarning->GetGameObject()->SetActive(true);
    // Starts from invisible each time, even if the last fade was cut off halfway.
    bossfightWarning->SetAlpha(0.0f);
    warningTween = EasingExtensions::DoAlpha(bossfightWarning, 1.0f, WARNING_FADE_SECONDS);
}

void GameScreenBehavior::HideBossFightWarning()
{
    if (bossfightWarning) {
        EasingExtensions::StopIfExists(warningTween);
        // The fade may outlast the warning object, so its finish handler checks a ref before
        // switching the object off.
        auto object = bossfightWarning->GetGameObject()->SelfRef();
        warningTween = EasingExtensions::DoAlpha(bossfightWarning, 0.0f, WARNING_FADE_SECONDS)->SetOnFinish([object] {
            if (Engine::Core::GameObject* warning = object.Get()) {
                warning->SetActive(false);
            }
        });
    }
    // Runs even without a warning object. The top UI then stays faded out until HideBossHealthbar
    // brings it back to alpha 1.
    FadeTopUI(0.0f);
}

void GameScreenBehavior::ShowBossHealthBar(const std::string& bossDisplayName)
{
    ShowBossHealthBar([bossDisplayName] { return bossDisplayName; });
}

void GameScreenBehavior::ShowBossHealthBar(std::function<std::string()> bossDisplayName)
{
    if (bossHealthbar) {
        // Init comes first so that the bar fades in with the new name and full, not with what the
        // last fight left.
        bossHealthbar->Init(std::move(bossDisplayName));
        bossHealthbar->Show();
    }
}

void GameScreenBehavior::HideBossHealthbar()
{
    if (bossHealthbar) {
        bossHealthbar->Hide();
    }
    FadeTopUI(1.0f);
}

void GameScreenBehavior::LinkBossToHealthbar(Enemy::EnemyBehavior* enemy)
{
    if (bossHealthbar) {
        bossHealthbar->SetBoss(enemy);
    }
}

void GameScreenBehavior::ShowAbilitiesPanel(const std::vector<Abilities::AbilityData*>& abilities, bool isLevelUp)
{
    if (!abilitiesWindow) {
        Engine::Core::Log::Error("In-game screen: no level-up window; the cards are not shown");
        return;
    }
    // An empty list would open a window with no cards to choose, so it is neither shown nor
    // queued.
    if (abilities.empty()) {
        return;
    }
    if (abilitiesWindow->IsShowing()) {
        // One window at a time: this one opens once the first has slid out.
        pendingPanels.push_back({abilities, isLevelUp});
        return;
    }
    OpenAbilitiesPanel(abilities, isLevelUp);
}

void GameScreenBehavior::OpenAbilitiesPanel(const std::vector<Abilities::AbilityData*>& abilities, bool isLevelUp)
{
    abilitiesWindow->SetData(abilities);
    EasingExtensions::StopIfExists(listsTimer);
    auto self = SelfRef<GameScreenBehavior>();
    // The ability lists follow the window after 0.2 seconds. The timer is kept so that a panel
    // closing sooner can cancel it.
    listsTimer = Easing::EasingManager::DoAfter(
        LISTS_DELAY_SECONDS,
        [self] {
            GameScreenBehavior* screen = self.Get();
            if (!screen) {
                return;
            }
            for (Abilities::AbilitiesIndicatorsListBehavior* list : screen->abilitiesLists) {
                if (list) {
                    // Entries in the authored list may be null, hence the check before each use.
                    list->Show();
                    list->Refresh();
                }
            }
        },
        true);
    if (blackgroundTint) {
        blackgroundTint->Show(false);
    }
    abilitiesWindow->Show(isLevelUp);
    // With Settings dropped, Escape cannot open the pause window over the cards;
    // OnAbilitiesPanelClosed restores it.
    UnsubscribeSettings();
}

void GameScreenBehavior::OnAbilitiesPanelStartedClosing()
{
    // Stopped before the lists are hidden; a timer still pending would show them again after the
    // panel had begun to close.
    EasingExtensions::StopIfExists(listsTimer);
    for (Abilities::AbilitiesIndicatorsListBehavior* list : abilitiesLists) {
        if (list) {
            list->Hide();
        }
    }
    if (blackgroundTint) {
        blackgroundTint->Hide(false);
    }
}

void GameScreenBehavior::OnAbilitiesPanelClosed()
{
    // Must come before the queue is served: OpenAbilitiesPanel drops the input again, and the
    // reverse order would leave Escape active under the next panel.
    SubscribeSettings();
    if (!pendingPanels.empty() && abilitiesWindow) {
        // Moved out before the erase, which destroys the front element. With panels A and B
        // waiting, this close opens A and the next one opens B.
        PendingPanel next = std::move(pendingPanels.front());
        pendingPanels.erase(pendingPanels.begin());
        OpenAbilitiesPanel(next.abilities, next.isLevelUp);
    }
}

void GameScreenBehavior::ShowChestWindow(int tierId, const std::vector<Abilities::AbilityData*>& abilities,
                                         const std::vector<Abilities::AbilityData*>& selectedAbilities)
{
    if (!chestWindow) {
        // Without a window the chest is granted unseen, and play must go on.
        Engine::Core::Log::Error("In-game screen: no chest window; the chest is granted unseen");
        Engine::Time::Clock::SetTimeScale(1.0f);
        return;
    }
    if (blackgroundTint) {
        blackgroundTint->Show(false);
    }
    // The tint and the Settings input stay as set here until the window reports that it has
    // closed.
    chestWindow->OpenWindow(tierId, abilities, selectedAbilities);
    UnsubscribeSettings();
}

void GameScreenBehavior::OnChestWindowClosed()
{
    // Only the closed event is linked for the chest, so the tint starts to fade and Settings
    // returns in the same step, unlike the other two windows.
    if (blackgroundTint) {
        blackgroundTint->Hide(false);
    }
    SubscribeSettings();
}

// The click sound comes from the click hook (also for Escape, which presses the button).
void GameScreenBehavior::PauseButtonClick()
{
    // A click while the window is already open changes nothing, so the tint and joystick are not
    // handled twice.
    if (!pauseWindow || pauseWindow->IsOpen()) {
        return;
    }
    if (joystick) {
        // Disabled whatever the active input is; OnPauseWindowClosed decides whether it comes
        // back.
        joystick->Disable();
    }
    if (blackgroundTint) {
        blackgroundTint->Show(false);
    }
    pauseWindow->Open();
    UnsubscribeSettings();
}

void GameScreenBehavior::OnPauseWindowStartedClosing()
{
    // The tint fades while the window is still closing, but the joystick and Settings wait for
    // OnPauseWindowClosed.
    if (blackgroundTint) {
        blackgroundTint->Hide(false);
    }
}

void GameScreenBehavior::OnPauseWindowClosed()
{
    Input::IInputManager* input = GameController::InputManager();
    // The active input is read at closing time, so a player who changed to another input during
    // the pause does not get the on-screen joystick back.
    if (joystick && input && input->ActiveInput() == Input::InputType::UIJoystick) {
        joystick->Enable();
    }
    SubscribeSettings();
}

} // namespace Fernhollow::UI
