/*
 * Checks the queries that pick clips, or their assets, out of a director's timeline by track type
 * and clip type. SetUp registers two track kinds and two clip kinds, so each query has a near miss
 * to reject on both sides. The tests write small timelines as JSON text with Clip and Play, which
 * parses them through the same registered kinds, and then compare clip names with the authored
 * order. The kinds have to be registered before Play, since the text refers to them by name.
 */
#include "game/common/helpers/ToolkitExtensions.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/timeline/ClipAsset.h"
#include "engine/timeline/ClipBehavior.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/timeline/TimelineKinds.h"
#include "engine/timeline/TrackAsset.h"
#include "support/GameStatics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Timeline::ClipAsset;
using Engine::Timeline::ClipBehavior;
using Engine::Timeline::TimelineAsset;
using Engine::Timeline::TimelineClip;
using Engine::Timeline::TimelineDirector;
using Engine::Timeline::TimelineKinds;
using Engine::Timeline::TrackAsset;
using Fernhollow::Extensions::ToolkitExtensions;

namespace {

// The queries look at the asset's type and no test here runs a frame, so a null behaviour is
// enough. QueryClip and OtherClip differ in type alone.
class QueryClip : public ClipAsset {
public:
    std::unique_ptr<ClipBehavior> CreateBehavior(const TimelineClip&) override { return nullptr; }
};
class OtherClip : public ClipAsset {
public:
    std::unique_ptr<ClipBehavior> CreateBehavior(const TimelineClip&) override { return nullptr; }
};
class QueryTrack : public TrackAsset {};
class OtherTrack : public TrackAsset {};

class ToolkitExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what earlier tests left behind before the test kinds and the director are added.
        TestSupport::ResetGameStatics();
        TimelineKinds::RegisterTrack<QueryTrack>("QueryTestTrack");
        TimelineKinds::RegisterTrack<OtherTrack>("OtherTestTrack");
        TimelineKinds::RegisterClip<QueryClip>("QueryTestClip");
        TimelineKinds::RegisterClip<OtherClip>("OtherTestClip");
        director = Engine::Core::GameObject::Create("Director")->AddComponent<TimelineDirector>();
    }
    void TearDown() override { Engine::Core::FrameLoop::Reset(); }

    // Takes the inside of the track list; a caller with several tracks puts the commas between
    // them itself. Each call replaces the director's asset, so clip pointers from an earlier query
    // should not be kept across it.
    void Play(const std::string& tracks)
    {
        director->SetAsset(TimelineAsset::Parse(R"({"tracks": [)" + tracks + "]}", "query.json"));
    }

    static std::vector<std::string> Names(const std::vector<const TimelineClip*>& clips)
    {
        std::vector<std::string> names;
        for (const auto* clip : clips) {
            names.push_back(clip->Name());
        }
        return names;
    }

    TimelineDirector* director = nullptr;
};

// Clip("QueryTestClip", "a1", 50) gives {"kind": "QueryTestClip", "name": "a1", "start": 50,
// "duration": 1}. Nothing is escaped, so kind and name must not contain quotes or backslashes.
std::string Clip(const char* kind, const char* name, int start)
{
    return std::string(R"({"kind": ")") + kind + R"(", "name": ")" + name + R"(", "start": )" + std::to_string(start) +
        R"(, "duration": 1})";
}

TEST_F(ToolkitExtensionsTest, ClipsComeInTrackOrderThenClipOrder)
{
    // The starts are chosen to expose sorting: a1 is at 50, a2 at 10 and b1 at 0, so ordering by
    // time would return b1, a2, a1. Each skipped clip matches one half of the query and fails the
    // other.
    Play(R"({"kind": "QueryTestTrack", "clips": [)" + Clip("QueryTestClip", "a1", 50) + "," +
         Clip("OtherTestClip", "skip other clip", 0) + "," + Clip("QueryTestClip", "a2", 10) + "]}," +
         R"({"kind": "OtherTestTrack", "clips": [)" + Clip("QueryTestClip", "skip other track", 0) + "]}," +
         R"({"kind": "QueryTestTrack", "clips": [)" + Clip("QueryTestClip", "b1", 0) + "]}");

    const auto clips = ToolkitExtensions::GetClips<QueryTrack, QueryClip>(*director);
    EXPECT_EQ(Names(clips), (std::vector<std::string>{"a1", "a2", "b1"}))
        << "authored order, not start times; other tracks and clip kinds skipped";

    const auto assets = ToolkitExtensions::GetAssets<QueryTrack, QueryClip>(*director);
    // Stops the test on a size mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(assets.size(), clips.size());
    for (std::size_t i = 0; i < assets.size(); ++i) {
        EXPECT_EQ(assets[i], clips[i]->Asset());
    }

    // The clips skipped above are found once their own types are asked for, which shows they were
    // parsed and then filtered out, not lost.
    EXPECT_EQ(Names(ToolkitExtensions::GetClips<QueryTrack, OtherClip>(*director)),
              (std::vector<std::string>{"skip other clip"}));
    EXPECT_EQ(Names(ToolkitExtensions::GetClips<OtherTrack, QueryClip>(*director)),
              (std::vector<std::string>{"skip other track"}));
}

TEST_F(ToolkitExtensionsTest, NothingToFind)
{
    // SetUp gives the director no asset, so this query runs before there is a timeline to walk.
    EXPECT_TRUE((ToolkitExtensions::GetClips<QueryTrack, QueryClip>(*director).empty())) << "no timeline";

    Play(R"({"kind": "OtherTestTrack", "clips": [)" + Clip("QueryTestClip", "x", 0) + "]}");
    EXPECT_TRUE((ToolkitExtensions::GetClips<QueryTrack, QueryClip>(*director).empty())) << "no track of the type";

    Play(R"({"kind": "QueryTestTrack", "clips": [)" + Clip("OtherTestClip", "y", 0) + "]}");
    EXPECT_TRUE((ToolkitExtensions::GetClips<QueryTrack, QueryClip>(*director).empty()))
        << "a track of the type holding only other clips";
    EXPECT_TRUE((ToolkitExtensions::GetAssets<QueryTrack, QueryClip>(*director).empty()));
}

} // namespace
