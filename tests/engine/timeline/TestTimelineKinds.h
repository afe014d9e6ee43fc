/*
 * Defines small track and clip types that let tests watch a timeline run without game code.
 * RegisterTestKinds ties kind names in the JSON to these types; the loader then fills their fields
 * through Read, and a clip's behaviour is made through its track. Each behaviour made here is a
 * RecordingBehavior, which logs to the list in Events and counts itself in BehaviorsMade. Both are
 * shared by the whole process and nothing here empties them, so a test that reads them has to
 * reset them first.
 */
#pragma once

// Track and clip kinds shaped like the game's (waves, bosses, camera), for the tests.
#include "engine/core/JsonReader.h"
#include "engine/timeline/ClipAsset.h"
#include "engine/timeline/ClipBehavior.h"
#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TimelineKinds.h"
#include "engine/timeline/TrackAsset.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace TimelineTest {

using namespace Engine::Timeline;

// Every behaviour writes "<clip name> start 0.25" / "frame 0.5" / "end" here.
inline std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

inline int& BehaviorsMade()
{
    static int count = 0;
    return count;
}

// Streams use six significant digits by default, so 0.1 + 0.2 logs as 0.3 and 2.0 as 2, which
// keeps expected strings short.
inline std::string Format(double t)
{
    std::ostringstream out;
    out << t;
    return out.str();
}

class RecordingBehavior : public ClipBehavior {
public:
    explicit RecordingBehavior(std::string name) : name(std::move(name)) { ++BehaviorsMade(); }
    // Optional hooks that run after the call has been counted and logged, so what they cause shows
    // up later in the log.
    std::function<void(RecordingBehavior&)> onStart;
    std::function<void(RecordingBehavior&)> onFrame;
    int starts = 0;
    int frames = 0;
    int ends = 0;

    void OnClipStart(double localTime, double duration) override
    {
        ++starts;
        Events().push_back(name + " start " + Format(localTime) + "/" + Format(duration));
        if (onStart) {
            onStart(*this);
        }
    }
    void OnClipFrame(double localTime, double duration) override
    {
        (void)duration;
        ++frames;
        Events().push_back(name + " frame " + Format(localTime));
        if (onFrame) {
            onFrame(*this);
        }
    }
    void OnClipEnd() override
    {
        ++ends;
        Events().push_back(name + " end");
    }

private:
    std::string name;
};

class WaveAsset : public ClipAsset {
public:
    std::string enemyType; // set by the track when the timeline is built
    int enemiesCount = 1;

    void Read(const Engine::Core::JsonReader& fields) override
    {
        // A missing count means 1. Zero passes; a negative value is reported with the field's
        // name.
        enemiesCount = fields.Int("enemiesCount", 1);
        if (enemiesCount < 0) {
            fields.Fail("enemiesCount", "must not be negative");
        }
    }
    std::unique_ptr<ClipBehavior> CreateBehavior(const TimelineClip& clip) override
    {
        return std::make_unique<RecordingBehavior>(clip.Name());
    }
};

// Adds nothing, but gives queries for WaveAsset a derived type to find.
class BurstWave : public WaveAsset {};

class WaveTrack : public TrackAsset {
public:
    std::string enemyType;
    void Read(const Engine::Core::JsonReader& fields) override { enemyType = fields.String("enemyType"); }
    bool Accepts(const ClipAsset& asset) const override { return dynamic_cast<const WaveAsset*>(&asset) != nullptr; }
    // Writes the track's enemy type into the clip's asset before the base class makes the
    // behaviour, so CreateBehavior could already read it. AssetAs fits because Accepts admits
    // WaveAsset and its subclasses alone.
    std::unique_ptr<ClipBehavior> CreateClipBehavior(const TimelineClip& clip) override
    {
        clip.AssetAs<WaveAsset>()->enemyType = enemyType;
        return TrackAsset::CreateClipBehavior(clip);
    }
};

enum class BossType { Mask, MegaSlime, QueenWasp, Crab, Void, Bell };

class BossAsset : public ClipAsset {
public:
    BossType bossType = BossType::Mask;
    float warningDuration = 2.0f;
    Engine::Core::Vector2 spawnOffset{0.0f, 1.5f};
    bool shouldSpawnChest = false;

    void Read(const Engine::Core::JsonReader& fields) override
    {
        // A name outside this list, such as "Crabb", is a load error.
        bossType = fields.Enum<BossType>("bossType",
                                         {{"Mask", BossType::Mask},
                                          {"MegaSlime", BossType::MegaSlime},
                                          {"QueenWasp", BossType::QueenWasp},
                                          {"Crab", BossType::Crab},
                                          {"Void", BossType::Void},
                                          {"Bell", BossType::Bell}});
        warningDuration = fields.Float("bossUIWarningDuration", 2.0f);
        // The member's own initial value, (0, 1.5), serves as the default.
        spawnOffset = fields.Vector2("bossSpawnOffsetFromPlayer", spawnOffset);
        shouldSpawnChest = fields.Bool("shouldSpawnChest", false);
    }
    std::unique_ptr<ClipBehavior> CreateBehavior(const TimelineClip& clip) override
    {
        return std::make_unique<RecordingBehavior>(clip.Name());
    }
};

class BossTrack : public TrackAsset {};

class CameraAsset : public ClipAsset {
public:
    float targetCameraSize = 10.0f;
    void Read(const Engine::Core::JsonReader& fields) override
    {
        targetCameraSize = fields.Float("targetCameraSize", 10.0f);
    }
    std::unique_ptr<ClipBehavior> CreateBehavior(const TimelineClip& clip) override
    {
        return std::make_unique<RecordingBehavior>(clip.Name());
    }
};

class CameraTrack : public TrackAsset {};

inline void RegisterTestKinds()
{
    // Starts from an empty registry, so the function can run before each test. The names are the
    // ones used in JSON and may differ from the type, as Boss does for BossAsset.
    TimelineKinds::Clear();
    TimelineKinds::RegisterTrack<WaveTrack>("WaveTrack");
    TimelineKinds::RegisterTrack<BossTrack>("BossTrack");
    TimelineKinds::RegisterTrack<CameraTrack>("CameraTrack");
    TimelineKinds::RegisterClip<BurstWave>("BurstWave");
    TimelineKinds::RegisterClip<BossAsset>("Boss");
    TimelineKinds::RegisterClip<CameraAsset>("CameraControl");
}

} // namespace TimelineTest
