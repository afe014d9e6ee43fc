/*
 * Checks the abilities that ship with the game and the rules for loading them. The first tests
 * read the real content folder and hold it against the list of types and the catalogue, so a type
 * added in one place but not in the others fails here. The later ones work on small made-up input:
 * a valid ability text broken in one spot at a time, databases sketched in code, and a temporary
 * folder. Load errors are judged mainly by the field they name, as that is what leads an author to
 * the mistake.
 */
#include "ContentSupport.h"

#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/abilities/AbilityCatalog.h"
#include "game/abilities/AbilityManagerSettings.h"
#include "game/abilities/AbilityTypes.h"
#include "game/abilities/IAbilityBehavior.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using namespace AbilityTesting;
using Engine::Core::LoadError;
using T = AbilityType;

// In UTF-8 each byte of a character outside ASCII is 0x80 or more; "木" starts with 0xE6, for one.
// The loop variable is unsigned because a plain char may be signed, and such bytes would then be
// negative and fail the comparison.
bool HasNonAscii(const std::string& text)
{
    for (unsigned char c : text) {
        if (c >= 0x80) {
            return true;
        }
    }
    return false;
}

TEST(AbilitiesContent, EveryAbilityTypeIsAuthoredOnceWithChineseTextsAnIconAndLevels)
{
    // CheckContent below is handed the render system's sprites, so they are loaded first.
    LoadSprites();
    const auto database = AbilitiesDatabase::Load(CONTENT + "/abilities");
    database->CheckContent(Engine::Render::RenderSystem::Sprites(), "content");
    std::set<AbilityType> types;
    for (const auto& data : database->abilities) {
        const std::string name = AbilityTypes::Name(data->Type());
        // insert reports false in second when the type is already there, which is how an ability
        // authored twice shows up.
        EXPECT_TRUE(types.insert(data->Type()).second) << name;
        EXPECT_TRUE(HasNonAscii(data->title)) << name;
        EXPECT_TRUE(HasNonAscii(data->description)) << name;
        EXPECT_GE(data->LevelsCount(), 1) << name;
        EXPECT_NE(data->Icon(), nullptr) << name;
        EXPECT_TRUE(std::filesystem::exists(CONTENT + "/sprites/" + data->icon + ".svg")) << name;
        // Compared for equality, so it fails both when one of these four is not a weapon and when
        // some other ability claims to be one.
        EXPECT_EQ(data->IsWeaponAbility(),
                  data->Type() == T::WoodenWand || data->Type() == T::SteelSword || data->Type() == T::AncientScepter ||
                      data->Type() == T::SacredBlade)
            << name;
    }
    // Duplicates are ruled out above, so equal counts mean that no type was left out.
    EXPECT_EQ(types.size(), AbilityTypes::All().size());
    EXPECT_EQ(database->ActiveAbilitiesCapacity(), 5);
    EXPECT_EQ(database->PassiveAbilitiesCapacity(), 5);
    EXPECT_FLOAT_EQ(database->EvolutionAbilityWeightMultiplier(), 10.0f);

    // Every evolution removes the ability it grows from; the weapons evolve as authored.
    const AbilityData* scepter = database->GetAbility(T::AncientScepter);
    ASSERT_NE(scepter, nullptr);
    EXPECT_TRUE(scepter->isEvolution);
    // An ASSERT, because the lines after it index into the list and must not run on a shorter one.
    ASSERT_EQ(scepter->evolutionRequirements.size(), 2u);
    EXPECT_EQ(scepter->evolutionRequirements[0].abilityType, T::WoodenWand);
    EXPECT_TRUE(scepter->evolutionRequirements[0].shouldRemoveAfterEvolution);
    EXPECT_EQ(database->GetAbility(T::SacredBlade)->evolutionRequirements[0].abilityType, T::SteelSword);

    const auto settings = AbilityManagerSettings::Load(CONTENT + "/abilities/ability_manager.json");
    EXPECT_GT(settings.chestChanceTier5, 0.0f);
    // With the check above this gives tier 3 > tier 5 > 0: the rarer chest must still be possible.
    EXPECT_GT(settings.chestChanceTier3, settings.chestChanceTier5);
}

TEST(AbilitiesContent, EveryAbilityOfTheGameHasABehaviourAndCanBeOffered)
{
    AbilityTemplates::RegisterAll();
    const auto database = AbilityTemplates::Database(CONTENT);
    std::set<AbilityType> shipped;
    for (const auto& data : database->abilities) {
        EXPECT_TRUE(data->HasBehavior()) << AbilityTypes::Name(data->Type());
        shipped.insert(data->Type());
    }
    // Goes the other way round, from the types to the content, so that a missing ability is
    // reported by name and not merely as a wrong count.
    for (AbilityType type : AbilityTypes::All()) {
        EXPECT_TRUE(shipped.contains(type)) << AbilityTypes::Name(type) << " is not in the database";
    }
    // Pins the number of types; adding or removing one means changing this figure on purpose.
    EXPECT_EQ(AbilityTypes::All().size(), 38u);
}

// Adds nothing to ContentWorld but a suite name of its own; the database used in the test comes
// from that fixture.
class AbilityCatalogTest : public ContentWorld {};

TEST_F(AbilityCatalogTest, EveryLineMatchesItsContentFileAndBuildsItsBehaviour)
{
    for (const AbilityEntry& entry : AbilityCatalog::Entries()) {
        const std::string name(entry.name);
        // Each line makes the data class of its own type.
        EXPECT_EQ(entry.createData()->Type(), entry.type) << name;
        const AbilityData* data = database->GetAbility(entry.type);
        // Stops the test before data is used below; a catalogue line without content would
        // otherwise be a null pointer.
        ASSERT_NE(data, nullptr) << name;
        // An ability with a behaviour runs on the template its content file names.
        EXPECT_EQ(data->HasBehavior(), entry.HasBehavior()) << name;
        if (entry.HasBehavior()) {
            EXPECT_EQ(data->abilityTemplate.Name(), entry.templateName) << name;
            auto* object = Engine::Core::Templates::Instantiate(data->abilityTemplate.Name(), nullptr);
            ASSERT_NE(object, nullptr) << name;
            // Looked up by the interface, so whichever concrete behaviour the template carries
            // will do.
            EXPECT_NE(object->GetComponent<IAbilityBehavior>(), nullptr) << name;
            // Removes the instance before the next line is tried, so that the behaviours do not
            // pile up in one world.
            Engine::Core::Destroy(object);
        }
    }
    // Types are listed once, in value order.
    for (std::size_t i = 1; i < AbilityCatalog::Entries().size(); ++i) {
        // Strictly less covers both rules at once: equal neighbours would be a type listed twice,
        // a smaller one a line out of order.
        EXPECT_LT(static_cast<int>(AbilityCatalog::Entries()[i - 1].type),
                  static_cast<int>(AbilityCatalog::Entries()[i].type));
    }
}

TEST(AbilitiesContent, EachProjectileEvolutionGrowsOutOfItsBaseAtItsLastLevelAndTakesItsPlace)
{
    const auto database = AbilityTemplates::Database(CONTENT);
    // Each pair is the evolution first, then the ability it grows from.
    const std::pair<AbilityType, AbilityType> evolutions[] = {{T::Meteor, T::Fireball},
                                                              {T::Recoiler, T::Boomerang},
                                                              {T::TwinDagger, T::FlyingDagger},
                                                              {T::SilverStakes, T::IceShard}};
    for (const auto& [evolved, base] : evolutions) {
        const AbilityData* data = database->GetAbility(evolved);
        const AbilityData* from = database->GetAbility(base);
        ASSERT_NE(data, nullptr);
        ASSERT_NE(from, nullptr);
        EXPECT_TRUE(data->isEvolution && data->isActiveAbility) << AbilityTypes::Name(evolved);
        // The base is not an evolution itself although, as checked below, it does list a
        // requirement; the flag and not the list tells the two apart.
        EXPECT_FALSE(from->isEvolution) << AbilityTypes::Name(base);
        ASSERT_EQ(data->evolutionRequirements.size(), 2u) << AbilityTypes::Name(evolved);
        EXPECT_EQ(data->evolutionRequirements[0].abilityType, base);
        // Levels count from zero, so the last one is the count less one: a base with 5 levels must
        // be at level 4.
        EXPECT_EQ(data->evolutionRequirements[0].requiredAbilityLevel, from->LevelsCount() - 1);
        EXPECT_TRUE(data->evolutionRequirements[0].shouldRemoveAfterEvolution);
        // The passive partner stays, and the base names it so the draw favours it.
        const AbilityType partner = data->evolutionRequirements[1].abilityType;
        EXPECT_FALSE(data->evolutionRequirements[1].shouldRemoveAfterEvolution);
        ASSERT_FALSE(from->evolutionRequirements.empty());
        // The link has to be written in both files. The evolution names the partner as its second
        // requirement and the base names it as its first, so changing the partner means editing
        // both.
        EXPECT_EQ(from->evolutionRequirements[0].abilityType, partner) << AbilityTypes::Name(base);
    }
}

TEST(AbilitiesContent, TypeNamesRoundTrip)
{
    for (AbilityType type : AbilityTypes::All()) {
        EXPECT_EQ(AbilityTypes::Parse(AbilityTypes::Name(type)), type);
    }
    // An unknown name gives an empty result and no default type, so a typing error in a content
    // file can be noticed.
    EXPECT_FALSE(AbilityTypes::Parse("Wand").has_value());
    // A value without a name comes out as its number, which keeps messages about it readable.
    EXPECT_EQ(AbilityTypes::Name(static_cast<AbilityType>(77)), "77");
}

// The starting point for the broken variants below. They find their spot by exact text, spaces
// included, so reformatting this means adjusting the cases too.
constexpr const char* VALID = R"({
  "type": "WoodenWand", "title": "木杖", "description": "魔法弹", "icon": "abilities/icons/wooden_wand",
  "template": "Ability Wooden Wand", "isActiveAbility": true, "isEndgameAbility": false, "isEvolution": false,
  "evolutionRequirements": [
    { "abilityType": "Cooldown", "requiredAbilityLevel": 0, "shouldRemoveAfterEvolution": false } ],
  "levels": [
    { "abilityCooldown": 1, "projectileSpeed": 6, "damage": 1, "projectileSize": 1, "projectileLifetime": 2 } ] })";

// Changes the first match only. If there is none, the expectation names the text that was sought
// and replace then throws out_of_range, so a case that no longer fits cannot pass by testing the
// unchanged text.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(AbilitiesContent, BrokenAbilityFilesNameTheFieldAtFault)
{
    // The untouched text has to load first; otherwise the errors below might not come from the
    // changes made.
    const auto data = AbilitiesDatabase::ParseAbility(VALID, "wand.json");
    EXPECT_EQ(data->Type(), T::WoodenWand);
    EXPECT_TRUE(data->IsWeaponAbility());
    ASSERT_EQ(data->LevelsCount(), 1);

    // What to look for, what to put in its place, and the path of the field the error must name.
    // Entries of a list are counted from zero, as in "levels[0].damage".
    struct Case {
        std::string from;
        std::string to;
        std::string field;
    };
    // The cases cover an unknown type name, missing keys, keys nobody reads, a number where a flag
    // belongs, text where a number belongs, a damage of 1e30 and a fractional level. A misspelt
    // key is thus an error and not silently skipped.
    const std::vector<Case> cases{
        {R"("type": "WoodenWand")", R"("type": "Wand")", "type"},
        {R"("title": "木杖", )", "", "title"},
        {R"("isEvolution": false)", R"("isEvolution": 0)", "isEvolution"},
        {R"("projectileLifetime": 2 })", R"("projectileLifetime": 2, "speed": 3 })", "levels[0].speed"},
        {R"(, "projectileLifetime": 2)", "", "levels[0].projectileLifetime"},
        {R"("projectileSpeed": 6)", R"("projectileSpeed": "fast")", "levels[0].projectileSpeed"},
        {R"("damage": 1,)", R"("damage": 1e30,)", "levels[0].damage"},
        {R"("requiredAbilityLevel": 0)", R"("requiredAbilityLevel": 0.5)",
         "evolutionRequirements[0].requiredAbilityLevel"},
        {R"("abilityType": "Cooldown")", R"("abilityType": "Sleep")", "evolutionRequirements[0].abilityType"},
        {R"("levels": [)", R"("extra": 1, "levels": [)", "extra"},
    };
    for (const Case& test : cases) {
        try {
            AbilitiesDatabase::ParseAbility(Replace(VALID, test.from, test.to), "wand.json");
            // Reached only when ParseAbility returned without throwing, that is, when the broken
            // text was taken as good.
            ADD_FAILURE() << "accepted: " << test.to;
        } catch (const Engine::Core::LoadError& error) {
            // The origin is the file name passed in, the entry the place inside it; a message
            // needs both to lead to the mistake.
            EXPECT_EQ(error.Origin(), "wand.json");
            EXPECT_EQ(error.Entry(), test.field) << error.what();
        }
    }
    // Integer fields take whole numbers only.
    const std::string sword = R"({ "type": "SteelSword", "title": "钢剑", "description": "斩", "icon": "i",
      "template": "t", "isActiveAbility": true, "isEndgameAbility": false, "isEvolution": false,
      "evolutionRequirements": [], "levels": [ { "abilityCooldown": 1, "slashesCount": 1.5, "damage": 1,
      "slashSize": 1, "timeBetweenSlashes": 0.2 } ] })";
    // The value to refuse is the slashesCount of 1.5, which must not be rounded to 1 or 2.
    EXPECT_THROW(AbilitiesDatabase::ParseAbility(sword, "sword.json"), Engine::Core::LoadError);
    // Has to match the list in VALID to the character, line break and indentation included, or
    // Replace will not find it.
    const std::string levels =
        R"([
    { "abilityCooldown": 1, "projectileSpeed": 6, "damage": 1, "projectileSize": 1, "projectileLifetime": 2 } ])";
    try {
        AbilitiesDatabase::ParseAbility(Replace(VALID, levels, "[]"), "wand.json");
        ADD_FAILURE() << "an ability without levels was accepted";
    } catch (const Engine::Core::LoadError& error) {
        EXPECT_EQ(error.Entry(), "levels");
    }
    // Text that is not even complete JSON must surface as the same LoadError, so callers have one
    // type to catch.
    EXPECT_THROW(AbilitiesDatabase::ParseAbility("{", "wand.json"), Engine::Core::LoadError);
}

TEST(AbilitiesContent, DatabaseRulesAcrossAbilities)
{
    // The good case sits right at the limit: Fireball has levels 0, 1 and 2, and Meteor asks for
    // level 2. The same pair with level 3 is refused below.
    auto database = MakeDatabase({{.type = T::Fireball, .levels = 3},
                                  {.type = T::Meteor, .evolution = true, .requirements = {{T::Fireball, 2, true}}}});
    EXPECT_NO_THROW(database->Validate("db"));

    struct Case {
        std::vector<Sketch> sketches;
        // A piece of the expected message, so the test shows which rule was broken and not merely
        // that one was.
        std::string problem;
    };
    // Each database breaks one rule. The last needs its own check because Meteor is in the
    // database, so a search for missing requirements would not notice that it waits for itself.
    const std::vector<Case> cases{
        {{{.type = T::Fireball}, {.type = T::Fireball}}, "twice"},
        {{{.type = T::Meteor, .evolution = true}}, "at least one requirement"},
        {{{.type = T::Meteor, .evolution = true, .requirements = {{T::Fireball, 0, true}}}}, "not in the database"},
        {{{.type = T::Fireball, .levels = 3},
          {.type = T::Meteor, .evolution = true, .requirements = {{T::Fireball, 3, true}}}},
         "past the 3 levels"},
        {{{.type = T::Meteor, .evolution = true, .requirements = {{T::Meteor, 0, true}}}}, "require itself"},
    };
    for (const Case& test : cases) {
        try {
            MakeDatabase(test.sketches)->Validate("db");
            ADD_FAILURE() << test.problem;
        } catch (const Engine::Core::LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(test.problem), std::string::npos) << error.what();
        }
    }
}

TEST(AbilitiesContent, TheDatabaseListOnlyNamesFilesBesideIt)
{
    // The process id keeps two test runs on one machine out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("fh-abilities-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Load reads it.
    std::ofstream(folder / "database.json") << R"({"activeAbilitiesCapacity": 5, "passiveAbilitiesCapacity": 5,
      "firstLevelsActiveAbilityWeightMultiplier": 1.2, "aquiredAbilityWeightMultiplier": 1.2,
      "lessAbilitiesOfTypeWeightMultiplier": 1.2, "evolutionAbilityWeightMultiplier": 10,
      "requiredForEvolutionWeightMultiplier": 1.2, "abilities": ["../secret"]})";
    try {
        AbilitiesDatabase::Load(folder);
        ADD_FAILURE() << "a path outside the folder was followed";
    } catch (const Engine::Core::LoadError& error) {
        // The error must point at the entry in the list, which shows that the name itself was
        // refused.
        EXPECT_EQ(error.Entry(), "abilities[0]");
    }
    // Reached whether or not the checks above held, since neither ADD_FAILURE nor EXPECT_EQ leaves
    // the test.
    std::filesystem::remove_all(folder);
}

TEST(AbilityData, UpgradesPastTheLastLevelAreIgnoredAndLevelsAreClamped)
{
    Engine::Core::LogCapture log;
    // Three levels, numbered 0 to 2, whose values at the two ends are 0 and 2.
    auto data = Make({.type = T::Fireball, .levels = 3});
    std::vector<int> raised;
    data->onAbilityUpgraded.Subscribe([&](int level) { raised.push_back(level); });
    data->Upgrade(1);
    data->Upgrade(2);
    data->Upgrade(3);
    data->Upgrade(7);
    // Levels 3 and 7 do not exist, so those calls raise no event and add no level; subscribers
    // hear of 1 and 2 alone.
    EXPECT_EQ(raised, (std::vector<int>{1, 2}));
    EXPECT_EQ(data->Levels().size(), 3u);
    // The cast is unchecked and relies on Make having built a TestAbilityData.
    const auto& typed = static_cast<const TestAbilityData&>(*data);
    // Reading is more lenient than upgrading: 9 is clamped to the last level, 2, and -4 to the
    // first, 0, so a caller gets a real level back either way.
    EXPECT_FLOAT_EQ(typed.GetLevel(9).value, 2.0f);
    EXPECT_FLOAT_EQ(typed.GetLevel(-4).value, 0.0f);
}

} // namespace
