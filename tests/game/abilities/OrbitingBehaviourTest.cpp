// How the boulders, star rings, sun rays and eclipse rays move and hurt, in
// the real game scene with levels of the test's own.
#include "GameSceneFixture.h"

#include "engine/core/Mathf.h"
#include "game/abilities/AbilityTypes.h"
#include "game/abilities/orbiting/LunarProjectorAbility.h"
#include "game/abilities/orbiting/RollingStoneAbility.h"
#include "game/abilities/orbiting/ShootingStarAbility.h"
#include "game/abilities/orbiting/SolarMagnifierAbility.h"
#include "game/abilities/orbiting/VoidStarAbility.h"
#include "game/gameplay/player/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Fernhollow::Abilities;
using namespace GameSceneTesting;
using Engine::Core::Vector3;

// The shipped ability with levels of the test's own.
template <class TData, class TLevel>
std::shared_ptr<TData> Data(std::vector<TLevel> levels)
{
    // The template comes from the shipped data, so the real ability object is built while the
    // numbers are the test's. Tests pass the raw pointer on, so they keep the returned shared_ptr
    // in a local for as long as the ability is held.
    auto data = std::make_shared<TData>();
    data->title = "test ability";
    data->isActiveAbility = true;
    data->abilityTemplate = StageController::AbilityManager()->GetAbilityData(data->Type())->abilityTemplate;
    data->levels = std::move(levels);
    return data;
}

// Degrees of a point around a centre, counter-clockwise from up, in [0, 360).
float AngleFromUp(Vector2 point, Vector2 center)
{
    const Vector2 d = point - center;
    // Taking off 90 moves zero from the right to the top: a point straight up goes from 90 to 0,
    // one to the left from 180 to 90, and one to the right from 0 to -90, which the loop lifts to
    // 270.
    float degrees = Engine::Core::Mathf::AngleDeg(d.x, d.y) - 90.0f;
    while (degrees < 0.0f) {
        degrees += 360.0f;
    }
    return std::fmod(degrees, 360.0f);
}

// The shorter way round, from 0 to 180 and without a sign: 350 and 10 differ by 340, so the result
// is 20. It cannot tell clockwise from counter-clockwise.
float AngleBetween(float a, float b)
{
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

class OrbitingBehaviourTest : public GameSceneFixture<> {
protected:
    static Vector2 Center() { return PlayerBehavior::CenterPosition(); }
    static PlayerBehavior& Player() { return *PlayerBehavior::Player(); }
};

// Starts with the launch itself, then places the boulder beside the edge by hand so the bounce
// comes within a few frames and not after a long roll.
TEST_F(OrbitingBehaviourTest, ABoulderTurnsBackAtTheRightEdgeOfTheViewAndRollsTheOtherWay)
{
    auto* stone = dynamic_cast<RollingStoneAbilityBehavior*>(HoldAlone(AbilityType::RollingStone, 0));
    ASSERT_NE(stone, nullptr);
    BoulderProjectileBehavior* boulder = stone->boulderProjectileBehavior;
    ASSERT_NE(boulder, nullptr);
    const Vector3 start = boulder->GetTransform()->Position();
    EXPECT_NEAR(start.x, Center().x, 1e-4f) << "launched from the character";
    EXPECT_NEAR(start.y, Center().y, 1e-4f);
    // A positive x together with equal x and y means a 45 degree diagonal.
    EXPECT_GT(boulder->Direction.x, 0.0f);
    EXPECT_NEAR(boulder->Direction.x, boulder->Direction.y, 1e-6f) << "up and to the right";
    EXPECT_EQ(audio.Count(RollingStoneAbilityBehavior::ROLLING_STONE_LAUNCH_HASH), 1);

    // Rolling right, it turns clockwise.
    float before = boulder->boulderTransform->LocalRotation();
    Frames(1);
    EXPECT_LT(boulder->boulderTransform->LocalRotation(), before);

    // Just short of the right edge, still heading right.
    float overshoot = 0.0f;
    // The edge is found by stepping right from the centre until a point counts as outside. The
    // limit of 100 units keeps the loop finite, and the assertion after it tells a found edge from
    // a search that ran out.
    const float step = 0.05f;
    Vector2 probe = Center();
    while (!Fernhollow::Gameplay::CameraManager::IsPointOutsideCameraRight(probe, overshoot) &&
           probe.x < Center().x + 100.0f) {
        probe.x += step;
    }
    ASSERT_LT(probe.x, Center().x + 100.0f) << "the view has a right edge";
    // Half of Size is taken off so that the boulder's side, not its centre, lies at the edge. Its
    // height is the centre's, which keeps the top and bottom edges out of the matter.
    boulder->GetTransform()->SetPosition({probe.x - boulder->Size / 2.0f - 0.02f, Center().y, 0.0f});
    // Set again to a known diagonal, so the check after the bounce can show that only the
    // horizontal part was reversed.
    boulder->Direction = Vector3(1.0f, 1.0f, 0.0f).Normalized();
    bool turned = false;
    // Stops on the first frame that shows the new direction, so the bounds below are those of the
    // turning frame itself.
    for (int i = 0; i < 30 && !turned; ++i) {
        Frames(1);
        turned = boulder->Direction.x < 0.0f;
    }
    ASSERT_TRUE(turned);
    EXPECT_GT(boulder->Direction.y, 0.0f) << "still going up";
    // Max() is the corner with the largest x, so if it is inside the right edge the whole boulder
    // is. The push back must come with the turn, not some frames later.
    const Engine::Core::Rect bounds = boulder->GetBounds();
    EXPECT_FALSE(Fernhollow::Gameplay::CameraManager::IsPointOutsideCameraRight(bounds.Max(), overshoot))
        << "pushed back inside the view";
    before = boulder->boulderTransform->LocalRotation();
    Frames(1);
    EXPECT_GT(boulder->boulderTransform->LocalRotation(), before) << "rolling left, it turns the other way";
}

// The positions are measured from the outside and compared with the ring's own angle, so both the
// placing of the stars and the turning of the ring are tested.
TEST_F(OrbitingBehaviourTest, ThreeVoidStarsSitAThirdOfATurnApartAndTheRingTurnsAtItsSpeed)
{
    VoidStarAbilityLevel level;
    level.damage = 1.5f;
    level.projectilesCount = 3;
    level.radius = 2.0f;
    level.angularSpeed = -200.0f;
    auto data = Data<VoidStarAbilityData>(std::vector{level, level});
    // Set before the ability is held, so the faster speed applies from the launch on.
    Player().RecalculateProjectileSpeedMultiplier(1.5f);
    auto* ring = dynamic_cast<VoidStarAbilityBehavior*>(HoldAlone(data.get(), 0));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(audio.Count(VoidStarAbilityBehavior::VOID_STARS_LAUNCH_HASH), 1);
    RunFor(0.6); // spread out
    ASSERT_EQ(ring->Stars().size(), 3u);
    EXPECT_FLOAT_EQ(ring->RadiusMultiplier(), 1.0f);

    // Worked out from where the stars are, not from ring->Angle(), so a ring that counts its angle
    // but leaves the stars behind would fail.
    const auto angles = [&] {
        std::vector<float> out;
        for (auto* star : ring->Stars()) {
            out.push_back(AngleFromUp(star->GetTransform()->Position().XY(), Center()));
        }
        return out;
    };
    const std::vector<float> a = angles();
    // The modulo closes the circle: the last gap is between star 2 and star 0. Three gaps of 120
    // make the full 360.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(AngleBetween(a[k], a[(k + 1) % 3]), 120.0f, 0.05f);
        EXPECT_NEAR((ring->Stars()[k]->GetTransform()->Position().XY() - Center()).Magnitude(), 2.0f, 1e-3f);
        EXPECT_FLOAT_EQ(ring->Stars()[k]->DamageMultiplier, 1.5f);
        EXPECT_TRUE(ring->Stars()[k]->KickBack);
    }
    // 0.2 s at -200 °/s × 1.5: a clockwise turn of 60°.
    const float angleBefore = ring->Angle();
    Frames(12);
    EXPECT_NEAR(ring->Angle() - angleBefore, -60.0f, 0.01f);
    // This gap has no sign and would be 60 for a turn either way; the next check settles the
    // direction.
    EXPECT_NEAR(AngleBetween(angles()[0], a[0]), 60.0f, 0.05f);
    // Angles count counter-clockwise, so a clockwise turn lowers them. Adding 360 before fmod
    // keeps the value positive: a star at 20 is expected at 20 - 60 + 360 = 320.
    EXPECT_NEAR(AngleBetween(AngleFromUp(ring->Stars()[0]->GetTransform()->Position().XY(), Center()),
                             std::fmod(a[0] - 60.0f + 360.0f, 360.0f)),
                0.0f, 0.05f)
        << "clockwise";
}

// Size acts in two ways: the radius follows the multiplier while the ring is out, whereas a star's
// scale is fixed at its launch. The upgrade is there to force a new launch.
TEST_F(OrbitingBehaviourTest, ABiggerSizeWidensTheRingAtOnceAndGrowsTheStarsLaunchedAfter)
{
    VoidStarAbilityLevel level;
    level.projectilesCount = 2;
    level.radius = 2.5f;
    auto data = Data<VoidStarAbilityData>(std::vector{level, level});
    auto* ring = dynamic_cast<VoidStarAbilityBehavior*>(HoldAlone(data.get(), 0));
    ASSERT_NE(ring, nullptr);
    // The ring spreads from the centre after a launch, so the radius is only measured once it is
    // fully out.
    RunFor(0.6);
    const auto radius = [&] { return (ring->Stars()[0]->GetTransform()->Position().XY() - Center()).Magnitude(); };
    EXPECT_NEAR(radius(), 2.5f, 1e-3f);
    EXPECT_NEAR(ring->Stars()[0]->GetTransform()->LocalScale().x, 1.0f, 1e-4f);

    // The radius goes from 2.5 to 2.5 × 1.4 = 3.5, and one frame has to be enough for it.
    Player().RecalculateSizeMultiplier(1.4f);
    Frames(1);
    EXPECT_NEAR(radius(), 3.5f, 1e-3f);
    EXPECT_NEAR(ring->Stars()[0]->GetTransform()->LocalScale().x, 1.0f, 1e-4f) << "a star out already keeps its size";

    // An upgrade launches a new ring, grown to the new size.
    StageController::AbilityManager()->SelectAbility(data.get());
    EXPECT_EQ(ring->LevelId(), 1);
    RunFor(0.6);
    ASSERT_EQ(ring->Stars().size(), 2u);
    EXPECT_NEAR(ring->Stars()[0]->GetTransform()->LocalScale().x, 1.4f, 1e-4f);
    // Two rings of two stars each have been launched by now, and the pool must not have grown for
    // them.
    EXPECT_EQ(ring->ProjectilesPool()->Count(), static_cast<std::size_t>(VoidStarAbilityBehavior::POOL_SIZE));
}

// Times are in seconds. Fields not set here keep the level's defaults.
ShootingStarAbilityLevel StarsLevel(float lifetime, float cooldown)
{
    ShootingStarAbilityLevel level;
    level.projectileLifetime = lifetime;
    level.abilityCooldown = cooldown;
    level.projectilesCount = 3;
    return level;
}

// Withdrawals play the sound; each ring is launched lifetime − 0.5 s before it withdraws.
TEST_F(OrbitingBehaviourTest, ShootingStarsGoOutForTheirLifetimeAndComeBackAfterTheCooldown)
{
    // The withdrawals are the expected times in seconds since the ability was held.
    struct Case {
        float cooldown;
        std::vector<double> withdrawals;
    };
    // Lifetime 3 s: out at 0, away at 2.5; back at 5.5 with a 6 s cooldown, at 3 with 2 s.
    for (const Case& c : {Case{6.0f, {2.5, 8.0}}, Case{2.0f, {2.5, 5.5, 8.5}}}) {
        auto data = Data<ShootingStarAbilityData>(std::vector{StarsLevel(3.0f, c.cooldown)});
        // The sounds of the turn before would otherwise be counted again, as heard starts from 0.
        audio.played.clear();
        auto* stars = dynamic_cast<ShootingStarsAbilityBehavior*>(HoldAlone(data.get(), 0));
        ASSERT_NE(stars, nullptr);
        const double start = Engine::Time::Clock::Now();
        std::vector<double> withdrawals;
        std::vector<double> launches;
        std::size_t heard = 0;
        std::size_t out = 0;
        // Starting at 1 means the first sample, with the ring still near the centre, does not
        // count as rising. The next frame grows from under 0.1 and records the first launch, a
        // frame or so late, which the tolerance of 2.5 frames covers.
        float previousRadius = 1.0f;
        bool wasRising = false;
        while (Engine::Time::Clock::Now() - start < 9.0) {
            const double now = Engine::Time::Clock::Now() - start;
            const std::size_t sounds =
                static_cast<std::size_t>(audio.Count(ShootingStarsAbilityBehavior::SHOOTING_STARS_LAUNCH_HASH));
            // The count only has to exceed what was heard before, so each new sound is stamped
            // with the time of the first sample that sees it.
            if (sounds > heard) {
                withdrawals.push_back(now);
                heard = sounds;
            }
            std::size_t active = 0;
            for (auto* star : stars->Stars()) {
                active += star->GetGameObject()->ActiveSelf() ? 1 : 0;
            }
            // A new ring: the radius grows again from nothing.
            const float radius = stars->RadiusMultiplier();
            const bool rising = radius > previousRadius + 1e-6f;
            // A ring grows over many frames, but only the first of them counts: the radius must
            // have started to rise just now, and from almost nothing. A mere wobble of a spread
            // ring is thus no launch.
            if (rising && !wasRising && previousRadius < 0.1f) {
                launches.push_back(now);
            }
            wasRising = rising;
            previousRadius = radius;
            out = std::max(out, active);
            Frames(1);
        }
        // The sizes must match before the loop, which indexes the expected list by the measured
        // one.
        ASSERT_EQ(withdrawals.size(), c.withdrawals.size()) << "cooldown " << c.cooldown;
        for (std::size_t i = 0; i < withdrawals.size(); ++i) {
            EXPECT_NEAR(withdrawals[i], c.withdrawals[i], 2.5 * FRAME) << "cooldown " << c.cooldown << ", " << i;
            // There may be more launches than withdrawals, as a ring can be sent out just before
            // the run ends, so only a missing one is an error.
            ASSERT_GT(launches.size(), i);
            // A 3 s lifetime less the 0.5 s gives the 2.5: a withdrawal at 8.0 belongs to a launch
            // at 5.5.
            EXPECT_NEAR(launches[i], c.withdrawals[i] - 2.5, 2.5 * FRAME) << "cooldown " << c.cooldown << ", " << i;
        }
        EXPECT_EQ(out, 3u);
        EXPECT_EQ(stars->ProjectilesPool()->Count(), static_cast<std::size_t>(ShootingStarsAbilityBehavior::POOL_SIZE));
        // Puts this ring away so the next turn starts with none out, and does so while data, which
        // lives for this turn only, still exists.
        dynamic_cast<IAbilityBehavior&>(*stars).Clear();
        Frames(1);
    }
}

// One ray, so Rays()[0] is the whole set, and a 10 s lifetime that outlasts each test using it.
// Four ticks a second make each tick 0.25 s of damage: 2.5 times the player's damage on the target
// and 0.5 times on a neighbour.
SolarMagnifierAbilityLevel RayLevel()
{
    SolarMagnifierAbilityLevel level;
    level.abilityCooldown = 20.0f;
    level.projectileLifetime = 10.0f;
    level.timeBetweenProjectiles = 0.1f;
    level.projectileCount = 1;
    level.damagePerSecond = 10.0f;
    level.damageRate = 4.0f;
    level.additionalDamagePerSecond = 2.0f;
    level.additionalDamageRadius = 1.0f;
    level.projectileSpeed = 4.0f;
    return level;
}

// The neighbour stands 0.6 from the target, inside the burn radius of 1, and the third enemy 3
// away, outside it.
TEST_F(OrbitingBehaviourTest, ALockedSunRayBurnsItsTargetFourTimesASecondAndItsNeighboursLess)
{
    const Vector2 at = Center() + Vector2{3.0f, 0.0f};
    EnemyBehavior* target = SpawnEnemy(at, true);
    EnemyBehavior* neighbour = SpawnEnemy(at + Vector2{0.6f, 0.0f}, true);
    EnemyBehavior* far = SpawnEnemy(at + Vector2{0.0f, 3.0f}, true);
    ASSERT_NE(far, nullptr);
    Frames(2); // seen by the camera
    std::vector<float> targetHits;
    // Each entry is the total lost since full health, not the size of one hit.
    target->onHealthChanged.Subscribe([&](float hp, float) { targetHits.push_back(STURDY_HP - hp); });
    auto data = Data<SolarMagnifierAbilityData>(std::vector{RayLevel()});
    auto* magnifier = dynamic_cast<SolarMagnifierAbilityBehavior*>(HoldAlone(data.get(), 0));
    ASSERT_NE(magnifier, nullptr);
    ASSERT_EQ(magnifier->Rays().size(), 1u);
    SunRayProjectileBehavior* ray = magnifier->Rays()[0];
    EXPECT_EQ(audio.Count(SolarMagnifierAbilityBehavior::SOLAR_MAGNIFIER_LAUNCH_HASH), 1);
    // The random pick is one of the three; make it the first.
    if (ray->Target() != target) {
        ray->Spawn(target);
    }
    EXPECT_TRUE(ray->IsTargetLocked());
    // Clearing the list does not reset the totals, which count from full health. The first entry
    // therefore equals one tick only if the target is unhurt up to here.
    targetHits.clear();
    // The neighbour is measured from its health at this point, so only what it loses during the
    // run counts.
    const float neighbourBefore = neighbour->HP();
    RunFor(2.0);
    // Each tick: 0.25 s × 10 per second × the player's Damage; the next tick
    // comes on the first frame past the interval.
    const float tick = 0.25f * 10.0f * Player().Damage();
    // Two seconds hold eight intervals of 0.25 s, but each tick waits for a frame and the delays
    // add up, so the eighth may fall just outside the run.
    ASSERT_GE(targetHits.size(), 7u);
    ASSERT_LE(targetHits.size(), 8u);
    // Subtracting the entry before turns the running totals into single hits.
    float previous = 0.0f;
    for (float lost : targetHits) {
        EXPECT_NEAR(lost - previous, tick, 1e-2f);
        previous = lost;
    }
    const float neighbourLost = neighbourBefore - neighbour->HP();
    // The neighbour's loss is tied to the target's number of hits: with 8 ticks it is 8 × 0.25 × 2
    // = 4 times the player's damage. It fails if the neighbour also takes the full beam or misses
    // a tick.
    EXPECT_NEAR(neighbourLost, static_cast<float>(targetHits.size()) * 0.25f * 2.0f * Player().Damage(), 1e-2f);
    EXPECT_FLOAT_EQ(far->HP(), STURDY_HP) << "out of the burn radius";
}

// The two enemies left are 2 and 4 away from the first, so going to the nearest is told apart from
// going to just anyone.
TEST_F(OrbitingBehaviourTest, ASunRayWhoseTargetDiesSlidesToTheNearestEnemyAndLocksOn)
{
    const Vector2 at = Center() + Vector2{2.0f, 0.0f};
    EnemyBehavior* first = SpawnEnemy(at, true);
    EnemyBehavior* next = SpawnEnemy(at + Vector2{0.0f, 2.0f}, true);
    SpawnEnemy(at + Vector2{0.0f, -4.0f}, true);
    Frames(2);
    auto data = Data<SolarMagnifierAbilityData>(std::vector{RayLevel()});
    auto* magnifier = dynamic_cast<SolarMagnifierAbilityBehavior*>(HoldAlone(data.get(), 0));
    ASSERT_NE(magnifier, nullptr);
    SunRayProjectileBehavior* ray = magnifier->Rays()[0];
    // Overrides the random choice, so the enemy killed below is surely the ray's target.
    ray->Spawn(first);
    Frames(2);
    // No frame runs between the kill and the checks, so the ray has to pick its new target within
    // the Kill call.
    first->Kill();
    EXPECT_FALSE(ray->IsTargetLocked());
    EXPECT_EQ(ray->Target(), next) << "the nearest one left";
    EXPECT_TRUE(ray->IsMoving());
    // 2 units at 4 units per second.
    RunFor(0.4);
    EXPECT_FALSE(ray->IsTargetLocked());
    RunFor(0.15);
    EXPECT_TRUE(ray->IsTargetLocked());
    // A locked ray may sit off its enemy's centre by up to TARGET_JITTER, so the distance is not
    // expected to be zero.
    EXPECT_NEAR((ray->GetTransform()->Position().XY() - next->GetTransform()->Position().XY()).Magnitude(), 0.0f,
                SunRayProjectileBehavior::TARGET_JITTER + 1e-3f);
}

// No enemy is spawned before the ability is held, so its ray has nothing to aim at on launch.
TEST_F(OrbitingBehaviourTest, ASunRayWithNoEnemyWaitsUpAndToTheLeftForTheFirstOne)
{
    auto data = Data<SolarMagnifierAbilityData>(std::vector{RayLevel()});
    auto* magnifier = dynamic_cast<SolarMagnifierAbilityBehavior*>(HoldAlone(data.get(), 0));
    ASSERT_NE(magnifier, nullptr);
    ASSERT_EQ(magnifier->Rays().size(), 1u);
    SunRayProjectileBehavior* ray = magnifier->Rays()[0];
    // The waiting place is measured from the player's transform, not from Center(), which the
    // other tests use.
    const Vector3 player = Player().GetTransform()->Position();
    EXPECT_NEAR(ray->GetTransform()->Position().x, player.x - 1.0f, 1e-4f);
    EXPECT_NEAR(ray->GetTransform()->Position().y, player.y + 1.0f, 1e-4f);
    EXPECT_TRUE(ray->IsWaitingForTarget());
    RunFor(0.5);
    EXPECT_TRUE(ray->IsWaitingForTarget());
    EXPECT_EQ(ray->Target(), nullptr);

    // One frame is enough for the waiting ray to notice it. The enemy is about 2 units above the
    // ray, half a second at 4 units per second, so the 1 s run below leaves time for the lock and
    // at least one tick.
    EnemyBehavior* enemy = SpawnEnemy(Center() + Vector2{-1.0f, 3.0f}, true);
    Frames(1);
    EXPECT_FALSE(ray->IsWaitingForTarget());
    EXPECT_EQ(ray->Target(), enemy);
    RunFor(1.0);
    EXPECT_TRUE(ray->IsTargetLocked());
    EXPECT_LT(enemy->HP(), STURDY_HP);
}

// Follows the rays through their whole life: the even start, the way in at half time, and the
// return to the pool.
TEST_F(OrbitingBehaviourTest, FourEclipseRaysStartAQuarterTurnApartAndCloseInOnTheCastPoint)
{
    LunarProjectorAbilityLevel level;
    level.projectileCount = 4;
    level.projectileLifetime = 2.0f;
    level.abilityCooldown = 10.0f;
    level.initialRadius = 3.0f;
    level.angularSpeed = 90.0f;
    level.damage = 2.0f;
    auto data = Data<LunarProjectorAbilityData>(std::vector{level});
    // Has to come before the launch, as both the starting radius, 3 × 1.5 = 4.5, and the rays'
    // scale are checked against it.
    Player().RecalculateSizeMultiplier(1.5f);
    auto* projector = dynamic_cast<LunarProjectorAbilityBehavior*>(HoldAlone(data.get(), 0));
    ASSERT_NE(projector, nullptr);
    EXPECT_EQ(audio.Count(LunarProjectorAbilityBehavior::LUNAR_PROJECTOR_LAUNCH_HASH), 1);
    // A copy of the list, not a reference: the projector's own list is empty at the end, and the
    // same rays are still examined then.
    const auto rays = projector->Rays();
    ASSERT_EQ(rays.size(), 4u);
    // Fixed here for all later distances, so they stay tied to the point of the cast after the
    // player has moved.
    const Vector2 cast = rays[0]->CastPoint().XY();
    std::vector<float> angles;
    // The radius shrinks by 4.5 over the 2 s lifetime, 2.25 a second, and the tolerance allows for
    // one frame of that.
    for (auto* ray : rays) {
        // One frame in: nearly the full 3 × 1.5 away.
        EXPECT_NEAR((ray->GetTransform()->Position().XY() - cast).Magnitude(), 4.5f, 4.5f * FRAME / 2.0f + 1e-3f);
        EXPECT_FLOAT_EQ(ray->DamageMultiplier, 2.0f);
        EXPECT_FALSE(ray->KickBack);
        EXPECT_NEAR(ray->GetTransform()->LocalScale().x, 1.5f, 1e-5f);
        angles.push_back(AngleFromUp(ray->GetTransform()->Position().XY(), cast));
    }
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(AngleBetween(angles[k], angles[(k + 1) % 4]), 90.0f, 0.05f);
    }
    // The player walks away; the rays keep circling where it was.
    Player().GetTransform()->SetPosition(Player().GetTransform()->Position() + Vector3(2.0f, 0.0f, 0.0f));
    // Half the lifetime leaves half the radius, 2.25. The tolerance of 0.05 is a little more than
    // the radius loses in one frame.
    RunFor(1.0);
    for (auto* ray : rays) {
        EXPECT_NEAR((ray->GetTransform()->Position().XY() - cast).Magnitude(), 2.25f, 0.05f) << "half-way in";
    }
    // Makes 2.1 s in all, just past the 2 s lifetime.
    RunFor(1.1);
    EXPECT_TRUE(projector->Rays().empty()) << "each reached the cast point and was put away";
    // The rays are inactive but still exist, as they go back to the pool and are not destroyed.
    for (auto* ray : rays) {
        EXPECT_FALSE(ray->GetGameObject()->ActiveSelf());
    }
}

} // namespace

namespace {

using namespace Fernhollow::Abilities;
using namespace GameSceneTesting;

// Each evolution is offered once its base is at its last level and its
// passive is held, and taking it puts the base and all it had out away.
TEST_F(OrbitingBehaviourTest, EachEvolutionGrowsOutOfItsBaseAtItsLastLevelAndTakesItsPlace)
{
    struct Pair {
        AbilityType base;
        AbilityType passive;
        AbilityType evolution;
    };
    AbilityManager* manager = StageController::AbilityManager();
    // The list is fetched again on each call, since what is on offer changes with what is held.
    const auto offered = [&](AbilityType type) {
        for (AbilityData* data : manager->GetAvailableAbilities()) {
            if (data->Type() == type) {
                return true;
            }
        }
        return false;
    };
    for (const Pair& p : {Pair{AbilityType::RollingStone, AbilityType::MaxHP, AbilityType::MaceBall},
                          Pair{AbilityType::ShootingStar, AbilityType::Duration, AbilityType::VoidStar},
                          Pair{AbilityType::SolarMagnifier, AbilityType::RestoreHP, AbilityType::LunarProjector}}) {
        AbilityData* base = manager->GetAbilityData(p.base);
        ASSERT_NE(base, nullptr);
        // Levels count from 0, so this is the last but one: of five levels, index 3. A single
        // SelectAbility then reaches the last, index 4.
        HoldAlone(base, base->LevelsCount() - 2);
        // With the passive already held, the base's level is all that is lacking, so the refusal
        // below can only be due to it.
        manager->AddAbility(manager->GetAbilityData(p.passive), 0);
        EXPECT_FALSE(offered(p.evolution))
            << AbilityTypes::Name(p.evolution) << " before its base is at its last level";
        manager->SelectAbility(base);
        EXPECT_EQ(manager->GetAbilityLevel(p.base), base->LevelsCount() - 1);
        EXPECT_TRUE(offered(p.evolution)) << AbilityTypes::Name(p.evolution);

        RunFor(1.0);
        // Taken while the base is still held, as the manager cannot be asked for it after the
        // evolution. The ref turns false once the object is destroyed, which is stronger than
        // being inactive.
        const Ref<GameObject> baseObject =
            manager->GetAcquiredAbility(p.base)->AsComponent().GetGameObject()->SelfRef();
        manager->SelectAbility(manager->GetAbilityData(p.evolution));
        Frames(1);
        // The whole list is compared, order included: the passive stays, the evolution comes after
        // it, and the base is no longer there.
        EXPECT_EQ(manager->GetAcquiredAbilityTypes(), (std::vector<AbilityType>{p.passive, p.evolution}));
        EXPECT_FALSE(baseObject) << AbilityTypes::Name(p.base) << " is gone";
        EXPECT_FALSE(offered(p.base)) << "never offered again in this run";
        // The base it took away counts as met: the evolution goes on to its later levels.
        EXPECT_TRUE(offered(p.evolution));
    }
}

} // namespace
