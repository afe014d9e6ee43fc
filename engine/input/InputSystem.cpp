/*
 * Keeps the device and action lists and carries input from the backend to the actions. Update
 * starts a new frame on the devices and then polls; a device write comes back through
 * OnDeviceWritten, which picks the current device and processes the actions using it. Adding or
 * removing a device resolves all registered actions again before the change is announced. Handlers
 * may alter the lists while they run, so loops that call into actions walk a copy and recheck
 * registration before touching an entry.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Gamepad.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

#include <algorithm>
#include <stdexcept>

namespace Engine::Input {

namespace {

// Not owned. It becomes null when the active system is destroyed, even if an older system still
// exists.
InputSystem* activeSystem = nullptr;

// Returns the entry of type T with the highest stamp, or null if there is none. Stamps come from
// one rising counter, so two entries do not tie.
template <class T>
T* MostRecent(const std::vector<std::pair<InputDevice*, std::uint64_t>>& used)
{
    T* best = nullptr;
    std::uint64_t when = 0;
    for (const auto& [d, stamp] : used) {
        if (auto* t = dynamic_cast<T*>(d); t != nullptr && (best == nullptr || stamp > when)) {
            best = t;
            when = stamp;
        }
    }
    return best;
}

} // namespace

InputSystem::InputSystem(std::unique_ptr<InputBackend> backend_) : backend(std::move(backend_))
{
    if (!backend) {
        throw std::invalid_argument("InputSystem needs a backend");
    }
    // Set before Attach, so a backend that adds devices there already finds this system active.
    activeSystem = this;
    backend->Attach(*this);
}

// The order matters: the hook goes first because it captures this, then the backend and the
// actions let go while the devices still exist. The raw pointers are cleared before the devices
// they point to are destroyed.
InputSystem::~InputSystem()
{
    if (frameHook != 0) {
        Core::FrameHooks::Remove(frameHook);
    }
    backend->Detach(*this);
    const auto bound = actions;
    for (InputAction* a : bound) {
        a->Detach(false);
    }
    actions.clear();
    currentKeyboard = nullptr;
    currentMouse = nullptr;
    currentTouchscreen = nullptr;
    currentGamepad = nullptr;
    deviceList.clear();
    lastUsed.clear();
    devices.clear();
    if (activeSystem == this) {
        activeSystem = nullptr;
    }
}

InputSystem* InputSystem::Active() { return activeSystem; }

void InputSystem::MakeActive() { activeSystem = this; }

// A second call does nothing, even with a different order.
void InputSystem::InstallFrameHook(int order)
{
    if (frameHook == 0) {
        frameHook = Core::FrameHooks::Add(
            Core::FramePhase::Input, [this] { Update(); }, order);
    }
}

void InputSystem::Update()
{
    ++frame;
    // Pending initial checks come before BeginFrame and the poll, so they see the state the last
    // frame left behind, ahead of new input.
    const auto bound = actions;
    for (InputAction* a : bound) {
        if (IsRegistered(a) && a->pendingInitialCheck) {
            a->Process(InputAction::Pass::Initial);
        }
    }
    const auto present = deviceList;
    for (InputDevice* d : present) {
        d->BeginFrame();
    }
    backend->Poll(*this);
}

InputDevice* InputSystem::FindDevice(int id) const
{
    for (InputDevice* d : deviceList) {
        if (d->Id() == id) {
            return d;
        }
    }
    return nullptr;
}

std::vector<Gamepad*> InputSystem::Gamepads() const
{
    std::vector<Gamepad*> out;
    for (InputDevice* d : deviceList) {
        if (auto* g = dynamic_cast<Gamepad*>(d)) {
            out.push_back(g);
        }
    }
    return out;
}

// The result is a plain InputDevice whatever its layout, so the casts in Adopt do not match: a
// "Gamepad" made this way is neither current nor listed by Gamepads.
InputDevice& InputSystem::AddDevice(std::string_view layoutName, std::string name)
{
    const InputLayout* layout = InputLayout::Find(layoutName);
    if (layout == nullptr) {
        throw std::invalid_argument("unknown device layout '" + std::string(layoutName) + "'");
    }
    auto device = std::make_unique<InputDevice>(*this, *layout, std::move(name));
    InputDevice& ref = *device;
    Adopt(std::move(device));
    return ref;
}

void InputSystem::Adopt(std::unique_ptr<InputDevice> device)
{
    InputDevice* d = device.get();
    devices.push_back(std::move(device));
    deviceList.push_back(d);
    // Being added counts as a use, so a new device outranks those used earlier.
    lastUsed.emplace_back(d, ++useCounter);
    if (auto* k = dynamic_cast<Keyboard*>(d)) {
        currentKeyboard = k;
    } else if (auto* m = dynamic_cast<Mouse*>(d)) {
        currentMouse = m;
    } else if (auto* t = dynamic_cast<Touchscreen*>(d)) {
        currentTouchscreen = t;
    } else if (auto* g = dynamic_cast<Gamepad*>(d)) {
        currentGamepad = g;
    }
    ResolveAllActions();
    deviceChanged.Invoke(*d, DeviceChange::Added);
}

void InputSystem::RemoveDevice(InputDevice& device)
{
    const auto it = std::find_if(devices.begin(), devices.end(), [&](const auto& p) { return p.get() == &device; });
    if (it == devices.end()) {
        return;
    }
    // Holding ownership here keeps the device alive while actions resolve and listeners hear of
    // the removal. It is destroyed on return, so the caller's reference is dead afterwards.
    std::unique_ptr<InputDevice> owned = std::move(*it);
    devices.erase(it);
    std::erase(deviceList, &device);
    std::erase_if(lastUsed, [&](const auto& p) { return p.first == &device; });
    // Example: pad A is added with stamp 1 and pad B with 2, then A is used and gets 3. Removing A
    // makes B current; removing B leaves A.
    PickCurrents();
    ResolveAllActions();
    deviceChanged.Invoke(device, DeviceChange::Removed);
}

void InputSystem::PickCurrents()
{
    currentKeyboard = MostRecent<Keyboard>(lastUsed);
    currentMouse = MostRecent<Mouse>(lastUsed);
    currentTouchscreen = MostRecent<Touchscreen>(lastUsed);
    currentGamepad = MostRecent<Gamepad>(lastUsed);
}

void InputSystem::OnDeviceWritten(InputDevice& device, bool changed, bool userInput)
{
    // Noise and releases do not make a device current: only input off its rest.
    if (userInput && !device.IsAtDefaultState(true)) {
        for (auto& [d, stamp] : lastUsed) {
            if (d == &device) {
                stamp = ++useCounter;
            }
        }
        if (auto* k = dynamic_cast<Keyboard*>(&device)) {
            currentKeyboard = k;
        } else if (auto* m = dynamic_cast<Mouse*>(&device)) {
            currentMouse = m;
        } else if (auto* t = dynamic_cast<Touchscreen*>(&device)) {
            currentTouchscreen = t;
        } else if (auto* g = dynamic_cast<Gamepad*>(&device)) {
            currentGamepad = g;
        }
    }
    // Checked after the current device is chosen, so that choice keeps following the user during
    // capture.
    if (!changed || captured) {
        return;
    }
    const auto bound = actions;
    for (InputAction* a : bound) {
        // The registration test must come first: it compares pointers without reading through
        // them, while UsesDevice needs a living action.
        if (IsRegistered(a) && a->UsesDevice(device)) {
            a->Process(InputAction::Pass::Changes);
        }
    }
}

void InputSystem::SetCaptured(bool value)
{
    if (captured == value) {
        return;
    }
    captured = value;
    if (captured) {
        return;
    }
    // Changes made during capture reached no action, so all registered ones are processed now,
    // whichever device they use.
    const auto bound = actions;
    for (InputAction* a : bound) {
        if (IsRegistered(a)) {
            a->Process(InputAction::Pass::Changes);
        }
    }
}

// Ignores duplicates, so one change does not process the same action twice.
void InputSystem::RegisterAction(InputAction* action)
{
    if (!IsRegistered(action)) {
        actions.push_back(action);
    }
}

void InputSystem::UnregisterAction(InputAction* action) { std::erase(actions, action); }

bool InputSystem::IsRegistered(const InputAction* action) const
{
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

void InputSystem::ResolveAllActions()
{
    const auto bound = actions;
    for (InputAction* a : bound) {
        if (IsRegistered(a)) {
            a->ResolveBindings(true);
            a->Process(InputAction::Pass::Resolve);
        }
    }
}

} // namespace Engine::Input
