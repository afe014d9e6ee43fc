/*
 * Drives StageController through stage runs and checks what it does to the timeline, the clock,
 * the log, the music and the stage save. A test calls PrepareRun with a stage id and a saved time,
 * then StartStage or a scene load, and reads the results mostly through the controller's static
 * accessors. Tests that play several runs call Reset and StartProcess in between, so that the next
 * run starts afresh. Ending a stage, by its timeline or by failure, stops time and writes a save,
 * which SavedStageRecord reads back from disk.
 */
#include "StageTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/run/GameScenes.h"
#include "game/save/NameHash.h"
#include "game/save/SaveDatabase.h"
#include "game/save/SerializationHelper.h"

#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine::Core;
using Engine::Time::Clock;
using Engine::Timeline::PlayState;
using Engine::Timeline::TimelineDirector;
using Fernhollow::GameController;
using Fernhollow::GameSceneBuilder;
using Fernhollow::PresetData;
using Fernhollow::StageController;
using StageTest::StageFixture;

namespace {

constexpr int TINY_STAGE = 0;
constexpr int BOSSES_STAGE = 1;

class StageControllerTest : public StageFixture {
protected:
    // The stage record as the last save wrote it to disk.
    Fernhollow::StageSave SavedStageRecord()
    {
        // The wait comes first because the save may still be on its way to disk when a test gets
        // here; reading early could find no file or an older record.
        WaitForSaves();
        Fernhollow::Save::SaveDatabase written;
        const auto read = Fernhollow::Save::SerializationHelper::ReadPersistent(
            Fernhollow::Save::SaveManager::SAVE_FILE_NAME, false, "", written);
        // This is an EXPECT because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one. After a failed read the function therefore goes
        // on with whatever `written` holds.
        EXPECT_EQ(read.status, Fernhollow::Save::SerializationHelper::ReadStatus::Loaded) << read.message;
        written.Init();
        return written.GetSave<Fernhollow::StageSave>("Stage");
    }
};

// Saved time -> where the run starts, on the fixture timeline:
//   track "First":  B 25..40, E 75..85, D 70..80 (in that clip order)
//   track "Second": A 20..30, C 50..60
TEST_F(StageControllerTest, ContinuedRunSnapsBackToTheStartOfTheBossClipItFallsIn)
{
    struct Case {
        float saved;
        double expected;
        const char* why;
    };
    const float frame = FRAME;
    // Two rules decide the cases. A clip counts from its start to its end, both included, and
    // where clips overlap, the first match in track order and then clip order wins, not the
    // earliest start. At 27 both B (25..40) and A (20..30) match; B's track is searched first, so
    // the run starts at 25 and not 20. The extra frame is added in float and only then widened, so
    // the expected double equals the saved float exactly.
    const Case cases[] = {
        {0.0f, 0.0, "no boss clip at the start"},
        {12.5f, 12.5, "between waves only"},
        {20.0f, 20.0, "exactly a clip's start"},
        {22.0f, 20.0, "inside A only"},
        {27.0f, 25.0, "inside A and B: B's track comes first, though A starts earlier"},
        {40.0f, 25.0, "exactly B's end counts as inside"},
        {40.0f + frame, static_cast<double>(40.0f + frame), "one frame after B's end"},
        {60.0f, 50.0, "exactly C's end"},
        {60.0f + frame, static_cast<double>(60.0f + frame), "one frame after C's end"},
        {72.0f, 70.0, "inside D only"},
        {77.0f, 75.0, "inside D and E: E comes first in clip order, though D starts earlier"},
        {85.0f, 75.0, "exactly E's end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each saved time gets a fresh start, as controller and director are reached through
        // statics that the previous case has already filled.
        Reset();
        StartProcess();
        PrepareRun(BOSSES_STAGE, c.saved);
        StageController* controller = StartStage();
        ASSERT_EQ(StageController::Instance(), controller);
        TimelineDirector* director = StageController::Director();
        ASSERT_NE(director, nullptr);
        EXPECT_EQ(director->State(), PlayState::Playing);
        // The first frame after Play evaluates without advancing.
        EXPECT_DOUBLE_EQ(director->Time(), c.expected) << "saved " << c.saved;
    }
}

TEST_F(StageControllerTest, TestingPresetStartsWhereItSaysWithoutSnapping)
{
    PrepareRun(BOSSES_STAGE, 22.0f);
    // The preset's 27 overrides both the saved time and the snap. The saved 22 would give 20 and a
    // snapped 27 would give 25, so a result of 27 can only be the preset's own value.
    StartStage(PresetData(27.0f, 3, {}));
    ASSERT_NE(StageController::Director(), nullptr);
    EXPECT_DOUBLE_EQ(StageController::Director()->Time(), 27.0) << "inside A and B, yet no snap with a preset";
}

TEST_F(StageControllerTest, SnapQueryAgreesWithTheStartSequence)
{
    PrepareRun(BOSSES_STAGE, 0.0f);
    StartStage();
    const TimelineDirector& director = *StageController::Director();
    // 30 is A's last moment and also lies in B, so both queries answer with B's start, 25. With a
    // preset, its 30 is returned untouched and the saved 77, which would snap to 75, is ignored.
    EXPECT_DOUBLE_EQ(StageController::SnapToBossStart(director, 30.0), 25.0);
    EXPECT_DOUBLE_EQ(StageController::StartTime(director, 30.0f, nullptr), 25.0);
    const PresetData preset(30.0f, 0, {});
    EXPECT_DOUBLE_EQ(StageController::StartTime(director, 77.0f, &preset), 30.0);
}

TEST_F(StageControllerTest, OutOfRangeStageIdIsLoggedAndClampedToARealStage)
{
    struct Case {
        int selected;
        int played;
    };
    // The fixture database has the ids 0 and 1, so 5 is brought down to 1 and -3 up to 0; the two
    // cases cover both ends of the range.
    for (const Case c : {Case{5, BOSSES_STAGE}, Case{-3, TINY_STAGE}}) {
        SCOPED_TRACE(c.selected);
        Reset();
        StartProcess();
        PrepareRun(c.selected, 0.0f);
        // The capture must exist before the stage starts, as the message is logged during the
        // start sequence.
        LogCapture log;
        StartStage();
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "selected stage id " + std::to_string(c.selected) +
                                     " is outside 0..1; playing stage " + std::to_string(c.played) + " instead"));
        ASSERT_NE(StageController::Stage(), nullptr);
        EXPECT_EQ(StageController::Stage(), database->GetStage(c.played));
        EXPECT_EQ(StageController::Director()->Asset(), database->GetStage(c.played)->Timeline());
        EXPECT_EQ(StageController::Director()->State(), PlayState::Playing) << "the clamped stage is played";
        EXPECT_EQ(stageSave->SelectedStageId(), c.selected) << "the selection is the lobby's to fix";
    }
}

TEST_F(StageControllerTest, StartSequenceRunsTheServiceStepsInOrder)
{
    PrepareRun(TINY_STAGE, 0.0f);
    LogCapture log;
    StartStage();
    // The steps are observed through the errors they log in this fixture, each recognised by a
    // phrase in its text.
    const std::vector<std::string> order{"enemies spawner", "experience manager", "drop manager", "stage field manager",
                                         "ability manager", "camera manager",     "no player"};
    std::size_t next = 0;
    for (const auto& entry : log.Entries()) {
        // This looks for a subsequence: `next` moves on only when the error expected at that point
        // turns up, and other entries are passed over. If the camera manager were logged before
        // the ability manager, its entry would be skipped, `next` would stop at 5 and the message
        // below would name the camera manager.
        if (next < order.size() && entry.level == LogLevel::Error &&
            entry.message.find(order[next]) != std::string::npos) {
            ++next;
        }
    }
    EXPECT_EQ(next, order.size()) << "missing or out of order: " << (next < order.size() ? order[next] : "");
}

TEST_F(StageControllerTest, CustomMusicStartsWithTheStageAndTheMenuFlowKnowsIt)
{
    PrepareRun(TINY_STAGE, 0.0f);
    StartStage();
    // Comparing the whole vector also shows that the music was requested exactly once, by the hash
    // of its name.
    EXPECT_EQ(audio.musicHashes, (std::vector<int>{Fernhollow::Save::NameHash("Tiny Music")}));
    ASSERT_NE(StageController::Stage(), nullptr);
    EXPECT_TRUE(StageController::Stage()->UseCustomMusic()) << "the menu flow brings its music back after this stage";

    Reset();
    // The recorder is emptied so that the check below speaks about the second stage alone.
    audio.musicHashes.clear();
    StartProcess();
    PrepareRun(BOSSES_STAGE, 0.0f);
    StartStage();
    EXPECT_TRUE(audio.musicHashes.empty()) << "a stage without music of its own leaves the menu music on";
    EXPECT_FALSE(StageController::Stage()->UseCustomMusic());
}

TEST_F(StageControllerTest, GameSceneRunsTheTinyStageToItsEndAndCompletesIt)
{
    // The scene is registered as a builder that runs when the scene is loaded, so here the
    // controller comes from GameSceneBuilder instead of StartStage.
    SceneManager::AddToBuild("Game", [this](Scene&) { GameSceneBuilder::Build(database); });
    PrepareRun(TINY_STAGE, 0.0f);
    SceneManager::LoadScene("Game");
    Frames(1);
    StageController* controller = StageController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetGameObject()->Name(), "Stage");
    EXPECT_EQ(controller->GetGameObject()->GetScene(), SceneManager::GetSceneByName("Game"));
    TimelineDirector* director = StageController::Director();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->Asset(), database->GetStage(TINY_STAGE)->Timeline());
    EXPECT_DOUBLE_EQ(director->Duration(), 10.0);

    // 9.9 s in: still running.
    Frames(594);
    EXPECT_EQ(director->State(), PlayState::Playing);
    EXPECT_TRUE(stageSave->IsPlaying());
    EXPECT_FLOAT_EQ(Clock::TimeScale(), 1.0f);
    // No save exists yet, so the file found after the end must have been written by the
    // completion.
    EXPECT_FALSE(std::filesystem::exists(dataDir / Fernhollow::Save::SaveManager::SAVE_FILE_NAME));

    LogCapture log;
    int frames = 0;
    // The frame limit turns a timeline that never stops into a failed check instead of an endless
    // loop; 60 frames are a full second, far more than the tenth that remains.
    while (director->State() == PlayState::Playing && frames < 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 60) << "the timeline reaches its end";
    EXPECT_EQ(director->State(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(director->Time(), 10.0);
    EXPECT_FALSE(stageSave->IsPlaying());
    EXPECT_FLOAT_EQ(Clock::TimeScale(), 0.0f);
    EXPECT_TRUE(log.ContainsText("the stage is complete"));

    WaitForSaves();
    ASSERT_TRUE(std::filesystem::exists(dataDir / Fernhollow::Save::SaveManager::SAVE_FILE_NAME))
        << "stage complete saves";
    const Fernhollow::StageSave written = SavedStageRecord();
    EXPECT_FALSE(written.IsPlaying()) << "the saved run is no longer offered for continuing";
    EXPECT_EQ(written.SelectedStageId(), TINY_STAGE);

    // Time stands still now; nothing completes twice.
    log.Clear();
    Frames(30);
    EXPECT_FALSE(log.ContainsText("the stage is complete"));
}

TEST_F(StageControllerTest, StoppedEventOfAnInactiveControllerIsIgnored)
{
    PrepareRun(TINY_STAGE, 0.0f);
    StageController* controller = StartStage();
    TimelineDirector* director = StageController::Director();
    ASSERT_EQ(director->stopped.Count(), 1u);
    controller->GetGameObject()->SetActive(false);
    EXPECT_EQ(director->stopped.Count(), 0u) << "disabling unsubscribes";
    // With the subscription gone the event no longer reaches the controller, so the handler is
    // called directly to show that it ignores the call by itself. Had it acted, the run would be
    // marked as over and the clock would stand at 0.
    controller->TimelineStopped(*director);
    EXPECT_TRUE(stageSave->IsPlaying());
    EXPECT_FLOAT_EQ(Clock::TimeScale(), 1.0f);
}

TEST_F(StageControllerTest, DeathFailsTheStageAndReviveResumesTime)
{
    PrepareRun(TINY_STAGE, 3.0f);
    StageController* controller = StartStage();
    controller->OnGameFailed();
    EXPECT_FLOAT_EQ(Clock::TimeScale(), 0.0f);
    EXPECT_FALSE(stageSave->IsPlaying());
    Frames(1);
    EXPECT_FALSE(SavedStageRecord().IsPlaying()) << "stage failed saves";

    // Reviving undoes one of the two effects of failing: the clock goes from 0 back to 1, while
    // the cleared playing flag stays cleared.
    StageController::ResurrectPlayer();
    EXPECT_FLOAT_EQ(Clock::TimeScale(), 1.0f);
    EXPECT_FALSE(stageSave->IsPlaying()) << "a revive does not make the run continuable again";
}

TEST_F(StageControllerTest, StageOutlivesTheGameScene)
{
    SceneManager::AddToBuild("Game", [this](Scene&) { GameSceneBuilder::Build(database); });
    SceneManager::AddToBuild("Elsewhere", [](Scene&) { GameObject::Create("Elsewhere"); });
    PrepareRun(TINY_STAGE, 0.0f);
    SceneManager::LoadScene("Game");
    Frames(1);
    SceneManager::LoadScene("Elsewhere");
    Frames(2);
    // Leaving the game scene takes the controller with it, so Instance and Director become null
    // and callers have to test them. Stage stays set, which lets code outside the scene still ask
    // whether the last stage had its own music.
    EXPECT_EQ(StageController::Instance(), nullptr);
    EXPECT_EQ(StageController::Director(), nullptr);
    EXPECT_EQ(StageController::Stage(), database->GetStage(TINY_STAGE));
    EXPECT_TRUE(StageController::Stage()->UseCustomMusic());
}

TEST_F(StageControllerTest, LobbyToGameSceneWithTheShippedStages)
{
    // The full game scene draws the shipped sprites and Chinese text.
    ASSERT_TRUE(StageTest::StartShippedContent());
    Fernhollow::GameScenes::RegisterAll(FERNHOLLOW_CONTENT_DIR);
    SceneManager::LoadScene(Fernhollow::GameScenes::FirstScene());
    Frames(1);
    ASSERT_NE(GameController::GetStageSave(), nullptr);
    // The menu brought the real sound service; listen in instead.
    GameController::RegisterAudioManager(&audio);
    // Hashes recorded up to here are dropped, so the final check sees only what is requested once
    // the stage is being loaded.
    audio.musicHashes.clear();
    PrepareRun(3, 0.0f);
    GameController::LoadStage();
    // The game scene may need several frames to come up, so the loop polls for the controller for
    // at most 120 frames and then falls through to the assertion instead of hanging.
    for (int i = 0; i < 120 && !StageController::Instance(); ++i) {
        Frames(1);
    }
    Frames(1);
    ASSERT_NE(StageController::Instance(), nullptr) << "the game scene was built";
    ASSERT_NE(StageController::Stage(), nullptr);
    EXPECT_EQ(StageController::Stage()->DisplayName(), "亡魂墓穴");
    // The stages are compared by identity, so Stages must hand out the database the scene already
    // uses. Loading the content a second time would give an equal stage at another address and
    // fail.
    EXPECT_EQ(StageController::Stage(), GameSceneBuilder::Stages(FERNHOLLOW_CONTENT_DIR)->GetStage(3));
    ASSERT_NE(StageController::Director(), nullptr);
    EXPECT_EQ(StageController::Director()->State(), PlayState::Playing);
    EXPECT_EQ(audio.musicHashes, (std::vector<int>{Fernhollow::Save::NameHash("Crypt Music")}));
}

} // namespace
