/*
 * Draws small scenes off screen and checks single pixels or pixel counts against the expected
 * colours. A typical test adds sprites through the fixture, changes their renderer, transform or
 * material, calls Frame() to render, then samples the returned image at world positions with At()
 * and compares with a tolerance through Near(). An image shows the scene as it was when Frame()
 * ran, so a change made afterwards needs a new frame. Renderers and materials keep their settings
 * between frames, and several tests build on that by changing one value at a time.
 */
#include "RenderFixture.h"

#include "engine/render/Material.h"
#include "engine/render/SortingLayer.h"

#include <string>
#include <string_view>

namespace RenderTest {

using SpriteDrawTest = RenderFixture;

TEST_F(SpriteDrawTest, RedSpriteIsRedAtItsCentreAndBackgroundAround)
{
    // The x and y coordinates differ in size and sign, so a projection that swapped or mirrored
    // the axes would put the sprite elsewhere and the centre probe would find background.
    AddSprite("red_square", {1.0f, -2.0f, 0.0f});
    const Render::Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {1.0f, -2.0f, 0}), Color::Red())) << Describe(At(frame, {1.0f, -2.0f, 0}));
    // The sprite is 1 unit wide: 0.7 units off its centre is background.
    EXPECT_TRUE(Near(At(frame, {1.7f, -2.0f, 0}), BACKGROUND));
    EXPECT_TRUE(Near(At(frame, {1.0f, -1.3f, 0}), BACKGROUND));
    EXPECT_TRUE(Near(At(frame, {0.0f, 0.0f, 0}), BACKGROUND));
}

TEST_F(SpriteDrawTest, RendererColourTintsAndDrawnSizeStretches)
{
    auto* r = AddSprite("bar", {-2.0f, 0.0f, 0.0f}); // white, pivot at its left edge, 1 x 0.125 units
    r->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    // With the pivot on the left edge the sprite grows to the right only: from x = -2 to -2 + 3 =
    // 1, and from y = -0.5 to 0.5. Hence 0.9 is inside and 1.1 outside, and the probe at y = 0.4
    // succeeds only if the height was stretched too.
    r->SetSize({3.0f, 1.0f});
    const Render::Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {-1.9f, 0.0f, 0}), Color::Green()));
    EXPECT_TRUE(Near(At(frame, {0.9f, 0.4f, 0}), Color::Green()));
    EXPECT_TRUE(Near(At(frame, {1.1f, 0.0f, 0}), BACKGROUND));
    EXPECT_TRUE(Near(At(frame, {-2.1f, 0.0f, 0}), BACKGROUND));
    EXPECT_EQ(r->Size(), (Core::Vector2{3.0f, 1.0f}));
}

// half_red_half_green: red on its left half, green on its right; probed left of
// its centre, then right. top_yellow_bottom_blue: yellow on top, blue below;
// probed above its centre, then below.
constexpr const char* RED_GREEN = "half_red_half_green";
constexpr const char* YELLOW_BLUE = "top_yellow_bottom_blue";

// One row of the mirroring table: a sprite, the transform scale and flip flags applied to it, and
// the colours expected at two opposite probes.
struct FlipCase {
    const char* name;
    const char* sprite;
    Vector3 scale;
    bool flipX;
    bool flipY;
    float probe; // how far both probes lie from the sprite centre
    // Colour at the left probe for the red/green sprite, or at the upper probe for the yellow/blue
    // one; expectB belongs to the opposite side.
    Color expectA;
    Color expectB;
};

class SpriteFlipTest : public RenderFixture, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlipTest, MirrorsTheImage)
{
    const FlipCase& c = GetParam();
    auto* r = AddSprite(c.sprite, {0, 0, 0});
    r->GetTransform()->SetLocalScale(c.scale);
    r->SetFlipX(c.flipX);
    r->SetFlipY(c.flipY);
    // Comparing through string_view compares the characters, not the pointers. Every sprite other
    // than RED_GREEN is probed vertically, so a new left/right sprite in the table would need a
    // change here.
    const bool leftRight = std::string_view(c.sprite) == RED_GREEN;
    const Vector3 probeA = leftRight ? Vector3{-c.probe, 0, 0} : Vector3{0, c.probe, 0};
    const Vector3 probeB = leftRight ? Vector3{c.probe, 0, 0} : Vector3{0, -c.probe, 0};
    const Render::Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, probeA), c.expectA)) << Describe(At(frame, probeA));
    EXPECT_TRUE(Near(At(frame, probeB), c.expectB)) << Describe(At(frame, probeB));
}

// Has to stand before FLIP_CASES, whose rows use it: objects at namespace scope are initialised in
// the order they are defined within a file.
const Color YELLOW{1, 1, 0, 1};

// A negative scale and a flip on the same axis cancel out, so FlipXUndoesNegativeScale expects the
// unmirrored colours. The row scaled by 2 probes at 0.5, which is 0.5 / 2 = 0.25 units in the
// sprite's own space. Scaling both axes by -1 takes two rows, because the red/green probes see
// only x and the yellow/blue ones only y.
const FlipCase FLIP_CASES[] = {
    {"Unflipped", RED_GREEN, {1, 1, 1}, false, false, 0.2f, Color::Red(), Color::Green()},
    {"NegativeScaleX", RED_GREEN, {-1, 1, 1}, false, false, 0.2f, Color::Green(), Color::Red()},
    {"NegativeScaleXTwice", RED_GREEN, {-2, 2, 1}, false, false, 0.5f, Color::Green(), Color::Red()},
    {"NegativeScaleBoth", RED_GREEN, {-1, -1, 1}, false, false, 0.2f, Color::Green(), Color::Red()},
    {"NegativeScaleBothY", YELLOW_BLUE, {-1, -1, 1}, false, false, 0.2f, Color::Blue(), YELLOW},
    {"FlipXProperty", RED_GREEN, {1, 1, 1}, true, false, 0.2f, Color::Green(), Color::Red()},
    {"FlipXUndoesNegativeScale", RED_GREEN, {-1, 1, 1}, true, false, 0.2f, Color::Red(), Color::Green()},
    {"UprightY", YELLOW_BLUE, {1, 1, 1}, false, false, 0.2f, YELLOW, Color::Blue()},
    {"NegativeScaleY", YELLOW_BLUE, {1, -1, 1}, false, false, 0.2f, Color::Blue(), YELLOW},
    {"FlipYProperty", YELLOW_BLUE, {1, 1, 1}, false, true, 0.2f, Color::Blue(), YELLOW},
};

// The lambda turns the row's name into the test name suffix. GoogleTest needs these to be unique
// and made of letters and digits, so a new row must not contain spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteFlipTest, ::testing::ValuesIn(FLIP_CASES),
                         [](const ::testing::TestParamInfo<FlipCase>& info) { return std::string(info.param.name); });

struct SortCase {
    const char* name;
    const char* firstLayer;
    int firstOrder;
    const char* secondLayer;
    int secondOrder;
    // True when the red sprite, which is added first, must cover the blue one.
    bool firstOnTop;
};

// Gives each case the same two named layers around the default one. The layer table is reached
// through static functions, so it is shared by the whole process and has to be put back after each
// test.
class SpriteSortTest : public RenderFixture, public ::testing::WithParamInterface<SortCase> {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        Render::SortingLayer::Reset();
        // The cases expect Ground to sort beneath "Default" and Actors above it, whatever the
        // order inside the layer.
        Render::SortingLayer::Define("Ground", -10);
        Render::SortingLayer::Define("Actors", 5);
    }
    void TearDown() override
    {
        // Clears the layers before the fixture goes down, so that Ground and Actors don't leak
        // into tests that run later in this process.
        Render::SortingLayer::Reset();
        RenderFixture::TearDown();
    }
};

TEST_P(SpriteSortTest, DecidesWhoIsOnTop)
{
    const SortCase& c = GetParam();
    // Red spans x from -0.5 to 0.5 and blue from -0.2 to 0.8. The probe at 0.15 is the middle of
    // the shared strip, while -0.4 and 0.7 touch one sprite only and show that both were drawn.
    auto* first = AddSprite("red_square", {0, 0, 0}, c.firstOrder);
    first->SetSortingLayerName(c.firstLayer);
    auto* second = AddSprite("blue_square", {0.3f, 0, 0}, c.secondOrder);
    second->SetSortingLayerName(c.secondLayer);
    const Render::Image frame = Frame();
    // The overlap is at x in [-0.2, 0.5]; each sprite alone shows its own colour.
    EXPECT_TRUE(Near(At(frame, {-0.4f, 0, 0}), Color::Red()));
    EXPECT_TRUE(Near(At(frame, {0.7f, 0, 0}), Color::Blue()));
    const Color overlap = At(frame, {0.15f, 0, 0});
    EXPECT_TRUE(Near(overlap, c.firstOnTop ? Color::Red() : Color::Blue())) << Describe(overlap);
}

// The layer is compared first, then the order, then submission. Actors with order -100 therefore
// beats Default with 100, and with equal orders of 2 the blue sprite, added later, ends on top.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteSortTest,
                         ::testing::Values(SortCase{"HigherOrderWins", "Default", 3, "Default", 1, true},
                                           SortCase{"LowerOrderLoses", "Default", -1, "Default", 0, false},
                                           SortCase{"EqualOrderLaterSubmissionWins", "Default", 2, "Default", 2, false},
                                           SortCase{"LayerBeatsOrder", "Actors", -100, "Default", 100, true},
                                           SortCase{"LowLayerBeneathDefault", "Ground", 500, "Default", -500, false}),
                         [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteDrawTest, OverlayAtFullAlphaTurnsTheSpriteIntoTheOverlayColourInsideItsShape)
{
    auto* r = AddSprite("slime", {0, 0, 0});
    const Color hit{1.0f, 1.0f, 1.0f, 1.0f};
    // Sets the overlay by its id, while the tests below use the name "_Overlay".
    r->Material()->SetColor(Render::Material::OverlayId(), hit);
    const Render::Image frame = Frame();
    // Body centre (the slime's pivot is near its feet) turns white; the
    // transparent corner of the sprite stays background.
    EXPECT_TRUE(Near(At(frame, {0.0f, 0.3f, 0}), hit)) << Describe(At(frame, {0.0f, 0.3f, 0}));
    EXPECT_TRUE(Near(At(frame, {-0.45f, 0.85f, 0}), BACKGROUND)) << Describe(At(frame, {-0.45f, 0.85f, 0}));
}

TEST_F(SpriteDrawTest, OverlayBlendsByItsAlpha)
{
    struct Case {
        float alpha;
        Color expect;
    };
    // The result is sprite * (1 - alpha) + overlay * alpha. For red under green at alpha 0.25 that
    // gives red 0.75 and green 0.25; at 0 the overlay has no effect.
    const Case cases[] = {
        {0.0f, Color::Red()}, {0.25f, {0.75f, 0.25f, 0.0f, 1}}, {0.5f, {0.5f, 0.5f, 0.0f, 1}}, {1.0f, Color::Green()}};
    auto* r = AddSprite("red_square", {0, 0, 0});
    // One material object serves all four cases; each pass overwrites the overlay and renders
    // again, so the edit must reach the next frame.
    auto material = r->Material();
    for (const Case& c : cases) {
        material->SetColor("_Overlay", Color{0, 1, 0, c.alpha});
        const Render::Image frame = Frame();
        EXPECT_TRUE(Near(At(frame, {0, 0, 0}), c.expect, 0.03f))
            << "alpha " << c.alpha << " gave " << Describe(At(frame, {0, 0, 0}));
    }
}

// Counts the pixels whose red, green and blue each differ from the wanted colour by less than
// 0.05. Alpha is ignored, and blended edge pixels usually match neither the sprite nor the
// background.
int CountPixels(const Render::Image& frame, Color colour)
{
    int n = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const Color c = frame.ColorAt(x, y);
            n += std::fabs(c.r - colour.r) < 0.05f && std::fabs(c.g - colour.g) < 0.05f &&
                    std::fabs(c.b - colour.b) < 0.05f
                ? 1
                : 0;
        }
    }
    return n;
}

TEST_F(SpriteDrawTest, DissolveEatsTheSpriteAway)
{
    auto* r = AddSprite("red_square", {0, 0, 0});
    r->GetTransform()->SetLocalScale({4, 4, 1}); // 80 x 80 pixels
    auto material = r->Material();
    const int whole = CountPixels(Frame(), Color::Red());
    // 80 x 80 is 6400 pixels, so up to 399 may be lost at the edges. This is an ASSERT because the
    // later bounds are fractions of this count and mean nothing if the sprite was not drawn.
    ASSERT_GT(whole, 6000);

    material->SetFloat("_Disolve", 1.0f);
    const Render::Image gone = Frame();
    EXPECT_EQ(CountPixels(gone, Color::Red()), 0);
    // Every pixel of the frame must be background, so a fully dissolved sprite may not leave a rim
    // in some other colour either.
    EXPECT_EQ(CountPixels(gone, BACKGROUND), SIZE * SIZE);

    material->SetFloat("_Disolve", 0.5f);
    const int half = CountPixels(Frame(), Color::Red());
    // The multiplication comes first on purpose: 3 / 10 alone is 0 in integer arithmetic. For 6400
    // pixels the accepted range is 1920 to 4480, wide enough for an uneven dissolve pattern.
    EXPECT_GT(half, whole * 3 / 10);
    EXPECT_LT(half, whole * 7 / 10);

    material->SetFloat("_Disolve", 0.25f);
    const int quarter = CountPixels(Frame(), Color::Red());
    EXPECT_GT(quarter, half);
    EXPECT_LT(quarter, whole);

    material->SetFloat("_Disolve", 0.0f);
    // Going back to 0 must restore exactly the first count, so dissolving leaves nothing behind in
    // the sprite or the material.
    EXPECT_EQ(CountPixels(Frame(), Color::Red()), whole);
}

TEST_F(SpriteDrawTest, DissolveAndOverlayCombine)
{
    auto* r = AddSprite("red_square", {0, 0, 0});
    r->GetTransform()->SetLocalScale({4, 4, 1});
    auto material = r->Material();
    material->SetFloat("_Disolve", 0.5f);
    material->SetColor("_Overlay", Color::Blue());
    const Render::Image frame = Frame();
    // What survives the dissolve must be overlaid completely, hence no red at all. The blue bounds
    // below are about 28% and 72% of 6400 pixels.
    EXPECT_EQ(CountPixels(frame, Color::Red()), 0);
    const int blue = CountPixels(frame, Color::Blue());
    EXPECT_GT(blue, 1800);
    EXPECT_LT(blue, 4600);
}

TEST_F(SpriteDrawTest, PrivateMaterialChangesOnlyItsRenderer)
{
    auto shared = Render::Material::Create("Enemy");
    auto* a = AddSprite("red_square", {-2, 0, 0});
    auto* b = AddSprite("red_square", {2, 0, 0});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first Material() call gives this renderer its own copy of the shared material and later
    // calls return that same copy. Read SharedMaterial() instead when no copy is wanted.
    auto own = a->Material();
    EXPECT_NE(own.get(), shared.get());
    EXPECT_EQ(a->Material().get(), own.get()) << "the private copy is made once";
    own->SetColor("_Overlay", Color::White());
    Render::Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {-2, 0, 0}), Color::White()));
    EXPECT_TRUE(Near(At(frame, {2, 0, 0}), Color::Red()));

    // Swapping the shared material back in undoes the flash; changing the
    // shared one reaches every renderer that draws with it.
    a->SetSharedMaterial(shared);
    shared->SetColor("_Overlay", Color::Green());
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, {-2, 0, 0}), Color::Green()));
    EXPECT_TRUE(Near(At(frame, {2, 0, 0}), Color::Green()));
    // The private copy is detached in both directions: it keeps its white overlay although the
    // shared material turned green.
    EXPECT_TRUE(Near(own->GetColor("_Overlay"), Color::White()));
}

TEST_F(SpriteDrawTest, PropertyBlockOverridesTheMaterialForOneRenderer)
{
    auto* a = AddSprite("red_square", {-2, 0, 0});
    auto* b = AddSprite("red_square", {2, 0, 0});
    Render::MaterialPropertyBlock block;
    block.SetColor("_Overlay", Color::Blue());
    b->SetPropertyBlock(block);
    Render::Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {-2, 0, 0}), Color::Red()));
    EXPECT_TRUE(Near(At(frame, {2, 0, 0}), Color::Blue()));
    // The override must not split the materials: both renderers still point to the same shared
    // one, unlike after a call to Material().
    EXPECT_EQ(a->SharedMaterial().get(), b->SharedMaterial().get());
}

TEST_F(SpriteDrawTest, AdditiveMaterialBrightensWhatIsBehind)
{
    auto* back = AddSprite("red_square", {0, 0, 0}, 0);
    auto* glow = AddSprite("blue_square", {0, 0, 0}, 1);
    auto add = Render::Material::Create("Glow");
    add->SetBlend(Render::BlendMode::Additive);
    // Additive blending sums the channels: blue (0, 0, 1) over red (1, 0, 0) gives magenta (1, 0,
    // 1). The glow has the higher order, so the red is already there when it is drawn.
    glow->SetSharedMaterial(add);
    (void)back;
    const Render::Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, {0, 0, 0}), Color{1, 0, 1, 1})) << Describe(At(frame, {0, 0, 0}));
}

TEST_F(SpriteDrawTest, InactiveOrDisabledRenderersDrawNothing)
{
    auto* a = AddSprite("red_square", {-2, 0, 0});
    auto* b = AddSprite("red_square", {2, 0, 0});
    // Two separate switches are covered: the renderer component on one sprite and the whole game
    // object on the other. Both are turned back on below to show that neither is lasting.
    a->SetEnabled(false);
    b->GetGameObject()->SetActive(false);
    Render::Image frame = Frame();
    EXPECT_EQ(CountPixels(frame, Color::Red()), 0);
    a->SetEnabled(true);
    b->GetGameObject()->SetActive(true);
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, {-2, 0, 0}), Color::Red()));
    EXPECT_TRUE(Near(At(frame, {2, 0, 0}), Color::Red()));
}

TEST_F(SpriteDrawTest, ChildFollowsParentTransform)
{
    Core::GameObject* parent = Core::GameObject::Create("parent");
    parent->GetTransform()->SetPosition({2, 1, 0});
    parent->GetTransform()->SetLocalRotation(90.0f);
    auto* child = AddSprite("half_red_half_green", {0, 0, 0});
    // Parent first, then set the local position, so that (1, 0) is measured in the parent's
    // rotated space: it becomes (0, 1) there and the child's centre lands at (2, 2).
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    child->GetTransform()->SetLocalPosition({1, 0, 0}); // rotated: one unit up from the parent
    const Render::Image frame = Frame();
    // Rotated a quarter turn: the red half (local left) is now below.
    EXPECT_TRUE(Near(At(frame, {2, 1.8f, 0}), Color::Red())) << Describe(At(frame, {2, 1.8f, 0}));
    EXPECT_TRUE(Near(At(frame, {2, 2.2f, 0}), Color::Green())) << Describe(At(frame, {2, 2.2f, 0}));
}

} // namespace RenderTest

namespace RenderTest {

TEST_F(SpriteDrawTest, RotationTurnsTheImageAtAnyAngle)
{
    auto* r = AddSprite("half_red_half_green", {0, 0, 0});
    // The same renderer is turned to each absolute angle in turn. 270 and -90 are the same pose
    // and must give the same picture.
    for (float degrees : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, 270.0f, -90.0f}) {
        r->GetTransform()->SetLocalRotation(degrees);
        const Render::Image frame = Frame();
        const float rad = degrees * 3.14159265f / 180.0f;
        // Rotates the point (-0.25, 0) counter-clockwise by the angle. At 90 degrees it becomes
        // (0, -0.25), so the red half must lie below the centre.
        const Vector3 left{-0.25f * std::cos(rad), -0.25f * std::sin(rad), 0};
        const Vector3 right{0.25f * std::cos(rad), 0.25f * std::sin(rad), 0};
        EXPECT_TRUE(Near(At(frame, left), Color::Red())) << degrees << " " << Describe(At(frame, left));
        EXPECT_TRUE(Near(At(frame, right), Color::Green())) << degrees << " " << Describe(At(frame, right));
    }
}

} // namespace RenderTest
