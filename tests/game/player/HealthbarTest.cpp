/*
 * Drives a health bar directly and checks its hit points, the geometry of its mask and its fades.
 * The fixture wires up a bar by hand and fills it to 100, so each test starts from a full bar. Hit
 * point changes move the mask at once, while fades and the timed refill need frames to run.
 */
#include "game/player/PlayerTestSupport.h"

#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/player/HealthbarBehavior.h"

namespace {

using namespace PlayerTesting;
using Engine::Core::GameObject;
using Fernhollow::Gameplay::HealthbarBehavior;

// A bar as authored: a 2-unit fill whose mask slides 1 unit left at zero HP.
class HealthbarTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        GameObject* root = GameObject::Create("Bar");
        bar = root->AddComponent<HealthbarBehavior>();
        mask = GameObject::Create("Mask")->GetTransform();
        mask->SetParent(root->GetTransform(), false);
        mask->SetLocalScale({2.0f, 0.5f, 1.0f});
        bar->maskTransform = mask;
        bar->maskMaxScale = 2.0f;
        bar->maskMaxPosition = 1.0f;
        bar->fillImage = GameObject::Create("Fill")->AddComponent<Engine::Render::SpriteRenderer>();
        bar->backgroundImage = GameObject::Create("Back")->AddComponent<Engine::Render::SpriteRenderer>();
        // Comes last, once the mask, its limits and both images are in place.
        bar->Init(100.0f);
    }
    HealthbarBehavior* bar = nullptr;
    Engine::Core::Transform* mask = nullptr;
};

TEST_F(HealthbarTest, TheMaskShrinksTowardsTheLeftAsHitPointsDrop)
{
    // With 75 of 100 hit points the mask keeps 0.75 of its width, 2 * 0.75 = 1.5, and slides left
    // by the lost quarter, to -0.25. Its left edge is then -0.25 - 0.75 = -1, the same as for a
    // full bar.
    const struct {
        float hp;
        float position;
        float scale;
    } cases[] = {{100.0f, 0.0f, 2.0f}, {75.0f, -0.25f, 1.5f}, {50.0f, -0.5f, 1.0f}, {10.0f, -0.9f, 0.2f}};
    for (const auto& c : cases) {
        bar->Init(100.0f);
        bar->Subtract(100.0f - c.hp);
        EXPECT_NEAR(mask->LocalPosition().x, c.position, 1e-5f) << c.hp;
        EXPECT_NEAR(mask->LocalScale().x, c.scale, 1e-5f) << c.hp;
        EXPECT_FLOAT_EQ(mask->LocalScale().y, 0.5f) << "only x is scaled";
        // The left edge of the mask (half of its scaled unit width) stays put.
        EXPECT_NEAR(mask->LocalPosition().x - mask->LocalScale().x * 0.5f, -1.0f, 1e-5f);
    }
}

TEST_F(HealthbarTest, AFatalHitStopsAtZeroAndHidesWithoutRedrawing)
{
    bar->SetAutoShowOnChanged(true);
    bar->Subtract(60.0f);
    const float maskBefore = mask->LocalScale().x;
    bar->Subtract(1000.0f);
    EXPECT_FLOAT_EQ(bar->HP(), 0.0f);
    EXPECT_TRUE(bar->IsZero());
    EXPECT_FALSE(bar->IsShown());
    // The mask keeps the width it had at 40 hit points, 2 * 0.4 = 0.8, so the bar fades out as it
    // last looked instead of snapping to empty.
    EXPECT_FLOAT_EQ(mask->LocalScale().x, maskBefore);
    Frames(30);
    EXPECT_NEAR(bar->fillImage->GetColor().a, 0.0f, 1e-5f);
    EXPECT_NEAR(bar->backgroundImage->GetColor().a, 0.0f, 1e-5f);
}

TEST_F(HealthbarTest, DamageShowsTheBarAndTopUpHidesItOnlyWhenAsked)
{
    // Switching this on acts immediately if the bar is already full, without waiting for a change
    // or a fade.
    bar->SetAutoHideWhenMax(true);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FLOAT_EQ(bar->fillImage->GetColor().a, 0.0f) << "a full bar is hidden at once";
    bar->SetAutoShowOnChanged(true);
    bar->Subtract(30.0f);
    EXPECT_TRUE(bar->IsShown());
    Frames(20);
    EXPECT_NEAR(bar->fillImage->GetColor().a, 1.0f, 1e-5f);
    // 70 + 50 is capped at 100, and reaching the maximum is what hides the bar.
    bar->AddHP(50.0f);
    EXPECT_FLOAT_EQ(bar->HP(), 100.0f);
    EXPECT_FALSE(bar->IsShown());

    bar->SetAutoHideWhenMax(false);
    bar->Subtract(30.0f);
    // The same top-up with hiding switched off: the bar fills to the cap but stays visible.
    bar->AddPercentage(100.0f);
    EXPECT_FLOAT_EQ(bar->HP(), 100.0f);
    EXPECT_TRUE(bar->IsShown());
}

TEST_F(HealthbarTest, NegativeAmountsSwapAddAndSubtract)
{
    bar->AddHP(-40.0f);
    EXPECT_FLOAT_EQ(bar->HP(), 60.0f);
    bar->Subtract(-15.0f);
    EXPECT_FLOAT_EQ(bar->HP(), 75.0f);
}

TEST_F(HealthbarTest, ResetClimbsFromZeroToFullOverItsDurationAndShows)
{
    bar->Subtract(100.0f);
    bar->ResetHP(1.0f);
    EXPECT_TRUE(bar->IsShown());
    // 15 frames are a quarter of the one-second refill, so about 25 points. The tolerance of 2
    // allows for one frame more or less, which is worth about 1.7.
    Frames(15);
    EXPECT_NEAR(bar->HP(), 25.0f, 2.0f);
    EXPECT_NEAR(mask->LocalScale().x, 2.0f * bar->HP() / 100.0f, 1e-4f);
    Frames(50);
    EXPECT_FLOAT_EQ(bar->HP(), 100.0f);
    bar->Subtract(40.0f);
    // A duration of zero fills the bar within the call, with no frame needed.
    bar->ResetHP(0.0f);
    EXPECT_FLOAT_EQ(bar->HP(), 100.0f);
}

TEST_F(HealthbarTest, ChangingTheMaximumWithoutScalingKeepsHitPoints)
{
    bar->Subtract(50.0f);
    bar->ChangeMaxHP(200.0f, false);
    EXPECT_FLOAT_EQ(bar->HP(), 50.0f);
    // 50 of 200 is a quarter, so the mask is 2 * 0.25 = 0.5 wide although no hit points were lost.
    EXPECT_NEAR(mask->LocalScale().x, 0.5f, 1e-5f);
    bar->ChangeMaxHP(100.0f, true);
    // With scaling the filled share is kept: 50 of 200 becomes 25 of 100.
    EXPECT_FLOAT_EQ(bar->HP(), 25.0f);
}

} // namespace
