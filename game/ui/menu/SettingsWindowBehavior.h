#pragma once

#include "engine/core/Component.h"
#include "game/input/InputType.h"
#include "game/ui/WindowInputHooks.h"
#include "game/ui/menu/IMenuWindow.h"

#include <functional>

namespace Engine::UI {
class Button;
}

namespace Fernhollow::Menu {

class ToggleBehavior;
class VolumeSliderBehavior;

// Sound and music levels and the vibration switch, written straight to the audio and
// vibration services (and so to their save records), and the damage numbers,
// screen shake and hurt flash switches of the "Display" record.
class SettingsWindowBehavior : public Engine::Core::Component, public IMenuWindow {
public:
    // Authored.
    VolumeSliderBehavior* soundSlider = nullptr;
    VolumeSliderBehavior* musicSlider = nullptr;
    ToggleBehavior* vibrationToggle = nullptr;
    ToggleBehavior* damageNumbersToggle = nullptr;
    ToggleBehavior* screenShakeToggle = nullptr;
    ToggleBehavior* flashesToggle = nullptr;
    Engine::UI::Button* backButton = nullptr;
    Engine::UI::Button* exitButton = nullptr;

    // The back button runs the callback; the exit button is hidden (the main
    // menu leaves the game through the platform, not through this window).
    void Init(std::function<void()> onBackButtonClicked) override;
    void Open() override;
    void Close() override;
    void Clear() override {}

    // Shows the services' current settings, then starts writing changes back.
    void InitToggles();
    bool TogglesReady() const { return togglesReady; }
    void OnExitButtonClicked();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnBackInputClicked();
    void OnInputChanged(Input::InputType previous, Input::InputType current);
    void SelectSoundSlider();

    bool togglesReady = false;
    UI::WindowInputHooks input;
};

} // namespace Fernhollow::Menu
