#include "StageTestSupport.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"
#include "engine/timeline/TimelineKinds.h"
#include "game/abilities/AbilityManager.h"
#include "game/common/pools/PoolsDatabase.h"
#include "game/common/pools/PoolsManager.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameScenes.h"
#include "game/run/StageTimelineKinds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

using namespace Engine::Core;
using Fernhollow::GameController;
using Fernhollow::GameSceneBuilder;
using Fernhollow::StageController;

const std::filesystem::path CONTENT = FERNHOLLOW_CONTENT_DIR;

nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The game as a player meets it: the shipped content, the main menu's
// process services, the lobby's LoadStage and the game scene it loads.
class WiringTest : public StageTest::StageFixture {
protected:
    void PlayShippedStage(int stageId)
    {
        ASSERT_TRUE(StageTest::StartShippedContent());
        Fernhollow::GameScenes::RegisterAll(FERNHOLLOW_CONTENT_DIR);
        SceneManager::LoadScene(Fernhollow::GameScenes::FirstScene());
        Frames(1);
        // What the lobby writes into the record the game controller holds.
        Fernhollow::StageSave* record = GameController::GetStageSave();
        ASSERT_NE(record, nullptr);
        record->SetSelectedStageId(stageId);
        record->SetTime(0.0f);
        record->SetIsPlaying(true);
        GameController::LoadStage();
        for (int i = 0; i < 120 && !StageController::Instance(); ++i) {
            Frames(1);
        }
        Frames(1);
        ASSERT_NE(StageController::Instance(), nullptr) << "the game scene was built";
    }
};

TEST_F(WiringTest, EveryServiceSlotOfBothRegistriesIsFilledInEveryShippedStage)
{
    const int stages = GameSceneBuilder::Stages(FERNHOLLOW_CONTENT_DIR)->StagesCount();
    ASSERT_GT(stages, 0);
    for (int id = 0; id < stages; ++id) {
        LogCapture log;
        PlayShippedStage(id);
        ASSERT_NE(StageController::Instance(), nullptr);
        EXPECT_EQ(StageController::Stage(), GameSceneBuilder::Stages(FERNHOLLOW_CONTENT_DIR)->GetStage(id));
        const std::vector<std::string> missing = GameSceneBuilder::MissingServices(*StageController::Instance());
        EXPECT_TRUE(missing.empty()) << "stage " << id << " misses " << (missing.empty() ? "" : missing.front());
        EXPECT_FALSE(log.ContainsText("without these services")) << id;
        EXPECT_NE(Fernhollow::Gameplay::PlayerBehavior::Player(), nullptr);
        // A fresh process for the next stage.
        WaitForSaves();
        Reset();
        StartProcess();
    }
}

TEST_F(WiringTest, EveryTrackAndClipKindOfTheShippedTimelinesIsRegistered)
{
    Fernhollow::Timeline::StageTimelineKinds::Register();
    const nlohmann::json database = ReadJson(CONTENT / "stages" / "database.json");
    std::set<std::string> seen;
    for (const auto& stageFile : database.at("stages")) {
        const std::filesystem::path stagePath = CONTENT / "stages" / stageFile.get<std::string>();
        const nlohmann::json stage = ReadJson(stagePath);
        const nlohmann::json timeline = ReadJson(stagePath.parent_path() / stage.at("timeline").get<std::string>());
        for (const auto& track : timeline.at("tracks")) {
            const std::string trackKind = track.at("kind").get<std::string>();
            EXPECT_TRUE(Engine::Timeline::TimelineKinds::HasTrack(trackKind)) << stagePath << ": " << trackKind;
            seen.insert(trackKind);
            for (const auto& clip : track.at("clips")) {
                const std::string clipKind = clip.at("kind").get<std::string>();
                EXPECT_TRUE(Engine::Timeline::TimelineKinds::HasClip(clipKind)) << stagePath << ": " << clipKind;
                seen.insert(clipKind);
            }
        }
    }
    EXPECT_TRUE(seen.contains("WaveTrack") && seen.contains("BossTrack")) << "the shipped timelines were read";
    // The camera track is a registered kind too, whether or not a shipped stage zooms yet.
    EXPECT_TRUE(Engine::Timeline::TimelineKinds::HasTrack("CameraTrack"));
    EXPECT_TRUE(Engine::Timeline::TimelineKinds::HasClip("CameraControl"));
}

TEST_F(WiringTest, EveryPoolTheGameAsksForIsAuthoredInTheGameScene)
{
    PlayShippedStage(0);
    Fernhollow::Pool::PoolsManager* pools = StageController::PoolsManager();
    ASSERT_NE(pools, nullptr);
    for (std::string_view name : Fernhollow::Pool::PoolsDatabase::REQUIRED_POOLS) {
        EXPECT_TRUE(pools->HasPool(name)) << name;
        GameObject* entity = pools->GetEntity(name);
        ASSERT_NE(entity, nullptr) << name;
        EXPECT_TRUE(entity->ActiveSelf());
        entity->SetActive(false);
    }
}

TEST_F(WiringTest, AChestPickedUpInPlayGrantsAnAbility)
{
    PlayShippedStage(0);
    Fernhollow::Gameplay::PlayerBehavior* player = Fernhollow::Gameplay::PlayerBehavior::Player();
    ASSERT_NE(player, nullptr);
    Fernhollow::Abilities::AbilityManager* abilities = StageController::AbilityManager();
    ASSERT_NE(abilities, nullptr);
    // Past the weapon choice: the character's first weapon is held.
    Frames(60);
    const std::size_t before = abilities->GetAcquiredAbilityTypes().size();
    const Engine::Core::Vector3 at = player->GetTransform()->Position();
    StageController::DropManager()->Drop(Fernhollow::Drops::DropType::Chest, {at.x + 0.2f, at.y, 0.0f});
    LogCapture log;
    for (int i = 0; i < 120 && abilities->GetAcquiredAbilityTypes().size() == before; ++i) {
        Frames(1);
    }
    EXPECT_GT(abilities->GetAcquiredAbilityTypes().size(), before) << "the chest granted something";
    EXPECT_FALSE(log.ContainsText("no ability manager"));
}

// A process may end with the run still built (the benchmarks do): its objects
// are then freed by the static destructors, without their OnDestroy. The
// windows freed after the input manager must not follow it into freed memory.
TEST_F(WiringTest, AProcessEndingWithTheRunStillBuiltExitsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // The game's own strings service, as a started process has it (the
            // fixture's lives in a static freed before the world's objects).
            GameController::RegisterStrings(nullptr);
            PlayShippedStage(0);
            Frames(60);
            // Only a run with its in-game screen listening to the input counts.
            const bool wired = StageController::GameScreen() != nullptr && GameController::InputManager() != nullptr &&
                Fernhollow::Gameplay::PlayerBehavior::Player() != nullptr;
            std::exit(wired ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
