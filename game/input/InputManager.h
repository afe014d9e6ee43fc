#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/InputAction.h"
#include "game/input/IInputManager.h"
#include "game/input/InputAsset.h"
#include "game/input/InputType.h"

#include <filesystem>
#include <memory>

namespace Fernhollow {
class InputSave;
}

namespace Fernhollow::Input {

class HighlightsParentBehavior;
class JoystickBehavior;

// The process-wide input service: keeps the input mode (joystick, keyboard or
// gamepad) in the "Input" record, follows the device the player touched last,
// tells listeners of every switch and publishes the movement value each frame.
class InputManager : public Engine::Core::Component, public IInputManager {
public:
    static constexpr const char* SAVE_NAME = "Input";

    // Authored: the arrow component (a child of the manager's object), and
    // the action asset file (empty: the game's own under the content folder).
    Engine::Core::Ref<HighlightsParentBehavior> highlightsParent;
    std::filesystem::path assetPath;

    // The manager's object with its arrow component on an overlay canvas below
    // it, as a scene builder places it. The asset file as for `assetPath`; a
    // file that cannot be used throws (Engine::Core::LoadError, std::out_of_range)
    // before anything is built.
    static InputManager* CreateService(const std::filesystem::path& assetFile = {});

    // Objects freed without their OnDestroy (those still alive when the
    // process ends) must not leave the registry pointing at this one: the
    // windows freed after it look it up to take their handlers back.
    ~InputManager() override;

    InputType ActiveInput() const override;
    Fernhollow::Input::InputAsset* InputAsset() const override { return inputAsset.get(); }
    Engine::Core::Vector2 MovementValue() const override { return movementValue; }
    JoystickBehavior* Joystick() const override { return joystick.Get(); }
    HighlightsParentBehavior* Highlights() const override { return highlightsParent.Get(); }
    Engine::Core::EventToken AddOnInputChanged(InputChangedHandler handler) override;
    void RemoveOnInputChanged(Engine::Core::EventToken token) override;
    void RegisterJoystick(JoystickBehavior* joystick) override;
    void RemoveJoystick() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Init();
    void GamepadDetection(const Engine::Input::InputAction::CallbackContext& context);
    void SwitchTo(InputType mode, const char* message);
    void SetMode(InputType mode);
    static std::filesystem::path ResolveAssetPath(const std::filesystem::path& assetFile);

    bool duplicate = false;

    std::unique_ptr<Fernhollow::Input::InputAsset> inputAsset;
    InputSave* save = nullptr;
    // Stands in for the record when no save service is running.
    std::unique_ptr<InputSave> unsavedRecord;
    Engine::Core::Vector2 movementValue{};
    Engine::Core::Ref<JoystickBehavior> joystick;
    Engine::Core::Event<InputType, InputType> onInputChanged;
    Engine::Core::EventToken detectionToken = 0;
};

} // namespace Fernhollow::Input
