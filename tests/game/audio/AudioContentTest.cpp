/*
 * Measures the shipped audio content: names, lengths, peaks, loudness, loop seams and spectrum of
 * the clips that the database gives. The content tests share one database, loaded on first use and
 * only read afterwards, so they do not depend on each other's order. Where a test needs a recipe's
 * category or sections, it parses the database's JSON again and loads the recipe from there. The
 * service tests at the end start the real manager, once from the shared database and once from a
 * path that does not exist, and check what GameController then holds.
 */
#include "AudioTestSupport.h"
#include "game/run/GameController.h"
#include "support/GameStatics.h"

#include "engine/audio/AudioSourceComponent.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "game/audio/AudioDatabase.h"
#include "game/audio/AudioManager.h"
#include "game/save/NameHash.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace AudioTesting;
using Fernhollow::Audio::AudioDatabase;
using Fernhollow::Audio::AudioManager;
using Fernhollow::Audio::SoundContainer;

namespace {

// Recipe paths in the database are relative to its own folder, which the tests below rebuild with
// parent_path().
const std::string DATABASE = std::string(FERNHOLLOW_CONTENT_DIR) + "/audio/database.json";

// The names the game's code plays; a typo in the database would silence one.
const char* const FIXED_SOUNDS[] = {
    "Button Click", "Level Up", "Stage Complete", "Chest Window Popup", "Chest In Progress", "Chest Ability Popup",
    "Hit", "Death", "Revive", "Receiving Damage", "Boomerang Throw", "Recoiler Launch", "Mace Ball Launch",
    "Rolling Stone Launch", "Meteor Launch", "Meteor Impact", "Fireball Launch", "Fireball Explosion",
    "Twin Daggers Launch", "Flying Dagger Launch", "Time Gazer", "Guardian Eye", "Silver Stakes Launch",
    "Ice Shard Launch", "Thunder Ring Strike", "Lightning Amulet", "Spiky Trap Set Up", "Spiky Trap Explosion",
    "Magic Rune Setup", "Magic Rune Explosion", "Void Stars Launch", "Shooting Stars Launch", "Eclipse Ray Launch",
    "Solar Magnifier Launch", "Sacred Blade Attack", "Steel Sword Attack", "Septer Projectile Launch",
    "Wand Projectile Launch", "Low Health",
    // Pick-ups, named by the drops' authored data.
    "Gem Pick Up", "Coin Pick Up", "Food Pick Up", "Magnet Pick Up", "Bomb Pick Up", "Chest Pick Up",
    // Events of the enemies and the boss fights.
    "Enemy Death", "Boss Warning"};
// The seam test steps through these tracks' samples in pairs, so a track listed here has to be
// stereo.
const char* const MUSIC[] = {"Main Menu Music", "Forest Music", "Desert Music", "Crypt Music"};

// Share of a clip's energy between two frequencies, by a plain DFT over bins.
double BandShare(const std::vector<float>& s, int sampleRate, double low, double high)
{
    // The cost grows with the square of the length, about n * n / 2 sine and cosine pairs, so pass
    // a short excerpt, not a whole clip.
    const std::size_t n = s.size();
    double band = 0.0;
    double total = 0.0;
    // Bin 0 is left out so that a constant offset does not count as energy, and the bins from n /
    // 2 up only mirror the lower ones for real input. Fewer than four samples leave no bin at all,
    // and the result is 0.
    for (std::size_t k = 1; k < n / 2; ++k) {
        double re = 0.0;
        double im = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double a = 2.0 * 3.14159265358979323846 * static_cast<double>(k * i) / static_cast<double>(n);
            re += s[i] * std::cos(a);
            im -= s[i] * std::sin(a);
        }
        // The power is not scaled by n: band and total carry the same factor, which cancels in the
        // ratio.
        const double power = re * re + im * im;
        // Bins lie sampleRate / n apart. With 1440 samples at 48000 Hz that is 33.3 Hz, so a band
        // of 1000 to 4000 Hz takes in bins 30 to 120.
        const double hz = static_cast<double>(k) * sampleRate / static_cast<double>(n);
        total += power;
        if (hz >= low && hz <= high) {
            band += power;
        }
    }
    // Silence has no energy to share out; returning 0 avoids dividing by zero.
    return total > 0.0 ? band / total : 0.0;
}

// Loaded once for the whole program: synthesis is the slow part.
class AudioContent : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // GoogleTest calls this once per suite, and AudioContentService inherits it, so without
        // the check the database would be loaded a second time.
        if (!database) {
            database = std::make_shared<AudioDatabase>(AudioDatabase::Load(DATABASE));
        }
    }

    // Compares names exactly and returns the first match, or null if there is none. The pointer
    // leads into the shared database and must not outlive it.
    static const SoundContainer* Find(const std::string& name)
    {
        for (const auto& s : database->Sounds()) {
            if (s.Name() == name) {
                return &s;
            }
        }
        return nullptr;
    }

    static inline std::shared_ptr<AudioDatabase> database;
};

TEST_F(AudioContent, EveryNameTheGamePlaysIsInTheDatabaseOnce)
{
    std::map<std::int32_t, std::string> byHash;
    for (const auto& s : database->Sounds()) {
        // emplace keeps the entry that was there first, so on a clash it->second is the earlier
        // name, whether the two names are equal or merely hash alike.
        const auto [it, added] = byHash.emplace(Fernhollow::Save::NameHash(s.Name()), s.Name());
        EXPECT_TRUE(added) << s.Name() << " collides with " << it->second;
    }
    for (const char* name : FIXED_SOUNDS) {
        EXPECT_NE(Find(name), nullptr) << name;
    }
    for (const char* name : MUSIC) {
        EXPECT_NE(Find(name), nullptr) << name;
    }
    // The menu track is listed among the sounds, where the loop above finds it, and also stands as
    // the separate music entry; this checks the second place.
    EXPECT_EQ(database->Music().Name(), "Main Menu Music");
}

TEST_F(AudioContent, EffectsAreShortAndDoNotClip)
{
    for (const char* name : FIXED_SOUNDS) {
        const SoundContainer* s = Find(name);
        // An ASSERT, because it leaves the test before the null pointer would be used on the next
        // line.
        ASSERT_NE(s, nullptr) << name;
        const auto& clip = s->ClipData().AudioClip();
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Length(), 0.01) << name;
        EXPECT_LT(clip->Length(), 3.0) << name;
        EXPECT_LT(clip->Peak(), 1.0f) << name;
        EXPECT_GT(clip->Peak(), 0.1f) << name << " is nearly silent";
    }
    // Sounds that fire all the time stay brief.
    for (const char* name : {"Button Click", "Hit", "Gem Pick Up", "Wand Projectile Launch"}) {
        // All four names are in FIXED_SOUNDS, so the loop above has already stopped the test if
        // one of them were absent.
        EXPECT_LT(Find(name)->ClipData().AudioClip()->Length(), 0.2) << name;
    }
    EXPECT_GT(Find("Hit")->Cooldown(), 0.0f) << "a crowd of hits must not stack";
}

TEST_F(AudioContent, MusicLoopsWithoutASeamAndWithoutGaps)
{
    for (const char* name : MUSIC) {
        const auto& clip = Find(name)->ClipData().AudioClip();
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Channels(), 2) << name;
        EXPECT_GE(clip->Length(), 15.0) << name;
        EXPECT_LE(clip->Length(), Engine::Audio::SoundRecipe::MAX_MUSIC_SECONDS) << name;
        EXPECT_LT(clip->Peak(), 1.0f) << name;

        const auto samples = clip->Samples();
        const std::size_t frames = clip->Frames();
        // The step from the last frame back to the first is no bigger than the
        // steps the music takes anyway.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < frames; ++i) {
            // Samples are interleaved, so the left value of frame i sits at 2 * i. The step is
            // taken on the left channel, and the seam below has to use the same one to be
            // comparable.
            largestStep = std::max(largestStep, std::abs(samples[2 * i] - samples[2 * (i - 1)]));
        }
        const float seam = std::abs(samples[0] - samples[2 * (frames - 1)]);
        // The limit is half the largest step, not the whole of it: if the music's largest step is
        // 0.2, the jump across the loop point may be at most 0.1.
        EXPECT_LE(seam, largestStep * 0.5f) << name;

        // No silent second anywhere in the loop.
        const std::size_t second = static_cast<std::size_t>(clip->SampleRate());
        // Windows are whole seconds laid end to end: a track of 15.5 s gives 15 of them. The
        // factor 2 in the chunk's bounds keeps both channels in.
        for (std::size_t start = 0; start + second <= frames; start += second) {
            std::vector<float> chunk(samples.begin() + 2 * start, samples.begin() + 2 * (start + second));
            EXPECT_GT(Rms(chunk), 0.02f) << name << " at " << start / second << " s";
        }
    }
    // The menu track has a narrower window than the general limits checked in the loop.
    const double menu = Find("Main Menu Music")->ClipData().AudioClip()->Length();
    EXPECT_GE(menu, 20.0);
    EXPECT_LE(menu, 40.0);
}

// Every shipped entry as the game loaded it, against its recipe's category.
TEST_F(AudioContent, EveryClipSitsAtItsCategoryLoudnessWithoutOffsetOrClipping)
{
    using Engine::Audio::Loudness;
    using Engine::Audio::SoundRecipe;
    const auto root = nlohmann::json::parse(std::ifstream(DATABASE));
    std::map<SoundRecipe::Category, std::vector<double>> byCategory;
    for (const auto& entry : root.at("sounds")) {
        const std::string name = entry.at("name");
        SCOPED_TRACE(name);
        // The recipe is loaded again because the target loudness and the peak limit are read from
        // it, while the samples come from the clip the database holds.
        const SoundRecipe recipe = SoundRecipe::LoadFile(std::filesystem::path(DATABASE).parent_path() /
                                                         entry.at("audioClip").at("recipe").get<std::string>());
        const SoundContainer* s = Find(name);
        ASSERT_NE(s, nullptr);
        const auto& clip = s->ClipData().AudioClip();
        const std::vector<float> samples(clip->Samples().begin(), clip->Samples().end());
        const double lufs = Loudness::Integrated(samples, clip->Channels(), clip->SampleRate());
        EXPECT_NEAR(lufs, SoundRecipe::LoudnessTarget(recipe.category), 2.0);
        EXPECT_LT(Loudness::DcOffset(samples, clip->Channels()), 0.005);
        // The recipe's peak is a ceiling in decibels; the extra hundredth absorbs rounding in the
        // measurement.
        EXPECT_LE(Loudness::PeakDb(samples), recipe.peak + 0.01);
        // Only music is played in a loop, so the jump from a clip's end back to its start matters
        // for these recipes alone.
        if (recipe.music) {
            EXPECT_LE(Loudness::SeamRatio(samples, clip->Channels()), 1.0);
        }
        // Adds the category's key on first use, so the map's size after the loop is the number of
        // different categories met.
        byCategory[recipe.category].push_back(lufs);
    }
    // Every category is used (a recipe left on the default would not show).
    EXPECT_EQ(byCategory.size(), 4u);
}

// A stage plays for ten minutes: its track is long and made of more than one section.
TEST_F(AudioContent, StageMusicHasSectionsAndDoesNotLoopEveryHalfMinute)
{
    const auto root = nlohmann::json::parse(std::ifstream(DATABASE));
    for (const auto& entry : root.at("sounds")) {
        const std::string name = entry.at("name");
        // Stage tracks are picked by name: a new one joins the test if its name contains "Music".
        // An effect with that word in its name would be taken for a track and fail the check for a
        // music part.
        if (name == "Main Menu Music" || name.find("Music") == std::string::npos) {
            continue;
        }
        SCOPED_TRACE(name);
        const auto recipe = Engine::Audio::SoundRecipe::LoadFile(std::filesystem::path(DATABASE).parent_path() /
                                                                 entry.at("audioClip").at("recipe").get<std::string>());
        ASSERT_TRUE(recipe.music.has_value());
        const auto& sections = recipe.music->sections;
        // With one section the comparison below would have nothing but the first section to
        // compare with itself.
        ASSERT_GE(sections.size(), 2u);
        // Sections differ in key or in which tracks sound.
        const bool varied = std::any_of(sections.begin(), sections.end(), [&](const auto& s) {
            return s.transpose != sections.front().transpose || s.playing != sections.front().playing;
        });
        EXPECT_TRUE(varied);
        EXPECT_GE(Find(name)->ClipData().AudioClip()->Length(), 90.0);
    }
}

// Hurt must not sound like hitting: hit is short, hurt longer and rough; both
// carry a transient a phone speaker can play.
TEST_F(AudioContent, HitAndHurtReadApart)
{
    const auto& hit = Find("Hit")->ClipData().AudioClip();
    const auto& hurt = Find("Receiving Damage")->ClipData().AudioClip();
    // If hit lasts 0.1 s, hurt must last more than 0.2 s.
    EXPECT_GT(hurt->Length(), 2.0 * hit->Length());
    for (const auto* clip : {hit.get(), hurt.get()}) {
        SCOPED_TRACE(clip->Name());
        const std::vector<float> s(clip->Samples().begin(), clip->Samples().end());
        // The first 30 ms: share of energy in 1-4 kHz.
        const std::size_t n = std::min<std::size_t>(s.size(), clip->SampleRate() * 3 / 100);
        const std::vector<float> head(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_GT(BandShare(head, clip->SampleRate(), 1000.0, 4000.0), 0.25);
    }
}

// Built on the clean world and not on AudioContent, because its test expects loading to fail and
// has no use for the shared database.
class AudioService : public CleanWorld {};

class AudioContentService : public AudioContent {
protected:
    // The manager registers itself with GameController, which outlives a test, so the statics are
    // reset before as well as after.
    void SetUp() override { TestSupport::ResetGameStatics(); }
    void TearDown() override
    {
        TestSupport::ResetGameStatics();
        // The main audio system is global too; left in place it would still be there for the next
        // test.
        Engine::Audio::AudioSystem::SetMain(nullptr);
    }
};

TEST_F(AudioContentService, TheServiceStartsFromTheContentDatabaseAndPlaysTheMenuMusic)
{
    Engine::Audio::AudioSystem::SetMain(Engine::Audio::AudioSystem::Open(Engine::Audio::AudioBackend::Silent));
    AudioManager* manager = AudioManager::CreateService(database);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Fernhollow::GameController::AudioManager(), manager);
    // One frame lets the new manager pick up its volume settings, which it does on its first
    // frame, before anything is played.
    Frames(1);
    const auto music = manager->PlayMusic(Fernhollow::Save::NameHash("Main Menu Music"));
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->Loop());
    EXPECT_TRUE(manager->PlaySound(AudioManager::BUTTON_CLICK_HASH));
}

TEST_F(AudioService, BrokenContentStopsTheServiceFromStarting)
{
    EXPECT_THROW(AudioManager::CreateService(std::string(FERNHOLLOW_CONTENT_DIR) + "/audio/no_such_database.json"),
                 Engine::Core::LoadError);
    EXPECT_EQ(dynamic_cast<Fernhollow::Audio::AudioManager*>(Fernhollow::GameController::AudioManager()), nullptr);
    // The cast above also yields null for a registered manager of some other type; this comparison
    // shows that nothing is registered at all.
    EXPECT_EQ(Fernhollow::GameController::AudioManager(), nullptr);
}

} // namespace
