#pragma once

#include "engine/core/Event.h"
#include "engine/input/ControlType.h"
#include "engine/input/InputActionPhase.h"
#include "engine/input/InputActionType.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputCallbackContext.h"
#include "engine/input/InputValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Input {

class InputActionMap;
class InputDevice;
class InputSystem;

// A named action of a map, bound to controls by its bindings. While enabled it
// follows the devices of the active input system: bindings are matched against
// every device present and again whenever one is added or removed.
class InputAction {
public:
    using CallbackContext = InputCallbackContext;
    using Event = Core::Event<const InputCallbackContext&>;

    struct BoundControl {
        InputDevice* device;
        int control;
        int binding; // index into Bindings()
    };

    InputAction(std::string name, InputActionType type, ControlType expectedControlType = ControlType::Any);
    // Initial state check defaults to on for value actions, off for the others.
    InputAction(std::string name, InputActionType type, ControlType expectedControlType, bool initialStateCheck);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return name; }
    InputActionType Type() const { return type; }
    ControlType ExpectedControlType() const { return expectedControlType; }
    bool InitialStateCheck() const { return initialStateCheck; }
    InputActionMap* ActionMap() const { return map; }
    const std::vector<InputBinding>& Bindings() const { return bindings; }
    const std::vector<InputProcessor>& Processors() const { return processors; }

    // Enabling binds to the active input system; with an initial state check the
    // controls already actuated are reported at the next update.
    void Enable();
    // An action in progress is canceled first.
    void Disable();
    bool Enabled() const { return enabled; }
    InputActionPhase Phase() const { return phase; }
    bool IsInProgress() const { return phase == InputActionPhase::Started || phase == InputActionPhase::Performed; }

    const InputValue& Value() const { return value; }
    template <class T>
    T ReadValue() const
    {
        return value.As<T>();
    }
    // On the strongest bound control's actuation, whatever the action type.
    bool IsPressed() const { return pressed; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;

    // What last drove the action (none before the first event).
    InputDevice* ActiveDevice() const { return activeDevice; }
    int ActiveControlIndex() const { return activeControl; }
    const InputControl* ActiveControl() const;
    std::vector<BoundControl> Controls() const;

    Event& Started() { return started; }
    Event& Performed() { return performed; }
    Event& Canceled() { return canceled; }

    // Building. A composite binding is followed by its parts.
    void AddBinding(InputBinding binding);
    void AddProcessor(InputProcessor processor) { processors.push_back(std::move(processor)); }

private:
    friend class InputSystem;
    friend class InputActionMap;
    friend class InputActionAsset;

    enum class Pass { Changes, Resolve, Initial };

    struct ResolvedControl {
        InputDevice* device;
        int control;
        InputValue last;
        bool changed = false;
    };
    struct ResolvedPart {
        int binding;
        std::size_t part; // index into the composite's part names
        std::vector<ResolvedControl> controls;
    };
    struct ResolvedBinding {
        int binding;
        std::vector<ResolvedControl> controls; // plain bindings
        std::vector<ResolvedPart> parts; // composites
        InputValue last;
    };
    struct Best {
        InputValue value;
        float magnitude = 0.0f;
        InputDevice* device = nullptr;
        int control = -1;
    };

    void ResolveBindings(bool baselineAtCurrent);
    bool UsesDevice(const InputDevice& device) const;
    void Process(Pass pass);
    void Detach(bool raiseCanceled);
    InputValue ReadBinding(const ResolvedControl& rc, const InputBinding& b, bool applyActionProcessors) const;
    InputValue CompositeValue(const ResolvedBinding& rb, Best& driver) const;
    void Raise(InputActionPhase to, const InputValue& v, InputDevice* device, int control);
    InputValue ZeroValue() const;
    float PressPoint() const;

    std::string name;
    InputActionType type;
    ControlType expectedControlType;
    bool initialStateCheck;
    std::vector<InputBinding> bindings;
    std::vector<InputProcessor> processors;
    InputActionMap* map = nullptr;

    InputSystem* system = nullptr;
    bool enabled = false;
    bool pendingInitialCheck = false;
    InputActionPhase phase = InputActionPhase::Disabled;
    InputValue value;
    InputDevice* activeDevice = nullptr;
    int activeControl = -1;
    bool pressed = false;
    std::uint64_t pressedFrame;
    std::uint64_t releasedFrame;
    std::uint64_t performedFrame;
    std::vector<ResolvedBinding> resolved;

    Event started;
    Event performed;
    Event canceled;
};

} // namespace Engine::Input
