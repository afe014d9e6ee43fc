#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/input/InputType.h"
#include "game/ui/WindowInputHooks.h"

#include <memory>
#include <vector>

namespace Engine::UI {
class Button;
class CanvasGroup;
} // namespace Engine::UI
namespace Fernhollow {
class StageSave;
}
namespace Fernhollow::Abilities {
class AbilitiesIndicatorsListBehavior;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Menu {
class ToggleBehavior;
class VolumeSliderBehavior;
} // namespace Fernhollow::Menu

namespace Fernhollow::UI {

// The pause window: stops game time while open, shows the abilities held,
// lets the player set the sound and music levels, switch vibration, damage
// numbers, screen shake and hurt flashes, and either go on or abandon the
// run for the main menu. Fades on real time.
class PauseWindowBehavior : public Engine::Core::Component {
public:
    static constexpr float FADE_SECONDS = 0.3f;

    // Authored.
    Engine::UI::CanvasGroup* canvasGroup = nullptr;
    Engine::UI::Button* continueButton = nullptr;
    Engine::UI::Button* exitButton = nullptr;
    std::vector<Abilities::AbilitiesIndicatorsListBehavior*> pauseAbilitiesLists;
    Menu::VolumeSliderBehavior* soundSlider = nullptr;
    Menu::VolumeSliderBehavior* musicSlider = nullptr;
    Menu::ToggleBehavior* vibrationToggle = nullptr;
    Menu::ToggleBehavior* damageNumbersToggle = nullptr;
    Menu::ToggleBehavior* screenShakeToggle = nullptr;
    Menu::ToggleBehavior* flashesToggle = nullptr;

    Engine::Core::Event<> OnStartedClosing;
    Engine::Core::Event<> OnClosed;

    void Open();
    void Close();
    void ContinueButtonClick();
    void ExitButtonClick();
    void OnBackInputClicked();
    void OnInputChanged(Input::InputType prev, Input::InputType current);

    // From Open until the fade-out starts.
    bool IsOpen() const { return isOpen; }
    bool TogglesInitialised() const { return togglesInitialised; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitToggles();
    void SelectSoundSliderNextFrame();

    StageSave* stageSave = nullptr;
    std::shared_ptr<Easing::IEasingCoroutine> fade;
    std::shared_ptr<Easing::IEasingCoroutine> nextFrame;
    std::shared_ptr<Easing::IEasingCoroutine> selectNextFrame;
    WindowInputHooks inputHooks;
    Engine::Core::Ref<Engine::UI::Button> subscribedContinue;
    Engine::Core::Ref<Engine::UI::Button> subscribedExit;
    Engine::Core::EventToken continueToken = 0;
    Engine::Core::EventToken exitToken = 0;
    bool isOpen = false;
    bool togglesInitialised = false;
};

} // namespace Fernhollow::UI
