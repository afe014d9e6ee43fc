/*
 * Checks where UI rectangles end up in the world for given anchors, pivots, sizes and parents, and
 * how screen points map back into them. Nearly all tests share an 800 x 600 screen with a 400 x
 * 300 panel in its centre, and the expected numbers are worked out by hand from those two. On the
 * overlay canvas one world unit is one screen pixel, so world corners can be read as pixels. Later
 * tests change the canvas scale or put it in front of a camera, where canvas units, pixels and
 * world units part ways.
 */
#include "UITestSupport.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace Engine::UI::Testing {
namespace {

using Core::Rect;
using Core::Vector3;

void ExpectNear(Vector2 actual, Vector2 expected, float eps = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// Corners come in the order bottom-left, top-left, top-right, bottom-right. Two points are enough
// to describe all four only while the rectangle is not rotated.
void ExpectCorners(const RectTransform& rect, Vector2 bottomLeft, Vector2 topRight, float eps = 1e-3f)
{
    const auto c = rect.GetWorldCorners();
    ExpectNear(c[0], bottomLeft, eps);
    ExpectNear(c[1], {bottomLeft.x, topRight.y}, eps);
    ExpectNear(c[2], topRight, eps);
    ExpectNear(c[3], {topRight.x, bottomLeft.y}, eps);
}

class RectTransformTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        canvas = MakeCanvas();
        // A 400 x 300 panel in the middle of the 800 x 600 screen: world (200,150)-(600,450).
        panel = MakeRect(canvas->GetTransform(), "Panel", {0, 0}, {400, 300});
    }

    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInScreenPixels)
{
    RectTransform* root = canvas->GetRectTransform();
    EXPECT_EQ(root->GetRect().Size(), Vector2(800, 600));
    ExpectCorners(*root, {0, 0}, {800, 600});
    ExpectCorners(*panel, {200, 150}, {600, 450});
}

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentWithOffsets)
{
    RectTransform* child = RectTransform::Create("Child", panel);
    // With anchors on opposite corners of the parent, the offsets are insets from its edges: the
    // width is 400 - 10 - 30 = 360 and the height 300 - 20 - 40 = 240. The upper offsets are
    // negative because they point inwards.
    child->SetAnchors({0, 0}, {1, 1});
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_EQ(child->GetRect().Size(), Vector2(360, 240));
    ExpectCorners(*child, {210, 170}, {570, 410});

    // The parent grows: the stretched child grows with it and keeps its insets.
    panel->SetSizeDelta({500, 400});
    EXPECT_EQ(child->GetRect().Size(), Vector2(460, 340));
    // The panel grew about its centre to (150,100)-(650,500), so the lower corner is 150 + 10 and
    // 100 + 20.
    ExpectCorners(*child, {160, 120}, {620, 460});
    ExpectNear(child->OffsetMin(), {10, 20});
    ExpectNear(child->OffsetMax(), {-30, -40});
}

TEST_F(RectTransformTest, SizeAndPlacementForAnchorPivotCombinations)
{
    // The anchored position is the distance from the anchor point to the pivot, and the size delta
    // is added to the span between the anchors. For "pivot top-left" the anchor is the panel's
    // centre (400,300), so the top-left corner lies at (410,295). For "half-width band" the
    // anchors span half of 400, and 200 + 20 gives a width of 220, from 290 to 510.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 expectBottomLeft, expectTopRight;
    };
    // Panel: world (200,150)-(600,450), 400 x 300.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275}, {450, 325}},
        {"pivot top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {10, -5}, {100, 50}, {410, 245}, {510, 295}},
        {"pinned top-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {80, 40}, {520, 410}, {600, 450}},
        {"pinned bottom-left, offset", {0, 0}, {0, 0}, {0, 0}, {15, 25}, {50, 50}, {215, 175}, {265, 225}},
        {"half-width band", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 40}, {290, 280}, {510, 320}},
        {"full-height strip at the right", {1, 0}, {1, 1}, {1, 0.5f}, {-10, 0}, {60, -20}, {530, 160}, {590, 440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* r = RectTransform::Create(c.name, panel);
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.anchored);
        ExpectCorners(*r, c.expectBottomLeft, c.expectTopRight);
        // Reading the value back guards against a setter that places the rectangle correctly but
        // stores something else.
        ExpectNear(r->AnchoredPosition(), c.anchored);
    }
}

TEST_F(RectTransformTest, PinnedChildMovesWithItsAnchorWhenTheParentResizes)
{
    RectTransform* badge = RectTransform::Create("Badge", panel);
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetSizeDelta({40, 20});
    ExpectCorners(*badge, {560, 430}, {600, 450});
    // The anchored position stays at zero when the pivot changes, so it is the panel that shifts:
    // its bottom-left corner moves to (400,300).
    panel->SetPivot({0, 0}); // the panel now grows up and right from its old centre point
    panel->SetSizeDelta({200, 100});
    ExpectCorners(*panel, {400, 300}, {600, 400});
    // The badge hangs from the top-right corner, which went from (600,450) to (600,400). It
    // therefore drops by 50 and keeps its own size.
    ExpectCorners(*badge, {560, 380}, {600, 400});
}

TEST_F(RectTransformTest, PlacingTheTransformDirectlyMovesTheAnchoredPosition)
{
    RectTransform* r = MakeRect(panel, "R", {0, 0}, {10, 10});
    r->SetAnchors({0, 0}, {0, 0}); // reference point: the panel's bottom-left, local (-200, -150)
    // Writing the position must update the layout values as well: -150 is 50 to the right of -200,
    // and -100 is 50 above -150.
    r->SetLocalPosition({-150, -100, 0});
    ExpectNear(r->AnchoredPosition(), {50, 50});
    // The same holds for a world position: (300,250) less the panel's corner (200,150) gives
    // (100,100).
    r->SetPosition({300, 250, 0});
    ExpectNear(r->AnchoredPosition(), {100, 100});
    ExpectCorners(*r, {295, 245}, {305, 255});
}

TEST_F(RectTransformTest, InsetAndSizeFromParentEdge)
{
    RectTransform* r = RectTransform::Create("Bar", panel);
    // Each call sets one axis and leaves the other alone, so the two combine. From the top edge at
    // 450, an inset of 10 and a size of 30 give 410 to 440; from the left edge at 200, 20 and 100
    // give 220 to 320.
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 100);
    ExpectCorners(*r, {220, 410}, {320, 440});
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_FLOAT_EQ(r->GetRect().width, 50.0f);
}

TEST_F(RectTransformTest, ReparentingKeepsWorldRectOrLocalLayout)
{
    RectTransform* other = MakeRect(canvas->GetTransform(), "Other", {-300, -200}, {100, 100});
    RectTransform* r = RectTransform::Create("Moving", panel);
    r->StretchToParent();
    // Passing true keeps the world rectangle, so the size remains 400 x 300 although the new
    // parent is 100 x 100 and the child is stretched to it.
    r->SetParent(other, true);
    ExpectCorners(*r, {200, 150}, {600, 450});
    EXPECT_EQ(r->GetRect().Size(), Vector2(400, 300));

    RectTransform* s = RectTransform::Create("Kept", panel);
    s->SetAnchors({0, 0}, {1, 1});
    s->SetOffsetMin({5, 5});
    s->SetOffsetMax({-5, -5});
    s->SetParent(other, false); // the layout values carry over to the new parent
    ExpectNear(s->OffsetMin(), {5, 5});
    // The new parent covers (50,50)-(150,150), and insets of 5 on each side give these corners.
    // Here the world rectangle changes and the layout values do not.
    ExpectCorners(*s, {55, 55}, {145, 145});

    // A new parent centred where the old one was, but smaller: the local
    // position does not change, and the world rectangle must still be kept.
    RectTransform* small = MakeRect(canvas->GetTransform(), "Small", {0, 0}, {100, 80});
    RectTransform* t = RectTransform::Create("Same place", panel);
    t->StretchToParent();
    // Both parents are centred on (400,300), so code that watched the local position alone would
    // see no change and let the child shrink to 100 x 80.
    t->SetParent(small, true);
    ExpectCorners(*t, {200, 150}, {600, 450});
    // And a new place among its siblings re-expresses nothing.
    t->SetAsFirstSibling();
    ExpectCorners(*t, {200, 150}, {600, 450});
}

TEST_F(RectTransformTest, ArrowPlacedAgainstAButtonKeepsItsPlaceWhenHandedBack)
{
    // How selection arrows are put beside a button: parented to it, reset,
    // anchored to its left edge, then handed back to their own holder.
    RectTransform* holder = MakeRect(canvas->GetTransform(), "Arrows", {-250, 200}, {10, 10});
    RectTransform* button = MakeRect(panel, "Button", {40, -60}, {160, 50}); // world (360,215)-(520,265)
    RectTransform* arrow = MakeRect(holder, "Arrow", {0, 0}, {24, 24});
    arrow->SetParent(button, true);
    // Reparenting with true carried over the old place in the world, so position, rotation and
    // scale have to be reset explicitly before the anchors are set.
    arrow->SetLocalPosition({0, 0, 0});
    arrow->SetLocalRotation(0);
    arrow->SetLocalScale({1, 1, 1});
    // This anchor is the middle of the button's left edge, x = 360 and y = (215 + 265) / 2 = 240.
    arrow->SetAnchors({0, 0.5f}, {0, 0.5f});
    arrow->SetAnchoredPosition({0, 0});
    ExpectNear(arrow->Position(), {360, 240});
    // The anchors now refer to the holder, so the anchored position has to be worked out anew for
    // the arrow to stay where it is. Its size is unaffected because the anchors meet in one point
    // and span nothing.
    arrow->SetParent(holder, true);
    ExpectNear(arrow->Position(), {360, 240});
    EXPECT_EQ(arrow->GetRect().Size(), Vector2(24, 24));
    // The holder moving takes the arrow along: it is the holder's child again.
    holder->SetAnchoredPosition({-240, 200});
    ExpectNear(arrow->Position(), {370, 240});
}

TEST_F(RectTransformTest, ScalerFitsTheRootToAReferenceResolution)
{
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({400, 300});
    // 800 / 400 and 600 / 300 are both 2, so the result does not depend on how width and height
    // are matched. The root then measures the screen divided by that factor.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    EXPECT_EQ(canvas->GetRectTransform()->GetRect().Size(), Vector2(400, 300));
    RectTransform* corner = RectTransform::Create("Corner", canvas->GetTransform());
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({100, 50});
    // 100 x 50 canvas units are 200 x 100 pixels at the top-right of the screen.
    ExpectCorners(*corner, {600, 500}, {800, 600});
}

TEST_F(RectTransformTest, ScaleFactorForScreensAndMatchModes)
{
    using Mode = CanvasScaler::ScreenMatchMode;
    struct Case {
        Vector2 screen;
        Mode mode;
        float match;
        float expected;
    };
    // For 1600 x 900 against 800 x 600 the ratios are 2 for width and 1.5 for height. A match of 0
    // takes the width and 1 the height. Halfway the blend is geometric, the root of 2 x 1.5 or
    // about 1.732, and not the average 1.75. Expand takes the smaller ratio and Shrink the larger.
    const Case cases[] = {
        {{1600, 900}, Mode::MatchWidthOrHeight, 0.0f, 2.0f},
        {{1600, 900}, Mode::MatchWidthOrHeight, 1.0f, 1.5f},
        {{1600, 900}, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(3.0f)},
        {{1600, 900}, Mode::Expand, 0.0f, 1.5f},
        {{1600, 900}, Mode::Shrink, 0.0f, 2.0f},
        {{400, 1200}, Mode::MatchWidthOrHeight, 0.0f, 0.5f},
        {{400, 1200}, Mode::MatchWidthOrHeight, 1.0f, 2.0f},
    };
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({800, 600});
    for (const Case& c : cases) {
        scaler->SetMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        // The screen size is passed in, so these cases need no change to the real canvas or
        // screen.
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(1.25f);
    // With a constant pixel size the factor is the one that was set, whatever the screen.
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({1600, 900}), 1.25f);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.25f);
}

TEST_F(RectTransformTest, ScreenPointToLocalPointOnAnOverlayCanvas)
{
    RectTransform* r = MakeRect(panel, "R", {50, -20}, {100, 60}); // world centre (450, 280)
    Vector2 local;
    // An overlay canvas has no camera, hence the null. The local point is measured from the pivot,
    // here the centre: 460 - 450 = 10 and 285 - 280 = 5.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {460, 285}, nullptr, local));
    ExpectNear(local, {10, 5});
    // The rectangle covers (400,250)-(500,310), so these two points lie one pixel inside and one
    // pixel outside its left edge. With a padding of 5 the accepted area starts at (405,255), and
    // the first point falls out of it.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*r, {401, 251}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {399, 251}, nullptr));
    // Padding shrinks the accepted area.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {401, 251}, nullptr, Insets::All(5)));

    // Scaled and rotated: local space follows.
    r->SetLocalScale({2, 2, 1});
    r->SetLocalRotation(90.0f);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {450, 300}, nullptr, local));
    ExpectNear(local, {10, 0}); // 20 pixels up is 10 units along the rotated x axis
}

TEST_F(RectTransformTest, ScreenPointToLocalPointOnACameraCanvasRoundTrips)
{
    Core::GameObject* camObject = Core::GameObject::Create("Camera");
    camObject->GetTransform()->SetPosition({3, -2, 0});
    auto* camera = camObject->AddComponent<Render::Camera>();
    // An orthographic size of 5 is half the view's height, so 10 units fill 600 pixels.
    camera->SetOrthographicSize(5.0f); // 600 px tall view: 60 px per unit
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // The canvas spans the camera's view; its rectangles are still in canvas units.
    ExpectCorners(*canvas->GetRectTransform(), {3 - 800.0f / 120.0f, -7}, {3 + 800.0f / 120.0f, 3});
    EXPECT_EQ(panel->GetRect().Size(), Vector2(400, 300));

    RectTransform* r = MakeRect(panel, "R", {100, 50}, {40, 40});
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, r->Position());
    // The point is at the screen's centre (400,300) plus (100,50), just as on an overlay canvas,
    // although the world position is now in camera units.
    ExpectNear(screen, {500, 350});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {510, 345}, camera, local));
    ExpectNear(local, {10, -5});
    // Half of 40 is 20, so x = 519 is just inside the right edge at 520 and 521 just outside. Both
    // points are 19 above the centre, within the height.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*r, {519, 369}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {521, 369}, camera));
}

TEST_F(RectTransformTest, SafeAreaIsTheWholeScreenUnlessOverridden)
{
    EXPECT_EQ(SafeArea::Get(), Rect(0, 0, 800, 600));
    SafeArea::SetOverride({0, 30, 800, 520});
    EXPECT_EQ(SafeArea::Get(), Rect(0, 30, 800, 520));
    // The override has to go first, because while it is set it takes the place of the screen's own
    // rectangle. Without it the area follows the new screen size.
    SafeArea::ClearOverride();
    Screen::SetSizeOverride(1280, 720);
    EXPECT_EQ(SafeArea::Get(), Rect(0, 0, 1280, 720));
}

} // namespace
} // namespace Engine::UI::Testing
