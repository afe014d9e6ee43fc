// The string tables as they load: every language holds the same texts with
// the same placeholders, every content piece has a name in every language
// but the default, and a broken table is refused naming the file and the key.

#include "game/localization/StringTables.h"
#include "engine/core/LoadError.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/localization/ContentNames.h"
#include "game/localization/Strings.h"
#include "game/meta/upgrades/UpgradesDatabase.h"
#include "game/run/GameController.h"
#include "game/run/GameSceneBuilder.h"
#include "game/save/LanguageSave.h"
#include "support/GameStatics.h"
#include "support/ServiceDoubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Engine::Core::LoadError;
using Fernhollow::Localization::ContentNames;
using Fernhollow::Localization::Language;
using Fernhollow::Localization::StringTable;
using Fernhollow::Localization::StringTables;

// The folder is fixed at compile time, so the tests that use it read the real content files.
const std::filesystem::path CONTENT = FERNHOLLOW_CONTENT_DIR;

// The file names are only labels for error messages; nothing is read from disk. The Chinese table
// goes in first and is the one the English table is measured against. Throws LoadError when the
// two disagree.
StringTables Tables(const std::string& zh, const std::string& en)
{
    std::vector<StringTable> tables;
    tables.push_back(StringTable::Parse(zh, "strings/zh.json"));
    tables.push_back(StringTable::Parse(en, "strings/en.json"));
    return StringTables(std::move(tables));
}

// The problem a load reports, or empty when it loads.
std::string Refusal(const std::string& zh, const std::string& en)
{
    // Only LoadError is turned into text. Another kind of exception passes through and fails the
    // test that called this.
    try {
        Tables(zh, en);
    } catch (const LoadError& error) {
        return error.what();
    }
    return {};
}

TEST(StringTablesTest, TablesThatDisagreeAreRefusedNamingTheFileAndTheKey)
{
    struct Case {
        const char* name;
        const char* zh;
        const char* en;
        // Empty: the pair loads.
        const char* refusal;
    };
    // Placeholders are compared as a set, so "{0} → {1}" and "{1} from {0}" agree. Both directions
    // are covered: what English lacks and what only English has.
    const Case cases[] = {
        {"same keys and placeholders", R"({"texts": {"a": "甲 {0}", "b": "乙"}})",
         R"({"texts": {"a": "A {0}", "b": "B"}})", ""},
        {"placeholders in another order", R"({"texts": {"a": "{0} → {1}"}})", R"({"texts": {"a": "{1} from {0}"}})",
         ""},
        {"a text missing from English", R"({"texts": {"a": "甲", "b": "乙"}})", R"({"texts": {"a": "A"}})",
         R"(strings/en.json: texts["b"]: is missing (strings/zh.json has it))"},
        {"a text only English has", R"({"texts": {"a": "甲"}})", R"({"texts": {"a": "A", "c": "C"}})",
         R"(strings/en.json: texts["c"]: is not a text of strings/zh.json)"},
        {"a placeholder English lacks", R"({"texts": {"level": "等级 {0}"}})", R"({"texts": {"level": "Level"}})",
         R"(strings/en.json: texts["level"]: holds placeholders none where strings/zh.json holds {0})"},
        {"another placeholder number", R"({"texts": {"a": "{0} 解锁"}})", R"({"texts": {"a": "Unlock {1}"}})",
         R"(strings/en.json: texts["a"]: holds placeholders {1} where strings/zh.json holds {0})"},
        {"a placeholder only English has", R"({"texts": {"a": "继续"}})", R"({"texts": {"a": "Go {0}"}})",
         R"(strings/en.json: texts["a"]: holds placeholders {0} where strings/zh.json holds none)"},
    };
    for (const Case& c : cases) {
        // The whole message is compared, so a change to its wording has to be made in this table
        // too.
        EXPECT_EQ(Refusal(c.zh, c.en), c.refusal) << c.name;
    }
}

TEST(StringTablesTest, ABrokenTableFileIsRefused)
{
    struct Case {
        const char* name;
        const char* text;
        const char* refusal;
    };
    // These faults are found while parsing a single table, before there is another one to compare
    // it with.
    const Case cases[] = {
        {"no texts", R"({"names": {}})", "strings/en.json: texts: is missing"},
        {"a number for a text", R"({"texts": {"a": 3}})", R"(strings/en.json: texts["a"]: is not a text)"},
        {"an unknown section", R"({"texts": {}, "labels": {}})", "labels"},
    };
    for (const Case& c : cases) {
        try {
            StringTable::Parse(c.text, "strings/en.json");
            // Reached only if nothing was thrown. It records a failure without leaving the loop,
            // so the remaining rows still run.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const LoadError& error) {
            // Looks for the expected words anywhere in the message; the last row asks only that
            // the unknown section is named.
            EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

TEST(StringTablesTest, PlaceholdersAreFoundAndFilled)
{
    EXPECT_EQ(StringTable::Placeholders("{0} {1} → {2}"), (std::set<int>{0, 1, 2}));
    // Braces count only around a number: {x} and {} are plain text, and {12} is the single index
    // 12.
    EXPECT_EQ(StringTable::Placeholders("{x} {} {12}"), (std::set<int>{12}));
    EXPECT_EQ(StringTable::Fill("{1} from {0}", {"A", "B"}), "B from A");
    // One value is given, so {0} is filled while {1} has nothing to take and stays as written.
    EXPECT_EQ(StringTable::Fill("等级 {0} / {1}", {"3"}), "等级 3 / {1}");
}

TEST(StringTablesTest, TheShippedTablesAgreeAndNameEveryPieceOfContent)
{
    const auto tables = StringTables::Load(CONTENT.string());
    const auto abilities = Fernhollow::Abilities::AbilitiesDatabase::Load(CONTENT / "abilities");
    const auto upgrades =
        Fernhollow::Upgrades::UpgradesDatabase::Load(CONTENT / Fernhollow::Upgrades::UpgradesDatabase::DATABASE_FILE);
    const auto characters =
        Fernhollow::Gameplay::CharactersDatabase::Load(CONTENT / "characters" / "characters.json", CONTENT);
    const auto stages = Fernhollow::GameSceneBuilder::Stages(CONTENT.string());
    // Holds plain pointers into the objects loaded above, which must outlive it. A null entry
    // means that kind of content is not checked.
    const ContentNames::Content content{abilities.get(), upgrades.get(), &characters, stages.get(), nullptr};
    EXPECT_NO_THROW(ContentNames::Check(*tables, content));
    // A loose lower bound, so that two nearly empty tables cannot pass just because they agree.
    EXPECT_GT(tables->Table(Language::Chinese).Texts().size(), 50u);

    // The same content against an English table that lost one stage's name.
    std::vector<StringTable> broken;
    // The Chinese table has no names at all and that is accepted, since the content itself carries
    // the names of the default language.
    broken.push_back(StringTable::Parse(R"({"texts": {}})", "strings/zh.json"));
    // Both text sections are empty, so the tables agree and can be built; only the names are
    // incomplete.
    broken.push_back(
        StringTable::Parse(R"({"texts": {}, "names": {"stage.desert.name": "Sandy Trail"}})", "strings/en.json"));
    const StringTables lacking(std::move(broken));
    try {
        // Only the stages are passed, so the error cannot come from an ability, upgrade or
        // character that this small table does not name either.
        ContentNames::Check(lacking, {nullptr, nullptr, nullptr, stages.get(), nullptr});
        ADD_FAILURE() << "a stage without an English name passed";
    } catch (const LoadError& error) {
        EXPECT_EQ(std::string(error.what()),
                  R"(strings/en.json: names["stage.forest.name"]: is missing (the content names "幽暗森林"))");
    }
}

TEST(StringTablesTest, TheServiceShowsTheChosenLanguageAndKeepsItInTheSaveRecord)
{
    TestSupport::ResetGameStatics();
    ServiceDoubles::MemorySaveManager saves;
    // The service double is a local registered by address, so the registration must be cleared
    // before the function ends. It comes before strings is built, which lets the service work with
    // this record.
    Fernhollow::GameController::RegisterSaveManager(&saves);
    Fernhollow::Localization::Strings strings(StringTables::Load(CONTENT.string()));
    int changes = 0;
    strings.Changed().Subscribe([&changes] { ++changes; });

    EXPECT_EQ(strings.Current(), Language::Chinese);
    EXPECT_EQ(strings.Format("common.level", {"3"}), "等级 3");
    strings.SetLanguage(Language::English);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(strings.Format("common.level", {"3"}), "Level 3");
    // The second argument is the name held by the content. English replaces it from the table;
    // Chinese, further down, returns it as passed.
    EXPECT_EQ(strings.Name("boss.Crab.name", "裂地巨钳蟹"), "Earthsplitter Crab");
    // Takes the address of the stored record itself, so the code set below is what ApplySaved
    // reads.
    auto* record = &saves.database.GetSave<Fernhollow::Save::LanguageSave>(Fernhollow::Save::LanguageSave::SAVE_NAME);
    EXPECT_EQ(record->Code(), "en");

    // A stored code no build knows falls back to the default.
    record->SetCode("xx");
    strings.ApplySaved();
    EXPECT_EQ(strings.Current(), Language::Chinese);
    EXPECT_EQ(strings.Name("boss.Crab.name", "裂地巨钳蟹"), "裂地巨钳蟹");
    // Falling back from English to Chinese is a real change of language, so listeners are told a
    // second time.
    EXPECT_EQ(changes, 2);
    // A missing key shows as itself rather than as nothing.
    EXPECT_EQ(strings.Text("no.such.key"), "no.such.key");
    // Clears the statics while saves still exists, so that no later test finds a pointer to it.
    TestSupport::ResetGameStatics();
}

} // namespace
