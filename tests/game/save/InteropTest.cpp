// Save files against the .NET runtime (mono): its BinaryFormatter must read the files we write,
// and we must read the files it writes. The peer program is compiled from tests/interop at test
// time; mono-mcs and mono-runtime are required packages of the build machine.

#include "SaveTestFolder.h"

#include "engine/crypto/Base64.h"
#include "engine/platform/Platform.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/NameHash.h"
#include "game/save/SaveDatabase.h"
#include "game/save/SerializationHelper.h"
#include "game/save/StageSave.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using Fernhollow::CharactersSave;
using Fernhollow::CurrencySave;
using Fernhollow::StageSave;
using Fernhollow::Save::NameHash;
using Fernhollow::Save::SaveCell;
using Fernhollow::Save::SaveDatabase;
using Fernhollow::Save::SerializationHelper;
namespace fs = std::filesystem;

namespace {

// Outcome of one shell command. The status stays -1 when no process could be started. Otherwise it
// is the raw value of pclose, a wait status and not a plain exit code, so the tests compare it
// with 0 only.
struct CommandResult {
    int status = -1;
    std::string output;
};

CommandResult RunCommand(const std::string& command)
{
    CommandResult result;
    // The error stream is merged into the output, so a compiler message or an exception of the
    // peer shows up in the failure text of the test.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    std::size_t n = 0;
    // The pipe is drained to its end before pclose. A child with more output than the pipe holds
    // would otherwise block on writing while pclose waits for it to exit.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    result.status = ::pclose(pipe);
    return result;
}

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

// One cell as the two programs describe it to each other, independent of the binary format under
// test.
struct Listed {
    std::int32_t hash;
    bool flag;
    std::string json;
};

// Writes one line per cell: hash, tab, flag as 1 or 0, tab, Base64 of the JSON bytes. The encoding
// keeps tabs, line breaks and non-ASCII bytes of a text from breaking the line format. For
// example, hash 5, flag true and text {} give 5, 1 and e30=.
std::string Listing(const std::vector<Listed>& cells)
{
    std::string text;
    for (const Listed& c : cells)
        text += std::to_string(c.hash) + "\t" + (c.flag ? "1" : "0") + "\t" +
            Engine::Crypto::Base64::Encode(
                    std::span(reinterpret_cast<const std::uint8_t*>(c.json.data()), c.json.size())) +
            "\n";
    return text;
}

// Reverses Listing. Lines without two tabs are skipped, so a stray message in the merged output is
// not taken for a cell; the caller checks the number of cells afterwards.
std::vector<Listed> ParseListing(const std::string& text)
{
    std::vector<Listed> cells;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab1 = line.find('\t');
        // With no tab in the line, tab1 + 1 wraps round to 0 and this search finds nothing either,
        // so one check below covers both positions.
        const auto tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos)
            continue;
        // A text that does not decode becomes a marker, which makes the later comparison fail
        // visibly instead of dereferencing an empty result.
        const auto json = Engine::Crypto::Base64::Decode(line.substr(tab2 + 1));
        cells.push_back({std::stoi(line.substr(0, tab1)), line.substr(tab1 + 1, tab2 - tab1 - 1) == "1",
                         json ? std::string(json->begin(), json->end()) : "<bad base64>"});
    }
    return cells;
}

// Builds the peer once for the suite and gives each test its own data folder. The static members
// carry the peer's path, or the reason it is unusable, from the suite set-up to the tests.
class DotNetInterop : public ::testing::Test {
protected:
    // Compiles the peer once per test program into the working directory.
    static void SetUpTestSuite()
    {
        // The compiler names the assembly after this file, and BinaryFormatter by default stores
        // the assembly name with the class names, so renaming the file can change the streams.
        peer = fs::current_path() / "interop" / "Fernhollow.exe";
        fs::create_directories(peer.parent_path());
        const CommandResult mcs = RunCommand("command -v mcs && command -v mono");
        // The problem is only recorded here. SetUp asserts on it, so the tests of the suite fail
        // with this reason rather than run without a peer.
        if (mcs.status != 0) {
            setupError = "mcs and mono are required for the save-file interop tests (Debian packages mono-mcs and "
                         "mono-runtime); install them with scripts/bootstrap.sh";
            return;
        }
        const fs::path sources = fs::path(FERNHOLLOW_TESTS_DIR) / "interop";
        const CommandResult build =
            RunCommand("mcs -nologo -warnaserror -out:" + Quote(peer) + " " + Quote(sources / "SaveClasses.cs") + " " +
                       Quote(sources / "SaveInterop.cs"));
        if (build.status != 0)
            setupError = "compiling the .NET peer failed:\n" + build.output;
    }

    void SetUp() override
    {
        ASSERT_TRUE(setupError.empty()) << setupError;
        // SerializationHelper gets bare file names, the peer gets full paths. Pointing the data
        // folder at the test's folder makes both mean the same file.
        Engine::Platform::Platform::SetDataFolder(folder.path);
    }

    CommandResult Peer(const std::string& arguments) { return RunCommand("mono " + Quote(peer) + " " + arguments); }

    SaveTestFolder folder;
    static inline fs::path peer;
    static inline std::string setupError;
};

} // namespace

TEST_F(DotNetInterop, TheRuntimeHashesNamesAsWeDo)
{
    // The lengths cover zero, odd and even counts (0, 3, 4, 9, 13, 14), which matters because the
    // hash feeds its units alternately to two accumulators.
    for (const char* name : {"", "abc", "gold", "temp_gold", "Upgrades Save", "Abilities Save"}) {
        const CommandResult hashed = Peer(std::string("hash '") + name + "'");
        ASSERT_EQ(hashed.status, 0) << hashed.output;
        EXPECT_EQ(std::stoi(hashed.output), NameHash(name)) << name;
    }
}

TEST_F(DotNetInterop, BinaryFormatterReadsTheFilesWeWrite)
{
    // A store as the game leaves it: cells loaded and untouched, cells requested and re-encoded,
    // cells created in this run.
    SaveDatabase stored;
    stored.saveCells.push_back(std::make_shared<SaveCell>(NameHash("Audio"), "{ \"soundVolume\": 0.5 }", true));
    stored.saveCells.push_back(std::make_shared<SaveCell>(NameHash("gold"), R"({"amount":10})", true));
    // The name holds two characters of three UTF-8 bytes each plus escaped quotes, so byte length
    // and UTF-16 length differ and a mix-up of the two would show.
    stored.saveCells.push_back(
        std::make_shared<SaveCell>(NameHash("text"), "{\"name\":\"\xE9\x87\x91\xE5\xB8\x81 \\\"q\\\"\"}", true));
    SaveDatabase database = SaveDatabase::FromBinary(stored.ToBinary());
    database.Init();
    database.GetSave<CurrencySave>("gold").Deposit(5);
    database.GetSave<StageSave>("Stage").SetTime(12.5f);
    database.GetSave<CharactersSave>("Characters").AddBoughtCharacter(2);
    // Deposits and other changes live in the records until a flush encodes them into the cell
    // texts, which the listing below is made from.
    database.Flush();
    SerializationHelper::SerializePersistent(database, "game_save", false, "");

    std::vector<Listed> expected;
    for (const auto& cell : database.saveCells)
        expected.push_back({cell->Hash(), cell->IsReassembled(), cell->Json()});
    // Three loaded cells plus the new Stage and Characters cells. Loaded cells keep their places,
    // so index 0 is Audio, never requested, and index 1 is gold with 10 + 5 = 15.
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(expected[1].json, R"({"amount":15})");
    EXPECT_FALSE(expected[0].flag);
    EXPECT_TRUE(expected[1].flag);
    std::ofstream(folder.File("listing.txt")) << Listing(expected);

    // The last argument is the version text the peer has to find; no version has been set on this
    // database yet.
    const CommandResult read =
        Peer("read " + Quote(folder.File("game_save")) + " " + Quote(folder.File("listing.txt")) + " -null-");
    EXPECT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, "OK 5 cells\n");

    // With a version text too.
    database.versionId = "v1";
    // Only the version changed, so the listing written above still describes the cells.
    SerializationHelper::SerializePersistent(database, "game_save", false, "");
    const CommandResult versioned =
        Peer("read " + Quote(folder.File("game_save")) + " " + Quote(folder.File("listing.txt")) + " v1");
    EXPECT_EQ(versioned.status, 0) << versioned.output;
}

TEST_F(DotNetInterop, WeReadTheFilesBinaryFormatterWrites)
{
    const CommandResult written = Peer("write " + Quote(folder.File("game_save")));
    ASSERT_EQ(written.status, 0) << written.output;
    const std::vector<Listed> expected = ParseListing(written.output);
    // Also catches a listing whose lines were all skipped by the parser, which would leave the
    // loop below with nothing to compare.
    ASSERT_EQ(expected.size(), 3u);

    SaveDatabase database;
    const auto read = SerializationHelper::ReadPersistent("game_save", false, "", database);
    ASSERT_EQ(read.status, SerializationHelper::ReadStatus::Loaded) << read.message;
    EXPECT_EQ(database.versionId, "dotnet");
    ASSERT_EQ(database.saveCells.size(), expected.size());
    // The raw texts are compared before any record is requested, so a failure here points at the
    // binary reader and not at the JSON decoding.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(database.saveCells[i]->Hash(), expected[i].hash) << i;
        EXPECT_EQ(database.saveCells[i]->Json(), expected[i].json) << i;
        EXPECT_EQ(database.saveCells[i]->IsReassembled(), expected[i].flag) << i;
    }
    database.Init();
    EXPECT_EQ(database.GetSave<CurrencySave>("gold").Amount(), 250);
    const StageSave& stage = database.GetSave<StageSave>("Stage");
    EXPECT_EQ(stage.MaxReachedStageId(), 2);
    EXPECT_TRUE(stage.IsPlaying());
    EXPECT_EQ(stage.Time(), 12.5f);

    // The committed copy of such a file keeps reading the same way without the runtime.
    const auto fixture = fs::path(FERNHOLLOW_FIXTURES_DIR) / "save" / "dotnet_store.bin";
    std::ifstream in(fixture, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const SaveDatabase committed = SaveDatabase::FromBinary(bytes);
    // The stored file has to hold the same cells as the peer writes today; a change to the peer's
    // sample data needs a new copy of the file.
    ASSERT_EQ(committed.saveCells.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(committed.saveCells[i]->Json(), expected[i].json) << i;
}
