#pragma once

#include "engine/core/Event.h"
#include "engine/core/FrameHooks.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Input {

class InputAction;
class InputDevice;
class Gamepad;
class Keyboard;
class Mouse;
class Touchscreen;

// Owns the devices and drives the enabled actions. Once per frame, Update()
// polls the backend; every state change a device receives is handed to the
// actions bound to it at once, so their started/performed/canceled handlers run
// inside Update, in the order the input happened.
//
// The last system created is the active one: actions bind to it when enabled.
class InputSystem {
public:
    enum class DeviceChange { Added, Removed };

    explicit InputSystem(std::unique_ptr<InputBackend> backend);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Active();
    void MakeActive();

    // One frame of input: deltas reset, pending initial state checks, backend poll.
    void Update();
    // Runs Update in the frame loop's input step; removed again with the system.
    void InstallFrameHook(int order = 0);
    // Frames updated so far; "this frame" everywhere means the latest Update.
    std::uint64_t FrameCount() const { return frame; }

    // While captured (by a platform screen that covers the game, such as the
    // simulated ad video) the devices poll and read as usual, but no action
    // hears them and the UI input module feeds nothing. Released, every action
    // looks at its controls once more, so nothing stays stuck from before.
    void SetCaptured(bool value);
    bool IsCaptured() const { return captured; }

    InputSettings& Settings() { return settings; }
    const InputSettings& Settings() const { return settings; }
    InputBackend& Backend() const { return *backend; }

    const std::vector<InputDevice*>& Devices() const { return deviceList; }
    InputDevice* FindDevice(int id) const;
    // The one most recently added or used of its kind; none if there is none.
    Keyboard* CurrentKeyboard() const { return currentKeyboard; }
    Mouse* CurrentMouse() const { return currentMouse; }
    Touchscreen* CurrentTouchscreen() const { return currentTouchscreen; }
    // The gamepad last plugged in or last moved off its rest; when it is
    // unplugged, the most recently used one left, or none.
    Gamepad* CurrentGamepad() const { return currentGamepad; }
    std::vector<Gamepad*> Gamepads() const;

    // Backends add and remove devices; a device of a bare layout (a pen, an XR
    // controller) comes from the layout name.
    template <class T, class... Args>
    T& AddDevice(Args&&... args)
    {
        auto device = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *device;
        Adopt(std::move(device));
        return ref;
    }
    InputDevice& AddDevice(std::string_view layoutName, std::string name);
    void RemoveDevice(InputDevice& device);

    Core::Event<InputDevice&, DeviceChange>& DeviceChanged() { return deviceChanged; }

    // Devices call these.
    int NextDeviceId() { return ++lastDeviceId; }
    void OnDeviceWritten(InputDevice& device, bool changed, bool userInput);

private:
    friend class InputAction;

    void Adopt(std::unique_ptr<InputDevice> device);
    void RegisterAction(InputAction* action);
    void UnregisterAction(InputAction* action);
    void ResolveAllActions();
    bool IsRegistered(const InputAction* action) const;
    void PickCurrents();

    std::unique_ptr<InputBackend> backend;
    InputSettings settings;
    std::uint64_t frame = 0;
    int lastDeviceId = 0;
    std::vector<std::unique_ptr<InputDevice>> devices;
    std::vector<InputDevice*> deviceList;
    std::vector<std::pair<InputDevice*, std::uint64_t>> lastUsed;
    std::uint64_t useCounter = 0;
    Keyboard* currentKeyboard = nullptr;
    Mouse* currentMouse = nullptr;
    Touchscreen* currentTouchscreen = nullptr;
    Gamepad* currentGamepad = nullptr;
    std::vector<InputAction*> actions;
    Core::Event<InputDevice&, DeviceChange> deviceChanged;
    Core::FrameHookId frameHook = 0;
    bool captured = false;
};

} // namespace Engine::Input
