/*
 * Checks how the audio database is read from JSON, what a good one yields and how a bad one is
 * refused. The suites write a few small recipes into a temporary folder and hand Parse a text, a
 * name to use in errors and that folder; Load is tested on a real file there. Each broken case
 * edits a fresh copy of the valid text and expects a LoadError with the right origin, field path
 * and problem. The last test shows that the audio device in place while parsing decides whether
 * clips are rendered at once or on demand.
 */
#include "game/audio/AudioDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/LoadError.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

using Engine::Core::LoadError;
using Fernhollow::Audio::AudioDatabase;
using Json = nlohmann::json;

namespace {

// Only a label for error messages: Parse gets its text directly and looks for recipes under root,
// so no file is read from this path.
constexpr const char* ORIGIN = "content/audio/database.json";

// The broken cases address sounds[0] and sounds[1] by index, so two sounds must stay here. The
// three entries name the same recipe on purpose, which lets the first test count shared clips.
const char* VALID = R"({
  "sounds": [
    {"name": "Hit", "cooldown": 0.05, "audioClip": {"recipe": "sounds/tick.json", "volume": [0.5, 0.6], "pitch": [0.9, 1.1]}},
    {"name": "Coin Pick Up", "cooldown": 0, "audioClip": {"recipe": "sounds/tick.json", "volume": [1, 1], "pitch": [1, 1]}}
  ],
  "music": {"name": "Main Menu Music", "cooldown": 0, "audioClip": {"recipe": "sounds/tick.json", "volume": [0.5, 0.5], "pitch": [1, 1]}}
})";

// A folder of recipes the databases point at: one good, one broken.
class RecipeFolder : public ::testing::Test {
protected:
    // Runs once per suite, so again for BrokenDatabase, which inherits it. One suite's teardown
    // removes the folder and the next suite's setup makes it anew.
    static void SetUpTestSuite()
    {
        // The process id keeps test programs that run at the same time from writing to, or
        // deleting, each other's folder.
        root = std::filesystem::temp_directory_path() / ("fh-audiodb-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "sounds");
        std::ofstream(root / "sounds" / "tick.json")
            << R"({"parts": [{"wave": "sine", "frequency": 1000, "duration": 0.02}]})";
        // Lacks only the duration, the field that the BrokenRecipe case expects to find named in
        // the error.
        std::ofstream(root / "sounds" / "broken.json") << R"({"parts": [{"wave": "sine", "frequency": 1000}]})";
        // A number no double holds: the JSON reader throws something other than a syntax error.
        std::ofstream(root / "sounds" / "overflow.json")
            << R"({"parts": [{"wave": "sine", "frequency": 440, "duration": 0.1, "gain": 1e400}]})";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(root); }

    static inline std::filesystem::path root;
};

// --- What a good database gives ------------------------------------------------

TEST_F(RecipeFolder, AValidDatabaseReadsEveryEntryAndSynthesisesEachRecipeOnce)
{
    const AudioDatabase db = AudioDatabase::Parse(VALID, ORIGIN, root);
    ASSERT_EQ(db.Sounds().size(), 2u);
    const auto& hit = db.Sounds()[0];
    EXPECT_EQ(hit.Name(), "Hit");
    EXPECT_FLOAT_EQ(hit.Cooldown(), 0.05f);
    EXPECT_FLOAT_EQ(hit.ClipData().Volume().x, 0.5f);
    EXPECT_FLOAT_EQ(hit.ClipData().Volume().y, 0.6f);
    EXPECT_FLOAT_EQ(hit.ClipData().Pitch().x, 0.9f);
    EXPECT_FLOAT_EQ(hit.ClipData().Pitch().y, 1.1f);
    ASSERT_NE(hit.ClipData().AudioClip(), nullptr);
    EXPECT_NEAR(hit.ClipData().AudioClip()->Length(), 0.03, 0.002); // 20 ms held + the default release
    // A fresh entry reads -1 and not 0, since 0 is a time the clock really shows when the game
    // starts.
    EXPECT_EQ(hit.LastTimePlayed(), -1.0);
    EXPECT_EQ(db.Music().Name(), "Main Menu Music");
    // Three entries, one recipe: one clip shared by all.
    EXPECT_EQ(db.ClipCount(), 1u);
    // Compares pointers, not samples: the entries must hold the very same clip, not equal copies.
    EXPECT_EQ(db.Sounds()[1].ClipData().AudioClip(), hit.ClipData().AudioClip());
    EXPECT_EQ(db.Music().ClipData().AudioClip(), hit.ClipData().AudioClip());
}

TEST_F(RecipeFolder, LoadReadsTheFileAndFindsRecipesBesideIt)
{
    // The file has to lie in root itself, because "sounds/tick.json" is looked up from the folder
    // of the database.
    std::ofstream(root / "database.json") << VALID;
    const AudioDatabase db = AudioDatabase::Load(root / "database.json");
    EXPECT_EQ(db.Sounds().size(), 2u);

    try {
        AudioDatabase::Load(root / "missing.json");
        // Reached only when nothing was thrown; FAIL() returns from the test, so the handler below
        // is then skipped.
        FAIL() << "a missing database must not load";
    } catch (const Engine::Core::LoadError& e) {
        EXPECT_EQ(e.Origin(), (root / "missing.json").string());
        EXPECT_NE(std::string(e.what()).find("cannot be opened"), std::string::npos);
    }
}

// --- Broken databases: every error names the file and the field ----------------

struct BrokenCase {
    const char* name;
    // Changes its argument in place, so a case states just its difference from the valid text.
    std::function<void(Json&)> edit; // applied to the valid database
    // The full path that LoadError's Entry() must equal, such as "sounds[0].name"; the document
    // itself is "(root)".
    const char* field;
    // A fragment that must occur somewhere in the message, so the rest of the wording is free to
    // change.
    const char* problem;
    // GoogleTest finds this when it prints a parameter; without it a case would show up as raw
    // bytes.
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

// Returns a reference into db, so an assignment through it edits the database itself. The index
// must name one of the two sounds in VALID.
Json& Clip(Json& db, int i = 0) { return db["sounds"][i]["audioClip"]; }

class BrokenDatabase : public RecipeFolder, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDatabase, IsRefusedWithAnErrorNamingFileAndField)
{
    Json db = Json::parse(VALID);
    // The text is parsed anew for each case, so one case's damage does not reach the next.
    GetParam().edit(db);
    try {
        // The edited tree is turned back into text so that the case goes through the same parsing
        // as a real file.
        AudioDatabase::Parse(db.dump(), ORIGIN, root);
        FAIL() << "accepted";
    } catch (const Engine::Core::LoadError& e) {
        const std::string message = e.what();
        EXPECT_EQ(e.Origin(), ORIGIN);
        // The field must match exactly, while the message is only searched. An error that blames
        // the parent object instead of the field therefore fails here.
        EXPECT_EQ(e.Entry(), GetParam().field) << message;
        EXPECT_NE(message.find(ORIGIN), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    }
}

// A case's name becomes part of the test's name, so it must be unique and made of letters and
// digits. When adding a case, change one thing only, or the error may name the other fault first.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDatabase,
    ::testing::Values(
        BrokenCase{"RootIsAList", [](Json& db) { db = Json::array({db}); }, "(root)", "must be an object"},
        BrokenCase{"NoSounds", [](Json& db) { db.erase("sounds"); }, "sounds", "missing"},
        BrokenCase{"EmptySounds", [](Json& db) { db["sounds"] = Json::array(); }, "sounds", "list of 1 to"},
        BrokenCase{"NoMusic", [](Json& db) { db.erase("music"); }, "music", "missing"},
        BrokenCase{"UnknownTopField", [](Json& db) { db["sfx"] = 1; }, "sfx", "unknown field"},
        BrokenCase{"NoName", [](Json& db) { db["sounds"][0].erase("name"); }, "sounds[0].name", "missing"},
        BrokenCase{"NameNotText", [](Json& db) { db["sounds"][1]["name"] = 7; }, "sounds[1].name", "must be text"},
        BrokenCase{"EmptyName", [](Json& db) { db["sounds"][0]["name"] = ""; }, "sounds[0].name", "empty"},
        BrokenCase{"CooldownAsText", [](Json& db) { db["sounds"][1]["cooldown"] = "0.1"; }, "sounds[1].cooldown",
                   "must be a number"},
        BrokenCase{"NegativeCooldown", [](Json& db) { db["sounds"][0]["cooldown"] = -1; }, "sounds[0].cooldown",
                   "must be between"},
        BrokenCase{"MisspeltField", [](Json& db) { db["sounds"][0]["colddown"] = 0; }, "sounds[0].colddown",
                   "unknown field"},
        BrokenCase{"NoClip", [](Json& db) { db["sounds"][0].erase("audioClip"); }, "sounds[0].audioClip", "missing"},
        BrokenCase{"ClipNotAnObject", [](Json& db) { db["sounds"][0]["audioClip"] = "sounds/tick.json"; },
                   "sounds[0].audioClip", "must be an object"},
        BrokenCase{"VolumeAsNumber", [](Json& db) { Clip(db)["volume"] = 0.5; }, "sounds[0].audioClip.volume",
                   "two numbers"},
        BrokenCase{"VolumeOfThree",
                   [](Json& db) {
                       // The JSON library turns a braced list of numbers into an array, so this is
                       // a well-formed list with one value too many.
                       Clip(db)["volume"] = {0.1, 0.2, 0.3};
                   },
                   "sounds[0].audioClip.volume", "two numbers"},
        BrokenCase{"VolumeUpsideDown",
                   [](Json& db) {
                       // Both values lie between 0 and 1, which leaves their order as the only
                       // fault.
                       Clip(db)["volume"] = {0.9, 0.1};
                   },
                   "sounds[0].audioClip.volume", "min is above max"},
        BrokenCase{"VolumeAboveOne",
                   [](Json& db) {
                       // Here the order is right and only the upper value, 2, leaves the range.
                       Clip(db, 1)["volume"] = {1, 2};
                   },
                   "sounds[1].audioClip.volume", "must be between 0 and 1"},
        BrokenCase{"NoPitch", [](Json& db) { Clip(db).erase("pitch"); }, "sounds[0].audioClip.pitch", "missing"},
        BrokenCase{"PitchZero",
                   [](Json& db) {
                       // Zero is the faulty value, although it is the smaller of the two and the
                       // list is in order.
                       Clip(db)["pitch"] = {0, 1};
                   },
                   "sounds[0].audioClip.pitch", "must be between"},
        BrokenCase{"RecipeNotText", [](Json& db) { Clip(db)["recipe"] = 3; }, "sounds[0].audioClip.recipe",
                   "must be text"},
        BrokenCase{"RecipeMissing", [](Json& db) { Clip(db)["recipe"] = "sounds/nope.json"; },
                   "sounds[0].audioClip.recipe", "no recipe file"},
        BrokenCase{"RecipeOutsideTheFolder", [](Json& db) { Clip(db)["recipe"] = "../secrets.json"; },
                   "sounds[0].audioClip.recipe", "inside the audio content folder"},
        BrokenCase{"RecipeAbsolute", [](Json& db) { Clip(db)["recipe"] = "/etc/passwd.json"; },
                   "sounds[0].audioClip.recipe", "inside the audio content folder"},
        BrokenCase{"RecipeNotJson", [](Json& db) { Clip(db)["recipe"] = "sounds/tick.wav"; },
                   "sounds[0].audioClip.recipe", ".json path"},
        // The recipe's own error comes along: its file and its field.
        BrokenCase{"BrokenRecipe", [](Json& db) { Clip(db, 1)["recipe"] = "sounds/broken.json"; },
                   "sounds[1].audioClip.recipe", "broken.json: parts[0].duration: is missing"},
        BrokenCase{"RecipeWithANumberBeyondADouble", [](Json& db) { Clip(db)["recipe"] = "sounds/overflow.json"; },
                   "sounds[0].audioClip.recipe", "overflow.json: not valid JSON"},
        BrokenCase{"BrokenMusic", [](Json& db) { db["music"]["audioClip"]["volume"] = "loud"; },
                   "music.audioClip.volume", "two numbers"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecipeFolder, TextThatIsNotJsonOrNestedTooDeeplyIsRefused)
{
    // The 40 brackets are balanced, so that text is valid JSON and cannot be refused for its
    // syntax. In the last text 1e400 lies beyond the largest double, about 1.8e308.
    for (const std::string& text : {std::string("{\"sounds\": [ }"), std::string(40, '[') + std::string(40, ']'),
                                    std::string(R"({"sounds": [{"name": "Hit", "cooldown": 1e400}]})")}) {
        try {
            AudioDatabase::Parse(text, ORIGIN, root);
            FAIL() << "accepted " << text;
        } catch (const Engine::Core::LoadError& e) {
            // Only the origin is checked, since a text that cannot be read as JSON has no field to
            // blame.
            EXPECT_EQ(e.Origin(), ORIGIN);
            EXPECT_NE(std::string(e.what()).find(ORIGIN), std::string::npos);
        }
    }
}

} // namespace

namespace {

// Synthesis is most of a start: a silent device renders no clip, one that plays renders them all
// before the first sound.
TEST_F(RecipeFolder, OnlyADeviceThatPlaysGetsItsClipsRenderedAtLoad)
{
    using Engine::Audio::AudioBackend;
    using Engine::Audio::AudioSystem;
    struct Case {
        AudioBackend backend;
        bool rendered;
    };
    for (const Case& c : {Case{AudioBackend::Silent, false}, Case{AudioBackend::Loopback, true}}) {
        // Must come before Parse: the device that is current while the database loads decides
        // whether its clips are rendered.
        AudioSystem::SetMain(AudioSystem::Open(c.backend));
        // Parsed again for each device, because a clip rendered in the first round would already
        // have its samples in the second.
        const AudioDatabase db = AudioDatabase::Parse(VALID, ORIGIN, root);
        const auto& clip = db.Sounds()[0].ClipData().AudioClip();
        // Has to be asked before Samples() and Peak() below, as reading the samples of a silent
        // device's clip creates them.
        EXPECT_EQ(clip->HasSamples(), c.rendered) << static_cast<int>(c.backend);
        // Its length is known either way, and asking for the samples makes them.
        EXPECT_NEAR(clip->Length(), 0.03, 0.002);
        // One value per channel and frame: a mono clip of 0.03 s at 48000 Hz would have 1440.
        EXPECT_EQ(clip->Samples().size(), clip->Frames() * static_cast<std::size_t>(clip->Channels()));
        EXPECT_TRUE(clip->HasSamples());
        EXPECT_GT(clip->Peak(), 0.1f);
    }
    // Clears the global device so that later tests do not run on the loopback one.
    AudioSystem::SetMain(nullptr);
}

} // namespace
