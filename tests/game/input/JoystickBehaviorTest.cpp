/*
 * Steers an on-screen joystick with touches, the mouse and direct pointer calls, and checks its
 * value, the places of ring and knob, and what the input manager makes of them. Build prepares the
 * whole scene; the touch helpers then queue one event and run the frames that deliver it, so
 * results can be read straight after each call. Pointer positions are screen pixels while knob
 * positions are canvas units, and the two have the same size only at scale factor 1. With the
 * default 200 by 200 ring, a drag of 100 pixels from the point of the press gives full length.
 */
#include "UiSceneFixture.h"

#include "engine/input/Key.h"
#include "engine/ui/PointerEventData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Engine::Core::Vector2;
using Engine::Input::Key;
using Fernhollow::Input::InputType;
using Fernhollow::Input::JoystickBehavior;
using Fernhollow::Input::Testing::UiSceneFixture;

namespace {

constexpr float EPS = 1e-4f;

// Copies the argument into v_ so that it is evaluated once, and wraps the checks in do/while so
// that the macro acts as one statement, even under an if without braces.
#define EXPECT_VEC2_NEAR(actual, ex, ey)                                                                               \
    do {                                                                                                               \
        const Vector2 v_ = (actual);                                                                                   \
        EXPECT_NEAR(v_.x, (ex), EPS);                                                                                  \
        EXPECT_NEAR(v_.y, (ey), EPS);                                                                                  \
    } while (false)

class JoystickBehaviorTest : public UiSceneFixture {
protected:
    // The service, the canvas and a touchscreen; the area's centre is at (200, 200) on screen.
    JoystickBehavior* Build(float scaleFactor = 1.0f, Vector2 areaCenter = {-200.0f, -100.0f},
                            Vector2 ringSize = {200.0f, 200.0f},
                            const std::function<void(JoystickBehavior&)>& author = {})
    {
        // The order matters: the joystick registers with the manager when it is created and is
        // parented to the canvas, so both must exist before it. With an 800x600 screen the canvas
        // centre is (400, 300); adding (-200, -100) gives the (200, 200) used throughout.
        Start();
        StartUi(scaleFactor);
        joystick = CreateJoystick(areaCenter, ringSize, author);
        script->AddTouchscreen();
        Frames();
        return joystick;
    }

    // Down, Move and Up share touch id 1, so they describe a single finger from press to release.
    void Down(Vector2 p)
    {
        script->TouchDown(1, p);
        Frames();
    }
    void Move(Vector2 p)
    {
        script->TouchMove(1, p);
        Frames();
    }
    void Up(Vector2 p)
    {
        script->TouchUp(1, p);
        Frames();
    }

    // Null until Build, or a test that sets up its own scene, fills it.
    JoystickBehavior* joystick = nullptr;
};

TEST_F(JoystickBehaviorTest, TheRingJumpsUnderTheFingerAndTheDragMovesTheValue)
{
    Build();
    EXPECT_EQ(manager->Joystick(), joystick);
    EXPECT_VEC2_NEAR(ring->Position().XY(), 200.0f, 200.0f);
    EXPECT_VEC2_NEAR(knob->AnchoredPosition(), 0.0f, 0.0f);
    int used = 0;
    joystick->OnBeingUsed.Subscribe([&] { ++used; });

    Down({150.0f, 250.0f});
    EXPECT_TRUE(joystick->IsBeingUsed());
    EXPECT_EQ(used, 1);
    EXPECT_VEC2_NEAR(ring->Position().XY(), 150.0f, 250.0f);
    // The ring's centre moved to the finger, so the press alone has no offset and gives no value.
    EXPECT_VEC2_NEAR(joystick->Value(), 0.0f, 0.0f);

    // Half the ring's radius to the right: half a value, not rescaled.
    Move({200.0f, 250.0f});
    EXPECT_VEC2_NEAR(joystick->Value(), 0.5f, 0.0f);
    EXPECT_VEC2_NEAR(knob->AnchoredPosition(), 50.0f, 0.0f);
    // One more frame lets the manager's reading catch up with the value set by the drag.
    Frames();
    EXPECT_EQ(manager->ActiveInput(), InputType::UIJoystick);
    EXPECT_VEC2_NEAR(manager->MovementValue(), 0.5f, 0.0f);

    Move({150.0f, 180.0f});
    // Measured from the ring's centre at (150, 250), not from the previous finger position: (180 -
    // 250) / 100 = -0.7.
    EXPECT_VEC2_NEAR(joystick->Value(), 0.0f, -0.7f);
    EXPECT_VEC2_NEAR(knob->AnchoredPosition(), 0.0f, -70.0f);

    Up({150.0f, 180.0f});
    EXPECT_FALSE(joystick->IsBeingUsed());
    EXPECT_VEC2_NEAR(joystick->Value(), 0.0f, 0.0f);
    EXPECT_VEC2_NEAR(ring->Position().XY(), 200.0f, 200.0f);
    EXPECT_VEC2_NEAR(knob->AnchoredPosition(), 0.0f, 0.0f);
    Frames();
    EXPECT_VEC2_NEAR(manager->MovementValue(), 0.0f, 0.0f);
    // The event fires for the press only; the two drags and the release did not raise it again.
    EXPECT_EQ(used, 1);
}

// Beyond the ring the value keeps the finger's direction at length 1, and the
// knob stops at handleRange times the half size.
TEST_F(JoystickBehaviorTest, ValueIsClampedToLengthOne)
{
    Build(1.0f, {-200.0f, -100.0f}, {200.0f, 200.0f}, [](JoystickBehavior& j) { j.handleRange = 0.5f; });
    struct Case {
        Vector2 offset;
        Vector2 expected;
    };
    // The offset is divided by the half size of 100 and shortened if longer than 1. So (300, 400)
    // becomes (3, 4) with length 5 and ends as (0.6, 0.8), while (100, 0) lies exactly on the edge
    // and stays (1, 0).
    const Case cases[] = {
        {{300.0f, 400.0f}, {0.6f, 0.8f}}, {{-1000.0f, 0.0f}, {-1.0f, 0.0f}},
        {{0.0f, -101.0f}, {0.0f, -1.0f}}, {{100.0f, 100.0f}, {0.70710678f, 0.70710678f}},
        {{100.0f, 0.0f}, {1.0f, 0.0f}},
    };
    Down({200.0f, 200.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        Move(Vector2{200.0f, 200.0f} + c.offset);
        EXPECT_VEC2_NEAR(joystick->Value(), c.expected.x, c.expected.y);
        EXPECT_LE(joystick->Value().Magnitude(), 1.0f + EPS);
        // The half size of 100 times the handleRange of 0.5 gives the 50 units the knob can
        // travel.
        EXPECT_VEC2_NEAR(knob->AnchoredPosition(), 50.0f * c.expected.x, 50.0f * c.expected.y);
    }
}

TEST_F(JoystickBehaviorTest, DeadZoneGivesZeroButLongerValuesPassUnchanged)
{
    Build(1.0f, {-200.0f, -100.0f}, {200.0f, 200.0f}, [](JoystickBehavior& j) { j.deadZone = 0.2f; });
    Down({200.0f, 200.0f});
    Move({212.0f, 209.0f}); // length 0.15
    EXPECT_EQ(joystick->Value(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(knob->AnchoredPosition(), Vector2(0.0f, 0.0f));
    // The limit itself still counts as dead: 20 / 100 is 0.2, equal to deadZone, and gives zero.
    Move({200.0f, 180.0f}); // exactly the dead zone
    EXPECT_EQ(joystick->Value(), Vector2(0.0f, 0.0f));
    Move({230.0f, 240.0f}); // length 0.5
    // The value is not stretched to start from zero at the edge of the dead zone. Such scaling
    // would give 0.375 as the length here instead of 0.5.
    EXPECT_VEC2_NEAR(joystick->Value(), 0.3f, 0.4f);
}

// Each axis is measured against its own half size.
TEST_F(JoystickBehaviorTest, AWideRingReachesFullLengthSoonerVertically)
{
    Build(1.0f, {-200.0f, -100.0f}, {200.0f, 100.0f});
    Down({200.0f, 200.0f});
    // The half sizes are 100 across and 50 up. The same 50 pixels therefore give 1.0 vertically
    // but only 0.5 horizontally, and 40 pixels up give 0.8.
    Move({200.0f, 250.0f});
    EXPECT_VEC2_NEAR(joystick->Value(), 0.0f, 1.0f);
    EXPECT_VEC2_NEAR(knob->AnchoredPosition(), 0.0f, 50.0f);
    Move({250.0f, 200.0f});
    EXPECT_VEC2_NEAR(joystick->Value(), 0.5f, 0.0f);
    Move({200.0f, 240.0f});
    EXPECT_VEC2_NEAR(joystick->Value(), 0.0f, 0.8f);
}

// Radii are in screen pixels (canvas units times the scale factor); the knob
// moves in canvas units.
TEST_F(JoystickBehaviorTest, ScaleFactorWidensTheRangeOnScreen)
{
    Build(2.0f, {-50.0f, -50.0f});
    // The offset grows with the scale factor: 400 - 50 * 2 = 300 and 300 - 50 * 2 = 200.
    EXPECT_VEC2_NEAR(ring->Position().XY(), 300.0f, 200.0f);
    Down({320.0f, 180.0f});
    EXPECT_VEC2_NEAR(ring->Position().XY(), 320.0f, 180.0f);
    Move({420.0f, 180.0f});
    // The radius on screen is 100 * 2 = 200 pixels, so a drag of 100 pixels is half a value. The
    // knob moves half of 100 canvas units.
    EXPECT_VEC2_NEAR(joystick->Value(), 0.5f, 0.0f);
    EXPECT_VEC2_NEAR(knob->AnchoredPosition(), 50.0f, 0.0f);
}

TEST_F(JoystickBehaviorTest, MouseDragWorksLikeAFinger)
{
    Build();
    script->MoveMouse({100.0f, 100.0f});
    script->PressMouseButton();
    Frames();
    EXPECT_TRUE(joystick->IsBeingUsed());
    EXPECT_VEC2_NEAR(ring->Position().XY(), 100.0f, 100.0f);
    script->MoveMouse({100.0f, 160.0f});
    Frames();
    EXPECT_VEC2_NEAR(joystick->Value(), 0.0f, 0.6f);
    script->ReleaseMouseButton();
    Frames();
    EXPECT_FALSE(joystick->IsBeingUsed());
    EXPECT_EQ(joystick->Value(), Vector2(0.0f, 0.0f));
}

TEST_F(JoystickBehaviorTest, PointerUpWithoutDownChangesNothing)
{
    Build();
    // Moves the ring away from its rest position, so that a reset caused by the stray pointer up
    // would show.
    ring->SetAnchoredPosition({30.0f, 40.0f});
    Engine::UI::PointerEventData data(eventSystem);
    data.position = {10.0f, 10.0f};
    joystick->OnPointerUp(data);
    joystick->OnDrag(data);
    EXPECT_EQ(ring->AnchoredPosition(), Vector2(30.0f, 40.0f));
    EXPECT_EQ(joystick->Value(), Vector2(0.0f, 0.0f));
    EXPECT_FALSE(joystick->IsBeingUsed());
}

TEST_F(JoystickBehaviorTest, DisableWhileHeldDropsTheValueUntilTheNextTouch)
{
    Build();
    Down({200.0f, 200.0f});
    Move({260.0f, 200.0f});
    EXPECT_VEC2_NEAR(joystick->Value(), 0.6f, 0.0f);

    // Disabling ends the drag at once: the value drops to zero and the ring goes home although the
    // finger is still down. Later moves of that finger are ignored.
    joystick->Disable();
    EXPECT_FALSE(joystick->IsEnabled());
    EXPECT_FLOAT_EQ(joystick->canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(joystick->IsBeingUsed());
    EXPECT_EQ(joystick->Value(), Vector2(0.0f, 0.0f));
    EXPECT_VEC2_NEAR(ring->Position().XY(), 200.0f, 200.0f);
    Move({200.0f, 290.0f});
    EXPECT_EQ(joystick->Value(), Vector2(0.0f, 0.0f));
    Up({200.0f, 290.0f});

    // Still invisible, a new touch steers again.
    Down({100.0f, 100.0f});
    Move({100.0f, 150.0f});
    EXPECT_VEC2_NEAR(joystick->Value(), 0.0f, 0.5f);
    // Steering does not enable the joystick again; a touch that brings no mode change leaves it
    // hidden.
    EXPECT_FALSE(joystick->IsEnabled());
}

TEST_F(JoystickBehaviorTest, ShowAndHideChangeOnlyTheImagesAlpha)
{
    Build();
    // The alpha starts at 0.5 to show that Show sets it to 1 and does not bring back the earlier
    // value. The colour channels must survive both calls.
    joystick->backgroundImage->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    joystick->Hide();
    EXPECT_EQ(joystick->backgroundImage->GetColor(), Engine::Core::Color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_FLOAT_EQ(joystick->handleImage->GetColor().a, 0.0f);
    joystick->Show();
    EXPECT_EQ(joystick->backgroundImage->GetColor(), Engine::Core::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_FLOAT_EQ(joystick->handleImage->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(joystick->canvasGroup->Alpha(), 1.0f);
}

// The manager shows the joystick only in joystick mode: on registration and on every switch.
TEST_F(JoystickBehaviorTest, FollowsTheInputMode)
{
    Build();
    EXPECT_TRUE(joystick->IsEnabled());
    EXPECT_FLOAT_EQ(joystick->canvasGroup->Alpha(), 1.0f);

    script->PressKey(Key::W);
    Frames();
    EXPECT_EQ(manager->ActiveInput(), InputType::Keyboard);
    EXPECT_FALSE(joystick->IsEnabled());
    EXPECT_FLOAT_EQ(joystick->canvasGroup->Alpha(), 0.0f);
    EXPECT_VEC2_NEAR(manager->MovementValue(), 0.0f, 1.0f);

    // A touch switches back in the same frame; the joystick, not the held key, steers.
    Down({200.0f, 200.0f});
    EXPECT_EQ(manager->ActiveInput(), InputType::UIJoystick);
    EXPECT_TRUE(joystick->IsEnabled());
    EXPECT_FLOAT_EQ(joystick->canvasGroup->Alpha(), 1.0f);
    Move({240.0f, 200.0f});
    Frames();
    // W is still held, so a y other than zero would mean that the key was mixed into the
    // joystick's 40 / 100 = 0.4.
    EXPECT_VEC2_NEAR(manager->MovementValue(), 0.4f, 0.0f);
    EXPECT_THAT(changes,
                ::testing::ElementsAre(::testing::Pair(InputType::UIJoystick, InputType::Keyboard),
                                       ::testing::Pair(InputType::Keyboard, InputType::UIJoystick)));
}

TEST_F(JoystickBehaviorTest, RegistersOnCreationAndLeavesOnDestroy)
{
    Start();
    StartUi();
    // Puts the manager in Keyboard mode before a joystick exists, so registration itself has to
    // apply the current mode and hide the new one.
    script->PressKey(Key::D);
    Frames();
    ASSERT_EQ(manager->ActiveInput(), InputType::Keyboard);
    joystick = CreateJoystick();
    EXPECT_EQ(manager->Joystick(), joystick);
    EXPECT_FALSE(joystick->IsEnabled());
    EXPECT_FLOAT_EQ(joystick->canvasGroup->Alpha(), 0.0f);

    JoystickBehavior* second = CreateJoystick({200.0f, 0.0f});
    EXPECT_EQ(manager->Joystick(), second);

    Engine::Core::Destroy(second->GetGameObject());
    Frames();
    // The first joystick still exists, but the manager does not return to it once the later one is
    // gone.
    EXPECT_EQ(manager->Joystick(), nullptr);
}

} // namespace
