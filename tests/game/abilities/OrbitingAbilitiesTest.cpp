// The orbiting, bouncing and homing abilities, each held alone in the real
// game scene against a scripted crowd.
#include "GameSceneFixture.h"

#include "game/abilities/AbilityTypes.h"
#include "game/abilities/orbiting/LunarProjectorAbility.h"
#include "game/abilities/orbiting/MaceBallAbility.h"
#include "game/abilities/orbiting/RollingStoneAbility.h"
#include "game/abilities/orbiting/ShootingStarAbility.h"
#include "game/abilities/orbiting/SolarMagnifierAbility.h"
#include "game/abilities/orbiting/VoidStarAbility.h"

#include <functional>
#include <ostream>

namespace {

using namespace Fernhollow::Abilities;
using namespace GameSceneTesting;
using T = AbilityType;

constexpr int CROWD = 40;

// What the test can see of a held ability: its pool (when it has one) and
// every object that can hurt.
struct Hazards {
    // Stays 0 for the boulder abilities, which are read through a single projectile and not a
    // pool.
    std::size_t poolCount = 0;
    // Held as refs, not raw pointers, so a snapshot can outlive what it names: a ref tests false
    // once its object is gone.
    std::vector<Ref<GameObject>> objects;
};

// A null pool gives an empty snapshot, so this can be called at any moment. Objects are collected
// whether they are active or not; callers test ActiveSelf themselves.
template <class TPool>
Hazards FromPool(const TPool* pool)
{
    Hazards hazards;
    if (pool != nullptr) {
        hazards.poolCount = pool->Count();
        for (const auto& entry : pool->Entities()) {
            if (auto* component = entry.Get()) {
                hazards.objects.push_back(component->GetGameObject()->SelfRef());
            }
        }
    }
    return hazards;
}

// Gives one object or none, since the boulder pointer may be null.
template <class TBehavior>
Hazards FromBoulder(TBehavior* ability)
{
    Hazards hazards;
    if (ability->boulderProjectileBehavior != nullptr) {
        hazards.objects.push_back(ability->boulderProjectileBehavior->GetGameObject()->SelfRef());
    }
    return hazards;
}

// Declared before the struct so GoogleTest, which finds PrintTo by argument-dependent lookup,
// prints a readable case and not raw bytes.
struct Case;
void PrintTo(const Case& c, std::ostream* os);

struct Case {
    T type;
    bool lastLevel;
    // The authored starting size of its pool; 0 when it has none.
    std::size_t poolSize;
    // Takes the base component because that is what the fixture hands back. It is called anew for
    // each sample, so it shows the state at that moment.
    std::function<Hazards(Engine::Core::Component&)> hazards;
};

// The cast is to a reference, so a case listed with the wrong behaviour type throws std::bad_cast.
// Pooled and Stars differ only in the accessor they call, ProjectilePool or ProjectilesPool.
template <class TBehavior>
std::function<Hazards(Engine::Core::Component&)> Pooled()
{
    return [](Engine::Core::Component& c) { return FromPool(dynamic_cast<TBehavior&>(c).ProjectilePool()); };
}
template <class TBehavior>
std::function<Hazards(Engine::Core::Component&)> Stars()
{
    return [](Engine::Core::Component& c) { return FromPool(dynamic_cast<TBehavior&>(c).ProjectilesPool()); };
}
template <class TBehavior>
std::function<Hazards(Engine::Core::Component&)> Boulder()
{
    return [](Engine::Core::Component& c) { return FromBoulder(&dynamic_cast<TBehavior&>(c)); };
}

// Six abilities at two levels each make twelve cases. The boulders carry a pool size of 0, which
// switches off the pool check in the test.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (bool last : {false, true}) {
        cases.push_back({T::RollingStone, last, 0, Boulder<RollingStoneAbilityBehavior>()});
        cases.push_back({T::MaceBall, last, 0, Boulder<MaceBallAbilityBehavior>()});
        cases.push_back(
            {T::ShootingStar, last, ShootingStarsAbilityBehavior::POOL_SIZE, Stars<ShootingStarsAbilityBehavior>()});
        cases.push_back({T::VoidStar, last, VoidStarAbilityBehavior::POOL_SIZE, Stars<VoidStarAbilityBehavior>()});
        cases.push_back({T::SolarMagnifier, last, SolarMagnifierAbilityBehavior::POOL_SIZE,
                         Pooled<SolarMagnifierAbilityBehavior>()});
        cases.push_back({T::LunarProjector, last, LunarProjectorAbilityBehavior::POOL_SIZE,
                         Pooled<LunarProjectorAbilityBehavior>()});
    }
    return cases;
}

void PrintTo(const Case& c, std::ostream* os) { *os << LevelCaseText(c.type, c.lastLevel); }

// GoogleTest needs unique names within a suite; each pair of type and level occurs once in
// Cases().
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return LevelCaseName(info.param.type, info.param.lastLevel);
}

class OrbitingAbilitiesTest : public GameSceneTesting::GameSceneFixture<::testing::TestWithParam<Case>> {};

TEST_P(OrbitingAbilitiesTest, HeldAloneItHurtsTheCrowdWithinItsPoolAndClearingPutsItAway)
{
    const Case& c = GetParam();
    Engine::Core::Component* ability = HoldAloneInCrowd(c.type, c.lastLevel, CROWD);
    ASSERT_NE(ability, nullptr);
    AbilityManager* manager = StageController::AbilityManager();

    // Long enough for a full cycle of the slowest ability.
    std::size_t largestPool = 0;
    // The callback keeps the highest count seen, so growth of the pool shows even if it were to
    // shrink again later.
    const float firstDamageAt =
        FirstHitWhileRunning(5.0, [&] { largestPool = std::max(largestPool, c.hazards(*ability).poolCount); });
    // A run without a hit gives a negative time, which would pass the upper bound below; this
    // check is what catches it.
    EXPECT_GE(firstDamageAt, 0.0f) << "no enemy was hurt in five seconds";
    EXPECT_LT(firstDamageAt, 3.0f);
    // Every hit is at least the player's damage times a level multiplier.
    EXPECT_GT(DamageDealt(), PlayerBehavior::Player()->Damage());
    // Equality works both ways: the pool must reach its authored size and must not exceed it.
    if (c.poolSize > 0) {
        EXPECT_EQ(largestPool, c.poolSize) << "the pool grew past its authored size";
    }

    // Cleared while something of it is out on the field.
    const auto anyOut = [&] {
        // The hazards are read again on each call, as the ability may have sent out or put away
        // objects since the last one.
        for (const auto& object : c.hazards(*ability).objects) {
            if (object && object->ActiveSelf()) {
                return true;
            }
        }
        return false;
    };
    // Waits at most 240 frames, and not at all if something is out already.
    for (int i = 0; i < 240 && !anyOut(); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(anyOut());
    // Taken before Clear, because the ability itself must not be asked for its hazards afterwards.
    const Hazards hazards = c.hazards(*ability);
    dynamic_cast<IAbilityBehavior&>(*ability).Clear();
    Frames(1);
    EXPECT_TRUE(manager->GetAcquiredAbilityTypes().empty());
    for (const auto& object : hazards.objects) {
        // The name is read only when the expectation fails, which needs a live, active object, so
        // a dead ref is not followed here.
        EXPECT_TRUE(!object || !object->ActiveSelf()) << object->Name() << " is still out";
    }
    // The baseline is read one frame after clearing. The total must then stay exactly equal
    // through 120 more frames, so even one small hit fails the test.
    const float after = DamageDealt();
    for (int i = 0; i < 120; ++i) {
        Frames(1);
    }
    EXPECT_EQ(DamageDealt(), after) << "something of the ability still hurts after it was cleared";
}

INSTANTIATE_TEST_SUITE_P(Abilities, OrbitingAbilitiesTest, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
