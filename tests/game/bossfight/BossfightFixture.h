#pragma once

// The shipped game scene of a stage, built the way the lobby starts a run,
// with the clock run frame by frame at a fixed step.
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/bossfight/Boss.h"
#include "game/bossfight/BossBehavior.h"
#include "game/bossfight/BossTrack.h"
#include "game/bossfight/BossfightManager.h"
#include "game/common/helpers/ToolkitExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/field/IBossFenceBehavior.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/GameSceneBuilder.h"
#include "game/run/GameScenes.h"
#include "game/run/StageController.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "support/GameStatics.h"
#include "support/ServiceDoubles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace BossfightTest {

using namespace Fernhollow;
using Engine::Core::Vector2;

// The shipped stages and the boss each of them ends with.
constexpr int FOREST = 0;
constexpr int DESERT = 1;
constexpr int CANYON = 2;
constexpr int CRYPT = 3;

class BossfightFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override
    {
        static const bool contentReady = [] {
            Engine::Render::RenderSystem::Start({Engine::Render::RenderBackend::Null});
            Engine::Text::TextSystem::Start();
            GameScenes::LoadSprites(FERNHOLLOW_CONTENT_DIR);
            return true;
        }();
        ASSERT_TRUE(contentReady);
        Reset();
        Engine::Core::Random::InitState(20270101);
        dataDir = std::filesystem::temp_directory_path() /
            ("fh-boss-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::Platform::Platform::SetDataFolder(dataDir);
        // Scripted keys, as the headless game has them: the tests confirm level-up cards and walk the player.
        auto backend = std::make_unique<Engine::Input::ScriptedInputBackend>();
        keys = backend.get();
        input = std::make_unique<Engine::Input::InputSystem>(std::move(backend));
        input->MakeActive();
        input->InstallFrameHook();
        GameScenes::RegisterAll(FERNHOLLOW_CONTENT_DIR);
        // The process as it starts: the main menu brings the process-wide services.
        Engine::Core::SceneManager::LoadScene(GameScenes::FirstScene());
        Frames(1);
        stageSave = GameController::GetStageSave();
        ASSERT_NE(stageSave, nullptr);
        // Listen to the sounds instead of playing them.
        GameController::RegisterAudioManager(&audio);
    }

    void TearDown() override
    {
        if (auto* save = dynamic_cast<Save::SaveManager*>(GameController::SaveManager())) {
            save->WaitForBackgroundWrites();
        }
        Reset();
        input.reset();
        keys = nullptr;
        std::filesystem::remove_all(dataDir);
    }

    static void Reset()
    {
        TestSupport::ResetGameStatics();
        GameSceneBuilder::invinciblePlayer = false;
    }

    // A run of the stage from `time` (a continued run: the boss snap applies), the game scene loaded.
    void StartRun(int stage, float time)
    {
        // What the lobby writes for a run, then its scene change; a saved time inside a boss clip snaps back.
        StageSave* save = stageSave;
        ASSERT_NE(save, nullptr);
        save->SetIsPlaying(true);
        save->SetSelectedStageId(stage);
        save->SetTime(time);
        save->SetResetStageData(true);
        GameController::LoadStage();
        for (int i = 0; i < 240 && StageController::Instance() == nullptr; ++i) {
            Frames(1);
        }
        Frames(1);
        ASSERT_NE(StageController::Instance(), nullptr);
    }

    // Frames of play; a level-up card window (it stops time) gets its selected card confirmed.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            if (keys != nullptr) {
                if (confirming) {
                    keys->ReleaseKey(Engine::Input::Key::Enter);
                    confirming = false;
                } else if (Engine::Time::Clock::TimeScale() == 0.0f) {
                    keys->PressKey(Engine::Input::Key::Enter);
                    confirming = true;
                }
            }
            Engine::Core::FrameLoop::RunFrame(FRAME);
        }
    }
    // Runs frames until the condition holds; false when `limit` frames pass first.
    bool FramesUntil(const std::function<bool()>& condition, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            Frames(1);
        }
        return condition();
    }

    static double Now() { return Engine::Time::Clock::Now(); }
    static Gameplay::PlayerBehavior* Player() { return Gameplay::PlayerBehavior::Player(); }
    static Vector2 PlayerPosition() { return Player()->GetTransform()->Position().XY(); }
    static const Field::IBossFenceBehavior* Fence() { return StageController::FieldManager()->Fence(); }

    // The behaviour of the stage's clip of that boss.
    static Bossfight::BossBehavior* ClipOf(Bossfight::BossType type)
    {
        Engine::Timeline::TimelineDirector* director = StageController::Director();
        for (const auto* clip :
             Extensions::ToolkitExtensions::GetClips<Timeline::BossTrack, Timeline::Boss>(*director)) {
            if (clip->AssetAs<Timeline::Boss>()->BossType() == type) {
                return dynamic_cast<Bossfight::BossBehavior*>(director->BehaviorOf(*clip).get());
            }
        }
        return nullptr;
    }
    static double ClipStart(Bossfight::BossType type)
    {
        for (const auto* clip : Extensions::ToolkitExtensions::GetClips<Timeline::BossTrack, Timeline::Boss>(
                 *StageController::Director())) {
            if (clip->AssetAs<Timeline::Boss>()->BossType() == type) {
                return clip->Start();
            }
        }
        return -1.0;
    }

    // The boss of the fight in progress, once it stands.
    static Enemy::EnemyBehavior* Boss(Bossfight::BossType type)
    {
        Bossfight::BossBehavior* clip = ClipOf(type);
        return clip != nullptr ? clip->SpawnedBoss() : nullptr;
    }

    // Starts the stage at the boss clip and runs until the boss stands; the player takes no damage when asked.
    template <class T>
    T* StartFight(int stage, Bossfight::BossType type, bool invinciblePlayer = true)
    {
        GameSceneBuilder::invinciblePlayer = invinciblePlayer;
        StartRun(stage, 1.0f);
        const double start = ClipStart(type);
        EXPECT_GE(start, 0.0);
        // Restart from the clip as a continued run would.
        StageController::Director()->SetTime(start);
        Frames(1);
        if (!FramesUntil([type] { return Boss(type) != nullptr; }, 600)) {
            ADD_FAILURE() << "no boss within 10 s of the clip";
            return nullptr;
        }
        return dynamic_cast<T*>(Boss(type));
    }

    std::filesystem::path dataDir;
    StageSave* stageSave = nullptr;
    std::unique_ptr<Engine::Input::InputSystem> input;
    Engine::Input::ScriptedInputBackend* keys = nullptr;
    bool confirming = false;
    ServiceDoubles::RecordingAudio audio;
};

} // namespace BossfightTest
