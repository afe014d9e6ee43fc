// The queen wasp in the desert: its aimed dashes and its honey mines, told
// by where it goes, what it leaves and what the mines do to the player.
#include "BossfightFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "game/bossfight/queenwasp/QueenWaspBehavior.h"
#include "game/gameplay/player/HealthbarBehavior.h"

#include <set>

namespace BossfightTest {
namespace {

using Bossfight::BossType;
using Bossfight::HoneyMineBehavior;
using Bossfight::QueenWaspBehavior;

class QueenWaspTest : public BossfightFixture {
protected:
    static void Teleport(Vector2 p) { Player()->GetTransform()->SetPosition({p.x, p.y, 0.0f}); }
    static Vector2 WaspPosition(const QueenWaspBehavior* wasp) { return wasp->GetTransform()->Position().XY(); }
    // Where the fight may move a point: inside the fence and the field, by a margin.
    static bool Arena(Vector2 p, Vector2 margin)
    {
        return StageController::FieldManager()->ValidatePosition(p, margin, true);
    }
};

TEST_F(QueenWaspTest, DashesKeepTheDirectionFixedWhenTheAimEndsAndStopAtTheFence)
{
    auto* wasp = StartFight<QueenWaspBehavior>(DESERT, BossType::QueenWasp);
    ASSERT_NE(wasp, nullptr);
    ASSERT_NE(Fence(), nullptr);
    const Vector2 center = Fence()->Center();

    int dashes = 0;
    bool stoppedAtFence = false;
    for (int i = 0; i < wasp->chargesCount; ++i) {
        SCOPED_TRACE("dash " + std::to_string(i));
        ASSERT_TRUE(FramesUntil([&] { return wasp->IsAiming(); }, 60 * 10));
        const double aimStart = Now();
        // The strip grows toward the player to its full length.
        Frames(10);
        EXPECT_TRUE(wasp->chargeSprite->GetGameObject()->ActiveInHierarchy());
        EXPECT_NEAR(wasp->chargeSprite->Size().y,
                    wasp->chargeSpriteDistance * (Now() - aimStart) / wasp->chargeWarningDuration, 0.3f);
        // On the last dash, the player stands across the arena, so the dash runs into the fence.
        if (i == wasp->chargesCount - 1) {
            const Vector2 from = WaspPosition(wasp);
            Vector2 away = center - from;
            away = away.Magnitude() > 0.1f ? away * (1.0f / away.Magnitude()) : Vector2{1.0f, 0.0f};
            Teleport(center + away * 5.5f);
        }
        ASSERT_TRUE(FramesUntil([&] { return wasp->IsCharging(); }, 60 * 3));
        EXPECT_NEAR(Now() - aimStart, wasp->chargeWarningDuration, 2.0 * FRAME);
        EXPECT_FALSE(wasp->chargeSprite->GetGameObject()->ActiveInHierarchy()) << "the strip goes when the dash starts";
        const Vector2 d = wasp->DashDirection();
        const Vector2 aimed = Gameplay::PlayerBehavior::CenterPosition() - wasp->chargePivot->Position().XY();
        EXPECT_GT(Vector2::Dot(d, aimed * (1.0f / aimed.Magnitude())), 0.99f) << "aimed at the player";
        // The player sidesteps at once; the dash does not follow.
        const Vector2 sidestep{-d.y * 3.0f, d.x * 3.0f};
        Teleport(PlayerPosition() + sidestep);
        const Vector2 start = WaspPosition(wasp);
        const double dashStart = Now();
        Vector2 last = start;
        while (wasp->IsCharging() && Now() - dashStart < 5.0) {
            Frames(1);
            const Vector2 now = WaspPosition(wasp);
            const Vector2 step = now - last;
            if (step.Magnitude() > 1e-4f) {
                EXPECT_GT(Vector2::Dot(step * (1.0f / step.Magnitude()), d), 0.999f);
                EXPECT_LE(step.Magnitude(), wasp->chargeMovementSpeed * FRAME + 1e-3f);
            }
            EXPECT_TRUE(Arena(now, wasp->fenceOffset)) << "inside the fence and the field by its margin";
            last = now;
        }
        EXPECT_NEAR(Now() - dashStart, wasp->chargeMovementDuration, 2.0 * FRAME);
        const float travelled = Vector2::Distance(start, last);
        if (travelled < wasp->chargeMovementSpeed * wasp->chargeMovementDuration - 0.5f) {
            stoppedAtFence = true;
            // Cut short: one more step would have left the margin (of the fence, or of the desert's corridor).
            EXPECT_FALSE(Arena(last + d * (wasp->chargeMovementSpeed * FRAME), wasp->fenceOffset));
        }
        ++dashes;
    }
    EXPECT_EQ(dashes, wasp->chargesCount);
    EXPECT_TRUE(stoppedAtFence) << "the dash across the arena met the fence";
    // Then it follows, and no fourth dash comes before the mines.
    ASSERT_TRUE(FramesUntil([&] { return wasp->IsAiming() || wasp->IsShooting(); }, 60 * 10));
    EXPECT_TRUE(wasp->IsShooting());
}

TEST_F(QueenWaspTest, MinesLieStillUntilTouchedThenBurstOnceASecondLaterAndHurtOnlyWhoStays)
{
    // Untouchable until the mines lie; then only they may hurt.
    auto* wasp = StartFight<QueenWaspBehavior>(DESERT, BossType::QueenWasp);
    ASSERT_NE(wasp, nullptr);
    const float multiplier = StageController::Stage()->EnemyDamage();
    ASSERT_GT(multiplier, 1.0f) << "the desert's multiplier shows in the damage";
    const Vector2 center = Fence()->Center();

    // Each mine lands where the player's centre was when it was thrown; the
    // player steps aside after every throw so they lie apart, untouched.
    ASSERT_TRUE(FramesUntil([&] { return wasp->IsShooting(); }, 60 * 30));
    std::vector<Vector2> landings;
    int attacks = 0;
    bool wasShooting = false;
    float side = -7.0f;
    const double begin = Now();
    while (Now() - begin < 15.0 && (attacks < wasp->attacksCount || wasp->IsShooting())) {
        if (wasp->IsShooting() && !wasShooting) {
            ++attacks;
        }
        wasShooting = wasp->IsShooting();
        const std::size_t before = wasp->ActiveMines().size();
        Frames(1);
        if (wasp->ActiveMines().size() > before) {
            landings.push_back(Gameplay::PlayerBehavior::CenterPosition());
            Teleport(center + Vector2{side, -3.0f});
            side += 2.0f;
        }
    }
    EXPECT_EQ(attacks, wasp->attacksCount);
    const std::vector<HoneyMineBehavior*> mines = wasp->ActiveMines();
    ASSERT_EQ(static_cast<int>(mines.size()), wasp->minesAmount * wasp->attacksCount);
    ASSERT_EQ(landings.size(), mines.size());

    // From here only the mines act: the wasp holds still far from the player.
    Engine::Routines::Scheduler::StopAll(wasp);
    wasp->SetIsMoving(false);
    wasp->PlaceAt({center.x, center.y + 40.0f, 0.0f});
    Teleport(center + Vector2{0.0f, 6.0f});
    Frames(60);
    Player()->takesNoDamage = false;
    for (std::size_t i = 0; i < mines.size(); ++i) {
        EXPECT_TRUE(mines[i]->HasLanded());
        EXPECT_FLOAT_EQ(mines[i]->Damage(), wasp->mineDamageMultiplier * multiplier);
        EXPECT_LT(Vector2::Distance(mines[i]->GetTransform()->Position().XY(), landings[i]), 0.05f);
    }
    // Untouched, they wait: nothing shakes or bursts, none is put away.
    Frames(60 * 7);
    for (HoneyMineBehavior* mine : mines) {
        EXPECT_TRUE(mine->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(mine->IsShaking());
        EXPECT_FALSE(mine->HasExploded());
    }

    const auto standOn = [&](const HoneyMineBehavior* mine) {
        const Vector2 offset = Gameplay::PlayerBehavior::CenterPosition() - PlayerPosition();
        Teleport(mine->GetTransform()->Position().XY() - offset);
    };
    const auto hp = [] { return Player()->healthbar->HP(); };

    // Touched and left within the second: it bursts, the player is not hurt.
    HoneyMineBehavior* dodged = mines[0];
    const float hp0 = hp();
    standOn(dodged);
    ASSERT_TRUE(FramesUntil([&] { return dodged->IsShaking(); }, 10));
    const double touched = Now();
    Frames(20);
    Teleport(center + Vector2{0.0f, 6.0f});
    ASSERT_TRUE(FramesUntil([&] { return dodged->HasExploded(); }, 90));
    EXPECT_NEAR(Now() - touched, HoneyMineBehavior::FUSE, 2.0 * FRAME);
    Frames(2);
    EXPECT_FLOAT_EQ(hp(), hp0) << "stepped away in time";

    // Touched and stayed on: one burst, one hit of its damage.
    HoneyMineBehavior* stayed = mines[1];
    standOn(stayed);
    ASSERT_TRUE(FramesUntil([&] { return stayed->HasExploded(); }, 90));
    Frames(2);
    EXPECT_NEAR(hp0 - hp(), stayed->Damage(), 1e-3f) << "hurt once by the mine's damage";
    const float hp1 = hp();
    // Stepping off and on again does nothing more: it has burst.
    Teleport(center + Vector2{0.0f, 6.0f});
    Frames(30);
    standOn(stayed);
    Frames(90);
    EXPECT_FLOAT_EQ(hp(), hp1);

    // Put away six seconds after the first touch.
    ASSERT_TRUE(FramesUntil([&] { return !dodged->GetGameObject()->ActiveSelf(); }, 60 * 6));
    EXPECT_NEAR(Now() - touched, HoneyMineBehavior::FUSE + HoneyMineBehavior::LINGER, 2.0 * FRAME);
    for (std::size_t i = 2; i < mines.size(); ++i) {
        EXPECT_TRUE(mines[i]->GetGameObject()->ActiveSelf());
    }

    // Its death takes every mine it threw, armed or not.
    wasp->Kill();
    EXPECT_TRUE(wasp->ActiveMines().empty());
    for (HoneyMineBehavior* mine : mines) {
        EXPECT_FALSE(mine->GetGameObject()->ActiveSelf());
    }
}

} // namespace
} // namespace BossfightTest
