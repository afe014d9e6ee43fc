/*
 * Checks how many geometry calls a frame costs by reading the device counters after Frame().
 * Neighbours in draw order that use the same texture share a call, a texture change starts a new
 * one, and sprites outside the view add none.
 */
#include "RenderFixture.h"

namespace RenderTest {

using BatchingTest = RenderFixture;

TEST_F(BatchingTest, FiveThousandSpritesFromOneAtlasTakeAFewGeometryCalls)
{
    const char* names[] = {"red_square", "blue_square", "slime", "gem", "hero"};
    for (int i = 0; i < 5000; ++i) {
        // A grid of 100 columns and 50 rows: x runs from -4.5 to 4.41 and y from -4.5 to 4.32. The
        // view spans -5 to 5, so nothing is culled and all 5000 count as drawn.
        const float x = -4.5f + static_cast<float>(i % 100) * 0.09f;
        const float y = -4.5f + static_cast<float>(i / 100) * 0.18f;
        auto* r = AddSprite(names[i % 5], {x, y, 0}, i % 3);
        r->GetTransform()->SetLocalScale({0.2f, 0.2f, 1});
    }
    Frame();
    const Render::RenderStats& stats = Render::RenderSystem::Device()->Stats();
    EXPECT_EQ(stats.spritesDrawn, 5000u);
    EXPECT_LE(stats.geometryCalls, 3u) << "one run per sorting order at most";
    EXPECT_GE(stats.geometryCalls, 1u);
}

TEST_F(BatchingTest, TextureChangesInSortedOrderSplitRuns)
{
    // Two pages: alternating them in draw order forces a call per switch,
    // which is what the counter must show.
    Render::SpriteLibrary second(64);
    const Render::Sprite& other = second.Add("other", Render::Image(8, 8, 0xFF00FF00u));
    // Red sprites take the even orders 0 to 18 and the others the odd orders 1 to 19, so the 20
    // sprites alternate and form 20 runs.
    for (int i = 0; i < 10; ++i) {
        auto* r = AddSprite("red_square", {static_cast<float>(i) * 0.5f - 2.5f, 0, 0}, i * 2);
        (void)r;
        Core::GameObject* go = Core::GameObject::Create("other");
        go->GetTransform()->SetPosition({static_cast<float>(i) * 0.5f - 2.5f, 1, 0});
        auto* o = go->AddComponent<Render::SpriteRenderer>();
        o->SetSprite(&other);
        o->SetSortingOrder(i * 2 + 1);
    }
    Frame();
    EXPECT_EQ(Render::RenderSystem::Device()->Stats().geometryCalls, 20u);
}

TEST_F(BatchingTest, CulledSpritesCostNothing)
{
    for (int i = 0; i < 100; ++i) {
        // The view ends at x = 5, far left of the first sprite at 50.
        AddSprite("red_square", {50.0f + static_cast<float>(i), 0, 0});
    }
    Frame();
    const Render::RenderStats& stats = Render::RenderSystem::Device()->Stats();
    EXPECT_EQ(stats.spritesCulled, 100u);
    EXPECT_EQ(stats.geometryCalls, 0u);
}

} // namespace RenderTest
