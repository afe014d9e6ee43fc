// The bell in the crypt: its orbs, spike rings and spray, told by where the
// projectiles start, which way they fly, when, where they end and how hard
// they hit with the crypt's damage multiplier; its wandering through all of
// it; and what its death leaves behind.
#include "BossfightFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/Collider2D.h"
#include "game/bossfight/bell/EnemyBellBehavior.h"
#include "game/bossfight/fences/CircleFenceBehavior.h"
#include "game/common/pools/PoolObject.h"
#include "game/common/pools/PoolsDatabase.h"
#include "game/common/pools/PoolsManager.h"
#include "game/gameplay/drops/DropBehavior.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/enemies/WarningCircleBehavior.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/gameplay/player/PlayerEnemyCollisionHelper.h"

#include <cmath>
#include <map>
#include <set>

namespace BossfightTest {
namespace {

using Bossfight::BossType;
using Bossfight::EnemyBellBehavior;
using Bossfight::EnemyBellProjectile;
using Attack = EnemyBellBehavior::Attack;
using Projectile = Enemy::SimpleEnemyProjectileBehavior;

// Degrees from straight up, counter-clockwise, in [0, 360).
float TurnFromUp(Engine::Core::Vector3 d)
{
    // Up is 90 degrees from the x axis, so it becomes 0; left is 180 and becomes 90; right is 0,
    // becomes -90 and wraps to 270. A hair below zero, such as -0.005, is clamped to 0 instead of
    // wrapping to 359.995, or the first shot of a ring would sort last.
    float a = Engine::Core::Mathf::AngleDeg(d.x, d.y) - 90.0f;
    a = std::fmod(a, 360.0f);
    return a < -0.01f ? a + 360.0f : std::max(a, 0.0f);
}

// The crypt's authored enemy damage multiplier.
constexpr float CRYPT_DAMAGE = 1.65f;

class BellTest : public BossfightFixture {
protected:
    // May return null when the fight does not start, so each caller asserts on the result before
    // using it. The multiplier is checked here because the damage checks in the tests multiply by
    // CRYPT_DAMAGE.
    EnemyBellBehavior* StartBell()
    {
        auto* bell = StartFight<EnemyBellBehavior>(CRYPT, BossType::Bell);
        if (bell != nullptr) {
            EXPECT_FLOAT_EQ(StageController::Stage()->EnemyDamage(), CRYPT_DAMAGE) << "the crypt's multiplier shows";
        }
        return bell;
    }
    bool UntilAttack(const EnemyBellBehavior* bell, Attack attack)
    {
        return FramesUntil([bell, attack] { return bell->CurrentAttack() == attack; }, 60 * 40);
    }
    // Tests switch this collider off to let projectiles pass through the player, and on again when
    // a hit is wanted.
    static Engine::Physics2D::Collider2D* PlayerTrigger()
    {
        return Player()->collisionHelper->GetGameObject()->GetComponent<Engine::Physics2D::Collider2D>();
    }
    static Vector2 At(const Engine::Core::Component* c) { return c->GetTransform()->Position().XY(); }
    // Compares addresses, so it tells which pool a projectile came from whatever its type. A null
    // pool holds nothing.
    template <class T>
    static bool InPool(const Pool::Pool<T>* pool, const Projectile* p)
    {
        if (pool == nullptr) {
            return false;
        }
        for (const auto& entry : pool->Entities()) {
            if (entry.Get() == p) {
                return true;
            }
        }
        return false;
    }
    // A pool keeps its idle effects too, so just the active ones count as bursts. The bell has no
    // explosion pool once it is dead, and the list is then empty.
    static std::vector<Vector2> ActiveExplosions(const EnemyBellBehavior* bell)
    {
        std::vector<Vector2> points;
        if (bell->ExplosionsPool() != nullptr) {
            for (const auto& entry : bell->ExplosionsPool()->Entities()) {
                if (auto* effect = entry.Get(); effect != nullptr && effect->GetGameObject()->ActiveSelf()) {
                    points.push_back(At(effect));
                }
            }
        }
        return points;
    }
    static bool ExplosionNear(const EnemyBellBehavior* bell, Vector2 p, float tolerance)
    {
        for (const Vector2 q : ActiveExplosions(bell)) {
            if (Vector2::Distance(p, q) <= tolerance) {
                return true;
            }
        }
        return false;
    }
    // Counts the chests lying about now. The death test compares the count before and after
    // instead of expecting exactly one.
    static int Chests()
    {
        int count = 0;
        for (const auto& drop : StageController::DropManager()->Drops()) {
            count += drop && drop->Type() == Drops::DropType::Chest ? 1 : 0;
        }
        return count;
    }
};

TEST_F(BellTest, OrbsGrowOnTheBodyThenFlyOneByOneAndEndWhereThePlayerStood)
{
    auto* bell = StartBell();
    ASSERT_NE(bell, nullptr);
    const std::size_t perWave = bell->projectilePositions.size();
    // With a single orb there would be no spacing between orbs to measure.
    ASSERT_GE(perWave, 2u);
    // The first wave cannot touch the player: each orb flies its whole life.
    PlayerTrigger()->SetEnabled(false);
    // Read once, while the player stands still: every flight of the first wave is measured against
    // this point.
    const Vector2 target = Gameplay::PlayerBehavior::CenterPosition();

    ASSERT_TRUE(UntilAttack(bell, Attack::Orbs));
    // Growing: one orb per point in order, 0.2 s apart, riding on its point and harmless.
    std::vector<EnemyBellProjectile*> wave;
    // Runs parallel to wave: grown[i] is the time at which wave[i] was first seen.
    std::vector<double> grown;
    const double begin = Now();
    while (Now() - begin < 3.0) {
        for (Projectile* p : bell->Projectiles()) {
            auto* orb = dynamic_cast<EnemyBellProjectile*>(p);
            // Orbs are added in the order they appear, and that index is then taken as the index
            // of the point each one rides on. Projectiles that are not orbs fail the cast and are
            // skipped.
            if (orb != nullptr && std::find(wave.begin(), wave.end(), orb) == wave.end()) {
                wave.push_back(orb);
                grown.push_back(Now());
            }
        }
        // From the frame after it comes (it is placed before the swing of its first frame plays).
        for (std::size_t i = 0; i < wave.size(); ++i) {
            if (wave[i]->IsStuck() && Now() > grown[i] + 1e-6) {
                EXPECT_LT(Vector2::Distance(At(wave[i]), bell->projectilePositions[i]->Position().XY()), 1e-4f)
                    << "orb " << i << " rides on its point";
                EXPECT_FALSE(wave[i]->projectileCollider->Enabled()) << "a resting orb hurts no one";
            }
        }
        // Leaves before another frame runs, so the flight loop below looks at this very frame and
        // does not record the first orb's firing late.
        if (wave.size() == perWave && !wave.front()->IsStuck()) {
            break;
        }
        Frames(1);
    }
    ASSERT_EQ(wave.size(), perWave);
    for (std::size_t i = 0; i < perWave; ++i) {
        // Times are read at frame ends, so a gap can be off by about a frame; hence the tolerance
        // of one and a half. With a cooldown of 0.2 the third orb is due 0.4 s after the first.
        EXPECT_NEAR(grown[i] - grown[0], bell->simpleAttackProjectileCooldown * static_cast<double>(i), 1.5 * FRAME);
    }
    // The last orb is the youngest, so if it has reached full size the earlier ones have had
    // longer to do so.
    EXPECT_NEAR(wave.back()->GetTransform()->LocalScale().x, 1.0f, 1e-3f) << "grown in 0.3 s";

    // Fired in order, 0.2 s apart after the stay, each for as long as it takes to reach the player.
    struct Flight {
        // A negative time means the orb has not been fired yet; together with ended it makes three
        // stages: waiting, flying, done. The position is copied to last on each active frame, so
        // the end is judged by where the orb was last seen flying.
        double fired = -1.0;
        Vector2 from;
        Vector2 last;
        bool ended = false;
        bool explodedThere = false;
        Engine::Core::Ref<Engine::Core::GameObject> burst;
    };
    // Effects already matched to an orb. The insert below succeeds just for a new one, so a burst
    // that still lingers is not taken for the next orb's.
    std::set<const Engine::Particles::ParticleSystem*> bursts;
    std::vector<Flight> flights(perWave);
    const float speed = wave[0]->Speed();
    // The eight seconds run from the same begin as the growing, so that phase uses up part of
    // them.
    while (Now() - begin < 8.0 &&
           std::any_of(flights.begin(), flights.end(), [](const Flight& f) { return !f.ended; })) {
        for (std::size_t i = 0; i < perWave; ++i) {
            EnemyBellProjectile* orb = wave[i];
            Flight& f = flights[i];
            if (f.ended) {
                continue;
            }
            if (f.fired < 0.0 && orb->IsActive()) {
                f.fired = Now();
                f.from = At(orb);
                f.last = f.from;
                EXPECT_FLOAT_EQ(orb->Damage(), bell->simpleAttackDamage * CRYPT_DAMAGE);
                // The life is cut to the distance: at a speed of 10, an orb 6 units away would
                // live 0.6 s. That is what makes it end where the player stood instead of flying
                // on.
                EXPECT_NEAR(orb->LifeTime(), Vector2::Distance(f.from, target) / speed, 1e-3f);
                const Vector2 d = Vector2{orb->Direction().x, orb->Direction().y};
                // A dot product of unit vectors above 0.9999 allows less than one degree between
                // the flight and the line to the player.
                EXPECT_GT(Vector2::Dot(d, (target - f.from) * (1.0f / (target - f.from).Magnitude())), 0.9999f);
                EXPECT_TRUE(orb->projectileCollider->Enabled());
            } else if (f.fired >= 0.0 && orb->IsActive()) {
                f.last = At(orb);
            } else if (f.fired >= 0.0 && !orb->IsActive()) {
                f.ended = true;
                // Not successful means it ran out its life without striking, as it must with the
                // player's collider off.
                EXPECT_FALSE(orb->Successful());
                // Its burst is the one that came this frame.
                for (const auto& entry : bell->ExplosionsPool()->Entities()) {
                    auto* effect = entry.Get();
                    if (effect != nullptr && effect->GetGameObject()->ActiveSelf() && bursts.insert(effect).second) {
                        f.explodedThere = Vector2::Distance(At(effect), f.last) < 0.01f;
                        f.burst = effect->GetGameObject()->SelfRef();
                    }
                }
            }
        }
        Frames(1);
    }
    for (std::size_t i = 0; i < perWave; ++i) {
        SCOPED_TRACE("orb " + std::to_string(i));
        const Flight& f = flights[i];
        ASSERT_TRUE(f.ended);
        EXPECT_NEAR(f.fired - flights[0].fired, bell->simpleAttackProjectileCooldown * static_cast<double>(i),
                    1.5 * FRAME);
        // The last position seen can be one frame old, so the orb may be up to one frame of flight
        // short of the target.
        EXPECT_LE(Vector2::Distance(f.last, target), speed * FRAME + 1e-3f) << "it ends where the player stood";
        EXPECT_TRUE(f.explodedThere) << "a burst where it ended";
    }
    // The first orb waits for the whole wave: after the last one appears come one more cooldown
    // and then the stay.
    EXPECT_NEAR(flights[0].fired - grown.back(), bell->simpleAttackProjectileCooldown + bell->simpleAttackStayDuration,
                1.5 * FRAME);
    // Every burst of the wave is still waiting to be put away, since the linger is longer than the
    // time the wave takes to end.
    EXPECT_EQ(bell->PendingExplosions(), perWave);

    // The second wave meets the player standing in the way: each vanishes on it, bursting on the player.
    PlayerTrigger()->SetEnabled(true);
    // Only resting orbs are gathered, so one still in flight cannot be mistaken for part of the
    // new wave. As before, the order of appearance gives the firing order.
    std::vector<EnemyBellProjectile*> second;
    ASSERT_TRUE(FramesUntil(
        [&] {
            for (Projectile* p : bell->Projectiles()) {
                if (auto* orb = dynamic_cast<EnemyBellProjectile*>(p);
                    orb != nullptr && orb->IsStuck() && std::find(second.begin(), second.end(), orb) == second.end()) {
                    second.push_back(orb);
                }
            }
            return second.size() == perWave;
        },
        60 * 3));
    ASSERT_TRUE(FramesUntil([&] { return second[0]->IsActive(); }, 60 * 3));
    // Damage is let in just while the first orb flies, so the health lost is that of one hit and
    // the orbs behind it take nothing.
    Player()->takesNoDamage = false;
    const float hp0 = Player()->healthbar->HP();
    ASSERT_TRUE(FramesUntil([&] { return !second[0]->IsActive(); }, 60 * 3));
    Player()->takesNoDamage = true;
    EXPECT_TRUE(second[0]->Successful());
    EXPECT_NEAR(hp0 - Player()->healthbar->HP(), bell->simpleAttackDamage * CRYPT_DAMAGE, 1e-3f) << "one orb, one hit";
    EXPECT_TRUE(ExplosionNear(bell, Gameplay::PlayerBehavior::CenterPosition(), 1e-3f)) << "the burst is on the player";
    // The first wave's bursts are put away five seconds after they came.
    ASSERT_TRUE(FramesUntil([&] { return !flights[0].burst.Get()->ActiveSelf(); }, 60 * 6));
    // From firing to put away is the flight time plus the linger. Firing, ending and clearing are
    // each seen at a frame end, hence the wider tolerance of three frames.
    EXPECT_NEAR(Now() - flights[0].fired,
                Vector2::Distance(flights[0].from, target) / speed + EnemyBellBehavior::EXPLOSION_LINGER, 3.0 * FRAME);
}

// Table: spike rings of the shipped size and of six spikes, which still step 36 degrees.
struct RingCase {
    // The span is the turn from the first spike to the last, one step fewer than there are spikes:
    // 9 * 36 = 324 for ten and 5 * 36 = 180 for six.
    std::int32_t spikes;
    float span;
};

TEST_F(BellTest, SpikeRingsStepThirtySixDegreesSoSixSpikesCoverOnlyHalfATurn)
{
    // Ten spikes alone could not tell a fixed step from an even split, as 360 / 10 is also 36. Six
    // can: an even split would step 60 degrees and span 300.
    const RingCase cases[] = {{10, 324.0f}, {6, 180.0f}};
    for (const RingCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.spikes) + " spikes");
        // The framework has already set the fixture up, so each case takes that down first and
        // starts its own fight. The last fight is left for the framework to end.
        TearDown();
        SetUp();
        auto* bell = StartBell();
        ASSERT_NE(bell, nullptr);
        // Changed before the bell comes to its spikes, so that the whole attack uses the count of
        // this case.
        bell->slowAttackRadialAmount = c.spikes;
        PlayerTrigger()->SetEnabled(false);
        ASSERT_TRUE(UntilAttack(bell, Attack::Spikes));
        std::set<const Projectile*> seen;
        std::vector<double> ringTimes;
        const double begin = Now();
        // The first pass looks at the frame on which the attack began, before running another,
        // because a ring may already be out on it.
        bool first = true;
        while (bell->CurrentAttack() == Attack::Spikes && Now() - begin < 10.0) {
            if (!first) {
                Frames(1);
            }
            first = false;
            std::vector<float> turns;
            for (const Projectile* p : bell->Projectiles()) {
                // Each spike is examined once, on the frame it is first seen. Only then is it
                // still at the bell's position, which the check below needs.
                if (!seen.insert(p).second) {
                    continue;
                }
                ASSERT_TRUE(InPool(bell->SpikesPool(), p)) << "only spikes in a spike attack";
                EXPECT_LT(Vector2::Distance(At(p), At(bell)), 1e-4f) << "out of the bell where it stands";
                EXPECT_FLOAT_EQ(p->Damage(), bell->slowAttackDamage * CRYPT_DAMAGE);
                turns.push_back(TurnFromUp(p->Direction()));
            }
            if (turns.empty()) {
                continue;
            }
            ringTimes.push_back(Now());
            ASSERT_EQ(static_cast<std::int32_t>(turns.size()), c.spikes) << "a ring comes out at once";
            // Sorted so that the i-th angle belongs to the i-th step, whatever order the
            // projectile list has.
            std::sort(turns.begin(), turns.end());
            for (std::size_t i = 0; i < turns.size(); ++i) {
                EXPECT_NEAR(turns[i], EnemyBellBehavior::RADIAL_STEP * static_cast<float>(i), 0.01f);
            }
            EXPECT_NEAR(turns.back() - turns.front(), c.span, 0.01f);
        }
        ASSERT_EQ(static_cast<std::int32_t>(ringTimes.size()), bell->slowAttackWavesAmount);
        for (std::size_t i = 1; i < ringTimes.size(); ++i) {
            EXPECT_NEAR(ringTimes[i] - ringTimes[i - 1], bell->slowAttackWaveCooldown, 1.5 * FRAME);
        }
        // The loop ends on the frame the attack does, so Now() is its end. With n rings the last
        // comes n - 1 cooldowns after the first, and the attack closes at n.
        EXPECT_NEAR(Now() - ringTimes[0], bell->slowAttackWaveCooldown * static_cast<double>(ringTimes.size()),
                    1.5 * FRAME)
            << "the attack ends one cooldown after its last ring";
    }
}

TEST_F(BellTest, TheSprayLastsOneAndAHalfSecondsAndSweepsOnceAround)
{
    auto* bell = StartBell();
    ASSERT_NE(bell, nullptr);
    // The checks below use plain numbers (30 shots, 0.05 s, 1.5 s), so the shipped settings they
    // rest on are pinned first.
    ASSERT_FLOAT_EQ(bell->burstAttackProjectileCooldown, 0.05f);
    ASSERT_EQ(bell->burstAttackRadialAmount * bell->burstAttackSingleBurstAmount, 30);
    PlayerTrigger()->SetEnabled(false);
    ASSERT_TRUE(UntilAttack(bell, Attack::Spray));
    const double begin = Now();
    std::set<const Projectile*> seen;
    std::vector<float> turns;
    std::vector<double> times;
    // As with the rings, the starting frame is inspected before time moves on, or a shot already
    // out would be seen a frame late and away from the bell.
    bool first = true;
    while (bell->CurrentAttack() == Attack::Spray && Now() - begin < 5.0) {
        if (!first) {
            Frames(1);
        }
        first = false;
        for (const Projectile* p : bell->Projectiles()) {
            if (!seen.insert(p).second) {
                continue;
            }
            ASSERT_TRUE(InPool(bell->SmallShotsPool(), p)) << "only small shots in the spray";
            EXPECT_LT(Vector2::Distance(At(p), At(bell)), 1e-4f) << "from where the bell is as it wanders";
            EXPECT_FLOAT_EQ(p->Damage(), bell->burstAttackDamage * CRYPT_DAMAGE);
            // Angles and times are stored in the order the shots are seen and not sorted, so the
            // sequence of the spray is tested as well as its directions.
            turns.push_back(TurnFromUp(p->Direction()));
            times.push_back(Now());
        }
    }
    EXPECT_NEAR(Now() - begin, 10 * 3 * 0.05, 1.5 * FRAME) << "the spray lasts 1.5 s";
    ASSERT_EQ(turns.size(), 30u);
    for (std::size_t i = 0; i < turns.size(); ++i) {
        // Three shots down each direction, the directions turning 36 degrees: one sweep, ten directions.
        EXPECT_NEAR(turns[i], EnemyBellBehavior::RADIAL_STEP * static_cast<float>(i / 3), 0.01f) << "shot " << i;
        EXPECT_NEAR(times[i] - times[0], 0.05 * static_cast<double>(i), 1.5 * FRAME) << "shot " << i;
    }
}

TEST_F(BellTest, TheBellWandersTheArenaThroughItsAttacksAndAnnouncesEachOne)
{
    auto* bell = StartBell();
    ASSERT_NE(bell, nullptr);
    const Field::IBossFenceBehavior* fence = Fence();
    ASSERT_NE(fence, nullptr);
    const Vector2 center = fence->Center();
    const auto* circle = dynamic_cast<const Bossfight::CircleFenceBehavior*>(fence);
    ASSERT_NE(circle, nullptr) << "the bell fights in a round arena";
    const float radius = circle->Radius();
    Engine::Anim::Animator* animator = bell->animator;
    ASSERT_NE(animator, nullptr);

    // Distance walked, filed under the attack running at the end of each frame; the time between
    // attacks goes under None. Reading a missing key creates it at zero, which the loops here rely
    // on.
    std::map<Attack, float> walked;
    std::map<Attack, int> attacksSeen;
    std::vector<double> pauses;
    // Negative while the bell is on the move; otherwise the time it came to rest. windUpStart uses
    // -1 in the same way for no wind-up being timed.
    double stoppedAt = -1.0;
    Attack previous = bell->CurrentAttack();
    double windUpStart = -1.0;
    bool circleDuringWindUp = false;
    Vector2 last = At(bell);
    const double begin = Now();
    // One whole cycle and the start of the next.
    while (Now() - begin < 40.0 && attacksSeen[Attack::Orbs] < 2) {
        Frames(1);
        const Vector2 here = At(bell);
        const Attack attack = bell->CurrentAttack();
        walked[attack] += Vector2::Distance(here, last);
        last = here;
        // Wander points keep a margin from the fence, and the 0.25 is slack on top of that limit.
        EXPECT_LT(Vector2::Distance(here, center), radius - EnemyBellBehavior::WANDER_MARGIN + 0.25f)
            << "it wanders inside the fence";
        // The two animator flags do not match the phases their names suggest: the charging flag is
        // on while an attack runs, and the attacking flag while the bell winds up. Keep to this
        // pairing when changing either side.
        EXPECT_EQ(animator->GetBool(EnemyBellBehavior::IS_CHARGING_HASH), attack != Attack::None);
        EXPECT_EQ(animator->GetBool(EnemyBellBehavior::IS_ATTACKING_HASH), bell->IsWindingUp());
        // Only the first frame of a wind-up gets here. It clears the marker flag, so a circle from
        // an earlier wind-up does not count for this one.
        if (bell->IsWindingUp() && windUpStart < 0.0) {
            windUpStart = Now();
            circleDuringWindUp = false;
        }
        if (bell->IsWindingUp()) {
            // The lambda is called on the spot and its vector lives as long as the loop does.
            for (const Vector2 p : [] {
                     std::vector<Vector2> points;
                     Pool::PoolObject* pool =
                         StageController::PoolsManager()->GetPool(Pool::PoolsDatabase::WARNING_CIRCLE);
                     for (const auto& entry : pool->Entities()) {
                         if (auto* o = entry.Get(); o != nullptr && o->ActiveSelf()) {
                             points.push_back(o->GetTransform()->Position().XY());
                         }
                     }
                     return points;
                 }()) {
                // Once set it stays set: a marker under the bell on a single frame of the wind-up
                // is enough.
                circleDuringWindUp = circleDuringWindUp || Vector2::Distance(p, here) < 0.1f;
            }
        }
        // Acts on the change into an attack, so each one is counted once however many frames it
        // lasts.
        if (attack != previous && attack != Attack::None) {
            SCOPED_TRACE("attack " + std::to_string(static_cast<int>(attack)));
            ++attacksSeen[attack];
            // Without a recorded start the -1 would enter the subtraction below and give a
            // meaningless duration.
            ASSERT_GE(windUpStart, 0.0);
            EXPECT_NEAR(Now() - windUpStart, bell->windUpDuration, 1.5 * FRAME) << "each attack is announced";
            // The rings and the spray come out of the bell: a marker under it says so; the orbs show themselves.
            EXPECT_EQ(circleDuringWindUp, attack != Attack::Orbs);
            // Cleared so that the next wind-up is timed from its own start.
            windUpStart = -1.0;
        }
        previous = attack;
        // A pause is stored only when the bell sets off again, so one cut short by the end of the
        // loop is not measured.
        if (!bell->IsMoving() && stoppedAt < 0.0) {
            stoppedAt = Now();
            EXPECT_LT(Vector2::Distance(here, bell->WanderPoint()), EnemyBellBehavior::ARRIVED + 1e-3f);
        } else if (bell->IsMoving() && stoppedAt >= 0.0) {
            pauses.push_back(Now() - stoppedAt);
            stoppedAt = -1.0;
        }
    }
    for (const Attack attack : {Attack::Orbs, Attack::Spikes, Attack::Spray}) {
        SCOPED_TRACE("attack " + std::to_string(static_cast<int>(attack)));
        EXPECT_GE(attacksSeen[attack], 1);
        EXPECT_GT(walked[attack], 0.5f) << "it keeps walking while it attacks";
    }
    // Also keeps the loop below from passing on an empty list.
    ASSERT_GE(pauses.size(), 3u) << "it reaches point after point";
    for (const double pause : pauses) {
        EXPECT_NEAR(pause, bell->movementCooldown, 1.5 * FRAME);
    }
}

// Table: the moments of its cycle at which the bell dies.
struct DeathCase {
    // The moment is a predicate that is polled as the fight runs; the bell is killed as soon as it
    // holds.
    const char* name;
    std::function<bool(const EnemyBellBehavior*)> moment;
};

TEST_F(BellTest, ItsDeathTakesEveryOrbShotBurstAndMarkerAtOnceAndLeavesAChest)
{
    // Needs resting orbs and lingering bursts at the same time, so that one death has to clear
    // both kinds.
    const auto orbs = [](const EnemyBellBehavior* bell) {
        int stuck = 0;
        for (Projectile* p : bell->Projectiles()) {
            auto* orb = dynamic_cast<EnemyBellProjectile*>(p);
            stuck += orb != nullptr && orb->IsStuck() ? 1 : 0;
        }
        return stuck >= 3 && bell->PendingExplosions() >= 3;
    };
    const DeathCase cases[] = {
        {"orbs resting and bursts lingering", orbs},
        {"winding up before the spikes",
         [](const EnemyBellBehavior* bell) {
             // With no projectile about, what is left to clear is the bursts and the marker of the
             // wind-up.
             return bell->IsWindingUp() && bell->PendingExplosions() > 0 && bell->CurrentAttack() == Attack::None &&
                 bell->Projectiles().empty();
         }},
        {"spikes flying",
         [](const EnemyBellBehavior* bell) {
             // More than one ring of ten, so the death meets spikes of different ages.
             return bell->CurrentAttack() == Attack::Spikes && bell->Projectiles().size() >= 15;
         }},
        {"spray flying",
         [](const EnemyBellBehavior* bell) {
             return bell->CurrentAttack() == Attack::Spray && bell->Projectiles().size() >= 12;
         }},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* bell = StartBell();
        ASSERT_NE(bell, nullptr);
        PlayerTrigger()->SetEnabled(false);
        // Skip the first wind-up, which is the orbs'.
        if (std::string(c.name).starts_with("winding")) {
            ASSERT_TRUE(UntilAttack(bell, Attack::Orbs));
        }
        ASSERT_TRUE(FramesUntil([&] { return c.moment(bell); }, 60 * 40));
        // Everything alive is noted before the kill, because the bell's pools can no longer be
        // asked afterwards. Refs are used and not plain pointers: an object destroyed since then
        // reads as null, which counts as gone.
        std::vector<Engine::Core::Ref<Engine::Core::GameObject>> left;
        for (Projectile* p : bell->Projectiles()) {
            left.push_back(p->GetGameObject()->SelfRef());
        }
        for (const auto& entry : bell->ExplosionsPool()->Entities()) {
            if (auto* effect = entry.Get(); effect != nullptr && effect->GetGameObject()->ActiveSelf()) {
                left.push_back(effect->GetGameObject()->SelfRef());
            }
        }
        Pool::PoolObject* circles = StageController::PoolsManager()->GetPool(Pool::PoolsDatabase::WARNING_CIRCLE);
        for (const auto& entry : circles->Entities()) {
            if (auto* o = entry.Get(); o != nullptr && o->ActiveSelf()) {
                left.push_back(o->SelfRef());
            }
        }
        // A check over an empty list would hold without proving anything.
        ASSERT_FALSE(left.empty());
        const int chests = Chests();

        bell->Kill();
        const auto gone = [&] {
            return std::all_of(left.begin(), left.end(), [](const auto& ref) {
                const Engine::Core::GameObject* o = ref.Get();
                return o == nullptr || !o->ActiveSelf();
            });
        };
        // No frame has run since the kill, so the clearing must happen inside Kill itself and not
        // in a later update.
        EXPECT_TRUE(gone()) << "at once";
        EXPECT_TRUE(bell->Projectiles().empty());
        EXPECT_EQ(bell->PendingExplosions(), 0u);
        EXPECT_EQ(bell->OrbsPool(), nullptr);
        EXPECT_EQ(bell->SmallShotsPool(), nullptr);
        EXPECT_EQ(bell->SpikesPool(), nullptr);
        EXPECT_EQ(bell->ExplosionsPool(), nullptr);
        // Nothing comes back later: no routine or timer of its outlives it.
        Frames(60 * 6);
        EXPECT_TRUE(gone());
        EXPECT_EQ(bell->CurrentAttack(), Attack::None);
        EXPECT_EQ(Fence(), nullptr) << "the fight is over";
        EXPECT_EQ(Chests(), chests + 1) << "a chest for the win";
    }
}

} // namespace
} // namespace BossfightTest
