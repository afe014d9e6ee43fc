// An evolution that takes away the ability it grew from keeps being offered
// until its last level, in the real game scene with the shipped abilities.
#include "GameSceneFixture.h"

#include "game/abilities/AbilityTypes.h"

#include <algorithm>

namespace {

using namespace Fernhollow::Abilities;
using namespace GameSceneTesting;

bool Offered(AbilityType type)
{
    const std::vector<AbilityData*> available = StageController::AbilityManager()->GetAvailableAbilities();
    return std::any_of(available.begin(), available.end(), [type](const AbilityData* a) { return a->Type() == type; });
}

// Every shipped evolution that removes one of its requirements.
std::vector<AbilityType> RemovingEvolutions(const AbilityManager& manager)
{
    std::vector<AbilityType> evolutions;
    for (AbilityType type : AbilityTypes::All()) {
        const AbilityData* data = manager.GetAbilityData(type);
        if (data == nullptr || !data->isEvolution) {
            continue;
        }
        for (const EvolutionRequirement& requirement : data->evolutionRequirements) {
            if (requirement.shouldRemoveAfterEvolution) {
                evolutions.push_back(type);
                break;
            }
        }
    }
    return evolutions;
}

class EvolutionMendTest : public GameSceneFixture<> {};

TEST_F(EvolutionMendTest, AnEvolutionThatTookItsBaseAwayIsOfferedUntilItsLastLevel)
{
    AbilityManager* manager = StageController::AbilityManager();
    const std::vector<AbilityType> evolutions = RemovingEvolutions(*manager);
    // The two evolved weapons and the evolutions of the area and orbiting families at least.
    ASSERT_GE(evolutions.size(), 5u);
    for (AbilityType type : evolutions) {
        SCOPED_TRACE(AbilityTypes::Name(type));
        AbilityData* evolution = manager->GetAbilityData(type);
        // The requirements held at their required levels, nothing else.
        HoldAlone(manager->GetAbilityData(evolution->evolutionRequirements.front().abilityType),
                  evolution->evolutionRequirements.front().requiredAbilityLevel);
        for (const EvolutionRequirement& requirement : evolution->evolutionRequirements) {
            if (!manager->IsAbilityAcquired(requirement.abilityType)) {
                manager->AddAbility(manager->GetAbilityData(requirement.abilityType), requirement.requiredAbilityLevel);
            }
        }
        ASSERT_TRUE(Offered(type)) << "offered once its requirements are met";
        manager->SelectAbility(evolution);
        Frames(1);
        for (const EvolutionRequirement& requirement : evolution->evolutionRequirements) {
            EXPECT_EQ(manager->IsAbilityAcquired(requirement.abilityType), !requirement.shouldRemoveAfterEvolution)
                << AbilityTypes::Name(requirement.abilityType);
        }
        for (int level = 1; level < evolution->LevelsCount(); ++level) {
            ASSERT_TRUE(Offered(type)) << "offered for level " << level + 1;
            manager->SelectAbility(evolution);
            EXPECT_EQ(manager->GetAbilityLevel(type), level);
            EXPECT_EQ(manager->GetAcquiredAbility(type)->GetLevelId(), level) << "the held behaviour follows";
        }
        EXPECT_FALSE(Offered(type)) << "not offered past its last level";
        // The base it took away stays away.
        for (const EvolutionRequirement& requirement : evolution->evolutionRequirements) {
            if (requirement.shouldRemoveAfterEvolution) {
                EXPECT_FALSE(Offered(requirement.abilityType)) << AbilityTypes::Name(requirement.abilityType);
            }
        }
    }
}

} // namespace
