/*
 * Drives the audio manager with short generated tones instead of shipped content. The fixture
 * opens a silent device and seeds the global random generator, and MakeManager builds a manager
 * around a database made in memory. Tests then play entries by the hash of their name, advance
 * frames by hand and inspect the returned sources, the list of alive sources and the pool. World,
 * clock, random generator, audio device and GameController are global state, so setup order and
 * the clean-up at the end of a test matter. The last group swaps in a loopback device and measures
 * the rendered sound itself.
 */
#include "AudioTestSupport.h"
#include "game/run/GameController.h"

#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "game/audio/AudioManager.h"
#include "game/save/AudioSave.h"
#include "game/save/NameHash.h"

#include <algorithm>
#include <set>

using namespace AudioTesting;
using namespace Engine::Core;
using Engine::Audio::AudioBackend;
using Engine::Audio::AudioSourceComponent;
using Engine::Audio::AudioSystem;
using Fernhollow::GameController;
using Fernhollow::Audio::AudioClipData;
using Fernhollow::Audio::AudioDatabase;
using Fernhollow::Audio::AudioManager;
using Fernhollow::Audio::AudioSave;
using Fernhollow::Audio::AudioSourceRef;
using Fernhollow::Audio::SoundContainer;
using Fernhollow::Save::NameHash;

namespace {

// Tests seed a second generator with this value and predict the manager's draws, which works only
// while nothing else draws from the global one.
constexpr std::uint32_t SEED = 1234;

// With both ranges at 1 to 1 the draws cannot change anything, so a test that passes no ranges
// gets the clip at plain volume and pitch.
SoundContainer Entry(std::string name, float cooldown, std::shared_ptr<const Engine::Audio::AudioClip> clip,
                     Vector2 volume = {1.0f, 1.0f}, Vector2 pitch = {1.0f, 1.0f})
{
    return SoundContainer(std::move(name), cooldown, AudioClipData(std::move(clip), volume, pitch));
}

class AudioManagerTest : public CleanWorld {
protected:
    void SetUp() override
    {
        CleanWorld::SetUp();
        AudioSystem::SetMain(AudioSystem::Open(AudioBackend::Silent));
        // Comes last in the setup so that the first draw a test causes is the first of the
        // sequence, as the predicting generators assume.
        Random::InitState(SEED);
    }

    AudioManager* MakeManager(std::vector<SoundContainer> sounds, SoundContainer music = {})
    {
        // Holds back the component's Awake until this function returns. The manager indexes its
        // entries and reports duplicates there, so without the hold it would wake before its
        // database is assigned.
        World::AwakeHold hold;
        auto* manager = GameObject::Create("Audio Manager")->AddComponent<AudioManager>();
        manager->database = std::make_shared<AudioDatabase>(std::move(sounds), std::move(music));
        return manager;
    }

    // Gives null if the play was refused, so tests check the result before they use it.
    static AudioSourceComponent* Source(const AudioSourceRef& ref) { return ref.Get(); }
};

// --- Cooldown -----------------------------------------------------------------

struct CooldownCase {
    const char* name;
    // Seconds of real time that must pass before the entry may play again; 0 means no limit.
    float cooldown;
    int framesBetween; // real time passes 1/60 s per frame
    // 0 stands for a paused game: frames still pass and real time runs, but game time does not.
    float timeScale;
    bool secondPlays;
    friend void PrintTo(const CooldownCase& c, std::ostream* os) { *os << c.name; }
};

class Cooldown : public AudioManagerTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(Cooldown, BlocksAReplayWithinTheCooldownOfRealTime)
{
    const CooldownCase& c = GetParam();
    AudioManager* manager = MakeManager({Entry("Hit", c.cooldown, Tone("hit", 0.05))});
    Frames(1);
    // Set after the manager's first frame, so a paused case pauses a manager that has already
    // started.
    Engine::Time::Clock::SetTimeScale(c.timeScale);

    EXPECT_TRUE(manager->PlaySound(NameHash("Hit"))) << "the first play always goes through";
    // At 1/60 s a frame, 3 frames are 0.05 s, still inside a cooldown of 0.1 s. 12 frames are 0.2
    // s, which is past 0.1 but inside 0.5.
    Frames(c.framesBetween);
    const AudioSourceRef second = manager->PlaySound(NameHash("Hit"));
    EXPECT_EQ(static_cast<bool>(second), c.secondPlays);
    // The scale is global and would slow or stop later tests. The checks above are EXPECTs, which
    // do not leave the test, so this line is reached even when one fails.
    Engine::Time::Clock::SetTimeScale(1.0f);
}

// The paused cases come as a pair: one would fail if the cooldown ran on game time, the other if a
// pause simply lifted the cooldown.
INSTANTIATE_TEST_SUITE_P(Cases, Cooldown,
                         ::testing::Values(CooldownCase{"SameFrame", 0.1f, 0, 1.0f, false},
                                           CooldownCase{"HalfTheCooldownLater", 0.1f, 3, 1.0f, false},
                                           CooldownCase{"AfterTheCooldown", 0.1f, 12, 1.0f, true},
                                           // Paused game: game time stands still, the cooldown still runs out.
                                           CooldownCase{"AfterTheCooldownWhilePaused", 0.1f, 12, 0.0f, true},
                                           CooldownCase{"WithinTheCooldownWhilePaused", 0.5f, 12, 0.0f, false},
                                           CooldownCase{"NoCooldownAllowsStacking", 0.0f, 0, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, AHundredHitsInOneFrameStartOneVoice)
{
    AudioManager* manager = MakeManager({Entry("Hit", 0.05f, Tone("hit", 0.05))});
    int started = 0;
    for (int i = 0; i < 100; ++i) {
        // No frame passes inside the loop, so the clock stands still and the other 99 calls fall
        // within the cooldown. A refused play returns an empty reference, which counts as false.
        started += manager->PlaySound(NameHash("Hit")) ? 1 : 0;
    }
    EXPECT_EQ(started, 1);
    // Refused plays must not take a source either.
    EXPECT_EQ(manager->AliveSources().size(), 1u);
}

TEST_F(AudioManagerTest, AnEntryThatNeverPlayedIsFreeEvenWithALongCooldownAtStart)
{
    AudioManager* manager = MakeManager({Entry("Boss Warning", 5.0f, Tone("w", 0.05))});
    // The test needs the clock at exactly 0. Read as a time, an unplayed entry's -1 would be 1 s
    // ago and a 5 s cooldown would block the sound, so -1 has to mean "never played".
    ASSERT_EQ(Engine::Time::Clock::UnscaledNow(), 0.0);
    EXPECT_TRUE(manager->PlaySound(NameHash("Boss Warning")));
}

// --- Volume and pitch draws --------------------------------------------------

TEST_F(AudioManagerTest, EffectsDrawPitchThenVolumeFromTheEntryRangesTimesTheFactors)
{
    AudioManager* manager = MakeManager({Entry("Coin", 0.0f, Tone("coin", 0.1), {0.2f, 0.6f}, {0.8f, 1.2f})});
    // Starts from the same seed as the global generator, so it yields the same numbers as long as
    // both are asked in the same order.
    RandomGenerator expected(SEED);
    for (int i = 0; i < 20; ++i) {
        // The factor grows from 0.5 to 0.88, so the volume stays at or below 0.6 * 0.88 = 0.528
        // and cannot run into a limit of 1.
        const float factorVolume = 0.5f + 0.02f * i;
        const float factorPitch = 1.0f + 0.05f * i;
        AudioSourceComponent* source = Source(manager->PlaySound(NameHash("Coin"), factorVolume, factorPitch));
        ASSERT_NE(source, nullptr);
        // Pitch is drawn before volume. Swapping these two lines, or the draws in the manager,
        // pairs the random numbers with the wrong ranges.
        const float pitch = expected.Range(0.8f, 1.2f) * factorPitch;
        const float base = expected.Range(0.2f, 0.6f) * factorVolume;
        EXPECT_FLOAT_EQ(source->Pitch(), pitch);
        // The sound setting is still at its default of 1, so the source's volume equals the base
        // volume remembered for it below.
        EXPECT_FLOAT_EQ(source->Volume(), base);
        EXPECT_FLOAT_EQ(manager->AliveSources().back().baseVolume, base);
        EXPECT_FALSE(source->Loop());
    }
}

TEST_F(AudioManagerTest, DrawsStayInsideTheRangesAndCoverThem)
{
    AudioManager* manager = MakeManager({Entry("Gem", 0.0f, Tone("gem", 0.1), {0.3f, 0.7f}, {0.9f, 1.3f})});
    // Each minimum starts above its range and each maximum below it, so the first draw replaces
    // all four.
    float minPitch = 10.0f, maxPitch = 0.0f, minVolume = 10.0f, maxVolume = 0.0f;
    for (int i = 0; i < 200; ++i) {
        AudioSourceComponent* source = Source(manager->PlaySound(NameHash("Gem"), 1.0f, 1.0f));
        ASSERT_NE(source, nullptr);
        minPitch = std::min(minPitch, source->Pitch());
        maxPitch = std::max(maxPitch, source->Pitch());
        minVolume = std::min(minVolume, source->Volume());
        maxVolume = std::max(maxVolume, source->Volume());
    }
    EXPECT_GE(minPitch, 0.9f);
    EXPECT_LE(maxPitch, 1.3f);
    EXPECT_GE(minVolume, 0.3f);
    EXPECT_LE(maxVolume, 0.7f);
    // 200 uniform draws reach well into both ends of the range.
    EXPECT_LT(minPitch, 0.95f);
    // Each margin is an eighth of its range, 0.05 of 0.4. The seed is fixed, so the 200 draws are
    // the same in each run and the check cannot fail by chance.
    EXPECT_GT(maxPitch, 1.25f);
    EXPECT_LT(minVolume, 0.35f);
    EXPECT_GT(maxVolume, 0.65f);
}

TEST_F(AudioManagerTest, MusicDrawsFromItsRangesAndLoops)
{
    AudioManager* manager = MakeManager({Entry("Forest Music", 0.0f, Tone("forest", 0.2), {0.4f, 0.6f}, {0.9f, 1.1f})});
    RandomGenerator expected(SEED);
    AudioSourceComponent* music = Source(manager->PlayMusic(NameHash("Forest Music")));
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Loop());
    // Music follows the same order as effects, pitch first and then volume.
    EXPECT_FLOAT_EQ(music->Pitch(), expected.Range(0.9f, 1.1f));
    EXPECT_FLOAT_EQ(music->Volume(), expected.Range(0.4f, 0.6f));
}

TEST_F(AudioManagerTest, ARawClipPlaysAtTheGivenVolumeAndPitchWithoutADraw)
{
    // The database is empty because a raw clip is played directly and needs no entry or hash.
    AudioManager* manager = MakeManager({});
    auto clip = Tone("raw", 0.1);
    AudioSourceComponent* source = Source(manager->PlaySound(clip, 0.3f, 1.5f));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), clip);
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
    // Nothing was drawn: the global sequence is untouched.
    EXPECT_EQ(Random::Global().NextU32(), RandomGenerator(SEED).NextU32());
}

// --- Lookups ------------------------------------------------------------------

TEST_F(AudioManagerTest, AnUnknownHashLogsAWarningAndPlaysNothing)
{
    AudioManager* manager = MakeManager({Entry("Hit", 0.0f, Tone("hit", 0.05))});
    LogCapture log;
    EXPECT_FALSE(manager->PlaySound(12345));
    // Hashes are signed, so a negative one must be looked up and printed with its sign.
    EXPECT_FALSE(manager->PlayMusic(-77));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There are no sound with hash 12345 in the AudioDatabase"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There are no sound with hash -77 in the AudioDatabase"));
    EXPECT_TRUE(manager->AliveSources().empty());
    // The pool still has its two starting sources: a failed lookup did not make it grow.
    EXPECT_EQ(manager->AudioSourcePool()->Count(), 2u);
}

TEST_F(AudioManagerTest, ASecondEntryWithTheSameNameIsReportedAndIgnored)
{
    auto first = Tone("first", 0.1);
    auto second = Tone("second", 0.1);
    // Must exist before the manager is made, because the duplicate is reported while MakeManager
    // runs.
    LogCapture log;
    AudioManager* manager = MakeManager({Entry("Hit", 0.0f, first), Entry("Hit", 0.0f, second)});
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Audio clip with the name Hit has already been added. You should "
                             "rename one of the entries with this name."));
    AudioSourceComponent* source = Source(manager->PlaySound(NameHash("Hit")));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), first);
}

TEST_F(AudioManagerTest, TheButtonClickHashIsTheNameHashOfButtonClick)
{
    // The constant is fixed in the code, so this catches a change to the hash function or to the
    // name.
    EXPECT_EQ(AudioManager::BUTTON_CLICK_HASH, NameHash("Button Click"));
    AudioManager* manager = MakeManager({Entry("Button Click", 0.0f, Tone("click", 0.02))});
    EXPECT_TRUE(manager->PlaySound(AudioManager::BUTTON_CLICK_HASH));
}

// --- Volume settings ------------------------------------------------------------

TEST_F(AudioManagerTest, SoundVolumeRelevelsOnlyEffectsAndMusicVolumeOnlyMusic)
{
    // Ranges with equal ends fix the draws, giving base volumes of 0.5 and 0.8. The tones last a
    // second and no frame runs, so both sources stay alive throughout.
    AudioManager* manager = MakeManager(
        {Entry("Hit", 0.0f, Tone("hit", 1.0), {0.5f, 0.5f}), Entry("Music", 0.0f, Tone("music", 1.0), {0.8f, 0.8f})});
    manager->SetSoundVolume(0.0f);
    AudioSourceComponent* effect = Source(manager->PlaySound(NameHash("Hit"), 1.0f, 1.0f));
    AudioSourceComponent* music = Source(manager->PlayMusic(NameHash("Music")));
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(effect->Volume(), 0.0f) << "effects start silent at sound volume 0";
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);

    // A source's level is its base volume times the setting. Scaling the current volume instead
    // could not bring an effect back, since 0 times anything stays 0.
    manager->SetSoundVolume(1.0f);
    EXPECT_FLOAT_EQ(effect->Volume(), 0.5f) << "a playing effect comes back at its base volume";
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);

    manager->SetMusicVolume(0.25f);
    // 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(music->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(effect->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(manager->SoundVolume(), 1.0f);

    // Music in the middle of a fade keeps its level when only the sound setting changes.
    music->SetVolume(0.05f);
    manager->SetSoundVolume(0.5f);
    // Had the sound setting touched music as well, this would be back at 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(music->Volume(), 0.05f);
    EXPECT_FLOAT_EQ(effect->Volume(), 0.25f);
}

TEST_F(AudioManagerTest, SettingsLiveInTheAudioRecordFetchedOnTheFirstFrame)
{
    MemorySaveManager saves;
    saves.database.GetSave<AudioSave>("Audio").SetSoundVolume(0.25f);
    saves.database.GetSave<AudioSave>("Audio").SetMusicVolume(0.0f);
    // Registered before the first frame, which is when the manager asks for its record.
    GameController::RegisterSaveManager(&saves);

    AudioManager* manager = MakeManager(
        {Entry("Hit", 0.0f, Tone("hit", 1.0), {0.8f, 0.8f}), Entry("Music", 0.0f, Tone("music", 1.0), {0.5f, 0.5f})});
    // Before the first frame the defaults apply.
    AudioSourceComponent* early = Source(manager->PlaySound(NameHash("Hit"), 1.0f, 1.0f));
    AudioSourceComponent* music = Source(manager->PlayMusic(NameHash("Music")));
    EXPECT_FLOAT_EQ(early->Volume(), 0.8f);

    Frames(1);
    EXPECT_FLOAT_EQ(manager->SoundVolume(), 0.25f);
    // The base of 0.8 times the stored 0.25.
    EXPECT_FLOAT_EQ(early->Volume(), 0.2f) << "what started early follows the stored setting";
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);

    manager->SetSoundVolume(1.0f);
    // The setter writes through to the record the manager fetched, so the saved value changes
    // without a separate step.
    EXPECT_FLOAT_EQ(saves.database.GetSave<AudioSave>("Audio").SoundVolume(), 1.0f);
    // saves is local to this test, so GameController must let go of its address before the test
    // ends.
    GameController::RegisterSaveManager(nullptr);
}

// --- Sources ----------------------------------------------------------------------

TEST_F(AudioManagerTest, FinishedEffectsGoBackToThePoolWhileMusicKeepsLooping)
{
    AudioManager* manager =
        MakeManager({Entry("Hit", 0.0f, Tone("hit", 0.1)), Entry("Music", 0.0f, Tone("music", 0.1))});
    AudioSourceComponent* effect = Source(manager->PlaySound(NameHash("Hit")));
    AudioSourceComponent* music = Source(manager->PlayMusic(NameHash("Music")));
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effect, music);
    EXPECT_EQ(manager->AliveSources().size(), 2u);

    Seconds(0.5); // five times the clips' length
    // A finished effect's object is switched off when its source returns to the pool, and is free
    // for the next play.
    EXPECT_FALSE(effect->GetGameObject()->ActiveSelf());
    ASSERT_EQ(manager->AliveSources().size(), 1u);
    EXPECT_EQ(manager->AliveSources()[0].source.Get(), music);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->GetGameObject()->ActiveSelf());

    // The released source is the one the next effect gets.
    EXPECT_EQ(Source(manager->PlaySound(NameHash("Hit"))), effect);
    // Still two: the new effect reused a source and did not make the pool grow.
    EXPECT_EQ(manager->AudioSourcePool()->Count(), 2u);
}

TEST_F(AudioManagerTest, StoppedMusicStaysRegisteredAndItsSourceIsNotReused)
{
    AudioManager* manager = MakeManager({Entry("Hit", 0.0f, Tone("hit", 0.05)), Entry("Music", 0.0f, Tone("m", 0.1))});
    AudioSourceComponent* music = Source(manager->PlayMusic(NameHash("Music")));
    music->Stop();
    Frames(3);
    // No frame runs between these plays and the entry has no cooldown, so four effects outnumber
    // the pool's two starting sources. If the stopped music source counted as free, one of them
    // would get it.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(Source(manager->PlaySound(NameHash("Hit"))), music);
    }
}

TEST_F(AudioManagerTest, SourcesComeFromAPersistentPoolOfTwo)
{
    // Two empty scenes are enough: what matters is that loading the second one replaces the first
    // while the manager stays.
    SceneManager::AddToBuild("Menu", [](Scene&) {});
    SceneManager::AddToBuild("Game", [](Scene&) {});
    SceneManager::LoadScene("Menu");
    Frames(1);
    AudioManager* manager = MakeManager({Entry("Hit", 0.0f, Tone("hit", 0.05))});
    const auto* pool = manager->AudioSourcePool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Name(), "audio source");
    ASSERT_EQ(pool->Count(), 2u);
    for (const auto& entry : pool->Entities()) {
        // Sources in the menu's scene would be destroyed along with it, leaving the pool with dead
        // entries.
        EXPECT_EQ(entry->GetGameObject()->GetScene(), SceneManager::PersistentScene());
    }
    EXPECT_EQ(manager->GetGameObject()->GetScene(), SceneManager::PersistentScene());

    SceneManager::LoadScene("Game");
    Frames(2);
    EXPECT_EQ(dynamic_cast<Fernhollow::Audio::AudioManager*>(Fernhollow::GameController::AudioManager()), manager);
    AudioSourceComponent* source = Source(manager->PlaySound(NameHash("Hit")));
    // After the scene change the first pooled source is handed out again, which shows that it
    // survived and was not replaced.
    EXPECT_EQ(source, pool->Entities()[0].Get());
    EXPECT_EQ(pool->Count(), 2u);
}

TEST_F(AudioManagerTest, RegistersOnceAndADuplicateRemovesItself)
{
    AudioManager* first = MakeManager({});
    EXPECT_EQ(GameController::AudioManager(), first);
    EXPECT_EQ(dynamic_cast<Fernhollow::Audio::AudioManager*>(Fernhollow::GameController::AudioManager()), first);

    AudioManager* second = MakeManager({});
    // Taken while the object still exists. After the next frame the pointer serves only for
    // comparing addresses and must not be followed.
    GameObject* secondObject = second->GetGameObject();
    // The duplicate's removal is complete after a frame, so the search through the world's objects
    // has to wait for it.
    Frames(1);
    EXPECT_EQ(GameController::AudioManager(), first);
    EXPECT_EQ(dynamic_cast<Fernhollow::Audio::AudioManager*>(Fernhollow::GameController::AudioManager()), first);
    for (const auto& o : World::Objects()) {
        EXPECT_NE(o.get(), secondObject);
    }

    // Destroying the registered manager must clear the registration too, or GameController would
    // keep a dangling pointer.
    DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(GameController::AudioManager(), nullptr);
    EXPECT_EQ(dynamic_cast<Fernhollow::Audio::AudioManager*>(Fernhollow::GameController::AudioManager()), nullptr);
}

// --- What comes out of the speakers -------------------------------------------

class AudioManagerLoopbackTest : public AudioManagerTest {
protected:
    void SetUp() override
    {
        AudioManagerTest::SetUp();
        // The base setup has just installed a silent device, so the loopback one has to be opened
        // and set after it.
        system = AudioSystem::Open(AudioBackend::Loopback, RATE, 2);
        AudioSystem::SetMain(system);
    }
    void TearDown() override
    {
        AudioManagerTest::TearDown();
        // Released after the base has cleaned up, so the device is still there while the world and
        // its sources are taken down.
        system.reset();
    }
    // The test pulls the sound out itself: 0.1 s asks for 4800 frames, and playback moves on by
    // that much.
    std::vector<float> Render(double seconds) { return system->Render(static_cast<int>(seconds * RATE)); }

    static constexpr int RATE = 48000;
    std::shared_ptr<AudioSystem> system;
};

TEST_F(AudioManagerLoopbackTest, AnEffectStartedAtVolumeZeroBecomesAudibleWhenTheSettingReturns)
{
    // The checks below measure sound, so they mean something only if the device that opened is the
    // one asked for.
    ASSERT_EQ(system->Backend(), AudioBackend::Loopback);
    AudioManager* manager = MakeManager({Entry("Hit", 0.0f, Tone("hit", 1.0))});
    manager->SetSoundVolume(0.0f);
    ASSERT_TRUE(manager->PlaySound(NameHash("Hit")));
    // The effect must run on silently at volume 0; if it had not been started, the second
    // measurement would find nothing to hear.
    EXPECT_LT(Rms(Render(0.1)), 1e-4f);
    manager->SetSoundVolume(1.0f);
    EXPECT_GT(Rms(Render(0.1)), 0.05f);
}

TEST_F(AudioManagerLoopbackTest, MusicKeepsSoundingPastTheEndOfItsClip)
{
    AudioManager* manager =
        MakeManager({Entry("Music", 0.0f, Tone("music", 0.1)), Entry("Hit", 0.0f, Tone("hit", 0.1))});
    AudioSourceComponent* music = Source(manager->PlayMusic(NameHash("Music")));
    AudioSourceComponent* effect = Source(manager->PlaySound(NameHash("Hit")));
    // That is four and a half times the clips' length: the music is in its fifth pass and the
    // effect is long over. No frame runs here, so the effect's source has not been taken back and
    // can still be asked.
    Render(0.45);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_GT(Rms(Render(0.05)), 0.05f);
}

TEST_F(AudioManagerLoopbackTest, AHundredHitsAtOnceSoundAsOne)
{
    auto hit = Tone("hit", 0.2, 300.0, 0.7f);
    AudioManager* manager = MakeManager({Entry("Hit", 0.05f, hit, {0.5f, 0.5f})});
    for (int i = 0; i < 100; ++i) {
        manager->PlaySound(NameHash("Hit"));
    }
    // One voice at half volume: the mix stays at half the clip's peak (up to pan law).
    EXPECT_LT(Peak(Render(0.2)), 0.7f * 0.5f * 1.01f);
}

} // namespace
