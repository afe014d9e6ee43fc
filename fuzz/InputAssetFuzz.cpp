// Feeds arbitrary text to the input action asset reader. What it accepts must also work: every
// action is found again by its path, and the asset enables against real devices, takes a frame
// of input under each control scheme's mask and disables again.

#include "FuzzTrace.h"
#include "Invariant.h"

#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using namespace Engine::Input;
using FuzzSupport::Invariant;

namespace {
// Borrowed: the InputSystem owns the backend once it is moved in. Both pointers and the pad index
// are set once at start-up and shared by all inputs, so each run has to leave the devices at rest.
ScriptedInputBackend* backend = nullptr;
InputSystem* input = nullptr;
int pad = 0;

// One frame with a little of everything an asset might bind.
void Wiggle()
{
    backend->PressKey(Key::W);
    backend->PressKey(Key::Space);
    backend->MoveMouse({10.0f, 20.0f});
    backend->PressMouseButton();
    backend->MoveStick(pad, Gamepad::Stick::Left, {0.7f, -0.7f});
    backend->SetTrigger(pad, Gamepad::Trigger::Right, 1.0f);
    backend->PressButton(pad, Gamepad::Button::South);
    backend->TouchDown(0, {5.0f, 5.0f});
    // This update sits between the presses and the releases so that a frame sees everything held.
    // The releases and the second update then bring keys, buttons, stick, trigger and touch back
    // to rest for the next call; only the mouse stays at {10, 20}.
    input->Update();
    backend->ReleaseKey(Key::W);
    backend->ReleaseKey(Key::Space);
    backend->ReleaseMouseButton();
    backend->MoveStick(pad, Gamepad::Stick::Left, {0.0f, 0.0f});
    backend->SetTrigger(pad, Gamepad::Trigger::Right, 0.0f);
    backend->ReleaseButton(pad, Gamepad::Button::South);
    backend->TouchUp(0, {5.0f, 5.0f});
    input->Update();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    auto scripted = std::make_unique<ScriptedInputBackend>();
    // Taken before the move below, which leaves the unique_ptr empty.
    backend = scripted.get();
    backend->AddTouchscreen();
    pad = backend->PlugGamepad();
    input = new InputSystem(std::move(scripted));
    input->MakeActive();
    input->Update();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<InputActionAsset> asset;
    try {
        asset = InputActionAsset::FromJson(text, "fuzz.inputactions.json");
    } catch (const Engine::Core::LoadError& e) {
        FuzzSupport::FuzzTrace::Rejected(e);
        return 0;
    }
    FuzzSupport::FuzzTrace::Accepted();
    Invariant::Require(asset != nullptr);

    for (InputActionMap* map : asset->ActionMaps()) {
        // Comparing pointers also demands unique names: if two maps were both called "UI", the
        // lookup could return only one of them and the other's turn would abort. The same holds
        // for actions within a map.
        Invariant::Require(asset->FindActionMap(map->Name()) == map);
        for (InputAction* action : map->Actions()) {
            const std::string path = map->Name() + "/" + action->Name();
            Invariant::Require(asset->FindAction(path) == action);
            Invariant::Require(asset->Contains(*action));
        }
    }
    // The result is dropped; the call is here only to run on an accepted asset.
    asset->Bindings();

    asset->Enable();
    // This first pass runs before any scheme's mask is set. The loop then swaps masks while the
    // asset stays enabled, so two schemes give three passes, or six updates.
    Wiggle();
    for (const InputControlScheme& scheme : asset->ControlSchemes()) {
        Invariant::Require(asset->FindControlScheme(scheme.name) != nullptr);
        asset->SetBindingMask(InputBinding::MaskByGroup(scheme.bindingGroup));
        Wiggle();
    }
    // The mask is cleared and the asset disabled while it still exists, and one more update runs
    // before it is destroyed on return.
    asset->SetBindingMask(std::nullopt);
    asset->Disable();
    input->Update();
    return 0;
}
