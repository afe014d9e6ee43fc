#pragma once

// A headless main menu for the shop windows: a clean world, the save store in
// memory, scripted keyboard and mouse feeding the real input service and an
// event system on a 1920 x 1080 overlay canvas, the game's sprites loaded, and
// a recording audio service behind the engine's click hook.

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIInputModule.h"
#include "game/audio/IAudioManager.h"
#include "game/input/InputAsset.h"
#include "game/input/InputManager.h"
#include "game/meta/upgrades/UpgradeData.h"
#include "game/meta/upgrades/UpgradesDatabase.h"
#include "game/meta/upgrades/UpgradesManager.h"
#include "game/run/GameController.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveDatabase.h"
#include "game/save/UpgradesSave.h"
#include "game/ui/ButtonClickSound.h"
#include "support/GameStatics.h"
#include "support/ServiceDoubles.h"

#include "support/StageRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace MetaTesting {

// Fixed step handed to each frame in place of real time, so waits do not depend on the machine's
// speed: Frames(3) advances 0.05 s.
inline constexpr float FRAME = 1.0f / 60.0f;
inline const char* CONTENT = FERNHOLLOW_CONTENT_DIR;

inline void Frames(int count = 1)
{
    for (int i = 0; i < count; ++i) {
        Engine::Core::FrameLoop::RunFrame(FRAME);
    }
}

// The world sprites and the UI sprites, rasterised once per test program.
inline void LoadSprites()
{
    auto& sprites = Engine::Render::RenderSystem::Sprites();
    // One sprite stands for its whole folder: if it is found, the folder counts as loaded and is
    // skipped. Without upgrades/armor in it, the folder would be loaded again for each test.
    if (sprites.Find("upgrades/armor") == nullptr) {
        sprites.LoadFolder(std::string(CONTENT) + "/sprites");
    }
    if (sprites.Find("panel") == nullptr) {
        sprites.LoadFolder(std::string(CONTENT) + "/ui");
    }
}

using ServiceDoubles::MemorySaveManager;

// Counts what is played; the click hook plays "Button Click" through it.
class RecordingAudio : public ServiceDoubles::RecordingAudio {
public:
    int Clicks() const { return Count(Fernhollow::UI::ButtonClickSound::BUTTON_CLICK_HASH); }
};

// An upgrade of the given type with one level per (cost, value).
inline Fernhollow::Upgrades::UpgradeData MakeUpgrade(Fernhollow::Upgrades::UpgradeType type,
                                                     std::vector<std::pair<int, float>> levels, int devStartLevel = -1)
{
    std::vector<Fernhollow::Upgrades::UpgradeLevel> records;
    for (auto [cost, value] : levels) {
        records.emplace_back(cost, value);
    }
    const std::string name = Fernhollow::Upgrades::UpgradeData::TypeName(type);
    return Fernhollow::Upgrades::UpgradeData(type, "upgrades/armor", name, name + " text", devStartLevel,
                                             std::move(records));
}

inline std::shared_ptr<const Fernhollow::Upgrades::UpgradesDatabase>
MakeDatabase(std::vector<Fernhollow::Upgrades::UpgradeData> upgrades)
{
    return std::make_shared<const Fernhollow::Upgrades::UpgradesDatabase>(std::move(upgrades));
}

class MetaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetGameStatics();
        Engine::Time::Clock::SetTimeScale(1.0f);
        Engine::UI::Screen::SetSizeOverride(1920, 1080);
        LoadSprites();
        auto backend = std::make_unique<Engine::Input::ScriptedInputBackend>();
        script = backend.get();
        system = std::make_unique<Engine::Input::InputSystem>(std::move(backend));
        system->MakeActive();
        system->InstallFrameHook();
        Fernhollow::GameController::RegisterSaveManager(&saves);
        Fernhollow::GameController::RegisterAudioManager(&audio);
        Fernhollow::UI::ButtonClickSound::Install();
    }

    void TearDown() override
    {
        // Objects first: the cards unsubscribe from the records and the asset's actions are bound to the system.
        TestSupport::ResetGameStatics();
        Fernhollow::UI::ButtonClickSound::Uninstall();
        system.reset();
        Engine::UI::Screen::ClearSizeOverride();
    }

    Fernhollow::CurrencySave& Gold() { return *saves.GetSave<Fernhollow::CurrencySave>("gold"); }
    Fernhollow::CharactersSave& Characters() { return *saves.GetSave<Fernhollow::CharactersSave>("Characters"); }
    Fernhollow::Upgrades::UpgradesSave& UpgradesRecord()
    {
        return *saves.GetSave<Fernhollow::Upgrades::UpgradesSave>(Fernhollow::UpgradesManager::SAVE_NAME);
    }

    void SetGold(int amount)
    {
        // Emptied first, so the result is exactly amount whatever was there before: with 5000
        // stored, SetGold(620) goes 5000, 0, 620.
        Gold().Withdraw(Gold().Amount());
        Gold().Deposit(amount);
    }

    Fernhollow::UpgradesManager* StartUpgrades(std::shared_ptr<const Fernhollow::Upgrades::UpgradesDatabase> database)
    {
        // Held by the game controller, as the main menu registers it.
        return TestSupport::RegisterUpgrades(std::move(database));
    }

    // The input service with its arrows, and the one event system fed by the UI map.
    void StartInput()
    {
        input = Fernhollow::Input::InputManager::CreateService(std::filesystem::path(CONTENT) /
                                                               Fernhollow::Input::InputAsset::ASSET_FILE);
        // Keeps the event system and its module from waking until BindActions has given the module
        // its navigate, submit and cancel actions.
        Engine::Core::World::AwakeHold hold;
        auto* events = Engine::Core::GameObject::Create("Event System");
        eventSystem = events->AddComponent<Engine::UI::EventSystem>();
        auto* module = events->AddComponent<Engine::UI::UIInputModule>();
        auto& ui = input->InputAsset()->UI();
        module->BindActions(ui.Navigate(), ui.Submit(), ui.Cancel());
    }

    Engine::UI::RectTransform* MakeCanvas()
    {
        Engine::Core::World::AwakeHold hold;
        Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create("Main Menu Canvas");
        rect->GetGameObject()->AddComponent<Engine::UI::Canvas>();
        return rect;
    }

    // Holds the key down for one frame and up for the next, so the game sees a press and then a
    // release, and a second Tap of the same key counts as a new press.
    void Tap(Engine::Input::Key key)
    {
        script->PressKey(key);
        Frames();
        script->ReleaseKey(key);
        Frames();
    }

    // Null as long as StartInput has not made the event system.
    Engine::Core::GameObject* Selected() const
    {
        return eventSystem ? eventSystem->CurrentSelectedGameObject() : nullptr;
    }

    // GoogleTest builds a new fixture object for each test, so gold, characters and upgrade levels
    // start afresh.
    MemorySaveManager saves;
    RecordingAudio audio;
    Engine::Input::ScriptedInputBackend* script = nullptr;
    std::unique_ptr<Engine::Input::InputSystem> system;
    Fernhollow::Input::InputManager* input = nullptr;
    Engine::UI::EventSystem* eventSystem = nullptr;
};

} // namespace MetaTesting
