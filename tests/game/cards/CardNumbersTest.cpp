// The numbers a level-up card and an upgrade item show, built from the
// levels as authored (small tables of levels of the test's own).

#include "game/abilities/passive/DamageAbility.h"
#include "game/abilities/passive/DamageReductionAbility.h"
#include "game/abilities/ranged/FireballAbility.h"
#include "game/abilities/ui/AbilityCardText.h"
#include "game/localization/StringTables.h"
#include "game/localization/Strings.h"
#include "game/meta/upgrades/UpgradeData.h"
#include "game/run/GameController.h"
#include "game/ui/meta/UpgradeEffectText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace Fernhollow;
using Abilities::AbilityCardText;
using Abilities::AbilityData;
using Abilities::AbilityType;
using Localization::Language;

// The shipped tables, registered as the game registers them, in one language.
class InLanguage {
public:
    // The tables are switched to the language before they are registered, so whatever reads them
    // through GameController finds the right one from the start. GameController is handed the
    // address of a member, so this object has to stay alive, and stay put, for as long as texts
    // are being built.
    explicit InLanguage(Language language) : strings(Localization::StringTables::Load(FERNHOLLOW_CONTENT_DIR))
    {
        strings.Show(language);
        GameController::RegisterStrings(&strings);
    }
    // Clears the registration before the member dies, which would otherwise leave a dangling
    // pointer. It sets null and does not restore an earlier registration, so two of these must not
    // overlap: the older one, destroyed later, would unregister the newer one's tables.
    ~InLanguage() { GameController::RegisterStrings(nullptr); }

private:
    Localization::Strings strings;
};

// Builds ability data of type T from a JSON array of levels and hands ownership to the caller.
// Malformed JSON makes parse throw, so a typo in a table fails the test at once. The title is a
// filler that a test replaces when the name matters.
template <class T>
std::unique_ptr<T> WithLevels(const char* levels, bool active)
{
    auto data = std::make_unique<T>();
    data->title = "测试";
    data->isActiveAbility = active;
    data->ReadLevels(nlohmann::json::parse(levels), "test", "levels");
    return data;
}

// The steps between these levels are chosen for the card test. From the first to the second,
// count, cooldown, damage and explosion radius all change, one more than a card lists; from the
// second to the third only the damage does.
constexpr const char* FIREBALL_LEVELS = R"([
  {"projectilesCount": 1, "timeBetweenFireballs": 0.2, "abilityCooldown": 2.0, "fireballLifetime": 1.2,
   "speed": 5.0, "damage": 1.0, "projectileSize": 1.0, "explosionRadius": 1.0},
  {"projectilesCount": 2, "timeBetweenFireballs": 0.2, "abilityCooldown": 1.5, "fireballLifetime": 1.2,
   "speed": 5.0, "damage": 1.25, "projectileSize": 1.0, "explosionRadius": 1.1},
  {"projectilesCount": 2, "timeBetweenFireballs": 0.2, "abilityCooldown": 1.5, "fireballLifetime": 1.2,
   "speed": 5.0, "damage": 1.5, "projectileSize": 1.0, "explosionRadius": 1.1}
])";

TEST(CardNumbers, ACardSaysWhatTheNextLevelChanges)
{
    auto fireball = WithLevels<Abilities::FireballAbilityData>(FIREBALL_LEVELS, true);
    auto damage = WithLevels<Abilities::DamageAbilityData>(R"([{"damageMultiplier": 1.1},
        {"damageMultiplier": 1.25}])",
                                                           false);
    auto armour = WithLevels<Abilities::DamageReductionAbilityData>(R"([{"damageReductionPercent": 5},
        {"damageReductionPercent": 12}])",
                                                                    false);
    // The level is the one held now, counted from 0, and -1 stands for an ability not yet taken.
    // The text therefore compares it with level + 1, and the last index has nothing left to
    // compare with.
    struct Case {
        const char* name;
        const AbilityData* data;
        int level;
        float playerDamage;
        std::string chinese;
        std::string english;
    };
    // An attack's damage is its level's factor times the player's damage: 1.25 × 10 gives 12.5,
    // and 1.25 × 8 to 1.5 × 8 gives 10 → 12. The radius going from 1.0 to 1.1 is left out of the
    // first case because three changes are already listed. Multiplier stats are shown as the part
    // above 1, so 1.1 reads +10%, while damage reduction is already authored in percent.
    const Case cases[] = {
        // Damage is shown as dealt; the three most telling changes, in order.
        {"attack, first to second level", fireball.get(), 0, 10.0f,
         "伤害 10 → 12.5  ·  数量 1 → 2  ·  冷却 2秒 → 1.5秒",
         "Damage 10 → 12.5  ·  Count 1 → 2  ·  Cooldown 2s → 1.5s"},
        {"attack, only the damage changes", fireball.get(), 1, 8.0f, "伤害 10 → 12", "Damage 10 → 12"},
        {"attack at its last level", fireball.get(), 2, 10.0f, "", ""},
        {"new attack: what it starts with", fireball.get(), -1, 4.0f, "伤害 4  ·  数量 1  ·  冷却 2秒",
         "Damage 4  ·  Count 1  ·  Cooldown 2s"},
        {"new stat: from nothing to its first level", damage.get(), -1, 10.0f, "伤害 +0% → +10%", "Damage +0% → +10%"},
        {"held stat: current to next", damage.get(), 0, 10.0f, "伤害 +10% → +25%", "Damage +10% → +25%"},
        {"percent stat", armour.get(), 0, 10.0f, "减伤 5% → 12%", "Damage reduction 5% → 12%"},
        {"new percent stat", armour.get(), -1, 10.0f, "减伤 0% → 5%", "Damage reduction 0% → 5%"},
    };
    for (Language language : {Language::Chinese, Language::English}) {
        // Declared inside the loop so that one language is unregistered before the next is
        // registered.
        const InLanguage shown(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(AbilityCardText::Changes(*c.data, c.level, c.playerDamage),
                      language == Language::English ? c.english : c.chinese);
        }
    }
}

TEST(CardNumbers, AnEvolutionCardNamesWhatItEvolvesFrom)
{
    auto base = WithLevels<Abilities::FireballAbilityData>(FIREBALL_LEVELS, true);
    base->title = "火球术";
    auto partner = WithLevels<Abilities::DamageReductionAbilityData>(R"([{"damageReductionPercent": 5}])", false);
    partner->title = "橡木盾";
    auto evolution = WithLevels<Abilities::FireballAbilityData>(FIREBALL_LEVELS, true);
    evolution->isEvolution = true;
    // The names come out in the order of this list, fireball first and shield second. EvolvesFrom
    // is given no held levels, so the line does not depend on what a player owns.
    evolution->evolutionRequirements = {{AbilityType::Fireball, 4, true}, {AbilityType::DamageReduction, 0, false}};
    // Captures the data by reference, so base and partner must outlive each call. Types other than
    // the two requirements give null.
    const AbilityCardText::Lookup find = [&](AbilityType type) -> const AbilityData* {
        if (type == AbilityType::Fireball) {
            return base.get();
        }
        return type == AbilityType::DamageReduction ? partner.get() : nullptr;
    };
    {
        // The inner block ends the Chinese registration before the English one below begins;
        // without it the two would overlap.
        const InLanguage shown(Language::Chinese);
        EXPECT_EQ(AbilityCardText::EvolvesFrom(*evolution, find), "由 火球术 + 橡木盾 进化");
        EXPECT_EQ(AbilityCardText::EvolvesFrom(*base, find), "") << "not an evolution";
    }
    // The English names come from the table, by the abilities' ids.
    const InLanguage shown(Language::English);
    EXPECT_EQ(AbilityCardText::EvolvesFrom(*evolution, find), "Evolves from Fireball + Oak Shield");
}

TEST(CardNumbers, AnUpgradeItemShowsItsCurrentAndNextEffect)
{
    // The next level is the index of the level that would be bought. 0 means nothing is owned yet,
    // so the line starts from no effect; an index equal to the number of levels means all are
    // owned, and the line shows the current effect without an arrow.
    struct Case {
        const char* json;
        int nextLevel;
        std::string expected;
        std::string english;
    };
    // Armor and Damage values are factors shown as their distance from 1: 0.95 reads -5% and 1.125
    // reads +12.5%. Health and Healing values are plain amounts, shown with a plus sign as
    // authored. Revive is put in words instead of a number.
    const Case cases[] = {
        {R"({"upgradeType": "Armor", "icon": "upgrades/armor", "title": "护甲", "description": "",
             "devStartLevel": -1, "levels": [{"cost": 100, "value": 0.95}, {"cost": 250, "value": 0.9}]})",
         0, "受到伤害 0% → -5%", "Dmg taken 0% → -5%"},
        {R"({"upgradeType": "Armor", "icon": "upgrades/armor", "title": "护甲", "description": "",
             "devStartLevel": -1, "levels": [{"cost": 100, "value": 0.95}, {"cost": 250, "value": 0.9}]})",
         1, "受到伤害 -5% → -10%", "Dmg taken -5% → -10%"},
        {R"({"upgradeType": "Armor", "icon": "upgrades/armor", "title": "护甲", "description": "",
             "devStartLevel": -1, "levels": [{"cost": 100, "value": 0.95}, {"cost": 250, "value": 0.9}]})",
         2, "受到伤害 -10%", "Dmg taken -10%"},
        {R"({"upgradeType": "Damage", "icon": "upgrades/damage", "title": "伤害", "description": "",
             "devStartLevel": -1, "levels": [{"cost": 150, "value": 1.05}, {"cost": 350, "value": 1.125}]})",
         1, "伤害 +5% → +12.5%", "Damage +5% → +12.5%"},
        {R"({"upgradeType": "Health", "icon": "upgrades/health", "title": "生命", "description": "",
             "devStartLevel": -1, "levels": [{"cost": 100, "value": 10}, {"cost": 250, "value": 25}]})",
         1, "最大生命 +10 → +25", "Max HP +10 → +25"},
        {R"({"upgradeType": "Healing", "icon": "upgrades/healing", "title": "治疗", "description": "",
             "devStartLevel": -1, "levels": [{"cost": 80, "value": 2.5}]})",
         0, "每次治疗 +0 → +2.5", "Per heal +0 → +2.5"},
        {R"({"upgradeType": "Revive", "icon": "upgrades/revive", "title": "复活", "description": "",
             "devStartLevel": -1, "levels": [{"cost": 1500, "value": 1}]})",
         0, "复活 无 → 一次", "Revives none → once"},
        {R"({"upgradeType": "Revive", "icon": "upgrades/revive", "title": "复活", "description": "",
             "devStartLevel": -1, "levels": [{"cost": 1500, "value": 1}]})",
         1, "复活 一次", "Revives once"},
    };
    for (Language language : {Language::Chinese, Language::English}) {
        const InLanguage shown(language);
        for (const Case& c : cases) {
            // The Chinese text doubles as the case's name, also in the English pass.
            SCOPED_TRACE(c.expected);
            const Upgrades::UpgradeData data = Upgrades::UpgradeData::Parse(c.json, "test");
            EXPECT_EQ(UI::UpgradeEffectText::Line(data, c.nextLevel),
                      language == Language::English ? c.english : c.expected);
        }
    }
}

} // namespace
