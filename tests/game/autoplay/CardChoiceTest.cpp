// The autoplay bot's card rule on the shipped abilities, held in a forest
// run: which of the offered cards it takes for what it already holds.
#include "game/bossfight/BossfightFixture.h"

#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityManager.h"
#include "game/abilities/AbilityTypes.h"
#include "game/gameplay/autoplay/AutoplayBot.h"

#include <utility>
#include <vector>

namespace BossfightTest {
namespace {

using Abilities::AbilityType;

// The levels in held go straight to AddAbility and count from zero, so a pair with 0 is an ability
// just taken. The wand is left out because StartRun already gives it.
struct Choice {
    const char* what;
    std::vector<std::pair<AbilityType, int>> held; // besides the character's wand at its first level
    std::vector<AbilityType> offered;
    AbilityType taken;
};

// With the wand, four attacks: the bot no longer looks for new ones.
const std::vector<std::pair<AbilityType, int>> FOUR_ATTACKS = {
    {AbilityType::FlyingDagger, 1}, {AbilityType::Fireball, 1}, {AbilityType::Boomerang, 1}};

// The card to take is not the first one offered in any row, so a rule that just returned index 0
// would fail them all. The third and fourth rows hold the same attacks and differ in
// IncreasedGold: while it is missing it wins over a dagger level, and once held it loses to one.
const Choice CHOICES[] = {
    {"an evolution before anything",
     {{AbilityType::FlyingDagger, 4}, {AbilityType::IncreasedGold, 0}},
     {AbilityType::Fireball, AbilityType::TwinDagger, AbilityType::MaxHP},
     AbilityType::TwinDagger},
    {"a new attack while few are held",
     {},
     {AbilityType::MaxHP, AbilityType::WoodenWand, AbilityType::Fireball},
     AbilityType::Fireball},
    {"a partner a held attack still lacks, before a level",
     FOUR_ATTACKS,
     {AbilityType::FlyingDagger, AbilityType::IncreasedGold, AbilityType::MaxHP},
     AbilityType::IncreasedGold},
    {"a level of an attack, not a partner already held",
     {{AbilityType::FlyingDagger, 1},
      {AbilityType::Fireball, 1},
      {AbilityType::Boomerang, 1},
      {AbilityType::IncreasedGold, 0}},
     {AbilityType::IncreasedGold, AbilityType::FlyingDagger, AbilityType::MaxHP},
     AbilityType::FlyingDagger},
    {"the attack furthest along",
     {{AbilityType::FlyingDagger, 3}, {AbilityType::Fireball, 1}, {AbilityType::Boomerang, 0}},
     {AbilityType::WoodenWand, AbilityType::Fireball, AbilityType::FlyingDagger},
     AbilityType::FlyingDagger},
};

// An empty subclass, so that these tests run under their own suite name with the shared fixture.
class CardChoiceTest : public BossfightFixture {};

TEST_F(CardChoiceTest, TakesTheCardAFairPlayerWould)
{
    for (const Choice& choice : CHOICES) {
        SCOPED_TRACE(choice.what);
        StartRun(FOREST, 1.0f);
        Abilities::AbilityManager* abilities = StageController::AbilityManager();
        ASSERT_NE(abilities, nullptr);
        // The rows count on the wand without listing it: FOUR_ATTACKS names three attacks and this
        // is the fourth.
        ASSERT_TRUE(abilities->IsAbilityAcquired(AbilityType::WoodenWand)) << "the fresh save's character";
        for (const auto& [type, level] : choice.held) {
            abilities->AddAbility(abilities->GetAbilityData(type), level);
            ASSERT_TRUE(abilities->IsAbilityAcquired(type)) << Abilities::AbilityTypes::Name(type);
        }
        std::vector<Abilities::AbilityData*> offered;
        for (AbilityType type : choice.offered) {
            // The order of the offer is kept, because ChooseCard answers with an index into this
            // list.
            offered.push_back(abilities->GetAbilityData(type));
            ASSERT_NE(offered.back(), nullptr);
        }
        const int index = Gameplay::AutoplayBot::ChooseCard(offered, *abilities, 1.0f);
        // Both bounds are asserted because the index is used on the list right below.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(offered.size()));
        EXPECT_EQ(Abilities::AbilityTypes::Name(offered[index]->Type()), Abilities::AbilityTypes::Name(choice.taken));
        // A new run for the next case.
        TearDown();
        // The last pass leaves a fresh fixture standing, which the framework's own TearDown then
        // takes down.
        SetUp();
    }
}

} // namespace
} // namespace BossfightTest
