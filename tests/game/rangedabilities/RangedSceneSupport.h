/*
 * Starts the engine once per process with null rendering, silent audio and scripted input, then
 * lets a test begin, step and leave a run by hand. StartRun steps the frame loop from the menu
 * until the stage's timeline plays, and TearDown steps it back to the menu, where the next test
 * begins. Frames moves the loop on by a fixed sixtieth of a second at a time. The start-up state
 * is static and shared by the suites that derive from the fixture, and a global test environment
 * releases it after the last of them.
 */
#pragma once

// The shipped game scene as the headless game starts it, for the projectile
// abilities: every case plays its own run of the first stage from a preset
// (as `--preset` does) against a crowd the test places.
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityManager.h"
#include "game/abilities/AbilityTypes.h"
#include "game/abilities/IAbilityBehavior.h"
#include "game/abilities/ranged/BoomerangAbility.h"
#include "game/abilities/ranged/FireballAbility.h"
#include "game/abilities/ranged/FlyingDaggerAbility.h"
#include "game/abilities/ranged/IceShardAbility.h"
#include "game/abilities/ranged/MeteorAbility.h"
#include "game/abilities/ranged/RecoilerAbility.h"
#include "game/abilities/ranged/SilverStakesAbility.h"
#include "game/abilities/ranged/TwinDaggerAbility.h"
#include "game/abilities/ui/AbilitiesIndicatorsListBehavior.h"
#include "game/abilities/ui/AbilityIndicatorBehavior.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/GameSceneBuilder.h"
#include "game/run/GameScenes.h"
#include "game/run/StageController.h"
#include "game/save/StageSave.h"
#include "game/ui/GameScreenBehavior.h"
#include "game/ui/PauseWindowBehavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace RangedTesting {

using namespace Fernhollow;
using Abilities::AbilityType;
using Abilities::IAbilityBehavior;
using Engine::Core::FrameLoop;
using Engine::Core::Vector2;
using Gameplay::PlayerBehavior;

// The fixed step given to the frame loop: 60 frames make one second of game time.
constexpr float FRAME = 1.0f / 60.0f;
// Bounds the waits for a scene, ten seconds of game time at most, so a load that never finishes
// ends in a failed check and not in a hang.
constexpr int MAX_LOAD_FRAMES = 600;
constexpr int CROWD = 150;

// Asked on each frame of a load, when parts of the stage may not exist yet; the director is
// therefore fetched only once the stage, the player and the ability manager are there.
inline bool RunIsPlaying()
{
    if (!StageController::Instance() || !PlayerBehavior::Player() || !StageController::AbilityManager()) {
        return false;
    }
    auto* director = StageController::Director();
    return director && director->State() == Engine::Timeline::PlayState::Playing;
}

inline bool InMainMenu()
{
    const auto* menu = Engine::Core::SceneManager::GetSceneByName(GameScenes::MAIN_MENU);
    // A loaded menu is not enough: the game scene must be gone too, or a test could begin with the
    // last run still present.
    return menu && menu->IsLoaded() && !Engine::Core::SceneManager::GetSceneByName(GameScenes::GAME);
}

class RangedScene : public ::testing::Test {
protected:
    // The headless game's start-up, once for every case: content, scenes and
    // the process services stay while each case plays its own run.
    static void SetUpTestSuite()
    {
        // googletest calls this once for each suite that derives from the fixture; the flag lets
        // only the first call do the work.
        if (started) {
            return;
        }
        started = true;
        // The process id keeps test programs running at the same time out of each other's folder,
        // and anything left under that name is cleared first.
        dataDir = std::filesystem::temp_directory_path() / ("fh-projectile-abilities-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        Engine::Platform::Platform::SetDataFolder(dataDir);
        std::string error;
        ASSERT_TRUE(Engine::Platform::Platform::PrepareDataFolder(error)) << error;
        Engine::Render::RenderDeviceConfig config;
        config.backend = Engine::Render::RenderBackend::Null;
        Engine::Render::RenderSystem::Start(config);
        Engine::Text::TextSystem::Start();
        GameScenes::LoadSprites(FERNHOLLOW_CONTENT_DIR);
        Engine::Audio::AudioSystem::SetMain(Engine::Audio::AudioSystem::Open(Engine::Audio::AudioBackend::Silent));
        // Owned by the fixture through a plain pointer and deleted in ShutDown.
        input = new Engine::Input::InputSystem(std::make_unique<Engine::Input::ScriptedInputBackend>());
        input->MakeActive();
        input->InstallFrameHook();
        GameScenes::RegisterAll(FERNHOLLOW_CONTENT_DIR);
        Engine::Core::SceneManager::LoadScene(GameScenes::FirstScene());
        Frames(2);
    }

    // The process keeps its start-up for every suite of the program;
    // RangedSceneEnvironment takes it down when the program ends.
    static void TearDownTestSuite() {}

public:
    // The scenes and services go before the program's statics do.
    static void ShutDown()
    {
        // The environment is torn down even if no case of this fixture ran, and then there is
        // nothing to release.
        if (!started) {
            return;
        }
        started = false;
        GameScenes::SetTestingPreset(std::nullopt);
        // The frame loop and the controllers' statics go first, while the input, text and render
        // services still exist.
        FrameLoop::Reset();
        GameController::ResetStatics();
        StageController::ResetStatics();
        delete input;
        input = nullptr;
        Engine::Text::TextSystem::Stop();
        Engine::Render::RenderSystem::Stop();
        std::filesystem::remove_all(dataDir);
    }

protected:
    // Asks for the menu only if a stage is still there, then steps until it has arrived. After a
    // test that already left its run, the loop ends at once.
    void TearDown() override
    {
        if (StageController::Instance()) {
            StageController::ReturnToMainMenu();
        }
        for (int frame = 0; frame < MAX_LOAD_FRAMES && !InMainMenu(); ++frame) {
            Frames(1);
        }
        ASSERT_TRUE(InMainMenu());
    }

    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            FrameLoop::RunFrame(FRAME);
        }
    }

    // A new run of the first stage holding only this ability at this level.
    static bool StartRun(AbilityType type, int level) { return StartRun({{type, level}}); }
    // Returns false when there is no stage save or the run is not playing within MAX_LOAD_FRAMES,
    // so callers assert on it. The preset has to be set before LoadStage, as the run starts from
    // it, 30 seconds into the timeline.
    static bool StartRun(std::vector<PresetData::AbilityDev> abilities)
    {
        GameScenes::SetTestingPreset(PresetData(30.0f, 0, std::move(abilities)));
        StageSave* stage = GameController::GetStageSave();
        if (!stage) {
            return false;
        }
        stage->SetSelectedStageId(0);
        GameController::PrepareNewRun();
        GameController::LoadStage();
        for (int frame = 0; frame < MAX_LOAD_FRAMES && !RunIsPlaying(); ++frame) {
            Frames(1);
        }
        if (!RunIsPlaying()) {
            return false;
        }
        // The crowd is the test's, and nothing may stop the fight.
        StageController::Director()->Pause();
        PlayerBehavior* player = PlayerBehavior::Player();
        // The maximum is raised before the refill, so that the 100 percent restored is measured
        // against the new maximum.
        player->RecalculateMaxHP(1.0e7f);
        player->RestoreHP(100.0f);
        // With the multiplier at zero the player gains no experience during the fight.
        player->RecalculateXPMultiplier(0.0f);
        return true;
    }

    // Keeps CROWD chasers spread over the view around the player.
    static void FillCrowd()
    {
        Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner();
        const Vector2 center = PlayerBehavior::CenterPosition();
        const float w = Gameplay::CameraManager::HalfWidth();
        const float h = Gameplay::CameraManager::HalfHeight();
        // Counts the enemies already there, so a repeated call only adds the missing ones: with
        // 140 alive it spawns 10.
        while (static_cast<int>(spawner->EnemiesCount()) < CROWD) {
            Vector2 offset{Engine::Core::Random::Range(-w, w), Engine::Core::Random::Range(-h, h)};
            if (offset.Magnitude() < 1.0f) {
                offset = offset.Normalized() * 1.0f + Vector2{0.0f, 1.0f};
            }
            // After a refused spawn the count would not grow, and without the break the loop might
            // never end.
            if (!spawner->Spawn(Enemy::EnemyType::Pumpkin, center + offset, nullptr)) {
                break;
            }
        }
    }

    // Inline statics give the whole program one copy, which is how suites in different source
    // files share a single start-up.
    static inline bool started = false;
    static inline std::filesystem::path dataDir;
    static inline Engine::Input::InputSystem* input = nullptr;
};

// googletest tears environments down after the last test but before main returns, so the shutdown
// runs while the program's statics are alive.
class RangedSceneEnvironment : public ::testing::Environment {
public:
    void TearDown() override { RangedScene::ShutDown(); }
};

// Initialised before main, hence registered before the tests run. Being inline, it is one variable
// however many sources include this header, so the environment is added once. googletest owns the
// object and deletes it.
inline ::testing::Environment* const RANGED_SCENE_ENVIRONMENT =
    ::testing::AddGlobalTestEnvironment(new RangedSceneEnvironment);

} // namespace RangedTesting
