/*
 * Checks the enemy waves of a stage timeline: when burst, continuous and maintain clips ask for
 * enemies, how many they ask for, and which content is refused on loading. Small JSON timelines
 * are built from strings, parsed and played by a director frame by frame. Some tests put a
 * recording spawner into the stage registry, where the waves look for it, and so see the bare
 * orders; others keep the real spawner and count living enemies. A recorder has to be in place
 * before the director plays. Behaviours are also driven directly where a test needs one very long
 * frame.
 */
#include "EnemyTestSupport.h"

#include "engine/core/LoadError.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/gameplay/enemies/BurstWave.h"
#include "game/gameplay/enemies/BurstWaveBehavior.h"
#include "game/gameplay/enemies/ContinuousWave.h"
#include "game/gameplay/enemies/ContinuousWaveBehavior.h"
#include "game/gameplay/enemies/EnemyData.h"
#include "game/gameplay/enemies/MaintainWave.h"
#include "game/gameplay/enemies/MaintainWaveBehavior.h"
#include "game/gameplay/enemies/WaveAsset.h"
#include "game/gameplay/enemies/WaveKinds.h"
#include "game/gameplay/enemies/WaveTrack.h"
#include "game/run/StageTimelineKinds.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace EnemyTesting {
namespace {

using Engine::Timeline::TimelineAsset;
using Engine::Timeline::TimelineDirector;
using Fernhollow::Enemy::BurstWaveBehavior;
using Fernhollow::Enemy::ContinuousWaveBehavior;
using Fernhollow::Enemy::EnemiesSpawner;
using Fernhollow::Enemy::EnemyBehavior;
using Fernhollow::Enemy::EnemyType;
using Fernhollow::Enemy::MaintainWaveBehavior;
using Fernhollow::Enemy::WaveAsset;
using Fernhollow::Enemy::WaveOverride;
using Fernhollow::Enemy::WaveTrack;

// Takes the waves' orders down instead of spawning, with the director time of each.
class RecordingSpawner : public EnemiesSpawner {
public:
    // One order as the wave gave it. The callback is kept as a yes or no, so a recorded order
    // never reports a death back to its wave.
    struct Call {
        EnemyType type;
        std::shared_ptr<const WaveOverride> waveOverride;
        bool circularSpawn;
        int amount;
        bool hasCallback;
        double time;
    };
    using EnemiesSpawner::Spawn;

    std::vector<Call> calls;
    // Supplies the time stamps. Without it orders are stamped -1, which suits the tests that call
    // behaviours directly.
    const TimelineDirector* director = nullptr;

    // Replaces the batch spawn the waves call. No enemy is created, so neither the cap nor the
    // pools have any influence on what is recorded.
    void Spawn(EnemyType type, std::shared_ptr<const WaveOverride> waveOverride, bool circularSpawn, int amount,
               EnemyDiedCallback onEnemyDied) override
    {
        calls.push_back({type, std::move(waveOverride), circularSpawn, amount, static_cast<bool>(onEnemyDied),
                         director != nullptr ? director->Time() : -1.0});
    }

    // Sums enemies, not calls: a single order that catches up on four slots adds 4.
    int Total() const
    {
        int total = 0;
        for (const Call& c : calls) {
            total += c.amount;
        }
        return total;
    }
};

// The tracks are pasted in as raw JSON, and several must be separated by commas by the caller. The
// default duration of 100 outlasts the clips used here, the latest of which ends at 95.
std::string Timeline(const std::string& tracks, double duration = 100.0)
{
    return R"({"duration": )" + std::to_string(duration) + R"(, "tracks": [)" + tracks + "]}";
}

// The kind doubles as the track's name and is not checked here, which lets the broken content test
// pass in a kind that doesn't exist.
std::string Track(const std::string& type, const std::string& clips)
{
    return R"({"kind": "WaveTrack", "name": ")" + type + R"(", "enemyType": ")" + type + R"(", "clips": [)" + clips +
        "]}";
}

class WavesTest : public EnemyFixture {
protected:
    // Returns the director stopped, so that a test can put a recorder in the registry before the
    // first clip starts.
    TimelineDirector* MakeDirector(const std::string& json)
    {
        auto asset = TimelineAsset::Parse(json, "test timeline");
        auto* d = Engine::Core::GameObject::Create("Director")->AddComponent<TimelineDirector>();
        d->SetAsset(asset);
        return d;
    }

    // Takes the registry slot of the fixture's spawner. That one still exists in the spawner
    // member but no longer receives orders from the waves.
    RecordingSpawner* Recorder(const TimelineDirector* d)
    {
        auto* r = Engine::Core::GameObject::Create("Recorder")->AddComponent<RecordingSpawner>();
        r->director = d;
        registry->spawner = r;
        return r;
    }

    // Finds the director's own behaviour for a clip. An index out of range throws, and a behaviour
    // of another type gives null; the returned pointer doesn't own anything.
    template <class B>
    B* Behavior(TimelineDirector* d, std::size_t track = 0, std::size_t clip = 0)
    {
        const auto& c = d->Asset()->Tracks().at(track)->Clips().at(clip);
        return dynamic_cast<B*>(d->BehaviorOf(c).get());
    }
};

TEST_F(WavesTest, BurstWaveSpawnsEqualBurstsJustAfterEachThirdOfItsClip)
{
    TimelineDirector* d = MakeDirector(
        Timeline(Track("Bat", R"({"kind": "BurstWave", "start": 0, "duration": 30, "enemiesCount": 5, "burstCount": 3,
                   "circularSpawn": true, "waveOverride": {"hp": 40}})")));
    RecordingSpawner* r = Recorder(d);
    d->Play();
    // Runs past the end of the clip, so a fourth burst at 30 seconds would be caught as well.
    Seconds(31.0);
    ASSERT_EQ(r->calls.size(), 3u);
    // Three bursts divide 30 seconds into slots at 0, 10 and 20. Each brings the full 5 enemies;
    // the count is not shared out between bursts.
    const double expected[] = {0.0, 10.0, 20.0};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r->calls[i].type, EnemyType::Bat);
        EXPECT_EQ(r->calls[i].amount, 5);
        EXPECT_TRUE(r->calls[i].circularSpawn);
        EXPECT_FALSE(r->calls[i].hasCallback);
        ASSERT_TRUE(r->calls[i].waveOverride);
        EXPECT_FLOAT_EQ(r->calls[i].waveOverride->hpOverride, 40.0f);
        // A slot has to be passed, not just reached, and two frames of delay are allowed: the
        // second burst must come after 10.0 and by about 10.033.
        EXPECT_GT(r->calls[i].time, expected[i]);
        EXPECT_LE(r->calls[i].time, expected[i] + 2.0 * FRAME);
    }
}

TEST_F(WavesTest, BurstWaveWithNoBurstsSpawnsNothingAndOverdueBurstsComeTogether)
{
    TimelineDirector* d = MakeDirector(Timeline(
        Track("Bat", R"({"kind": "BurstWave", "start": 0, "duration": 30, "enemiesCount": 5, "burstCount": 0})")));
    RecordingSpawner* r = Recorder(d);
    d->Play();
    Seconds(31.0);
    EXPECT_EQ(r->Total(), 0);

    // A frame late enough for three slots spawns all three.
    BurstWaveBehavior burst;
    burst.SetEnemiesCount(4);
    burst.SetBurstCount(3);
    // The schedule is built here, with slots at 0, 10 and 20, so the counts have to be set before
    // the clip starts.
    burst.OnClipStart(0.0, 30.0);
    burst.OnClipFrame(25.0, 30.0);
    // At 25 seconds all three slots are overdue. Each still gives an order of its own, unlike the
    // continuous wave, which merges them.
    EXPECT_EQ(r->calls.size(), 3u);
    EXPECT_TRUE(burst.PendingBursts().empty());
}

TEST_F(WavesTest, ContinuousWaveStartsOnTheFirstFrameAndKeepsItsRate)
{
    TimelineDirector* d = MakeDirector(Timeline(
        Track("Slime", R"({"kind": "ContinuousWave", "start": 1, "duration": 10, "continuousSpawnPerSecond": 2})")));
    RecordingSpawner* r = Recorder(d);
    d->Play();
    while (d->Time() < 10.5) {
        Frames(1);
        // The clip starts at second 1, so this is the time inside the clip. It stays negative or
        // zero until the clip begins, and nothing may spawn until then.
        const double t = d->Time() - 1.0;
        if (t <= 0.0) {
            EXPECT_EQ(r->Total(), 0);
            continue;
        }
        // Slots at 0, 0.5, 1.0, ... that the clip time has passed; right on a
        // slot the frame time's rounding decides, so those frames are skipped.
        const double slots = t / 0.5;
        if (std::fabs(slots - std::round(slots)) < 1e-4) {
            continue;
        }
        // Two per second means a slot every 0.5 seconds, the first at 0. At clip time 0.7 that is
        // floor(1.4) + 1 = 2 enemies.
        ASSERT_EQ(r->Total(), static_cast<int>(std::floor(slots)) + 1) << "clip time " << t;
    }
    ASSERT_FALSE(r->calls.empty());
    EXPECT_LE(r->calls.front().time - 1.0, FRAME + 1e-6) << "the first enemy comes on the first frame";
}

TEST_F(WavesTest, ContinuousWaveCatchesUpASlowFrameInOneCallAndStaysQuietAtRateZero)
{
    // No director plays here. The behaviours still reach this recorder through the registry.
    RecordingSpawner* r = Recorder(nullptr);
    ContinuousWaveBehavior wave;
    wave.SetContinuousSpawnPerSecond(2.0f);
    wave.OnClipStart(0.0, 10.0);
    // Passes slot 0 alone, which is the single enemy of the first order.
    wave.OnClipFrame(0.01, 10.0);
    wave.OnClipFrame(2.01, 10.0);
    ASSERT_EQ(r->calls.size(), 2u);
    EXPECT_EQ(r->calls[0].amount, 1);
    EXPECT_EQ(r->calls[1].amount, 4) << "slots 0.5, 1, 1.5 and 2 at once";

    ContinuousWaveBehavior idle;
    idle.SetContinuousSpawnPerSecond(0.0f);
    idle.OnClipStart(0.0, 10.0);
    for (double t = 0.0; t < 10.0; t += 0.5) {
        idle.OnClipFrame(t, 10.0);
    }
    // Still the two orders of the first wave; the idle one ran through 20 frames without adding
    // any, not even an empty one.
    EXPECT_EQ(r->calls.size(), 2u);
}

TEST_F(WavesTest, MaintainWaveRefillsWithinAFrameAfterEachDeath)
{
    TimelineDirector* d = MakeDirector(
        Timeline(Track("Slime", R"({"kind": "MaintainWave", "start": 0, "duration": 20, "enemiesCount": 10})")));
    d->Play();
    Frames(2);
    ASSERT_EQ(spawner->EnemiesCount(), 10u);
    auto* wave = Behavior<MaintainWaveBehavior>(d);
    ASSERT_NE(wave, nullptr);

    for (int i = 0; i < 3; ++i) {
        // The list shrinks with each death, so the index points into a new list each time. It
        // stays in range with 10, 9 and 8 enemies listed, and three different ones die.
        spawner->Enemies()[static_cast<std::size_t>(i)]->Kill();
    }
    EXPECT_EQ(spawner->EnemiesCount(), 7u);
    // The wave hears of deaths through the callback it passes to the spawner, so its counter falls
    // at once, before any frame runs.
    EXPECT_EQ(wave->AliveEnemiesCounter(), 7);
    Frames(1);
    EXPECT_EQ(spawner->EnemiesCount(), 10u);
    EXPECT_EQ(wave->AliveEnemiesCounter(), 10);
    EXPECT_EQ(spawner->EnemiesDiedCounter(), 3);

    // Past the clip nothing comes back; the dying only lower the count.
    Seconds(20.0);
    spawner->Enemies()[0]->Kill();
    Frames(2);
    EXPECT_EQ(spawner->EnemiesCount(), 9u);
    EXPECT_EQ(wave->AliveEnemiesCounter(), 9);
}

TEST_F(WavesTest, MaintainWaveAtTheCapStaysShortUntilItsOwnEnemiesDie)
{
    // Set before the wave's first order, which asks for 10 and gets 6.
    spawner->SetEnemiesCap(6);
    TimelineDirector* d = MakeDirector(
        Timeline(Track("Slime", R"({"kind": "MaintainWave", "start": 0, "duration": 20, "enemiesCount": 10})")));
    d->Play();
    Frames(3);
    auto* wave = Behavior<MaintainWaveBehavior>(d);
    EXPECT_EQ(spawner->EnemiesCount(), 6u);
    EXPECT_EQ(wave->KeepAliveCount(), 10);
    // The wave adds what it asked for, not what appeared, so it sees no shortage and the four
    // missing enemies are not requested again.
    EXPECT_EQ(wave->AliveEnemiesCounter(), 10) << "counted as delivered";

    spawner->SetEnemiesCap(100);
    Frames(3);
    EXPECT_EQ(spawner->EnemiesCount(), 6u) << "no retry while its own are alive";

    // The counter falls from 10 to 8, so the wave orders 2. That brings the living from 4 back to
    // 6, although the cap would now allow 10.
    spawner->Enemies()[0]->Kill();
    spawner->Enemies()[0]->Kill();
    Frames(1);
    EXPECT_EQ(spawner->EnemiesCount(), 6u) << "two died, two came";
}

TEST_F(WavesTest, OverridesArePerClip)
{
    // Both multipliers are 2, so a value that is replaced can be told from one that is still
    // scaled.
    Fernhollow::StageController::SetStage(TestSupport::StageWithMultipliers(2.0f, 2.0f));
    TimelineDirector* d =
        MakeDirector(Timeline(Track("Bat", R"({"kind": "BurstWave", "start": 0, "duration": 5, "enemiesCount": 2,
                   "waveOverride": {"hp": 50, "speed": 3, "damage": 5,
                                    "drops": [{"dropType": "Chest", "chance": 100}]}},
                  {"kind": "BurstWave", "start": 5, "duration": 5, "enemiesCount": 2})")));
    d->Play();
    Seconds(1.0);
    ASSERT_EQ(spawner->EnemiesCount(), 2u);
    const auto* bat = content.database->GetEnemyData(EnemyType::Bat);
    for (const auto& ref : spawner->Enemies()) {
        EnemyBehavior* e = ref.Get();
        // HP and speed are taken as written. The damage override replaces just the base value, and
        // the stage doubles 5 to 10.
        EXPECT_FLOAT_EQ(e->MaxHP(), 50.0f) << "replaces the stage-scaled value";
        EXPECT_FLOAT_EQ(e->Speed(), 3.0f);
        EXPECT_FLOAT_EQ(e->GetDamage(), 10.0f) << "still scaled by the stage";
        ASSERT_EQ(e->GetDropData().size(), 1u);
        EXPECT_EQ(e->GetDropData()[0].dropType, Fernhollow::Drops::DropType::Chest);
        e->SetIsMoving(false);
    }
    // The clock is now just past 6 seconds, inside the second clip, which has no override of its
    // own.
    Seconds(5.0);
    ASSERT_EQ(spawner->EnemiesCount(), 4u);
    int plain = 0;
    for (const auto& ref : spawner->Enemies()) {
        EnemyBehavior* e = ref.Get();
        // Tells the batches apart by HP. This needs the Bat's scaled HP to differ from 50: with a
        // base of 25, plain would stay 0 and the last check would fail.
        if (e->MaxHP() == 50.0f) {
            continue;
        }
        ++plain;
        EXPECT_FLOAT_EQ(e->MaxHP(), bat->hp * 2.0f);
        EXPECT_FLOAT_EQ(e->Speed(), bat->speed);
        EXPECT_FLOAT_EQ(e->GetDamage(), bat->damage * 2.0f);
        EXPECT_EQ(e->GetDropData(), bat->EnemyDrop());
    }
    EXPECT_EQ(plain, 2);
}

TEST_F(WavesTest, ResumingInsideAClipStartsItOver)
{
    TimelineDirector* d = MakeDirector(Timeline(
        Track("Bat", R"({"kind": "BurstWave", "start": 0, "duration": 30, "enemiesCount": 1, "burstCount": 3})")));
    RecordingSpawner* r = Recorder(d);
    d->Play();
    Seconds(12.0);
    // At about 12 seconds the slots at 0 and 10 have fired and the one at 20 is still to come.
    ASSERT_EQ(r->calls.size(), 2u);
    d->Pause();
    Seconds(1.0);
    EXPECT_EQ(r->calls.size(), 2u) << "nothing while paused";
    // Playing again starts the clip afresh with a full schedule while the director's time stays
    // near 12, so the slots at 0 and 10 fire a second time.
    d->Play();
    Frames(2);
    EXPECT_EQ(r->calls.size(), 4u) << "the rebuilt schedule's first two bursts are overdue";
}

TEST_F(WavesTest, ClipsEstimateTheirCrowdAndTakeTheirTracksKind)
{
    TimelineDirector* d =
        MakeDirector(Timeline(Track("Wasp", R"({"kind": "BurstWave", "start": 0, "duration": 10, "enemiesCount": 10},
                         {"kind": "ContinuousWave", "start": 10, "duration": 60},
                         {"kind": "MaintainWave", "start": 70, "duration": 10, "enemiesCount": 7},
                         {"kind": "BurstWave", "start": 80, "duration": 5, "enemiesCount": 0, "burstCount": 0},
                         {"kind": "ContinuousWave", "start": 85, "duration": 5, "continuousSpawnPerSecond": -2},
                         {"kind": "MaintainWave", "start": 90, "duration": 5, "enemiesCount": 0})")));
    const auto& clips = d->Asset()->Tracks()[0]->Clips();
    // The burst of 10 is estimated at 12, some above its count. A minute at the default rate of 1
    // per second gives 30, half of what it spawns, and a maintained crowd gives its exact size.
    // Zero counts and the negative rate come out as 0.
    const int expected[] = {12, 30, 7, 0, 0, 0};
    for (std::size_t i = 0; i < clips.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* wave = clips[i].AssetAs<WaveAsset>();
        ASSERT_NE(wave, nullptr);
        EXPECT_EQ(wave->EnemiesCount(clips[i].Duration()), expected[i]);
        EXPECT_EQ(wave->GetEnemyType(), EnemyType::Wasp);
    }
    // An explicit zero is kept and not replaced by the default number of bursts.
    EXPECT_EQ(clips[3].AssetAs<Fernhollow::Enemy::BurstWave>()->burstCount, 0);
    // The director hasn't been played, so behaviours already exist and carry their clip's values
    // once the asset is set.
    auto* burst = Behavior<BurstWaveBehavior>(d, 0, 0);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetEnemyType(), EnemyType::Wasp);
    EXPECT_EQ(burst->EnemiesCount(), 10);
    EXPECT_EQ(Behavior<ContinuousWaveBehavior>(d, 0, 1)->ContinuousSpawnPerSecond(), 1.0f);
}

TEST_F(WavesTest, BrokenWaveContentNamesTheFieldAndRefusesToLoad)
{
    // The last field is a piece of text the error must contain, so that an author can find the bad
    // value. A crowd of 5001 is one above the accepted range and pins down its upper end.
    const struct {
        const char* name;
        std::string json;
        const char* mentions;
    } cases[] = {
        {"unknown kind", Timeline(Track("Dragon", R"({"kind": "BurstWave", "start": 0, "duration": 5})")), "Dragon"},
        {"misspelt override", Timeline(Track("Bat", R"({"kind": "BurstWave", "start": 0, "duration": 5,
                                                        "waveOverride": {"hpp": 5}})")),
         "hpp"},
        {"unknown drop", Timeline(Track("Bat", R"({"kind": "MaintainWave", "start": 0, "duration": 5,
                                                   "waveOverride": {"drops": [{"dropType": "Gold", "chance": 5}]}})")),
         "Gold"},
        {"chance above 100", Timeline(Track("Bat", R"({"kind": "MaintainWave", "start": 0, "duration": 5,
                                                       "waveOverride": {"drops": [{"dropType": "Coin", "chance": 150}]}})")),
         "chance"},
        {"track without a kind", Timeline(R"({"kind": "WaveTrack", "clips": []})"), "enemyType"},
        // Counts no pool could hold, or below zero.
        {"two billion enemies", Timeline(Track("Bat", R"({"kind": "BurstWave", "start": 0, "duration": 5,
                                                          "enemiesCount": 2000000000})")),
         "enemiesCount"},
        {"maintained crowd beyond the bound", Timeline(Track("Bat", R"({"kind": "MaintainWave", "start": 0,
                                                                       "duration": 5, "enemiesCount": 5001})")),
         "from 0 to 5000"},
        {"negative count", Timeline(Track("Bat", R"({"kind": "MaintainWave", "start": 0, "duration": 5,
                                                     "enemiesCount": -4})")),
         "enemiesCount"},
        {"a million bursts", Timeline(Track("Bat", R"({"kind": "BurstWave", "start": 0, "duration": 5,
                                                       "burstCount": 1000000})")),
         "burstCount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Parsing must throw. Reaching the next line records a failure and goes on to the next
            // case, while an exception of another type ends the test.
            TimelineAsset::Parse(c.json, "broken.json");
            ADD_FAILURE() << "loaded";
        } catch (const Engine::Core::LoadError& e) {
            // The message has to name the source as well as the field, since a stage is made of
            // several content files.
            EXPECT_THAT(e.what(), ::testing::HasSubstr("broken.json"));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.mentions));
        }
    }
}

TEST_F(WavesTest, TheAuthoredWaveScriptsLoadAndSpawnKindsThatExist)
{
    // The stage timelines' own registration: the wave kinds and the boss kinds.
    Engine::Timeline::TimelineKinds::Clear();
    // The fixture's content has already registered the wave kinds. They are cleared first so that
    // this registration has to supply all the scripts need by itself.
    Fernhollow::Timeline::StageTimelineKinds::Register();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ContentDir() / "waves")) {
        SCOPED_TRACE(entry.path().string());
        ++files;
        // Each entry in the folder is loaded as a timeline, and one that is refused throws and
        // ends the test, with the trace naming it.
        const auto timeline = TimelineAsset::Load(entry.path().string());
        int waves = 0;
        for (const auto& track : timeline->Tracks()) {
            // Other kinds of track may stand beside the waves in a stage script; they are skipped,
            // but they still had to load.
            const auto* waveTrack = dynamic_cast<const WaveTrack*>(track.get());
            if (waveTrack == nullptr) {
                continue;
            }
            EXPECT_NE(content.database->GetEnemyData(waveTrack->enemyType), nullptr);
            waves += static_cast<int>(waveTrack->Clips().size());
        }
        // A script whose wave tracks are all empty would load without error and is caught here.
        EXPECT_GT(waves, 0);
    }
    // Keeps the test from passing on a folder that is empty or nearly so, where the loop would
    // check little or nothing.
    EXPECT_GE(files, 3);
}

} // namespace
} // namespace EnemyTesting
