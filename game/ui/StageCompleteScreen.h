#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/save/NameHash.h"
#include "game/ui/StageEndScreenBehavior.h"

#include <cstdint>
#include <functional>

namespace Fernhollow::UI {

class RunStoryPanel;

// Shown by the stage controller when the stage's timeline has run out (game
// time already stopped, HUD hidden): the run's result and the way back to
// the main menu.
class StageCompleteScreen : public StageEndScreenBehavior {
public:
    static constexpr std::int32_t STAGE_COMPLETE_HASH = Save::NameHash("Stage Complete");

    // Authored.
    Engine::UI::Button* button = nullptr;
    // The run's story, told when shown (optional).
    RunStoryPanel* story = nullptr;

    void Show(std::function<void()> onFinish = {});
    void OnButtonClicked();

protected:
    void Awake() override;
    void OnDestroy() override;
    Engine::UI::Button* DefaultButton() const override { return button; }

private:
    void FillResults();

    Engine::Core::Ref<Engine::UI::Button> subscribedButton;
    Engine::Core::EventToken clickToken = 0;
    bool leaving = false;
};

} // namespace Fernhollow::UI
