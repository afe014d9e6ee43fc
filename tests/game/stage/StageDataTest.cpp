/*
 * Loads stage files, stage databases and testing presets from JSON and checks both the values read
 * and the errors raised for bad input. Good input comes from the shipped content and the fixtures;
 * bad input is made by editing a good fixture or from short literal texts, and files are written
 * to a temporary directory that the test class creates and removes. The error tests share one
 * pattern: the load must throw a LoadError whose origin or entry points at the culprit. If it
 * returns instead, the statement after it reports the failure.
 */
#include "game/common/StageData.h"
#include "engine/core/LoadError.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/bossfight/Boss.h"
#include "game/bossfight/BossTrack.h"
#include "game/common/PresetData.h"
#include "game/common/StagesDatabase.h"
#include "game/gameplay/enemies/WaveAsset.h"
#include "game/gameplay/enemies/WaveTrack.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using Engine::Core::LoadError;
using Fernhollow::PresetData;
using Fernhollow::StageData;
using Fernhollow::StagesDatabase;
using Fernhollow::StageType;
using Json = nlohmann::json;

namespace {

const std::filesystem::path FIXTURES = std::filesystem::path(FERNHOLLOW_FIXTURES_DIR) / "stages";
const std::filesystem::path CONTENT = std::filesystem::path(FERNHOLLOW_CONTENT_DIR) / "stages";

// A missing or malformed fixture makes parse throw, so a test cannot go on with empty data.
Json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return Json::parse(in);
}

class StageDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep parallel runs apart. The directory is cleared
        // before use in case an earlier run was cut short and left files behind under the same
        // name.
        dir = std::filesystem::temp_directory_path() /
            ("fh-stagedata-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // A stage names its timeline relative to its own directory, so a stage written into `dir`
        // finds its timeline only if a copy lies next to it.
        std::filesystem::copy_file(FIXTURES / "tiny_timeline.json", dir / "tiny_timeline.json");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path Write(const std::string& name, const std::string& text) const
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a loader gets the path. Writing the same name again replaces the old
        // contents, as the case loops rely on.
        std::ofstream(dir / name) << text;
        return dir / name;
    }

    std::filesystem::path dir;
};

// Counts the clips of one track and clip type.
template <class T, class K>
std::size_t CountClips(const Engine::Timeline::TimelineAsset& timeline)
{
    return timeline.ClipsOf<T, K>().size();
}

TEST_F(StageDataTest, ShippedStagesLoad)
{
    const auto database = StagesDatabase::Load(CONTENT / "database.json");
    // This is an ASSERT because the loop below goes on to index four kinds and four stages.
    ASSERT_EQ(database->StagesCount(), 4);
    // One stage of each field kind, in the order they are unlocked.
    const StageType kinds[] = {StageType::Endless, StageType::HorizontalEndless, StageType::VerticalEndless,
                               StageType::Rect};
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(database->GetStage(id)->StageType(), kinds[id]) << id;
    }

    const StageData& forest = *database->GetStage(0);
    EXPECT_EQ(forest.DisplayName(), "幽暗森林");
    EXPECT_EQ(forest.StageType(), StageType::Endless);
    EXPECT_TRUE(forest.UseCustomMusic());
    EXPECT_EQ(forest.MusicName(), "Forest Music");
    EXPECT_FLOAT_EQ(forest.EnemyHP(), 1.0f);
    EXPECT_FLOAT_EQ(forest.EnemyDamage(), 1.0f);
    ASSERT_NE(forest.Timeline(), nullptr);
    EXPECT_GE(forest.Timeline()->Duration(), 300.0) << "the first stage lasts several minutes";
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the comma
    // between the template arguments.
    EXPECT_EQ((CountClips<Fernhollow::Timeline::BossTrack, Fernhollow::Timeline::Boss>(*forest.Timeline())), 1u);
    EXPECT_GE((CountClips<Fernhollow::Enemy::WaveTrack, Fernhollow::Enemy::WaveAsset>(*forest.Timeline())), 5u);

    for (int id = 0; id < database->StagesCount(); ++id) {
        const StageData& stage = *database->GetStage(id);
        SCOPED_TRACE(stage.Origin());
        EXPECT_FALSE(stage.Icon().empty());
        EXPECT_FALSE(stage.StageFieldData().empty());
        EXPECT_GT(stage.Timeline()->Duration(), 0.0);
        // The search goes byte by byte, which suits UTF-8: the bytes of a multi-byte character are
        // 0x80 or above and cannot match an ASCII letter. Digits and punctuation are let through.
        EXPECT_EQ(stage.DisplayName().find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
                  std::string::npos)
            << "names shown to players are Chinese";
    }
}

TEST_F(StageDataTest, FixtureStageReadsEveryField)
{
    const auto stage = StageData::Load(FIXTURES / "tiny.json");
    EXPECT_EQ(stage->Icon(), "stages/tiny");
    EXPECT_EQ(stage->DisplayName(), "小小试炼");
    EXPECT_EQ(stage->StageType(), StageType::Endless);
    EXPECT_EQ(stage->StageFieldData(), "tiny");
    EXPECT_FALSE(stage->SpawnProp());
    EXPECT_FALSE(stage->RemovePropFromBossfight());
    EXPECT_EQ(stage->SpotlightColor(), Engine::Core::Color(1, 1, 1, 0.5f));
    EXPECT_EQ(stage->SpotlightShadowColor(), Engine::Core::Color(0, 0, 0, 0.5f));
    EXPECT_TRUE(stage->UseCustomMusic());
    EXPECT_EQ(stage->MusicName(), "Tiny Music");
    EXPECT_DOUBLE_EQ(stage->Timeline()->Duration(), 10.0);

    const auto bosses = StagesDatabase::Load(FIXTURES / "database.json")->GetStage(1);
    EXPECT_EQ(bosses->StageType(), StageType::Rect);
    EXPECT_FALSE(bosses->UseCustomMusic());
}

TEST_F(StageDataTest, BrokenStageFilesNameTheFileAndTheField)
{
    struct Case {
        const char* field;
        std::function<void(Json&)> breakIt;
    };
    // Each entry breaks one thing in a good stage and names the field the error must point at. The
    // display name may not be empty, the type must be a known name and not a number, and enemyHP
    // may not be 0. The music name must be present and non-empty, at least in a stage like this
    // one that uses custom music. The key enemyHp, in the wrong case, is refused as an unknown
    // field rather than ignored.
    const Case cases[] = {
        {"icon", [](Json& j) { j.erase("icon"); }},
        {"icon", [](Json& j) { j["icon"] = 3; }},
        {"displayName", [](Json& j) { j["displayName"] = ""; }},
        {"stageType", [](Json& j) { j["stageType"] = "Spiral"; }},
        {"stageType", [](Json& j) { j["stageType"] = 0; }},
        {"spawnProp", [](Json& j) { j["spawnProp"] = "yes"; }},
        {"spotlightColor",
         [](Json& j) {
             // Alpha may not be left out: three components are refused instead of being filled up
             // to four.
             j["spotlightColor"] = Json::array({1, 1, 1});
         }},
        {"spotlightShadowColor",
         [](Json& j) {
             // Here the count is right and a value is wrong: 2 lies above the accepted range of a
             // component, while 0 and 1 occur in valid colours.
             j["spotlightShadowColor"] = Json::array({0, 0, 2, 1});
         }},
        {"enemyHP", [](Json& j) { j["enemyHP"] = 0; }},
        {"enemyDamage", [](Json& j) { j.erase("enemyDamage"); }},
        {"musicName", [](Json& j) { j["musicName"] = ""; }},
        {"musicName", [](Json& j) { j.erase("musicName"); }},
        {"enemyHp", [](Json& j) { j["enemyHp"] = 1; }},
        {"timeline", [](Json& j) { j["timeline"] = "nowhere.json"; }},
    };
    const Json good = ReadJson(FIXTURES / "tiny.json");
    for (const Case& c : cases) {
        // Copying the good stage anew keeps the cases independent; otherwise a field erased by an
        // early case would cause the errors of later ones.
        Json broken = good;
        c.breakIt(broken);
        const auto file = Write("broken.json", broken.dump());
        SCOPED_TRACE(broken.dump());
        // Only LoadError is caught. Another exception would leave the test body and be reported by
        // gtest as a failure, so the loader has to turn lower-level errors, such as a timeline
        // file that does not exist, into its own type.
        try {
            StageData::Load(file);
            ADD_FAILURE() << "loaded a stage with a broken " << c.field;
        } catch (const Engine::Core::LoadError& e) {
            EXPECT_EQ(e.Origin(), file.string());
            EXPECT_EQ(e.Entry(), c.field) << e.what();
        }
    }
}

TEST_F(StageDataTest, TimelineProblemsKeepTheTimelinesOwnMessage)
{
    Write("bad_timeline.json", R"({"tracks": [{"kind": "BossTrack", "clips": [
        {"kind": "BurstWave", "name": "misplaced", "start": 0, "duration": 5, "enemiesCount": 2, "burstCount": 1}]}]})");
    Json stage = ReadJson(FIXTURES / "tiny.json");
    stage["timeline"] = "bad_timeline.json";
    const auto file = Write("stage.json", stage.dump());
    try {
        StageData::Load(file);
        ADD_FAILURE() << "a wave clip on a boss track must not load";
    } catch (const Engine::Core::LoadError& e) {
        // The error is filed under the stage's timeline field, but its text must carry over the
        // details from the timeline itself, here the file name and the clip name, so that the clip
        // can be found.
        EXPECT_EQ(e.Entry(), "timeline");
        const std::string message = e.what();
        EXPECT_NE(message.find("bad_timeline.json"), std::string::npos) << message;
        EXPECT_NE(message.find("misplaced"), std::string::npos) << message;
    }
}

TEST_F(StageDataTest, BrokenDatabases)
{
    // A real stage is copied in so that the first list entry resolves and the fault lies in the
    // entry after it.
    std::filesystem::copy_file(FIXTURES / "tiny.json", dir / "tiny.json");
    struct Case {
        const char* text;
        const char* field;
    };
    // The cases also fix how errors are located: a bad list element is named with its zero-based
    // index, so the 4 after tiny.json is stages[1]. In the fourth case stages is missing as well,
    // yet the unknown key levels is what gets reported.
    const Case cases[] = {
        {R"({"stages": []})", "stages"},
        {R"({"stages": "tiny.json"})", "stages"},
        {R"({"stages": ["tiny.json", 4]})", "stages[1]"},
        {R"({"levels": ["tiny.json"]})", "levels"},
        {R"({"stages": ["tiny.json"],)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = Write("database.json", c.text);
        try {
            StagesDatabase::Load(file);
            ADD_FAILURE() << "loaded a broken database";
        } catch (const Engine::Core::LoadError& e) {
            EXPECT_EQ(e.Origin(), file.string());
            EXPECT_EQ(e.Entry(), c.field) << e.what();
        }
    }

    // A listed stage that is missing is reported against that stage's file.
    const auto file = Write("database.json", R"({"stages": ["tiny.json", "gone.json"]})");
    try {
        StagesDatabase::Load(file);
        ADD_FAILURE() << "loaded a database with a missing stage";
    } catch (const Engine::Core::LoadError& e) {
        EXPECT_EQ(e.Origin(), (dir / "gone.json").string());
    }

    // A stage may be listed twice and then counts twice, so ids follow list positions and not
    // files.
    const auto good = StagesDatabase::Load(Write("database.json", R"({"stages": ["tiny.json", "tiny.json"]})"));
    EXPECT_EQ(good->StagesCount(), 2);
    // GetStage throws for the id just past the end rather than clamping it, so code that holds an
    // unchecked id has to bring it into range first.
    EXPECT_THROW(good->GetStage(2), std::out_of_range);
}

TEST_F(StageDataTest, TestingPreset)
{
    // Parse takes the text itself. The second argument serves as a label: no such file is written
    // here, and the name comes back as the origin of errors.
    const PresetData preset = PresetData::Parse(R"({"startTime": 290.5, "xpLevel": 12, "abilities": [
        {"abilityType": "Fireball", "level": 3}, {"abilityType": "SteelSword", "level": 1}]})",
                                                "preset.json");
    EXPECT_FLOAT_EQ(preset.StartTime(), 290.5f);
    EXPECT_EQ(preset.XPLevel(), 12);
    ASSERT_EQ(preset.Abilities().size(), 2u);
    EXPECT_EQ(preset.Abilities()[0].abilityType, Fernhollow::Abilities::AbilityType::Fireball);
    EXPECT_EQ(preset.Abilities()[0].level, 3);
    EXPECT_EQ(preset.Abilities()[1].abilityType, Fernhollow::Abilities::AbilityType::SteelSword);

    struct Case {
        const char* text;
        const char* field;
    };
    // A start time may not be negative, and a level must be a whole number, so 1.5 is refused
    // instead of being cut to 1. Errors inside the list carry the full path: an unknown ability in
    // the first entry is abilities[0].abilityType, a missing level abilities[0].level. The list
    // itself must be present too.
    const Case cases[] = {
        {R"({"startTime": -1, "xpLevel": 0, "abilities": []})", "startTime"},
        {R"({"startTime": 0, "xpLevel": 1.5, "abilities": []})", "xpLevel"},
        {R"({"startTime": 0, "xpLevel": 0, "abilities": [{"abilityType": "Flamethrower", "level": 1}]})",
         "abilities[0].abilityType"},
        {R"({"startTime": 0, "xpLevel": 0, "abilities": [{"abilityType": "Fireball"}]})", "abilities[0].level"},
        {R"({"startTime": 0, "xpLevel": 0})", "abilities"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            PresetData::Parse(c.text, "preset.json");
            ADD_FAILURE() << "parsed a broken preset";
        } catch (const Engine::Core::LoadError& e) {
            EXPECT_EQ(e.Origin(), "preset.json");
            EXPECT_EQ(e.Entry(), c.field) << e.what();
        }
    }
}

} // namespace
