/*
 * Drives tweens built through the transform extensions and compares the transform with values
 * worked out from elapsed time. Each test makes its objects, starts a tween, runs frames of 1/60 s
 * and then checks positions, scales or the handle's state. Part-way values get a tolerance because
 * time adds up in floats; end values are compared exactly because a finishing tween writes its
 * target itself.
 */
#include "EasingFixture.h"

#include "game/easing/EasingExtensions.h"

namespace {

using namespace EasingTesting;
using Engine::Core::Transform;
using Engine::Core::Vector3;
using Fernhollow::Easing::EasingExtensions;

using EasingExtensionsTest = EasingFixture;

TEST_F(EasingExtensionsTest, DoPositionMovesFromTheCurrentPositionToTheTarget)
{
    Transform* t = MakeObject("Mover", {1.0f, 2.0f, 3.0f});
    bool finished = false;
    auto handle =
        EasingExtensions::DoPosition(t, Vector3{4.1f, -2.3f, 3.0f}, 0.5f)->SetOnFinish([&] { finished = true; });
    EXPECT_EQ(t->Position(), (Vector3{1.0f, 2.0f, 3.0f}));
    // Fifteen frames are 0.25 s, half of the 0.5 s duration, so x is 1 + 1.55 = 2.55 and y is 2 -
    // 2.15 = -0.15.
    Frames(15);
    const Vector3 halfway = t->Position();
    EXPECT_NEAR(halfway.x, 1.0f + 3.1f * 0.5f, 1e-4f);
    EXPECT_NEAR(halfway.y, 2.0f - 4.3f * 0.5f, 1e-4f);
    Frames(20);
    EXPECT_TRUE(finished);
    EXPECT_EQ(t->Position(), (Vector3{4.1f, -2.3f, 3.0f}));
}

TEST_F(EasingExtensionsTest, DoPositionFollowsAMovingTargetAndLandsOnIt)
{
    Transform* mover = MakeObject("Mover", {0.3f, 0.7f, 0.0f});
    Transform* target = MakeObject("Target", {5.1f, -1.9f, 0.0f});
    const Vector3 start = mover->Position();
    auto handle = EasingExtensions::DoPosition(mover, target, 0.5f);
    for (int frame = 1; frame <= 10; ++frame) {
        // The target moves before the frame runs, so the tween reads this new position in the same
        // frame and the formula below can use the target's latest position.
        target->SetPosition(target->Position() + Vector3{0.137f, 0.071f, 0.0f});
        Frames(1);
    }
    // Ten frames in: start + (where the target is now - start) * progress.
    const float p = 10.0f * FRAME / 0.5f;
    const Vector3 expected = start + (target->Position() - start) * p;
    EXPECT_NEAR(mover->Position().x, expected.x, 1e-4f);
    EXPECT_NEAR(mover->Position().y, expected.y, 1e-4f);

    // Checking the handle first keeps the target still once the tween has ended; one more move
    // would break the exact comparison below.
    for (int frame = 0; frame < 40 && handle->IsActive(); ++frame) {
        target->SetPosition(target->Position() + Vector3{-0.213f, 0.059f, 0.0f});
        Frames(1);
    }
    ASSERT_FALSE(handle->IsActive());
    EXPECT_EQ(mover->Position(), target->Position());
}

TEST_F(EasingExtensionsTest, DoLocalScaleReachesTheScale)
{
    Transform* t = MakeObject("Scaled", {});
    t->SetLocalScale({2.0f, 2.0f, 1.0f});
    EasingExtensions::DoLocalScale(t, Vector3{0.5f, 3.0f, 1.0f}, 0.2f);
    Frames(6);
    EXPECT_NEAR(t->LocalScale().x, 2.0f - 1.5f * 0.5f, 1e-4f);
    EXPECT_NEAR(t->LocalScale().y, 2.5f, 1e-4f);
    Frames(10);
    EXPECT_EQ(t->LocalScale(), (Vector3{0.5f, 3.0f, 1.0f}));
}

// A tween whose object goes away ends there, without its completion callback.
TEST_F(EasingExtensionsTest, TweenStopsWhenItsObjectIsDestroyed)
{
    Transform* mover = MakeObject("Mover", {});
    Transform* target = MakeObject("Target", {10.0f, 0.0f, 0.0f});
    bool finishedA = false;
    bool finishedB = false;
    auto toPoint =
        EasingExtensions::DoPosition(mover, Vector3{5.0f, 5.0f, 0.0f}, 0.5f)->SetOnFinish([&] { finishedA = true; });
    Transform* follower = MakeObject("Follower", {});
    auto toTarget = EasingExtensions::DoPosition(follower, target, 0.5f)->SetOnFinish([&] { finishedB = true; });
    Frames(5);
    // The first tween loses the object it moves, the second only the object it follows. Either
    // loss has to end the tween.
    Engine::Core::Destroy(mover->GetGameObject());
    Engine::Core::Destroy(target->GetGameObject());
    Frames(2);
    EXPECT_FALSE(toPoint->IsActive());
    EXPECT_FALSE(toTarget->IsActive());
    Frames(40);
    EXPECT_FALSE(finishedA);
    EXPECT_FALSE(finishedB);
}

} // namespace
