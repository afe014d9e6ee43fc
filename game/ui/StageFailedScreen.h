#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/StageEndScreenBehavior.h"

namespace Fernhollow::UI {

class RunStoryPanel;

// Shown by the stage controller when the player dies (game time stopped,
// HUD hidden, run no longer resumable): a revive, once per game scene and
// only with the Revive upgrade, or the way back to the main menu.
class StageFailedScreen : public StageEndScreenBehavior {
public:
    // Authored.
    Engine::UI::Button* reviveButton = nullptr;
    Engine::UI::Button* exitButton = nullptr;
    // The run's story, told when shown (optional).
    RunStoryPanel* story = nullptr;

    void Show();
    void ReviveButtonClick();
    void ExitButtonClick();

    bool RevivedAlready() const { return revivedAlready; }
    bool IsReviveOffered() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    Engine::UI::Button* DefaultButton() const override;

private:
    Engine::Core::Ref<Engine::UI::Button> subscribedRevive;
    Engine::Core::Ref<Engine::UI::Button> subscribedExit;
    Engine::Core::EventToken reviveToken = 0;
    Engine::Core::EventToken exitToken = 0;
    bool revivedAlready = false;
    bool leaving = false;
};

} // namespace Fernhollow::UI
