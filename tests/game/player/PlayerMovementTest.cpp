/*
 * Feeds movement input to a player frame by frame and checks the distance covered, the facing, the
 * look direction and the speed handed to the character's animation. Step() is the common path: it
 * sets the input, runs frames and returns the displacement. The input is not reset afterwards, so
 * later Frames() calls still run with the last value.
 */
#include "game/player/PlayerTestSupport.h"
#include "support/FieldDoubles.h"

#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/gameplay/player/PlayerEnemyCollisionHelper.h"

#include <cmath>

namespace {

using namespace PlayerTesting;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Fernhollow::Gameplay::PlayerBehavior;

class PlayerMovementTest : public PlayerFixture {
protected:
    // Returns the displacement of this call only, so a test can chain steps without working out
    // absolute positions.
    Vector2 Step(PlayerBehavior* player, Vector2 value, int frames = 1)
    {
        const Vector2 before = player->GetTransform()->Position().XY();
        input.movement = value;
        Frames(frames);
        return player->GetTransform()->Position().XY() - before;
    }
};

TEST_F(PlayerMovementTest, MovesByTheInputValueTimesSpeedTimesFrameTime)
{
    // Holds full-length and shorter vectors. The short one, (-0.25, 0.1), would move too far if
    // the input were normalised.
    const Vector2 inputs[] = {{1.0f, 0.0f}, {0.0f, -1.0f}, {0.6f, 0.8f}, {-0.25f, 0.1f}, {0.7071f, -0.7071f}};
    PlayerBehavior* player = MakePlayer();
    for (float speedMultiplier : {1.0f, 1.5f}) {
        player->RecalculateMoveSpeed(speedMultiplier);
        for (Vector2 v : inputs) {
            SCOPED_TRACE(testing::Message() << v.x << ", " << v.y << " at x" << speedMultiplier);
            const Vector2 moved = Step(player, v);
            // The base speed is 2. For an input of 0.6 at x1.5 one frame gives 0.6 x 2 x 1.5 / 60
            // = 0.03.
            EXPECT_NEAR(moved.x, v.x * FRAME * 2.0f * speedMultiplier, 1e-5f);
            EXPECT_NEAR(moved.y, v.y * FRAME * 2.0f * speedMultiplier, 1e-5f);
            // The animation speed follows the input length alone; the speed multiplier does not
            // enter.
            EXPECT_NEAR(Fake(player)->speed, v.Magnitude(), 1e-5f) << "the run animation gets |v|";
        }
    }
}

TEST_F(PlayerMovementTest, ABlockedAxisLeavesTheOtherFree)
{
    // A wall at x = 0.1 (the offset is the player's fence margin).
    auto* fence =
        TestSupport::RaiseScriptedFence(*registry->bossfightManager, [](Vector2 p, Vector2) { return p.x <= 0.1f; });
    PlayerBehavior* player = MakePlayer();
    // Each frame moves about 0.0236 on each axis. Four whole steps reach x = 0.094 and a fifth
    // would cross 0.1, while y keeps all 30 steps, about 0.707. The lower bound of 0.05 catches a
    // player stopped well before the wall.
    Step(player, {0.7071f, 0.7071f}, 30);
    const Vector3 at = player->GetTransform()->Position();
    EXPECT_LE(at.x, 0.1f);
    EXPECT_GT(at.x, 0.05f);
    EXPECT_NEAR(at.y, 30 * FRAME * 2.0f * 0.7071f, 1e-4f) << "it slides along the wall";
    EXPECT_GT(fence->asked, 0) << "the player asks with the fence";
    EXPECT_EQ(fence->lastOffset, player->fenceOffset);
}

TEST_F(PlayerMovementTest, ReleasingTheInputKeepsFacingAndLookDirection)
{
    PlayerBehavior* player = MakePlayer();
    auto* facing = Fake(player)->GetTransform();
    // The look direction is normalised, so half input to the left still gives (-1, 0).
    Step(player, {-0.5f, 0.0f});
    EXPECT_EQ(facing->LocalScale().x, -1.0f);
    EXPECT_EQ(player->LookDirection(), (Vector2{-1.0f, 0.0f}));
    // A zero vector has no direction, so the last facing and look direction are kept and only the
    // speed drops to 0.
    Step(player, {0.0f, 0.0f}, 5);
    EXPECT_EQ(facing->LocalScale().x, -1.0f);
    EXPECT_EQ(player->LookDirection(), (Vector2{-1.0f, 0.0f}));
    EXPECT_EQ(Fake(player)->speed, 0.0f);

    Step(player, {0.3f, 0.4f});
    EXPECT_EQ(facing->LocalScale().x, 1.0f);
    EXPECT_NEAR(player->LookDirection().x, 0.6f, 1e-6f);
    EXPECT_NEAR(player->LookDirection().y, 0.8f, 1e-6f);
    // Facing is right only for a positive x. Zero x with some input counts as left, even though
    // the player faced right a step earlier.
    Step(player, {0.0f, 1.0f});
    EXPECT_EQ(facing->LocalScale().x, -1.0f) << "straight up faces left";
    EXPECT_EQ(player->LookDirection(), (Vector2{0.0f, 1.0f}));
}

TEST_F(PlayerMovementTest, NothingMovesWhilePausedFrozenOrDead)
{
    PlayerBehavior* player = MakePlayer();
    Engine::Time::Clock::SetTimeScale(0.0f);
    EXPECT_EQ(Step(player, {1.0f, 0.0f}, 5), Vector2{});
    // A stopped clock holds the position, but the input is still read and passed to the animation.
    EXPECT_EQ(Fake(player)->speed, 1.0f);
    Engine::Time::Clock::SetTimeScale(1.0f);

    player->TakeDamage(100.0f);
    // A length is never negative, so -1 can only remain if the character's speed was not set at
    // all.
    Fake(player)->speed = -1.0f;
    EXPECT_EQ(Step(player, {1.0f, 0.0f}, 5), Vector2{});
    EXPECT_EQ(Fake(player)->speed, -1.0f) << "the dead are not driven at all";

    Frames(40);
    player->Revive();
    EXPECT_EQ(Step(player, {1.0f, 0.0f}, 30), Vector2{}) << "frozen for the first second of a revive";
    // With the 30 frames before, this makes 70, past the one-second freeze. The input is still
    // held, so the last step measures only its own frame.
    Frames(40);
    EXPECT_GT(Step(player, {1.0f, 0.0f}).x, 0.0f);
}

TEST_F(PlayerMovementTest, TheTriggerStaysOnThePlayer)
{
    PlayerBehavior* player = MakePlayer();
    // Pushes the collision helper off by hand; a single frame must bring it back to the player,
    // even while the player moves.
    player->collisionHelper->GetTransform()->SetLocalPosition({0.4f, 0.2f, 0.0f});
    Step(player, {1.0f, 0.0f});
    EXPECT_EQ(player->collisionHelper->GetTransform()->LocalPosition(), Vector3::Zero());
}

} // namespace
