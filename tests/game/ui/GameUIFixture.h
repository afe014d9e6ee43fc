/*
 * Gives UI tests a game scene without a window: scripted input, in-memory saves, recording
 * services and sample abilities around the real screens. SetUp builds the services and the two
 * registries, and Build then adds the ability manager and the screens, so a test may change saves,
 * upgrades or screen size between the two. Input goes through the scripted backend and takes
 * effect when Frames runs the loop. SampleDatabase and the template registered in SetUp meet
 * through STUB_TEMPLATE, which lets the manager create a StubAbility for any sample entry.
 * TearDown clears the statics before the fixture's own members go away.
 */
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/text/TextSystem.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityManager.h"
#include "game/abilities/GenericAbilityData.h"
#include "game/abilities/IAbilityBehavior.h"
#include "game/audio/IAudioManager.h"
#include "game/audio/IVibrationManager.h"
#include "game/easing/EasingManager.h"
#include "game/input/HighlightsParentBehavior.h"
#include "game/input/InputAsset.h"
#include "game/input/InputManager.h"
#include "game/meta/upgrades/UpgradesDatabase.h"
#include "game/meta/upgrades/UpgradesManager.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveDatabase.h"
#include "game/save/StageSave.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/GameUI.h"
#include "game/ui/GameUIFactory.h"
#include "support/GameStatics.h"
#include "support/ServiceDoubles.h"
#include "support/StageRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Fernhollow::UI::Testing {

using Abilities::AbilityData;
using Abilities::AbilityType;

using ServiceDoubles::MemorySaveManager;
using ServiceDoubles::RecordingAudio;

// Keeps the on/off setting so tests can read back what the UI wrote; the vibration calls
// themselves do nothing.
class RecordingVibration : public Vibration::IVibrationManager {
public:
    bool enabled = true;
    bool IsVibrationEnabled() const override { return enabled; }
    void SetVibrationEnabled(bool value) override { enabled = value; }
    void Vibrate(float, float) override {}
    void LightVibration() override {}
    void MediumVibration() override {}
    void StrongVibration() override {}
};

// An ability that only follows its data's upgrades.
class StubAbility : public Engine::Core::Component, public Abilities::IAbilityBehavior {
public:
    // Shared ownership keeps the data alive until OnDestroy has unsubscribed, even if the database
    // is dropped first.
    std::shared_ptr<AbilityData> data;
    // Stays -1 until Init sets the starting level; after that the upgrade event moves it.
    int level = -1;
    Engine::Core::EventToken token = 0;

    AbilityType GetAbilityType() const override { return data->Type(); }
    AbilityData* GetAbilityData() const override { return data.get(); }
    int GetLevelId() const override { return level; }
    Engine::Core::Component& AsComponent() override { return *this; }
    // shared_from_this needs data that a shared_ptr already owns, which SampleDatabase provides
    // through make_shared. The handler captures this, so the token is kept for OnDestroy to end
    // the subscription. Call it once per object: a second call would overwrite the token of the
    // first.
    void Init(AbilityData& d, int l) override
    {
        data = d.shared_from_this();
        level = l;
        token = data->onAbilityUpgraded.Subscribe([this](int id) { level = id; });
    }
    // Destroys the whole object, not just this component; the unsubscribing is left to OnDestroy.
    void Clear() override { Engine::Core::Destroy(GetGameObject()); }

protected:
    void OnDestroy() override
    {
        // Data is null if the object is destroyed before Init, and then there is no subscription
        // to end.
        if (data) {
            data->onAbilityUpgraded.Unsubscribe(token);
        }
    }
};

// One field is enough for a level. VisitFields hands each visitor the field's name together with a
// reference, so a visitor can write it as well as read it.
struct SampleLevel : Abilities::AbilityLevel {
    float value = 0.0f;
    template <class Visitor>
    void VisitFields(Visitor&& visit)
    {
        visit("value", value);
    }
};

class SampleAbilityData : public Abilities::GenericAbilityData<SampleLevel> {
public:
    explicit SampleAbilityData(AbilityType type) : GenericAbilityData(type, false) {}
};

// The link between the sample data and the factory registered in SetUp; both must use this same
// name or the abilities would have no object to run on.
inline constexpr const char* STUB_TEMPLATE = "UI Test Ability";

// Filled by position in braces, so new fields belong at the end, with a default. An entry that
// stops after the icon is an active ability with five levels and no requirements.
struct SampleAbility {
    AbilityType type;
    const char* title;
    const char* description;
    const char* icon;
    bool active = true;
    bool evolution = false;
    bool endgame = false;
    int levels = 5;
    std::vector<Abilities::EvolutionRequirement> requirements = {};
};

// Abilities with the game's own texts and icons, run by a stub behaviour.
inline std::shared_ptr<Abilities::AbilitiesDatabase> SampleDatabase(const std::vector<SampleAbility>& entries)
{
    auto database = std::make_shared<Abilities::AbilitiesDatabase>();
    for (const SampleAbility& entry : entries) {
        auto data = std::make_shared<SampleAbilityData>(entry.type);
        data->title = entry.title;
        data->description = entry.description;
        data->icon = entry.icon;
        data->isActiveAbility = entry.active;
        data->isEvolution = entry.evolution;
        data->isEndgameAbility = entry.endgame;
        data->evolutionRequirements = entry.requirements;
        data->abilityTemplate = Pool::ObjectTemplate(STUB_TEMPLATE);
        // Every level is default-made with a value of 0. The count is cast to an unsigned size, so
        // it must not be negative.
        data->levels.resize(static_cast<std::size_t>(entry.levels));
        database->abilities.push_back(data);
    }
    return database;
}

// Two active abilities and two passive ones: the fifth value, given for Magnet and MoveSpeed,
// turns active off.
inline std::vector<SampleAbility> FourAbilities()
{
    return {
        {AbilityType::Fireball, "火球术", "向最近的敌人掷出火球，命中时爆炸。", "abilities/icons/fireball"},
        {AbilityType::IceShard, "冰晶碎片", "向四周射出冰晶，在视野边缘反弹。", "abilities/icons/ice_shard"},
        {AbilityType::Magnet, "磁石", "扩大拾取范围。", "abilities/icons/magnet", false},
        {AbilityType::MoveSpeed, "疾行靴", "提高移动速度。", "abilities/icons/move_speed", false},
    };
}

// A headless game scene's UI: scripted devices, an in-memory save, the
// easing and input services, recording audio and vibration, an ability
// manager over sample abilities and the screens from the factory. 1920 x
// 1080, so canvas units are screen pixels.
class GameUITest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr int SCREEN_W = 1920;
    static constexpr int SCREEN_H = 1080;

    void SetUp() override
    {
        // Goes first, so that everything registered below survives; run later, it would wipe the
        // new services.
        TestSupport::ResetGameStatics();
        Engine::UI::Button::SetClickHook({});
        Engine::Time::Clock::SetTimeScale(1.0f);
        // A fixed seed makes random choices, such as which abilities are offered, repeat from run
        // to run.
        Engine::Core::Random::InitState(77);
        Engine::UI::Screen::SetSizeOverride(SCREEN_W, SCREEN_H);
        LoadSprites();

        auto backend = std::make_unique<Engine::Input::ScriptedInputBackend>();
        // Taken before the move, because the unique_ptr is empty afterwards. The input system owns
        // the backend, so script is valid only until TearDown resets system.
        script = backend.get();
        system = std::make_unique<Engine::Input::InputSystem>(std::move(backend));
        system->MakeActive();
        system->InstallFrameHook();

        // The registry gets the addresses of fixture members, which outlive it because TearDown
        // clears the statics first.
        GameController::RegisterSaveManager(&saves);
        GameController::RegisterAudioManager(&audio);
        GameController::RegisterVibrationManager(&vibration);
        Engine::Core::GameObject::Create("Easing")->AddComponent<Easing::EasingManager>();
        input = Input::InputManager::CreateService(std::filesystem::path(FERNHOLLOW_CONTENT_DIR) /
                                                   Input::InputAsset::ASSET_FILE);
        // Builds the object for each sample ability. Without a parent it stays at the scene's
        // root; the StubAbility is added last, once the object is in place.
        Engine::Core::Templates::Register(STUB_TEMPLATE, [](Engine::Core::Transform* parent) {
            auto* object = Engine::Core::GameObject::Create("Stub Ability");
            if (parent) {
                object->GetTransform()->SetParent(parent, false);
            }
            object->AddComponent<StubAbility>();
            return object;
        });
        // Written before Build, so the ability manager finds a run that is marked as playing and
        // due to start fresh.
        Stage().SetResetStageData(true);
        Stage().SetIsPlaying(true);

        // The game controller's registry with the shipped upgrades (the failed screen asks for the revive).
        {
            // The hold lasts until upgradesManager is assigned, so the controller does not wake
            // with an empty slot.
            Engine::Core::World::AwakeHold hold;
            Engine::Core::GameObject* host = Engine::Core::GameObject::Create("Game Controller");
            gameController = host->AddComponent<GameController>();
            upgrades = UpgradesManager::CreateService(
                host,
                Upgrades::UpgradesDatabase::Load(std::filesystem::path(FERNHOLLOW_CONTENT_DIR) / "upgrades" /
                                                 "database.json"));
            gameController->upgradesManager = upgrades;
        }
        // The stage controller's registry: a director over a two-hour timeline (paused; tests set its time); the
        // screens join in Build.
        registry = TestSupport::StageRegistry();
        director = Engine::Core::GameObject::Create("Director")->AddComponent<Engine::Timeline::TimelineDirector>();
        // With no tracks the timeline supplies a time and nothing else: no enemies or bosses
        // appear while frames run.
        director->SetAsset(Engine::Timeline::TimelineAsset::Parse(R"({"duration": 7200, "tracks": []})", "ui.json"));
        registry->director = director;
    }

    void TearDown() override
    {
        // Clears the statics while the input system still exists, then drops the system. The time
        // scale is set back because many tests stop it, and the size override is cleared so it
        // does not reach tests outside this fixture.
        TestSupport::ResetGameStatics();
        ButtonClickSound::Uninstall();
        Engine::Time::Clock::SetTimeScale(1.0f);
        system.reset();
        Engine::UI::Screen::ClearSizeOverride();
    }

    // The UI art and the abilities' icons, once per process.
    static void LoadSprites()
    {
        static bool loaded = false;
        if (loaded) {
            return;
        }
        // Set before loading, so the folders are tried once per process even if a load throws.
        loaded = true;
        Engine::Render::SpriteLibrary& sprites = Engine::Render::RenderSystem::Sprites();
        sprites.LoadFolder(FERNHOLLOW_CONTENT_DIR "/ui");
        sprites.LoadFolder(FERNHOLLOW_CONTENT_DIR "/sprites");
        // The game loads the selection arrow from beside the action asset; so do the tests.
        sprites.LoadFile(Input::HighlightsParentBehavior::ARROW_SPRITE,
                         std::string(FERNHOLLOW_CONTENT_DIR "/") + Input::HighlightsParentBehavior::ARROW_FILE);
    }

    // The manager first (the windows ask it for capacities), then the screens.
    void Build(const std::vector<SampleAbility>& entries = FourAbilities())
    {
        {
            // The manager must have its database before the hold ends and it wakes. The inner
            // block ends the hold before the factory uses the manager.
            Engine::Core::World::AwakeHold hold;
            manager = Engine::Core::GameObject::Create("Ability Manager")->AddComponent<Abilities::AbilityManager>();
            manager->abilitiesDatabase = SampleDatabase(entries);
        }
        ui = GameUIFactory::CreateGameUI(manager);
        // The stage registry learns of the screens only here, so stage lookups for them are of no
        // use before Build.
        registry->abilityManager = manager;
        registry->gameScreen = ui.gameScreen;
        registry->stageFailedScreen = ui.stageFailedScreen;
        registry->stageCompletedScreen = ui.stageCompleteScreen;
        // One frame lets the new objects start and lay themselves out before a test measures or
        // clicks them.
        Frames(1);
    }

    StageSave& Stage() { return saves.database.GetSave<StageSave>("Stage"); }

    static void Frames(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            Engine::Core::FrameLoop::RunFrame(FRAME);
        }
    }
    // Enough real time for any 0.3 s fade or slide to end.
    static void Settle() { Frames(30); }

    // Centre of a UI object on screen (pixels, origin bottom-left).
    static Engine::Core::Vector2 ScreenCentre(const Engine::Core::GameObject* object)
    {
        // Meant for UI objects alone: the object's transform has to be a RectTransform.
        auto* rect = dynamic_cast<Engine::UI::RectTransform*>(object->GetTransform());
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 50) and
        // (300, 110) give (200, 80).
        return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    }

    // A mouse click: down in one frame, up in the next.
    void ClickAt(Engine::Core::Vector2 position)
    {
        // The pointer moves before the press so that both reach the UI in the same frame, at the
        // target. Press and release need a frame each; in a single frame the UI could miss the
        // change.
        script->MoveMouse(position);
        script->PressMouseButton();
        Frames(1);
        script->ReleaseMouseButton();
        Frames(1);
    }
    void Click(const Engine::Core::GameObject* object) { ClickAt(ScreenCentre(object)); }

    void Tap(Engine::Input::Key key)
    {
        // Leaves the key released, so two taps in a row count as two presses and not as one held
        // key.
        script->PressKey(key);
        Frames(1);
        script->ReleaseKey(key);
        Frames(1);
    }

    Engine::Core::GameObject* Selected() const
    {
        // Before Build there may be no event system, and the answer is then null, the same as for
        // an empty selection.
        Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
        return events ? events->CurrentSelectedGameObject() : nullptr;
    }

    MemorySaveManager saves;
    GameController* gameController = nullptr;
    UpgradesManager* upgrades = nullptr;
    StageController* registry = nullptr;
    Engine::Timeline::TimelineDirector* director = nullptr;
    RecordingAudio audio;
    RecordingVibration vibration;
    Engine::Input::ScriptedInputBackend* script = nullptr;
    std::unique_ptr<Engine::Input::InputSystem> system;
    Input::InputManager* input = nullptr;
    Abilities::AbilityManager* manager = nullptr;
    // Filled by Build; its pointers belong to objects in the world, so they are not to be used
    // after TearDown.
    GameUI ui;
};

} // namespace Fernhollow::UI::Testing
