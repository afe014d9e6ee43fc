// The authored upgrades and the checks that keep broken upgrade files out.

#include "MetaTestSupport.h"

#include "engine/core/LoadError.h"
#include "game/meta/upgrades/UpgradeData.h"
#include "game/meta/upgrades/UpgradesDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace {

using Engine::Core::LoadError;
using Fernhollow::Upgrades::UpgradeData;
using Fernhollow::Upgrades::UpgradesDatabase;
using Fernhollow::Upgrades::UpgradeType;

// Checks the upgrade files from both sides: the shipped ones must load and make sense as a
// progression, and broken ones must be refused with an error that names the place. The content
// tests each load the real database through ContentDatabase. The parameterized cases feed faulty
// JSON text straight to UpgradeData::Parse, while the file tests write small databases into a
// temporary folder, because duplicates, missing files and missing icons show up only at database
// level. Errors are compared by the origin and entry of the LoadError, not by its message.
std::shared_ptr<const UpgradesDatabase> ContentDatabase()
{
    return UpgradesDatabase::Load(std::filesystem::path(MetaTesting::CONTENT) / UpgradesDatabase::DATABASE_FILE);
}

bool HasChinese(const std::string& text)
{
    // Every CJK ideograph of the basic block is three bytes starting 0xE4..0xE9 in UTF-8.
    for (unsigned char c : text) {
        // The loop variable is unsigned because a plain char may be signed and would then never
        // reach 0xE4. Continuation bytes lie in 0x80..0xBF and cannot match. 护, for example, is E6
        // 8A A4 and is found at its first byte.
        if (c >= 0xE4 && c <= 0xE9) {
            return true;
        }
    }
    return false;
}

TEST(UpgradesContentTest, EveryUpgradeTypeIsAuthoredOnceWithItsLevelsTextsAndIcon)
{
    const auto database = ContentDatabase();
    // CheckContent looks the icons up among the loaded sprites, so they have to be there first.
    MetaTesting::LoadSprites();
    EXPECT_NO_THROW(database->CheckContent(Engine::Render::RenderSystem::Sprites(), "content/upgrades"));

    std::set<UpgradeType> seen;
    for (const UpgradeData& upgrade : database->Upgrades()) {
        SCOPED_TRACE(UpgradeData::TypeName(upgrade.UpgradeType()));
        // insert reports false for a type that is already in the set, which catches an upgrade
        // listed twice.
        EXPECT_TRUE(seen.insert(upgrade.UpgradeType()).second);
        EXPECT_TRUE(HasChinese(upgrade.Title()));
        EXPECT_TRUE(HasChinese(upgrade.Description()));
        EXPECT_EQ(upgrade.DevStartLevel(), -1) << "shipped content starts every player at nothing";
        // Fatal on purpose: GetLevel(0) below needs at least one level.
        ASSERT_GE(upgrade.LevelsCount(), 1);
        for (int i = 1; i < upgrade.LevelsCount(); ++i) {
            EXPECT_GT(upgrade.GetLevel(i).Cost(), upgrade.GetLevel(i - 1).Cost()) << "level " << i;
        }
        EXPECT_GT(upgrade.GetLevel(0).Cost(), 0);
    }
    // The loop above sees only what the file lists; this one finds a type that is missing from it.
    for (UpgradeType type :
         {UpgradeType::Armor, UpgradeType::Health, UpgradeType::Healing, UpgradeType::Damage, UpgradeType::Revive}) {
        EXPECT_NE(database->GetUpgrade(type), nullptr) << UpgradeData::TypeName(type);
    }
}

TEST(UpgradesContentTest, EveryLevelIsBetterThanTheOneBefore)
{
    const auto database = ContentDatabase();
    // Armor multiplies the damage taken: below 1 and falling. Damage multiplies
    // the damage dealt: above 1 and rising. Health and Healing add: positive and rising.
    for (const UpgradeData& upgrade : database->Upgrades()) {
        SCOPED_TRACE(UpgradeData::TypeName(upgrade.UpgradeType()));
        for (int i = 0; i < upgrade.LevelsCount(); ++i) {
            const float value = upgrade.GetLevel(i).Value();
            // The first level has no predecessor. The 0 makes Health and Healing start above zero,
            // while Armor and Damage compare their first level with 1, the multiplier that changes
            // nothing.
            const float previous = i > 0 ? upgrade.GetLevel(i - 1).Value() : 0.0f;
            switch (upgrade.UpgradeType()) {
            case UpgradeType::Armor:
                EXPECT_LT(value, i > 0 ? previous : 1.0f);
                EXPECT_GT(value, 0.0f);
                break;
            case UpgradeType::Damage:
                EXPECT_GT(value, i > 0 ? previous : 1.0f);
                break;
            case UpgradeType::Health:
            case UpgradeType::Healing:
                EXPECT_GT(value, previous);
                break;
            // The value of a revive is not compared; its single level is checked after the loop.
            case UpgradeType::Revive:
                break;
            }
        }
    }
    EXPECT_EQ(database->GetUpgrade(UpgradeType::Revive)->LevelsCount(), 1) << "the revive is bought once";
}

TEST(UpgradesContentTest, LookupsByIndexAndTypeAnswerNoneOutsideTheList)
{
    const auto database = ContentDatabase();
    EXPECT_EQ(database->GetUpgrade(-1), nullptr);
    // The count is the first index past the end, the closest wrong index above the list.
    EXPECT_EQ(database->GetUpgrade(database->UpgradesCount()), nullptr);
    EXPECT_EQ(database->GetUpgrade(0)->UpgradeType(), UpgradeType::Armor) << "display order is the file's order";
    const UpgradesDatabase onlyArmor({MetaTesting::MakeUpgrade(UpgradeType::Armor, {{10, 0.9f}})});
    EXPECT_EQ(onlyArmor.GetUpgrade(UpgradeType::Revive), nullptr);
}

// One faulty upgrade: the suffix of the test's name, the JSON text and the entry the error must
// name. The pointers own nothing, so the text has to outlive the tests; the strings below are
// namespace constants for that reason.
struct BrokenUpgrade {
    const char* name;
    const char* json;
    const char* field;
};

// One level that is valid for Armor, so a case using it fails for its own fault and not for its
// levels.
constexpr const char* VALID_LEVELS = R"("levels": [ { "cost": 10, "value": 0.9 } ])";

class BrokenUpgradeTest : public ::testing::TestWithParam<BrokenUpgrade> {};

TEST_P(BrokenUpgradeTest, IsRefusedNamingTheField)
{
    const BrokenUpgrade& c = GetParam();
    try {
        // Other exception types are not caught here and fail the test as well.
        UpgradeData::Parse(c.json, "upgrades/broken.json");
        FAIL() << "accepted: " << c.json;
    } catch (const Engine::Core::LoadError& e) {
        EXPECT_EQ(e.Origin(), "upgrades/broken.json");
        // The entry is compared whole, including the index, as in levels[0].cost.
        EXPECT_EQ(e.Entry(), c.field) << e.what();
    }
}

std::string Upgrade(const std::string& fields) { return "{" + fields + "}"; }

// The fields between type and levels, all valid. It ends in a comma, so another field must follow,
// and it must stay above the strings built from it, since constants in one source file are
// initialised in order.
const std::string BASE = R"("icon": "upgrades/armor", "title": "护甲", "description": "", "devStartLevel": -1, )";
const std::string UNKNOWN_TYPE = Upgrade(R"("upgradeType": "Speed", )" + BASE + VALID_LEVELS);
// Written out in full because BASE would bring a title along.
const std::string NO_TITLE =
    Upgrade(R"("upgradeType": "Armor", "icon": "upgrades/armor", "description": "", "devStartLevel": -1, )" +
            std::string(VALID_LEVELS));
const std::string NO_LEVELS = Upgrade(R"("upgradeType": "Armor", )" + BASE + R"("levels": [])");
const std::string NEGATIVE_COST =
    Upgrade(R"("upgradeType": "Armor", )" + BASE + R"("levels": [ { "cost": -5, "value": 0.9 } ])");
// An Armor value multiplies the damage taken, so 0 would turn a hit of 20 into 0.
const std::string ZERO_ARMOR =
    Upgrade(R"("upgradeType": "Armor", )" + BASE + R"("levels": [ { "cost": 5, "value": 0 } ])");
// Two faults in one: "valeu" is unknown and "value" is missing. The case expects the unknown name
// to be reported, which points at the typo itself.
const std::string LEVEL_TYPO =
    Upgrade(R"("upgradeType": "Health", )" + BASE + R"("levels": [ { "cost": 5, "valeu": 3 } ])");
// Levels count from 0, so with a single level the last valid start is 0 and 1 is just past it.
// BASE is not used because it already sets devStartLevel to -1.
const std::string DEV_START_PAST_END =
    Upgrade(R"("upgradeType": "Armor", "icon": "a", "title": "护甲", "description": "", "devStartLevel": 1, )" +
            std::string(VALID_LEVELS));
const std::string EXTRA_FIELD = Upgrade(R"("upgradeType": "Armor", "price": 3, )" + BASE + VALID_LEVELS);

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenUpgradeTest,
    ::testing::Values(BrokenUpgrade{"UnknownType", UNKNOWN_TYPE.c_str(), "upgradeType"},
                      BrokenUpgrade{"MissingTitle", NO_TITLE.c_str(), "title"},
                      BrokenUpgrade{"NoLevels", NO_LEVELS.c_str(), "levels"},
                      BrokenUpgrade{"NegativeCost", NEGATIVE_COST.c_str(), "levels[0].cost"},
                      BrokenUpgrade{"ArmorThatErasesDamage", ZERO_ARMOR.c_str(), "levels[0].value"},
                      BrokenUpgrade{"MisspelledLevelField", LEVEL_TYPO.c_str(), "levels[0].valeu"},
                      BrokenUpgrade{"DevStartLevelPastTheLast", DEV_START_PAST_END.c_str(), "devStartLevel"},
                      BrokenUpgrade{"UnknownField", EXTRA_FIELD.c_str(), "price"}),
    [](const ::testing::TestParamInfo<BrokenUpgrade>& info) { return std::string(info.param.name); });

class UpgradesDatabaseFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep test programs running side by side out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() /
            ("fernhollow-upgrades-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // following Load reads it.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(folder / name) << text; }

    std::filesystem::path folder;
};

TEST_F(UpgradesDatabaseFileTest, AnUpgradeListedTwiceIsRefused)
{
    Write("a.json", Upgrade(R"("upgradeType": "Armor", )" + BASE + VALID_LEVELS));
    Write("b.json", Upgrade(R"("upgradeType": "Armor", )" + BASE + VALID_LEVELS));
    Write("database.json", R"({ "upgrades": ["a.json", "b.json"] })");
    try {
        UpgradesDatabase::Load(folder / "database.json");
        FAIL() << "a database with Armor twice was accepted";
    } catch (const Engine::Core::LoadError& e) {
        // Both files are valid alone; the error names the second listing, index 1, as the
        // duplicate.
        EXPECT_EQ(e.Entry(), "upgrades[1]") << e.what();
    }
}

TEST_F(UpgradesDatabaseFileTest, AMissingUpgradeFileIsNamed)
{
    Write("database.json", R"({ "upgrades": ["gone.json"] })");
    try {
        UpgradesDatabase::Load(folder / "database.json");
        FAIL() << "a missing file was accepted";
    } catch (const Engine::Core::LoadError& e) {
        // The origin may carry the path of the temporary folder, so only the file name is searched
        // for.
        EXPECT_NE(e.Origin().find("gone.json"), std::string::npos) << e.what();
    }
}

TEST_F(UpgradesDatabaseFileTest, AnIconThatIsNotLoadedStopsTheCheck)
{
    Write("a.json",
          Upgrade(R"("upgradeType": "Armor", "icon": "upgrades/no_such_icon", "title": "护甲",
                              "description": "", "devStartLevel": -1, )" +
                  std::string(VALID_LEVELS)));
    Write("database.json", R"({ "upgrades": ["a.json"] })");
    // Outside the try on purpose: loading must succeed with an unknown icon, and the refusal has
    // to come from CheckContent.
    const auto database = UpgradesDatabase::Load(folder / "database.json");
    MetaTesting::LoadSprites();
    try {
        database->CheckContent(Engine::Render::RenderSystem::Sprites(), "upgrades");
        FAIL() << "a missing icon passed";
    } catch (const Engine::Core::LoadError& e) {
        EXPECT_EQ(e.Entry(), "upgrades[0].icon");
    }
}

} // namespace
