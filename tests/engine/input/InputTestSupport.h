/*
 * Shared helpers for the input tests: one records the callbacks of an action, the other is a
 * fixture with a scripted system and a loaded action asset. A test scripts input, calls Frame() to
 * update, then reads the action or its log. A log must be destroyed before the action it watches,
 * because its destructor unsubscribes from that action.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine::Input::Testing {

inline std::string FixturePath(const std::string& name)
{
    return std::string(FERNHOLLOW_FIXTURES_DIR) + "/input/" + name;
}

// Everything an action told its handlers, in order.
class EventLog {
public:
    struct Entry {
        InputActionPhase phase;
        InputValue value;
        InputDevice* device;
        std::string control;
    };

    explicit EventLog(InputAction& action) : action(action)
    {
        // One handler serves the three events, so their entries share a list and keep the order of
        // the calls. The control's path is stored as text, empty when there is no control.
        auto record = [this](const InputCallbackContext& c) {
            const InputControl* control = c.Control();
            entries.push_back({c.Phase(), c.Value(), c.Device(), control != nullptr ? control->path : std::string()});
        };
        tokens[0] = action.Started().Subscribe(record);
        tokens[1] = action.Performed().Subscribe(record);
        tokens[2] = action.Canceled().Subscribe(record);
    }
    ~EventLog()
    {
        action.Started().Unsubscribe(tokens[0]);
        action.Performed().Unsubscribe(tokens[1]);
        action.Canceled().Unsubscribe(tokens[2]);
    }
    // The handlers hold this object's address and the destructor gives back the tokens, so a copy
    // would unsubscribe the same handlers twice.
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    const std::vector<Entry>& Entries() const { return entries; }
    std::vector<InputActionPhase> Phases() const
    {
        std::vector<InputActionPhase> out;
        for (const auto& e : entries) {
            out.push_back(e.phase);
        }
        return out;
    }
    int Count(InputActionPhase phase) const
    {
        int n = 0;
        for (const auto& e : entries) {
            n += e.phase == phase ? 1 : 0;
        }
        return n;
    }
    void Clear() { entries.clear(); }

private:
    InputAction& action;
    // Started, performed and canceled, in that order; the constructor and destructor must agree on
    // it.
    Core::EventToken tokens[3] = {};
    std::vector<Entry> entries;
};

// A scripted input system with the small test asset loaded and enabled.
class ScriptedInputTest : public ::testing::Test {
protected:
    ScriptedInputTest()
    {
        auto backend = std::make_unique<ScriptedInputBackend>();
        script = backend.get();
        system = std::make_unique<InputSystem>(std::move(backend));
        asset = InputActionAsset::LoadFromFile(FixturePath("small_asset.json"));
    }

    // The result is dereferenced at once, so the path must name an action in the loaded asset.
    InputAction& Action(const char* path) { return *asset->FindAction(path, true); }
    void Frame() { system->Update(); }

    ScriptedInputBackend* script = nullptr;
    // Members are destroyed in reverse order, so the asset goes before the system.
    std::unique_ptr<InputSystem> system;
    std::unique_ptr<InputActionAsset> asset;
};

inline const InputActionPhase STARTED = InputActionPhase::Started;
inline const InputActionPhase PERFORMED = InputActionPhase::Performed;
inline const InputActionPhase CANCELED = InputActionPhase::Canceled;

} // namespace Engine::Input::Testing
