// Each boss's attacks in its shipped stage, told by what they leave in the
// arena: where hazards appear, how many, when, and how hard they hit with
// the stage's damage multiplier.
#include "BossfightFixture.h"

#include "engine/core/Mathf.h"
#include "engine/physics2d/Collider2D.h"
#include "game/bossfight/crab/CrabBehavior.h"
#include "game/bossfight/mask/EnemyMaskBehavior.h"
#include "game/bossfight/megaslime/EnemyMegaSlimeBehavior.h"
#include "game/gameplay/enemies/EnemyData.h"
#include "game/gameplay/enemies/WarningCircleBehavior.h"
#include "game/gameplay/player/HealthbarBehavior.h"

#include <cmath>
#include <map>
#include <set>

namespace BossfightTest {
namespace {

using Bossfight::BossType;

// Bearing of v in degrees. Callers only use differences of bearings after folding them, so the
// range it comes back in does not matter.
float AngleOf(Vector2 v) { return Engine::Core::Mathf::AngleDeg(v.x, v.y); }
// The angle folded into [0, period).
float Fold(float degrees, float period)
{
    // std::fmod keeps the sign of its first argument, so -30 with period 360 stays -30 and needs
    // one period added to become 330.
    float r = std::fmod(degrees, period);
    return r < 0.0f ? r + period : r;
}
// Closeness on a circle of length period, so both ends of the range count as near. With period 72
// and b = 0, an a of 71.8 folds to 71.8, and 72 - 71.8 = 0.2 passes a tolerance of 0.5.
bool NearFold(float a, float b, float period, float tolerance)
{
    const float d = Fold(a - b, period);
    return d < tolerance || period - d < tolerance;
}

class BossAttacksTest : public BossfightFixture {};

TEST_F(BossAttacksTest, CrabSpikesRunOutInFiveLinesTurningEachWaveThenItBurrowsOutOfReach)
{
    auto* crab = StartFight<Bossfight::CrabBehavior>(DESERT, BossType::Crab);
    ASSERT_NE(crab, nullptr);
    const float multiplier = StageController::Stage()->EnemyDamage();
    // Pinned to a literal, so the damage products below are checked against a known factor rather
    // than whatever the stage returns.
    ASSERT_FLOAT_EQ(multiplier, 1.05f);

    // It walks to a point near the player, then strikes.
    ASSERT_TRUE(FramesUntil([&] { return crab->IsHittingClaw(); }, 60 * 20));
    EXPECT_LE(Vector2::Distance(crab->GetTransform()->Position().XY(), PlayerPosition()), 2.0f + 0.25f);
    // Taken as the strike begins; every spike's bearing is later measured from this point.
    const Vector2 start = crab->spikeStartPoint->Position().XY();
    const double attackStart = Now();

    // One use of a pooled spike, from the frame it is first seen in place to the frame it is first
    // seen standing. The -1 means that moment was never observed.
    struct Seen {
        double placed = -1.0;
        double shown = -1.0;
        Vector2 at;
        float damage = 0.0f;
    };
    // Keyed by pooled object, because the same spike can serve several times in one attack; each
    // use gets its own entry.
    std::map<Bossfight::EarthSpikeBehavior*, std::vector<Seen>> seen;
    std::size_t mostAlive = 0;
    // The 20 s bound keeps an attack that never ends from hanging the test; the assertion after
    // the loop then reports it.
    while (crab->IsHittingClaw() && Now() - attackStart < 20.0) {
        Frames(1);
        for (const auto& entry : crab->SpikesPool()->Entities()) {
            auto* spike = entry.Get();
            if (spike == nullptr || !spike->GetGameObject()->ActiveSelf()) {
                continue;
            }
            auto& lives = seen[spike];
            const Vector2 p = spike->GetTransform()->Position().XY();
            // A new use begins on the first sighting, when a spike that had stood is growing again
            // (neither shown nor hiding), or when it has moved. The move test catches reuse of a
            // spike whose standing phase was never seen; the growing test catches reuse on the
            // same spot.
            if (lives.empty() || (lives.back().shown >= 0.0 && !spike->IsShown() && !spike->IsHiding()) ||
                Vector2::Distance(lives.back().at, p) > 1e-4f) {
                lives.push_back({Now(), -1.0, p, spike->Damage()});
            }
            // Only the first standing frame is kept, so shown minus placed measures the time until
            // the spike stands.
            if (spike->IsShown() && lives.back().shown < 0.0) {
                lives.back().shown = Now();
            }
        }
        mostAlive = std::max(mostAlive, crab->Spikes().size());
    }
    ASSERT_FALSE(crab->IsHittingClaw()) << "the spike attack ends";

    std::set<int> turns;
    std::size_t count = 0;
    for (const auto& [spike, lives] : seen) {
        for (const Seen& life : lives) {
            ++count;
            EXPECT_FLOAT_EQ(life.damage, crab->spikeDamage * multiplier);
            // Five lines 72 degrees apart, the whole ring turned 24 degrees a wave.
            const float angle = AngleOf(life.at - start) - 90.0f;
            EXPECT_TRUE(NearFold(angle, 0.0f, Bossfight::CrabBehavior::WAVE_TURN, 0.5f)) << angle;
            // Folding by the line angle makes the five lines of a wave coincide, leaving just the
            // wave's turn. The final remainder is needed because 71.8 rounds to 72, which must
            // count as 0.
            turns.insert(static_cast<int>(std::lround(Fold(angle, Bossfight::CrabBehavior::LINE_ANGLE))) % 72);
            EXPECT_TRUE(StageController::FieldManager()->ValidatePosition(life.at, {0.2f, 0.2f}, true))
                << "spikes stand inside the arena by 0.2";
            // Uses never seen standing have no growth time to check.
            if (life.shown >= 0.0) {
                EXPECT_NEAR(life.shown - life.placed, 0.6, 3.0 * FRAME) << "0.3 s growing + 0.3 s staying";
            }
        }
    }
    EXPECT_EQ(turns, (std::set<int>{0, 24, 48})) << "three waves, each turned 24 degrees further";
    // More than 30 uses: three waves of five lines, averaging over two spikes a line.
    EXPECT_GT(count, 3u * 5u * 2u) << "each wave grows its five lines ring by ring";
    EXPECT_GT(mostAlive, 10u);
    EXPECT_TRUE(crab->Spikes().empty()) << "every wave is put away a second after it ends";

    // Then it walks, burrows, and while under ground takes nothing.
    ASSERT_TRUE(FramesUntil([&] { return crab->IsInvulnerable(); }, 60 * 20));
    const double under = Now();
    const float hp = crab->HP();
    // Damage arrives both directly and through the spawner's blow to all enemies, since the
    // burrowed crab must ignore either route.
    crab->TakeDamage(500.0f);
    StageController::EnemiesSpawner()->DealDamageToAllEnemies(500.0f);
    EXPECT_FLOAT_EQ(crab->HP(), hp);
    EXPECT_FLOAT_EQ(crab->Speed(), crab->burrowedMoveSpeed);
    ASSERT_TRUE(FramesUntil([&] { return !crab->IsInvulnerable(); }, 60 * 6));
    EXPECT_NEAR(Now() - under, crab->burrowedDuration, 2.0 * FRAME);
    EXPECT_FLOAT_EQ(crab->Speed(), crab->speed);
    crab->TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(crab->HP(), hp - 10.0f);

    // Killed mid-attack, it takes every spike and marker with it at once.
    ASSERT_TRUE(FramesUntil([&] { return crab->Spikes().size() >= 5; }, 60 * 30));
    crab->Kill();
    EXPECT_TRUE(crab->Spikes().empty());
    for (const auto& entry : crab->SpikesPool()->Entities()) {
        // Spikes already hiding are left out, as they may still be active while they finish; all
        // others must be inactive right after the kill.
        if (auto* spike = entry.Get(); spike != nullptr && !spike->IsHiding()) {
            EXPECT_FALSE(spike->GetGameObject()->ActiveSelf());
        }
    }
}

TEST_F(BossAttacksTest, MaskSweepsThreeHandsAcrossThePlayerThenFiresARingAtIt)
{
    auto* mask = StartFight<Bossfight::EnemyMaskBehavior>(CRYPT, BossType::Mask);
    ASSERT_NE(mask, nullptr);
    const float multiplier = StageController::Stage()->EnemyDamage();
    ASSERT_FLOAT_EQ(multiplier, 1.65f);

    // Values are copied on the frame a hand is first seen, before its sweep carries it away from
    // its starting point.
    struct Hand {
        double at;
        Vector2 from;
        Vector2 to;
        float damage;
    };
    std::vector<Hand> hands;
    // Every projectile already recorded, hand or shot. A failed insert means it was seen on an
    // earlier frame.
    std::set<const void*> known;
    std::vector<Enemy::SimpleEnemyProjectileBehavior*> ring;
    double ringAt = -1.0;
    const double begin = Now();
    while (ring.empty() && Now() - begin < 20.0) {
        Frames(1);
        for (Enemy::SimpleEnemyProjectileBehavior* p : mask->Projectiles()) {
            if (!known.insert(p).second) {
                continue;
            }
            if (auto* hand = dynamic_cast<Bossfight::EnemyMaskHandBehavior*>(p)) {
                hands.push_back(
                    {Now(), hand->GetTransform()->Position().XY(), hand->Destination().XY(), hand->Damage()});
            } else {
                ring.push_back(p);
            }
        }
        if (!ring.empty()) {
            ringAt = Now();
            for (Enemy::SimpleEnemyProjectileBehavior* p : mask->Projectiles()) {
                if (dynamic_cast<Bossfight::EnemyMaskHandBehavior*>(p) == nullptr && known.insert(p).second) {
                    ring.push_back(p);
                }
            }
        }
    }
    ASSERT_EQ(hands.size(), 3u) << "three hands before the first ring";
    // Read after the hands have swept, which works because no movement key is pressed and the
    // player has not moved since.
    const Vector2 player = PlayerPosition();
    for (std::size_t i = 0; i < hands.size(); ++i) {
        SCOPED_TRACE("hand " + std::to_string(i));
        EXPECT_NEAR(Vector2::Distance(hands[i].from, player), 2.0f, 1e-3f) << "it rises 2 away from the player";
        EXPECT_NEAR(Vector2::Distance(hands[i].to, player), 2.0f, 1e-3f);
        // With both ends 2 away from the player, a distance of 4 is possible only if the player is
        // exactly midway on a straight path.
        EXPECT_NEAR(Vector2::Distance(hands[i].from, hands[i].to), 4.0f, 1e-3f)
            << "and sweeps through where they stood";
        EXPECT_FLOAT_EQ(hands[i].damage, mask->handDamage * multiplier);
        if (i > 0) {
            EXPECT_NEAR(hands[i].at - hands[i - 1].at, 0.7, 1.5 * FRAME);
        }
    }

    // The loop stopped on the first frame with a shot in it, so this also requires the whole ring
    // to appear in a single frame.
    ASSERT_EQ(static_cast<std::int32_t>(ring.size()), mask->projectilesCount);
    // The ring is aimed at the player's centre, unlike the hands, which are placed around the
    // transform position.
    const Vector2 toPlayer = Gameplay::PlayerBehavior::CenterPosition() - mask->GetTransform()->Position().XY();
    std::set<int> bearings;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Engine::Core::Vector3 d = ring[i]->Direction();
        // Bearings are relative to the player, so the expected set holds wherever the mask stands.
        // A shot at 359.7 rounds to 360 and the remainder brings it back to 0.
        bearings.insert(static_cast<int>(std::lround(Fold(AngleOf({d.x, d.y}) - AngleOf(toPlayer), 360.0f))) % 360);
        EXPECT_FLOAT_EQ(ring[i]->Damage(), mask->GetDamage());
    }
    EXPECT_FLOAT_EQ(mask->GetDamage(), mask->damage * multiplier);
    EXPECT_NEAR(Fold(AngleOf({ring[0]->Direction().x, ring[0]->Direction().y}) - AngleOf(toPlayer), 360.0f), 0.0f, 1.0f)
        << "the first shot of the ring flies at the player";
    EXPECT_EQ(bearings, (std::set<int>{0, 45, 90, 135, 180, 225, 270, 315}));
    EXPECT_GT(ringAt, hands.back().at);

    // Its death takes every hand and projectile at once.
    ASSERT_FALSE(mask->Projectiles().empty());
    // References are gathered before the kill because the mask's own list is empty afterwards.
    std::vector<Engine::Core::Ref<Engine::Core::GameObject>> live;
    for (auto* p : mask->Projectiles()) {
        live.push_back(p->GetGameObject()->SelfRef());
    }
    mask->Kill();
    EXPECT_TRUE(mask->Projectiles().empty());
    for (const auto& object : live) {
        // Either a destroyed object or a deactivated one counts as gone.
        EXPECT_TRUE(!object || !object->ActiveSelf());
    }
}

TEST_F(BossAttacksTest, MegaSlimeSwordsFallOnTheirMarkersAndSummonsComeOnCircles)
{
    // The player must be vulnerable here, as the test checks that the first sword costs health.
    auto* slime = StartFight<Bossfight::EnemyMegaSlimeBehavior>(FOREST, BossType::MegaSlime, false);
    ASSERT_NE(slime, nullptr);
    const float multiplier = StageController::Stage()->EnemyDamage();

    // A sword attack raises one sword per spawn point, 0.2 s apart.
    ASSERT_TRUE(FramesUntil([&] { return !slime->Swords().empty(); }, 60 * 5));
    const double risen = Now();
    // This one sword is followed through its rise, fall, landing and removal, all timed from
    // risen.
    auto* first = slime->Swords().front();
    EXPECT_FLOAT_EQ(first->Damage(), slime->swordDamage * multiplier);
    ASSERT_TRUE(FramesUntil([&] { return slime->Swords().size() >= slime->swordSpawnPoints.size(); }, 60));
    // The first sword is already up when timing starts, so n spawn points leave n - 1 gaps; four
    // would take 0.6 s.
    EXPECT_NEAR(Now() - risen, 0.2 * static_cast<double>(slime->swordSpawnPoints.size() - 1), 2.0 * FRAME);

    // Its marker trails the player (who stands still here), so the sword comes down on them.
    const float hpBefore = Player()->healthbar->HP();
    ASSERT_TRUE(FramesUntil([&] { return first->IsHurting(); }, 60 * 4));
    EXPECT_NEAR(Now() - risen, 0.3 + 2.0 + 0.5, 2.0 * FRAME) << "rise, aim for 2 s, fall";
    EXPECT_NEAR(Vector2::Distance(first->GetTransform()->Position().XY(), PlayerPosition()), 0.0f, 0.05f);
    const double landed = Now();
    Frames(2);
    EXPECT_LT(Player()->healthbar->HP(), hpBefore) << "standing still until the fall gets the player hit";
    // From here on the player only watches.
    Player()->takesNoDamage = true;
    ASSERT_TRUE(FramesUntil([&] { return !first->IsHurting(); }, 60));
    EXPECT_NEAR(Now() - landed, 0.3, 2.0 * FRAME) << "it hurts only just after landing";
    ASSERT_TRUE(FramesUntil([&] { return !first->GetGameObject()->ActiveSelf(); }, 60 * 3));
    // The fall begins 2.3 s after the rise, so removal is due at 4.3 s, well after the hurting
    // ends.
    EXPECT_NEAR(Now() - risen, 0.3 + 2.0 + 2.0, 2.0 * FRAME) << "put away 2 s after its fall began";

    // A summoning marks points inside the arena, and half a second later slimes stand there.
    ASSERT_TRUE(FramesUntil([&] { return slime->PendingSummons() > 0; }, 60 * 15));
    ASSERT_EQ(static_cast<std::int32_t>(slime->PendingSummons()), slime->spawnedEnemiesCount);
    // Counted while the circles are still pending. The equality below then needs exactly the
    // summoned number to join, with no other arrival or death in between.
    const std::size_t before = StageController::EnemiesSpawner()->EnemiesCount();
    const double marked = Now();
    ASSERT_TRUE(FramesUntil([&] { return slime->PendingSummons() == 0; }, 60));
    EXPECT_NEAR(Now() - marked, slime->durationBetweenWarningAndSpawning, 2.0 * FRAME);
    const auto& enemies = StageController::EnemiesSpawner()->Enemies();
    ASSERT_EQ(StageController::EnemiesSpawner()->EnemiesCount(), before + slime->spawnedEnemiesCount);
    int summoned = 0;
    for (const auto& ref : enemies) {
        Enemy::EnemyBehavior* enemy = ref.Get();
        // The boss is in the spawner's list too and must not be counted as its own summon.
        if (enemy == nullptr || enemy == slime) {
            continue;
        }
        ++summoned;
        EXPECT_EQ(enemy->Data()->Type(), Enemy::EnemyType::Slime);
        EXPECT_TRUE(Fence()->ValidatePosition(enemy->GetTransform()->Position().XY(), {0.0f, 0.0f}));
    }
    // At least, not exactly: slimes standing before these circles appeared are counted as well.
    EXPECT_GE(summoned, slime->spawnedEnemiesCount);

    // Its death clears swords and pending markers; the slimes it called stay.
    ASSERT_TRUE(FramesUntil([&] { return !slime->Swords().empty() || slime->PendingSummons() > 0; }, 60 * 15));
    const std::size_t crowd = StageController::EnemiesSpawner()->EnemiesCount();
    slime->Kill();
    EXPECT_TRUE(slime->Swords().empty());
    EXPECT_EQ(slime->PendingSummons(), 0u);
    // Only the boss itself leaves the count.
    EXPECT_EQ(StageController::EnemiesSpawner()->EnemiesCount(), crowd - 1);
}

} // namespace
} // namespace BossfightTest
