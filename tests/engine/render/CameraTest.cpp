/*
 * Checks the mapping between world, viewport and screen coordinates at two levels. The
 * parameterised tests build a plain CameraView from a table row and compare its conversions with
 * each other, with its world bounds and with its matrices, without a device. The component tests
 * go through the 200 x 200 frame and camera that RenderFixture prepares, and check that transform,
 * target size, tag, depth and enabled state reach the Camera and the drawn pixels.
 */
#include "RenderFixture.h"

#include "engine/render/CameraView.h"

namespace RenderTest {

using Render::CameraView;

struct ViewCase {
    const char* name;
    Core::Vector2 position;
    float size;
    int width;
    int height;
};

class CameraViewTest : public ::testing::TestWithParam<ViewCase> {
protected:
    CameraView View() const
    {
        const ViewCase& c = GetParam();
        CameraView v;
        v.position = c.position;
        v.orthographicSize = c.size;
        v.pixelWidth = c.width;
        v.pixelHeight = c.height;
        return v;
    }
};

// Compares x and y and ignores z. The same tolerance serves world units, pixels and viewport
// fractions.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST_P(CameraViewTest, ConversionsRoundTrip)
{
    const CameraView v = View();
    // The point (-40, 17) lies outside all three views, so a conversion that clamped to the view
    // would fail here. The last point is the view's own centre.
    const Vector3 points[] = {{0, 0, 0}, {3.5f, -2.25f, 0}, {-40, 17, 0}, {v.position.x, v.position.y, 0}};
    for (const Vector3& p : points) {
        ExpectNear(v.ScreenToWorldPoint(v.WorldToScreenPoint(p)), p);
        ExpectNear(v.ViewportToWorldPoint(v.WorldToViewportPoint(p)), p);
        const Vector3 vp = v.WorldToViewportPoint(p);
        // Going to the screen by way of the viewport must agree with the direct conversion, so
        // both routes have to flip y in the same way.
        const Core::Vector2 s = v.ViewportToScreenPoint(vp.XY());
        ExpectNear(Vector3(s), v.WorldToScreenPoint(p));
        ExpectNear(Vector3(v.ScreenToViewportPoint(s)), vp);
    }
}

TEST_P(CameraViewTest, CornersAndCentreLandWhereExpected)
{
    const CameraView v = View();
    const ViewCase& c = GetParam();
    EXPECT_FLOAT_EQ(v.HalfHeight(), c.size);
    // The size is half the height, and the width follows from the aspect: WideMoved gives 7.5 *
    // 1280 / 720 = 13.33, PortraitZoomed 11 * 540 / 960 = 6.1875.
    EXPECT_FLOAT_EQ(v.HalfWidth(), c.size * static_cast<float>(c.width) / static_cast<float>(c.height));
    const Core::Rect b = v.WorldBounds();
    // Viewport (0, 0) is the bottom-left of the view; screen (0, 0) its top-left.
    ExpectNear(v.WorldToViewportPoint({b.XMin(), b.YMin(), 0}), {0, 0, 0});
    ExpectNear(v.WorldToViewportPoint({b.XMax(), b.YMax(), 0}), {1, 1, 0});
    ExpectNear(v.WorldToScreenPoint({b.XMin(), b.YMax(), 0}), {0, 0, 0});
    // The bottom-right corner maps to the full width and height, one past the last pixel index.
    ExpectNear(v.WorldToScreenPoint({b.XMax(), b.YMin(), 0}),
               {static_cast<float>(c.width), static_cast<float>(c.height), 0});
    ExpectNear(v.WorldToViewportPoint({c.position.x, c.position.y, 0}), {0.5f, 0.5f, 0});
    // World y up is screen y down.
    EXPECT_LT(v.WorldToScreenPoint({0, 1, 0}).y, v.WorldToScreenPoint({0, 0, 0}).y);
}

TEST_P(CameraViewTest, ViewProjectionMatrixGivesTheViewportPosition)
{
    const CameraView v = View();
    // The camera matrix stands on the right because it applies first to a column vector; the
    // swapped product would project before moving into camera space.
    const Render::Matrix4x4 vp = v.ProjectionMatrix() * v.WorldToCameraMatrix();
    const Vector3 points[] = {{0, 0, 0}, {3.5f, -2.25f, 0}, {-40, 17, 0}};
    for (const Vector3& p : points) {
        const Render::Vector4 clip = vp * Render::Vector4{p.x, p.y, 0, 1};
        // After the divide by w the visible range is -1 to 1, and half plus a half turns it into 0
        // to 1: -1 gives 0, 0 gives 0.5. There is no y flip, as viewport y also points up.
        const Vector3 viewport{clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, 0};
        ExpectNear(viewport, v.WorldToViewportPoint(p));
    }
}

// The rows vary one square view at the origin, then a wide and a tall one off the origin, so
// swapped axes or a forgotten position show up. The row names become part of the test names and
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, CameraViewTest,
                         ::testing::Values(ViewCase{"Square", {0, 0}, 5, 200, 200},
                                           ViewCase{"WideMoved", {12.5f, -3}, 7.5f, 1280, 720},
                                           ViewCase{"PortraitZoomed", {-4, 9}, 11, 540, 960}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

using CameraComponentTest = RenderFixture;

TEST_F(CameraComponentTest, FollowsItsTransformAndTheTargetSize)
{
    camera->GetTransform()->SetPosition({3, 4, -10});
    camera->SetOrthographicSize(2.0f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
    EXPECT_EQ(camera->PixelWidth(), SIZE);
    // With half extents of 2 at aspect 1 around (3, 4), the left edge is 3 - 2 = 1 and the top
    // edge 4 + 2 = 6.
    const Core::Rect b = camera->ViewBounds();
    EXPECT_FLOAT_EQ(b.XMin(), 1.0f);
    EXPECT_FLOAT_EQ(b.YMax(), 6.0f);
    ExpectNear(camera->WorldToScreenPoint({3, 4, 0}), {100, 100, 0});
    EXPECT_EQ(Render::Camera::Main(), camera);
}

TEST_F(CameraComponentTest, MovingTheCameraMovesTheSpriteOnScreen)
{
    AddSprite("red_square", {0, 0, 0});
    camera->GetTransform()->SetPosition({2, 0, 0});
    const Render::Image frame = Frame();
    // The sprite at world 0 now sits 2 units (40 px) left of the centre.
    EXPECT_TRUE(Near(frame.ColorAt(60, 100), Color::Red()));
    // The centre must be empty again, which shows that the sprite moved and was not merely drawn a
    // second time.
    EXPECT_TRUE(Near(frame.ColorAt(100, 100), BACKGROUND));
}

TEST_F(CameraComponentTest, BackgroundIsTheCameraColour)
{
    camera->SetBackgroundColor({0.2f, 0.4f, 0.6f, 1.0f});
    const Render::Image frame = Frame();
    EXPECT_TRUE(Near(frame.ColorAt(5, 5), {0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(CameraComponentTest, MainPrefersTheTaggedCamera)
{
    Core::GameObject* other = Core::GameObject::Create("Other");
    auto* second = other->AddComponent<Render::Camera>();
    second->SetDepth(-5.0f);
    // The tag outranks depth: the untagged second camera does not win even at depth -5.
    EXPECT_EQ(Render::Camera::Main(), camera);
    camera->GetGameObject()->SetTag("Untagged");
    EXPECT_EQ(Render::Camera::Main(), second) << "lowest depth first when none is tagged";
    // A disabled camera is passed over, so the first one is main again although it no longer has
    // the tag.
    second->SetEnabled(false);
    EXPECT_EQ(Render::Camera::Main(), camera);
}

} // namespace RenderTest
