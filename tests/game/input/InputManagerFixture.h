/*
 * Provides the shared set-up for input tests, so that they run without real devices or a window.
 * SetUp clears the game's statics, prepares a scratch data folder and a fixed screen size, and
 * starts an input system on a scripted backend. A test then calls Start, changes the script and
 * runs Frames, after which mode changes can be read from Mode or from the recorded list.
 */
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Screen.h"
#include "game/input/InputManager.h"
#include "game/input/InputType.h"
#include "game/run/GameController.h"
#include "game/save/SaveManager.h"
#include "support/GameStatics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Fernhollow::Input::Testing {

inline std::filesystem::path GameAssetPath()
{
    return std::filesystem::path(FERNHOLLOW_CONTENT_DIR) / InputAsset::ASSET_FILE;
}

// There is no default case, so a compiler can warn about an unhandled enumerator. Values outside
// the enum give "?".
inline const char* ModeName(InputType mode)
{
    switch (mode) {
    case InputType::UIJoystick:
        return "UIJoystick";
    case InputType::Keyboard:
        return "Keyboard";
    case InputType::Gamepad:
        return "Gamepad";
    }
    return "?";
}

// A headless process: scripted devices feeding the active input system in the
// frame loop's input step, a save service on a scratch data folder, and
// (once Start is called) the input service.
class InputManagerFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    using Changes = std::vector<std::pair<InputType, InputType>>;

    void SetUp() override
    {
        TestSupport::ResetGameStatics();
        // Process id and test name keep tests running in parallel out of each other's folders.
        dataFolder = std::filesystem::temp_directory_path() /
            ("fernhollow-input-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        Engine::Platform::Platform::SetDataFolder(dataFolder);
        Engine::UI::Screen::SetSizeOverride(800, 600);
        StartInputSystem();
    }

    void TearDown() override
    {
        // Objects first: the asset's actions are bound to the input system.
        TestSupport::ResetGameStatics();
        system.reset();
        Engine::UI::Screen::ClearSizeOverride();
        std::filesystem::remove_all(dataFolder);
    }

    void StartInputSystem()
    {
        auto backend = std::make_unique<Engine::Input::ScriptedInputBackend>();
        script = backend.get();
        system = std::make_unique<Engine::Input::InputSystem>(std::move(backend));
        system->MakeActive();
        // Ties the system to the frame loop, so that Frames also feeds the scripted input.
        system->InstallFrameHook();
    }

    Save::SaveManager* StartSave(bool clear = true)
    {
        // Held until the function returns, so clearSave is set before the component wakes.
        Engine::Core::World::AwakeHold hold;
        auto* save = Engine::Core::GameObject::Create("Save Manager")->AddComponent<Save::SaveManager>();
        save->clearSave = clear;
        return save;
    }

    InputManager* Start()
    {
        // Keeps an existing save service, so a test can call StartSave(false) first.
        if (!dynamic_cast<Fernhollow::Save::SaveManager*>(Fernhollow::GameController::SaveManager())) {
            StartSave();
        }
        manager = InputManager::CreateService(GameAssetPath());
        // Subscribed after creation, so changes made while the service is being created are not
        // recorded.
        token = manager->AddOnInputChanged(
            [this](InputType previous, InputType current) { changes.emplace_back(previous, current); });
        return manager;
    }

    static void Frames(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            Engine::Core::FrameLoop::RunFrame(FRAME);
        }
    }

    InputType Mode() const { return manager->ActiveInput(); }

    std::filesystem::path dataFolder;
    // Not owned; valid while system lives.
    Engine::Input::ScriptedInputBackend* script = nullptr;
    std::unique_ptr<Engine::Input::InputSystem> system;
    InputManager* manager = nullptr;
    Engine::Core::EventToken token = 0;
    Changes changes;
};

} // namespace Fernhollow::Input::Testing

namespace Fernhollow::Input {
// Must sit in InputType's own namespace, where GoogleTest finds it by argument-dependent lookup.
inline void PrintTo(InputType mode, std::ostream* os) { *os << Testing::ModeName(mode); }
} // namespace Fernhollow::Input
