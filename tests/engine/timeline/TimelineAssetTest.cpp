/*
 * Checks how timelines are loaded from JSON, from files with Load or from strings with Parse. The
 * test kinds are registered before each test, since a kind name that is not in the registry is a
 * load error. Good data is read back through the tracks and the ClipsOf and AssetsOf queries; bad
 * data has to end in a LoadError whose message leads with the file and the path to the faulty
 * entry.
 */
#include "TestTimelineKinds.h"

#include "engine/core/LoadError.h"
#include "engine/timeline/TimelineAsset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace TimelineTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const std::string FIXTURES = std::string(FERNHOLLOW_FIXTURES_DIR) + "/timeline/";

// The registry is static, so clearing it afterwards keeps these kinds from reaching tests that
// register others.
class TimelineAssetTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestKinds(); }
    void TearDown() override { TimelineKinds::Clear(); }
};

// Copies the names out of the clips. The pointers lead into the timeline, which must still be
// alive when this is called.
std::vector<std::string> NamesOf(const std::vector<const TimelineClip*>& clips)
{
    std::vector<std::string> names;
    for (const TimelineClip* c : clips) {
        names.push_back(c->Name());
    }
    return names;
}

TEST_F(TimelineAssetTest, ReadsTracksClipsAndTheKindsFields)
{
    const auto timeline = TimelineAsset::Load(FIXTURES + "stage.json");
    ASSERT_EQ(timeline->Tracks().size(), 4u);
    EXPECT_EQ(timeline->Tracks()[0]->Kind(), "WaveTrack");
    EXPECT_EQ(timeline->Tracks()[0]->Name(), "Bats");
    // The static_cast is unchecked, so it is right only while the third track in stage.json is a
    // WaveTrack.
    EXPECT_EQ(static_cast<const WaveTrack&>(*timeline->Tracks()[2]).enemyType, "Slime");
    // The end of the last clip, whichever track it is on.
    EXPECT_DOUBLE_EQ(timeline->Duration(), 90.0);

    // This clip ends at 60 + 20 = 80, so the duration of 90 above comes from another clip.
    const TimelineClip& later = timeline->Tracks()[0]->Clips()[1];
    EXPECT_EQ(later.Name(), "bats later");
    EXPECT_DOUBLE_EQ(later.Start(), 60.0);
    EXPECT_DOUBLE_EQ(later.Duration(), 20.0);
    EXPECT_EQ(later.AssetAs<BurstWave>()->enemiesCount, 4);
    EXPECT_EQ(timeline->Tracks()[2]->Clips()[0].AssetAs<BurstWave>()->enemiesCount, 1) << "authored default";

    const auto bosses = timeline->AssetsOf<BossTrack, BossAsset>();
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0]->Kind(), "Boss");
    EXPECT_EQ(bosses[0]->bossType, BossType::Crab);
    EXPECT_TRUE(bosses[0]->shouldSpawnChest);
    // Differs from the default of (0, 1.5), so the value must have come from the file, as does the
    // camera size of 12.5 against 10.
    EXPECT_EQ(bosses[0]->spawnOffset, Engine::Core::Vector2(0, 2));
    EXPECT_FLOAT_EQ(bosses[0]->warningDuration, 2.0f);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_FLOAT_EQ((timeline->AssetsOf<CameraTrack, CameraAsset>()[0]->targetCameraSize), 12.5f);
}

// Types match through base classes too: asking for WaveAsset finds the BurstWave clips, and
// TrackAsset with ClipAsset finds the clips of all four tracks.
TEST_F(TimelineAssetTest, QueriesTakeTrackOrderThenClipOrder)
{
    const auto timeline = TimelineAsset::Load(FIXTURES + "stage.json");
    EXPECT_THAT(NamesOf(timeline->ClipsOf<WaveTrack, WaveAsset>()),
                ElementsAre("bats opening", "bats later", "slimes"));
    EXPECT_THAT(NamesOf(timeline->ClipsOf<WaveTrack, BurstWave>()),
                ElementsAre("bats opening", "bats later", "slimes"));
    EXPECT_THAT(NamesOf(timeline->ClipsOf<TrackAsset, ClipAsset>()),
                ElementsAre("bats opening", "bats later", "crab", "slimes", "zoom out"));
    // A track of the type with clips of another asset contributes nothing;
    // no track of the type gives nothing.
    EXPECT_TRUE((timeline->ClipsOf<WaveTrack, BossAsset>().empty()));
    EXPECT_TRUE((timeline->ClipsOf<BossTrack, CameraAsset>().empty()));
    const auto assets = timeline->AssetsOf<WaveTrack, WaveAsset>();
    ASSERT_EQ(assets.size(), 3u);
    // The same pointer, so AssetsOf hands out the clip's own asset and not a copy.
    EXPECT_EQ(assets[0], timeline->Tracks()[0]->Clips()[0].Asset());
}

TEST_F(TimelineAssetTest, BadAuthoredDataNamesTheFileAndTheEntry)
{
    struct Case {
        const char* text;
        // Matched as a substring, so a case can leave out the file name or anything after the part
        // it cares about.
        const char* expected;
    };
    // Entries are named by index, with the name in quotes added when the data has one. Two cases
    // fail on the sum of start and duration: 8 + 5 = 13 exceeds the timeline's 10, and 80000 +
    // 10000 = 90000 exceeds the day's 24 * 3600 = 86400 although each value alone is within it.
    // The {"track": []} case has an unknown field and a missing one, and the missing one is what
    // gets reported.
    const Case cases[] = {
        {R"({"tracks": [{"kind": "WaveTrack", "name": "Bats", "enemyType": "Bat", "clips": [
            {"kind": "BurstWave", "start": 0, "duration": 5},
            {"kind": "Burst", "name": "x", "start": 1, "duration": 5}]}]})",
         R"(t.json: tracks[0] "Bats".clips[1] "x": clip kind "Burst" is not registered)"},
        {R"({"tracks": [{"kind": "EnemyTrack", "clips": []}]})",
         R"(t.json: tracks[0]: track kind "EnemyTrack" is not registered)"},
        {R"({"tracks": [{"kind": "BossTrack", "clips": [{"kind": "Boss", "bossType": "Crab", "duration": 5}]}]})",
         R"(t.json: tracks[0].clips[0].start: is missing)"},
        {R"({"tracks": [{"kind": "BossTrack", "clips": [{"kind": "Boss", "bossType": "Crab", "start": 3, "duration": -1}]}]})",
         R"(tracks[0].clips[0].duration: must be positive)"},
        {R"({"tracks": [{"kind": "BossTrack", "clips": [{"kind": "Boss", "bossType": "Crab", "start": 3, "duration": 0}]}]})",
         R"(.duration: must be positive)"},
        {R"({"tracks": [{"kind": "BossTrack", "clips": [{"kind": "Boss", "bossType": "Crab", "start": -2, "duration": 1}]}]})",
         R"(.start: must not be negative)"},
        {R"({"tracks": [{"kind": "BossTrack", "clips": [{"kind": "Boss", "bossType": "Crab", "start": "10", "duration": 1}]}]})",
         R"(.start: must be a number)"},
        {R"({"tracks": [{"kind": "BossTrack", "clips": [{"kind": "Boss", "bossType": "Crabb", "start": 1, "duration": 1}]}]})",
         R"(tracks[0].clips[0].bossType: unknown value "Crabb")"},
        {R"({"tracks": [{"kind": "WaveTrack", "enemyType": "Bat", "clips": [{"kind": "BurstWave", "start": 1, "duration": 1, "enemiesCont": 3}]}]})",
         R"(tracks[0].clips[0].enemiesCont: unknown field)"},
        {R"({"tracks": [{"kind": "WaveTrack", "enemyType": "Bat", "clips": [{"kind": "BurstWave", "start": 1, "duration": 1, "enemiesCount": 2.5}]}]})",
         R"(.enemiesCount: must be a whole number)"},
        {R"({"tracks": [{"kind": "WaveTrack", "enemyType": "Bat", "clips": [{"kind": "BurstWave", "start": 1, "duration": 1, "enemiesCount": -3}]}]})",
         R"(.enemiesCount: must not be negative)"},
        {R"({"tracks": [{"kind": "WaveTrack", "clips": []}]})", R"(tracks[0].enemyType: is missing)"},
        {R"({"tracks": [{"kind": "WaveTrack", "name": "W", "enemyType": "Bat", "clips": [{"kind": "Boss", "bossType": "Crab", "start": 1, "duration": 1}]}]})",
         R"(tracks[0] "W".clips[0]: a "WaveTrack" track does not take "Boss" clips)"},
        {R"({"duration": 10, "tracks": [{"kind": "BossTrack", "clips": [{"kind": "Boss", "name": "late", "bossType": "Crab", "start": 8, "duration": 5}]}]})",
         R"(tracks[0].clips[0] "late": ends at 13 s, after the timeline's duration of 10 s)"},
        // Times a day or more away; two huge finite ones would add up to an infinite end.
        {R"({"tracks": [{"kind": "BossTrack", "clips": [{"kind": "Boss", "bossType": "Crab", "start": 1e308, "duration": 1e308}]}]})",
         R"(tracks[0].clips[0].start: must be at most 86400 s (24 h))"},
        {R"({"tracks": [{"kind": "BossTrack", "clips": [{"kind": "Boss", "bossType": "Crab", "start": 1, "duration": 1e308}]}]})",
         R"(tracks[0].clips[0].duration: must be at most 86400 s (24 h))"},
        {R"({"tracks": [{"kind": "BossTrack", "clips": [{"kind": "Boss", "name": "long", "bossType": "Crab", "start": 80000, "duration": 10000}]}]})",
         R"(tracks[0].clips[0] "long": ends at 90000 s, after 86400 s (24 h))"},
        {R"({"duration": 1e308, "tracks": []})", R"(t.json: duration: must be at most 86400 s (24 h))"},
        {R"({"tracks": [{"kind": "BossTrack", "colour": "red"}]})", R"(tracks[0].colour: unknown field)"},
        {R"({"tracks": {"kind": "BossTrack"}})", R"(t.json: tracks: must be a list)"},
        {R"({"track": []})", R"(t.json: tracks: is missing)"},
        {R"({"tracks": [ {"kind": "BossTrack", "clips": [ )", R"(t.json: not valid JSON)"},
        {R"([1, 2])", R"(t.json: must be a JSON object)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            TimelineAsset::Parse(c.text, "t.json");
            // ADD_FAILURE does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << "loaded without an error";
        } catch (const Engine::Core::LoadError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.expected));
        }
    }
}

// The 24 h limits include their end point: the first clip is exactly 86400 s long and the second
// ends at 86000 + 400 = 86400. The two overlap on one track, which is accepted.
TEST_F(TimelineAssetTest, AClipMayLastTheWholeDay)
{
    const auto timeline = TimelineAsset::Parse(
        R"({"duration": 86400, "tracks": [{"kind": "BossTrack", "clips": [
            {"kind": "Boss", "bossType": "Crab", "start": 0, "duration": 86400},
            {"kind": "Boss", "bossType": "Crab", "start": 86000, "duration": 400}]}]})",
        "t.json");
    EXPECT_DOUBLE_EQ(timeline->Duration(), 86400.0);
}

TEST_F(TimelineAssetTest, FileErrorsNameThePath)
{
    const std::string path = FIXTURES + "unregistered_kind.json";
    try {
        TimelineAsset::Load(path);
        FAIL() << "loaded a timeline with an unregistered clip kind";
    } catch (const Engine::Core::LoadError& e) {
        // Compared whole here, unlike the table above, so nothing may come before the path or
        // after the reason.
        EXPECT_EQ(std::string(e.what()),
                  path + R"(: tracks[1] "Bosses".clips[0] "typo": clip kind "Bos" is not registered)");
    }
    EXPECT_THROW(TimelineAsset::Load(FIXTURES + "no_such_file.json"), Engine::Core::LoadError);

    // Hostile nesting is refused before anything walks it.
    std::string deep =
        R"({"tracks": [{"kind": "BossTrack", "clips": [{"kind": "Boss", "bossType": "Crab", "start": 1, "duration": 1, "x": )";
    // A hundred lists inside the five levels around them (root, tracks, track, clips, clip) make
    // 105 levels. The brackets are balanced, so the text is valid JSON and cannot be refused as
    // malformed.
    for (int i = 0; i < 100; ++i) {
        deep += "[";
    }
    for (int i = 0; i < 100; ++i) {
        deep += "]";
    }
    deep += "}]}]}";
    try {
        TimelineAsset::Parse(deep, "deep.json");
        FAIL() << "accepted a file nested 100 deep";
    } catch (const Engine::Core::LoadError& e) {
        // The clip also has an unknown field, x. Expecting the depth message shows that depth is
        // checked before fields are; the limit's value is left open.
        EXPECT_THAT(e.what(), HasSubstr("deep.json: nested deeper than"));
    }
}

} // namespace
