/*
 * Runs the screen that follows a death. Show clears the exit guard, fades in, fills the story and
 * decides whether the revive button is active. The click handlers then either hide the screen and
 * resurrect the player, or restore time and return to the menu. The revived flag survives Show, so
 * once used the revive is not offered again.
 */
#include "game/ui/StageFailedScreen.h"

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "game/meta/UpgradeType.h"
#include "game/meta/upgrades/UpgradesManager.h"
#include "game/run/GameController.h"
#include "game/run/RunSummary.h"
#include "game/run/StageController.h"
#include "game/ui/RunStoryPanel.h"

namespace Fernhollow::UI {

void StageFailedScreen::Awake()
{
    StageEndScreenBehavior::Awake();
    if (reviveButton) {
        subscribedRevive = reviveButton->SelfRef<Engine::UI::Button>();
        reviveToken = reviveButton->OnClick().Subscribe([this] { ReviveButtonClick(); });
    }
    if (exitButton) {
        subscribedExit = exitButton->SelfRef<Engine::UI::Button>();
        exitToken = exitButton->OnClick().Subscribe([this] { ExitButtonClick(); });
    }
    revivedAlready = false;
}

void StageFailedScreen::OnDestroy()
{
    // Goes by the button remembered in Awake, not the public field, which may point elsewhere by
    // now; a null Ref or a token of 0 skips the call.
    if (Engine::UI::Button* b = subscribedRevive.Get(); b && reviveToken != 0) {
        b->OnClick().Unsubscribe(reviveToken);
    }
    if (Engine::UI::Button* b = subscribedExit.Get(); b && exitToken != 0) {
        b->OnClick().Unsubscribe(exitToken);
    }
    reviveToken = 0;
    exitToken = 0;
    StageEndScreenBehavior::OnDestroy();
}

Engine::UI::Button* StageFailedScreen::DefaultButton() const
{
    if (reviveButton && reviveButton->GetGameObject()->ActiveSelf()) {
        return reviveButton;
    }
    return exitButton;
}

bool StageFailedScreen::IsReviveOffered() const
{
    // Counts the parents too, so this is false while the screen itself is inactive; DefaultButton
    // asks only for the button's own flag.
    return reviveButton && reviveButton->GetGameObject()->ActiveInHierarchy();
}

void StageFailedScreen::Show()
{
    leaving = false;
    FadeIn({});
    if (story) {
        story->Fill(RunSummary::Capture());
    }
    if (reviveButton) {
        // Free and without an advertisement, but only with the upgrade and once per game scene.
        reviveButton->GetGameObject()->SetActive(
            GameController::GetUpgradesManager()->IsUpgradeAcquired(Upgrades::UpgradeType::Revive) && !revivedAlready);
    }
    // Has to follow the revive button's SetActive, because DefaultButton chooses by that flag.
    SelectDefault();
    SubscribeInputChanged();
}

// The click sounds come from the buttons' click hook.
void StageFailedScreen::ReviveButtonClick()
{
    if (leaving || revivedAlready) {
        return;
    }
    // Set before the fade starts, so a second click during it returns early.
    revivedAlready = true;
    Hide([] { StageController::ResurrectPlayer(); });
}

void StageFailedScreen::ExitButtonClick()
{
    if (leaving) {
        return;
    }
    leaving = true;
    Engine::Time::Clock::SetTimeScale(1.0f);
    // This path does not go through Hide, which would otherwise stop the listening.
    UnsubscribeInputChanged();
    StageController::ReturnToMainMenu();
}

} // namespace Fernhollow::UI
