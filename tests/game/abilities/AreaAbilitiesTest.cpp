// The area, strike and mine abilities, each held alone in the real game scene
// against a scripted crowd.
#include "GameSceneFixture.h"

#include "game/abilities/AbilityTypes.h"
#include "game/abilities/area/AreaTemplates.h"
#include "game/abilities/area/MagicRuneAbility.h"
#include "game/abilities/area/SpikyTrapAbility.h"
#include "game/common/pools/PoolsManager.h"

#include <ostream>

namespace {

using namespace Fernhollow::Abilities;
using namespace GameSceneTesting;
using T = AbilityType;

// SpawnCrowd cycles through five distances from the player, 1.5 to 5.0 units, so 40 enemies put
// eight at each.
constexpr int CROWD = 40;

struct Case {
    T type;
    bool lastLevel;
    // The named pools it takes from, with their authored sizes.
    std::vector<std::pair<const char*, std::size_t>> pools;
    // Mines already laid finish their lifetime after the ability goes.
    bool minesLinger = false;
};

// Six abilities, each at its first and last level, make twelve cases. An empty pool list makes the
// test skip its pool-size checks and the wait for a pooled object to be out.
std::vector<Case> Cases()
{
    using A = AreaTemplates;
    std::vector<Case> cases;
    for (bool last : {false, true}) {
        cases.push_back({T::GuardianEye, last, {}});
        cases.push_back({T::TimeGazer, last, {}});
        cases.push_back({T::LightningAmulet, last, {{A::LIGHTNING_PARTICLE, 6}}});
        cases.push_back({T::ThunderRing, last, {{A::THUNDER_PARTICLE, 6}, {A::BALL_LIGHTNING, 12}}});
        cases.push_back({T::MagicRune, last, {{A::MAGIC_RUNE_MINE, 10}}, true});
        cases.push_back({T::SpikyTrap, last, {{A::SPIKY_TRAP_MINE, 10}, {A::SPIKY_TRAP_SPIKE, 32}}, true});
    }
    return cases;
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Case.
void PrintTo(const Case& c, std::ostream* os) { *os << LevelCaseText(c.type, c.lastLevel); }

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return LevelCaseName(info.param.type, info.param.lastLevel);
}

Fernhollow::Pool::PoolObject* Pool(const char* name) { return StageController::PoolsManager()->GetPool(name); }

// Gathers refs, not raw pointers, because the test reads them again after the ability is cleared,
// when some objects may have been destroyed.
std::vector<Ref<GameObject>> PooledObjects(const Case& c)
{
    std::vector<Ref<GameObject>> objects;
    for (const auto& [name, size] : c.pools) {
        for (const auto& entry : Pool(name)->Entities()) {
            if (GameObject* object = entry.Get()) {
                objects.push_back(object->SelfRef());
            }
        }
    }
    return objects;
}

// A ref whose object has been destroyed counts as put away, the same as an inactive object.
bool AnyOut(const std::vector<Ref<GameObject>>& objects)
{
    for (const auto& object : objects) {
        if (object && object->ActiveSelf()) {
            return true;
        }
    }
    return false;
}

class AreaAbilitiesTest : public GameSceneTesting::GameSceneFixture<::testing::TestWithParam<Case>> {};

TEST_P(AreaAbilitiesTest, HeldAloneItHurtsTheCrowdWithinItsPoolsAndClearingPutsItAway)
{
    const Case& c = GetParam();
    Engine::Core::Component* ability = HoldAloneInCrowd(c.type, c.lastLevel, CROWD);
    ASSERT_NE(ability, nullptr);
    AbilityManager* manager = StageController::AbilityManager();
    const AbilityData* data = manager->GetAbilityData(c.type);

    // Longer than the slowest cooldown (a mine batch every 7 s at the first level).
    std::map<std::string, std::size_t> largest;
    // The callback samples the pools after every frame, so growth in the middle of the run is
    // caught even if a pool shrinks again. A missing map entry starts at zero.
    const float firstDamageAt = FirstHitWhileRunning(9.0, [&] {
        for (const auto& [name, size] : c.pools) {
            largest[name] = std::max(largest[name], Pool(name)->Count());
        }
    });
    // FirstHitWhileRunning returns -1 when nobody was hurt. That value would pass the upper limit
    // below, so this check is the one that catches it.
    EXPECT_GE(firstDamageAt, 0.0f) << "no enemy was hurt";
    EXPECT_LT(firstDamageAt, 3.0f) << "the first hit came late";
    // The damage is summed over the whole crowd and the full nine seconds, not taken from one hit.
    EXPECT_GT(DamageDealt(), PlayerBehavior::Player()->Damage());
    for (const auto& [name, size] : c.pools) {
        EXPECT_EQ(largest[name], size) << name << " grew past its authored size";
    }

    // Cleared while something of it is out on the field.
    const std::vector<Ref<GameObject>> objects = PooledObjects(c);
    if (!c.pools.empty()) {
        // The ability may be between two attacks, so this waits up to 600 frames, ten seconds at
        // 60 frames a second.
        for (int i = 0; i < 600 && !AnyOut(objects); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(AnyOut(objects));
    }
    // Taken before Clear, because the raw ability pointer must not be used once its object is
    // gone.
    Ref<GameObject> root = ability->GetGameObject()->SelfRef();
    dynamic_cast<IAbilityBehavior&>(*ability).Clear();
    Frames(1);
    EXPECT_TRUE(manager->GetAcquiredAbilityTypes().empty());
    EXPECT_FALSE(root) << "the ability's object is gone";
    if (c.minesLinger) {
        // Laid mines explode by themselves at the end of their lifetime, then go.
        RunFor(data->LevelsCount() > 0 ? 10.0 + 1.5 : 0.0);
    }
    // The message is built only when the check fails, and then the ref is known to hold an object,
    // so reading its name is fine.
    for (const auto& object : objects) {
        EXPECT_TRUE(!object || !object->ActiveSelf()) << object->Name() << " is still out";
    }
    // Measured only after lingering mines have had their time, so their last explosions are not
    // counted against the cleared ability.
    const float after = DamageDealt();
    RunFor(2.0);
    EXPECT_EQ(DamageDealt(), after) << "something of the ability still hurts after it was cleared";
}

INSTANTIATE_TEST_SUITE_P(Abilities, AreaAbilitiesTest, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
