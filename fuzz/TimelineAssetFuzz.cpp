// Feeds arbitrary text to the timeline loader, with a few track and clip kinds shaped like the
// game's (waves, bosses, camera) and one that reads nested objects. A timeline that loads must
// keep its promises: clips start at 0 or later, last a while and end within the duration.

#include "FuzzTrace.h"
#include "Invariant.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/timeline/ClipAsset.h"
#include "engine/timeline/ClipBehavior.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TimelineKinds.h"
#include "engine/timeline/TrackAsset.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace Engine::Timeline;
using FuzzSupport::Invariant;

namespace {
// Base for the clip kinds that are only loaded here and never played: the null behaviour satisfies
// the interface, which leaves each kind to supply just its Read.
class NoBehaviorClip : public ClipAsset {
public:
    std::unique_ptr<ClipBehavior> CreateBehavior(const TimelineClip&) override { return nullptr; }
};

class WaveClip : public NoBehaviorClip {
public:
    std::string asset;
    int enemiesCount = 1;
    void Read(const Engine::Core::JsonReader& fields) override
    {
        asset = fields.String("asset", "");
        enemiesCount = fields.Int("enemiesCount", 1);
        // Zero passes and so does the default 1; a count of -1 is refused.
        if (enemiesCount < 0)
            fields.Fail("enemiesCount", "must not be negative");
    }
};

enum class BossType { Mask, MegaSlime, QueenWasp, Crab, Void, Bell };

class BossClip : public NoBehaviorClip {
public:
    void Read(const Engine::Core::JsonReader& fields) override
    {
        // The list's backing array lives as long as this local, so both branches below can read
        // it.
        const std::initializer_list<std::pair<std::string_view, BossType>> names = {
            {"Mask", BossType::Mask}, {"MegaSlime", BossType::MegaSlime}, {"QueenWasp", BossType::QueenWasp},
            {"Crab", BossType::Crab}, {"Void", BossType::Void},           {"Bell", BossType::Bell}};
        // The boss may be named in either field, and "asset" wins when both are there: with
        // "asset" Crab and "bossType" Bell, only Crab is read. Mask is the fallback for "bossType"
        // alone.
        if (fields.Has("asset"))
            fields.Enum<BossType>("asset", names);
        else
            fields.Enum<BossType>("bossType", names, BossType::Mask);
        // These values are dropped, because the point is to run the typed reads over arbitrary
        // input.
        fields.Float("bossUIWarningDuration", 2.0f);
        fields.Vector2("bossSpawnOffsetFromPlayer", {0.0f, 1.5f});
        fields.Bool("shouldSpawnChest", false);
    }
};

class CameraClip : public NoBehaviorClip {
public:
    void Read(const Engine::Core::JsonReader& fields) override { fields.Float("targetCameraSize", 10.0f); }
};

// Reads nested objects and raw values, the reads the other kinds leave alone.
class PathClip : public NoBehaviorClip {
public:
    void Read(const Engine::Core::JsonReader& fields) override
    {
        // The object is optional, but once present its "min" is read without a fallback, while
        // "max" has one.
        if (fields.Has("area")) {
            const Engine::Core::JsonReader area = fields.Object("area");
            area.Vector2("min");
            area.Vector2("max", {1.0f, 1.0f});
        }
        if (fields.Has("points"))
            for (const Engine::Core::JsonReader& point : fields.Objects("points")) {
                point.Double("t");
                point.Vector2("at");
                point.String("ease", "linear");
            }
        if (fields.Has("tags")) {
            // Required hands back the raw JSON, so the type check has to be made here. Only the
            // outer type matters: [1, null] passes, the text "a" does not.
            const nlohmann::json& tags = fields.Required("tags");
            if (!tags.is_array())
                fields.Fail("tags", "must be a list");
        }
    }
};

// The one track kind here that limits its clips. Both "Wave" and "BurstWave" fit, since they share
// a class; a BossClip makes the cast null and is turned down.
class WaveTrack : public TrackAsset {
public:
    void Read(const Engine::Core::JsonReader& fields) override { fields.String("enemyType", ""); }
    bool Accepts(const ClipAsset& asset) const override { return dynamic_cast<const WaveClip*>(&asset) != nullptr; }
};

class AnyTrack : public TrackAsset {};

void RegisterKinds()
{
    // Starts from an empty registry, so the HasTrack and HasClip checks measure against exactly
    // the kinds listed below.
    TimelineKinds::Clear();
    TimelineKinds::RegisterTrack<WaveTrack>("WaveTrack");
    TimelineKinds::RegisterTrack<AnyTrack>("BossTrack");
    TimelineKinds::RegisterTrack<AnyTrack>("CameraTrack");
    TimelineKinds::RegisterTrack<AnyTrack>("PathTrack");
    TimelineKinds::RegisterClip<WaveClip>("Wave");
    TimelineKinds::RegisterClip<WaveClip>("BurstWave");
    TimelineKinds::RegisterClip<BossClip>("Boss");
    TimelineKinds::RegisterClip<CameraClip>("CameraControl");
    TimelineKinds::RegisterClip<PathClip>("Path");
}
} // namespace

// libFuzzer calls this once before the first input, so the kinds are registered before any Parse
// needs them.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    RegisterKinds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<TimelineAsset> asset;
    // Only Parse sits in the try, and only LoadError counts as a normal rejection. Any other
    // exception escapes, and libFuzzer reports it as a crash.
    try {
        asset = TimelineAsset::Parse(text, "fuzz_timeline.json");
    } catch (const Engine::Core::LoadError& e) {
        FuzzSupport::FuzzTrace::Rejected(e);
        return 0;
    }
    FuzzSupport::FuzzTrace::Accepted();
    Invariant::Require(asset != nullptr);
    // Infinity would pass the comparison with zero, hence the separate finite test.
    Invariant::Require(std::isfinite(asset->Duration()) && asset->Duration() >= 0.0);
    for (const auto& track : asset->Tracks()) {
        Invariant::Require(TimelineKinds::HasTrack(track->Kind()));
        for (const TimelineClip& clip : track->Clips()) {
            Invariant::Require(clip.Asset() != nullptr && TimelineKinds::HasClip(clip.Asset()->Kind()));
            Invariant::Require(clip.Start() >= 0.0 && clip.Duration() > 0.0);
            // The comparison has no tolerance: in a timeline of 5, a clip may end at 5 but not at
            // 5.001.
            Invariant::Require(std::isfinite(clip.End()) && clip.End() <= asset->Duration());
            Invariant::Require(track->Accepts(*clip.Asset()));
        }
    }
    // The results are dropped; the calls run the typed queries over whatever was loaded.
    asset->ClipsOf<WaveTrack, WaveClip>();
    asset->AssetsOf<AnyTrack, BossClip>();
    return 0;
}
