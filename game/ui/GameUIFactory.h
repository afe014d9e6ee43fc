#pragma once

#include "game/ui/GameUI.h"

namespace Engine::Core {
class Transform;
}
namespace Fernhollow::Abilities {
class AbilityManager;
}

namespace Fernhollow::UI {

// Builds the game scene's UI: three canvases on a 1920 x 1080 reference
// layout, each with a scaler that matches the screen's height on landscape
// screens.
//   "Game Screen"     (sorting 10): the HUD (experience bar, timer, kills,
//                     gold, pause button, the joystick's touch area), the boss
//                     warning and boss health bar, the dimming tint, the rows of
//                     held abilities, the level-up window and the pause window.
//   "Stage Complete"  (sorting 20, inactive until shown)
//   "Stage Failed"    (sorting 20, inactive until shown)
// It also installs the "Button Click" hook and, when there is no event system
// yet, makes one fed by the input manager's UI map (navigate, submit, cancel).
//
// Wiring in the game scene builder (GameSceneBuilder):
//   GameUI ui = GameUIFactory::CreateGameUI(abilityManager);
//   controller->gameScreen = ui.gameScreen;
//   controller->stageFailedScreen = ui.stageFailedScreen;
//   controller->stageCompletedScreen = ui.stageCompleteScreen;
//   experienceManager->experienceUI = ui.experienceUI;
//   spawner->enemiesDiedLabel = ui.KillCounter();
//   (with an ability manager given, CreateGameUI already calls
//    abilityManager->SetWindows(ui.gameScreen))
// How the stage controller reaches each screen:
//   HideGameScreen        gameScreen->Hide()          (disables the HUD canvas)
//   ShowGameScreen        GameScreen()->Show()        (enables it again)
//   ShowStageCompleteScreen  stageCompletedScreen->Show()   (no callback)
//   ShowStageFailedScreen    stageFailedScreen->Show()
// The screens call back through the registries: the failed screen's revive
// runs StageController::ResurrectPlayer once its fade has ended, its exit
// and the pause window's exit run StageController::ReturnToMainMenu, the
// complete screen's button runs GameController::LoadMainMenu; the timer reads
// StageController::Director()->Time(). The boss clips reach the warning and
// the boss bar through GameScreen(): ShowBossfightWarning, HideBossFightWarning,
// ShowBossHealthBar(displayName), HideBossHealthbar, LinkBossToHealthbar(boss).
class GameUIFactory {
public:
    static constexpr int GAME_SCREEN_SORTING_ORDER = 10;
    static constexpr int END_SCREEN_SORTING_ORDER = 20;

    // Under `parent` (the active scene's root when null). A null manager
    // leaves the window and rows to find the stage controller's at run time.
    static GameUI CreateGameUI(Abilities::AbilityManager* abilityManager = nullptr,
                               Engine::Core::Transform* parent = nullptr);
};

} // namespace Fernhollow::UI
