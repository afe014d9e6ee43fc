/*
 * Prepares the game's stage code to run inside a unit test, without a lobby or main menu. The
 * fixture wipes static state, points the platform at a scratch folder, loads the stage database
 * and then registers the save and audio services, because stage code reaches them through static
 * lookups. A test then calls PrepareRun to fill the stage record, StartStage to build the objects,
 * and Frames to advance time. TearDown waits for pending saves before it clears the statics and
 * deletes the folder.
 */
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/audio/IAudioManager.h"
#include "game/common/StagesDatabase.h"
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
#include <optional>
#include <string>
#include <vector>

namespace StageTest {

inline std::filesystem::path Fixtures() { return std::filesystem::path(FERNHOLLOW_FIXTURES_DIR) / "stages"; }

using ServiceDoubles::RecordingAudio;

// The renderer, the text system and the shipped sprites, once per test program.
inline bool StartShippedContent()
{
    // The lambda runs on the first call alone; later calls just read the stored result, so every
    // test can ask without starting the renderer twice.
    static const bool ready = [] {
        Engine::Render::RenderSystem::Start({Engine::Render::RenderBackend::Null});
        Engine::Text::TextSystem::Start();
        Fernhollow::GameScenes::LoadSprites(FERNHOLLOW_CONTENT_DIR);
        return true;
    }();
    return ready;
}

// A fresh process per test: clean world and statics, a scratch data folder, a
// new save store and the fixture stages.
class StageFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override
    {
        Reset();
        // The process id keeps test programs running side by side apart, and the test name
        // separates tests inside one program.
        dataDir = std::filesystem::temp_directory_path() /
            ("fh-stage-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would otherwise feed old saves into
        // this test.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::Platform::Platform::SetDataFolder(dataDir);
        database = Fernhollow::StagesDatabase::Load(Fixtures() / "database.json");
        StartProcess();
    }

    void TearDown() override
    {
        // Must come first: a background write still running could put a file back into the folder
        // while it is being removed.
        WaitForSaves();
        Reset();
        std::filesystem::remove_all(dataDir);
    }

    static void Reset()
    {
        TestSupport::ResetGameStatics();
        Fernhollow::GameSceneBuilder::ClearCache();
    }

    // The process-wide services a game scene finds when it loads.
    void StartProcess()
    {
        Fernhollow::Save::SaveManager* save = nullptr;
        {
            // The inner block ends the hold only after clearSave is set, and GetSave below runs
            // once the hold is gone.
            Engine::Core::World::AwakeHold hold;
            save = Engine::Core::GameObject::Create("Save")->AddComponent<Fernhollow::Save::SaveManager>();
            save->clearSave = true;
        }
        Fernhollow::GameController::RegisterAudioManager(&audio);
        stageSave = save->GetSave<Fernhollow::StageSave>("Stage");
    }

    // What the lobby writes before a run.
    void PrepareRun(int stageId, float savedTime)
    {
        stageSave->SetSelectedStageId(stageId);
        stageSave->SetTime(savedTime);
        stageSave->SetIsPlaying(true);
    }

    // Builds the game's stage objects outside a scene load and runs the first frame.
    Fernhollow::StageController* StartStage(std::optional<Fernhollow::PresetData> preset = std::nullopt)
    {
        auto* controller = Fernhollow::GameSceneBuilder::Build(database, std::move(preset));
        Frames(1);
        return controller;
    }

    // Runs n frames of 1/60 s, so Frames(60) is one second of game time; zero or less runs
    // nothing.
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Engine::Core::FrameLoop::RunFrame(FRAME);
        }
    }

    static void WaitForSaves()
    {
        // The registry hands out the save manager through its interface, and the wait belongs to
        // the concrete class. With another kind of manager, or none, there is nothing to wait for.
        if (auto* save = dynamic_cast<Fernhollow::Save::SaveManager*>(Fernhollow::GameController::SaveManager())) {
            save->WaitForBackgroundWrites();
        }
    }

    std::filesystem::path dataDir;
    std::shared_ptr<const Fernhollow::StagesDatabase> database;
    // Points into the save manager made by StartProcess, which sets it anew on each call; a test
    // that resets and restarts must not keep an older copy.
    Fernhollow::StageSave* stageSave = nullptr;
    // Registered by address. TearDown clears the statics before the fixture's members are
    // destroyed.
    RecordingAudio audio;
};

} // namespace StageTest
