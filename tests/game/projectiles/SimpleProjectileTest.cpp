/*
 * Checks the life of a simple projectile from launch to being put away: the player multipliers it
 * takes on, its lifetime, its facing, its scale-in and its reuse. Launch builds one from a look
 * and calls Init, so the player and its multipliers must be set up beforehand. A projectile ends
 * by switching its object off, and the onFinished count tells an expired lifetime from leaving the
 * view. VisibleProjectileTest adds a render system and a main camera for the case that depends on
 * the view.
 */
#include "game/player/PlayerTestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/abilities/projectiles/ProjectileTemplates.h"
#include "game/abilities/projectiles/SimplePlayerProjectileBehavior.h"
#include "game/gameplay/combat/Effect.h"

#include <cmath>

namespace {

using namespace PlayerTesting;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Fernhollow::Abilities::ProjectileTemplates;
using Fernhollow::Abilities::SimplePlayerProjectileBehavior;
using Fernhollow::Abilities::SimpleProjectileLook;

class SimpleProjectileTest : public PlayerFixture {
protected:
    // A negative lifetime means unlimited. There is no parent or pool here, so the tests put a
    // projectile away and bring it back by hand.
    SimplePlayerProjectileBehavior* Launch(Vector2 from, Vector2 direction, float lifetime = -1.0f, float speed = 4.0f)
    {
        SimpleProjectileLook look;
        look.lifetime = lifetime;
        look.speed = speed;
        auto* p = ProjectileTemplates::BuildSimpleProjectile(nullptr, look);
        p->Init(from, direction);
        return p;
    }
};

TEST_F(SimpleProjectileTest, LaunchTakesThePlayersSizeSpeedAndDuration)
{
    auto* player = MakePlayer();
    player->RecalculateSizeMultiplier(1.25f);
    player->RecalculateProjectileSpeedMultiplier(1.5f);
    player->RecalculateDurationMultiplier(1.5f);
    // Init combines the look with the player: speed 4 * 1.5 = 6, lifetime 2 * 1.5 = 3 and a scale
    // of 1.25 on all axes. Half a second of flight then adds 3 units in y.
    auto* p = Launch({1.0f, 2.0f}, {0.0f, 1.0f}, 2.0f, 4.0f);
    EXPECT_EQ(p->GetTransform()->Position(), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(p->GetTransform()->LocalScale(), (Vector3{1.25f, 1.25f, 1.25f}));
    EXPECT_FLOAT_EQ(p->Speed(), 6.0f);
    EXPECT_FLOAT_EQ(p->LifeTime(), 3.0f);
    Frames(30);
    EXPECT_NEAR(p->GetTransform()->Position().y, 2.0f + 0.5f * 6.0f, 1e-3f);
    EXPECT_NEAR(p->GetTransform()->Position().x, 1.0f, 1e-6f);
}

TEST_F(SimpleProjectileTest, LifetimeScalesWithDurationUnlessTheAbilityOverwritesIt)
{
    auto* player = MakePlayer();
    player->RecalculateDurationMultiplier(1.5f);
    int finished = 0;
    // The lifetime becomes 2 * 1.5 = 3 s, or 180 frames. The checks at 177 and 183 frames sit on
    // either side of it, leaving room for rounding in the summed frame times.
    auto* p = Launch({0.0f, 0.0f}, {1.0f, 0.0f}, 2.0f);
    p->onFinished.Subscribe([&](SimplePlayerProjectileBehavior*) { ++finished; });
    Frames(177); // 2.95 s
    EXPECT_TRUE(p->GetGameObject()->ActiveSelf());
    Frames(6);
    EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
    EXPECT_EQ(finished, 1);

    auto* q = Launch({0.0f, 0.0f}, {1.0f, 0.0f}, 2.0f);
    // A lifetime set after launch is used as given. It runs out after 30 frames; scaled by 1.5 it
    // would last 45 and still be flying at the check after 35.
    q->SetLifeTime(0.5f);
    Frames(35);
    EXPECT_FALSE(q->GetGameObject()->ActiveSelf());
}

TEST_F(SimpleProjectileTest, UnlimitedLifetimeFliesOn)
{
    auto* player = MakePlayer();
    player->RecalculateDurationMultiplier(1.5f);
    auto* p = Launch({0.0f, 0.0f}, {1.0f, 0.0f}, -1.0f);
    // The duration multiplier must leave the lifetime negative, or the projectile would expire.
    // Ten seconds at 4 units a second give the 40 units checked below.
    EXPECT_LT(p->LifeTime(), 0.0f);
    Frames(600);
    EXPECT_TRUE(p->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(p->GetTransform()->Position().x, 40.0f, 0.05f);
}

TEST_F(SimpleProjectileTest, TheRotatingPartFacesTheFlight)
{
    MakePlayer();
    // The directions are unit vectors, so they can be compared directly with the part's up axis,
    // which is the axis that points along the flight.
    for (Vector2 d : {Vector2{1.0f, 0.0f}, Vector2{0.0f, -1.0f}, Vector2{-0.6f, 0.8f}}) {
        auto* p = Launch({0.0f, 0.0f}, d);
        const Vector2 up = p->rotatingPart->Up();
        EXPECT_NEAR(up.x, d.x, 1e-5f);
        EXPECT_NEAR(up.y, d.y, 1e-5f);
    }
}

TEST_F(SimpleProjectileTest, ScalingInTheRotatingPartTakesAQuarterSecond)
{
    MakePlayer();
    auto* p = Launch({0.0f, 0.0f}, {1.0f, 0.0f});
    auto tween = p->ScaleRotatingPart(Vector3{0.2f, 0.2f, 1.0f}, Vector3{1.0f, 1.0f, 1.0f});
    ASSERT_NE(tween, nullptr);
    // The start scale is applied at once, before any frame has run.
    EXPECT_EQ(p->rotatingPart->LocalScale().x, 0.2f);
    // 16 frames are about 0.267 s, just over the quarter second.
    Frames(16);
    EXPECT_FLOAT_EQ(p->rotatingPart->LocalScale().x, 1.0f);

    p->ScaleRotatingPart(Vector3{0.2f, 0.2f, 1.0f}, Vector3{1.0f, 1.0f, 1.0f});
    p->Clear();
    EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
    // Switched on again by hand so that a tween left running would have an active object to work
    // on. 20 frames would be enough for it to reach 1.
    p->GetGameObject()->SetActive(true);
    Frames(20);
    EXPECT_EQ(p->rotatingPart->LocalScale().x, 0.2f) << "Clear stops the scale-in";

    // Without a rotating part there is nothing to scale, and the call returns null instead of a
    // tween, so callers must check before using the result.
    p->rotatingPart = nullptr;
    EXPECT_EQ(p->ScaleRotatingPart(Vector3::One(), Vector3::One()), nullptr);
}

TEST_F(SimpleProjectileTest, ReusingAPooledProjectileDropsItsOldEffects)
{
    MakePlayer();
    auto* p = Launch({0.0f, 0.0f}, {1.0f, 0.0f});
    p->Effects.push_back(
        std::make_shared<Fernhollow::Abilities::Effect>(Fernhollow::Abilities::EffectType::Speed, 0.5f));
    p->Clear();
    p->GetGameObject()->SetActive(true);
    // The second Init has to empty the effect list, otherwise a pooled projectile would carry the
    // earlier launch's slow into the next one.
    p->Init({3.0f, 3.0f}, {0.0f, 1.0f});
    EXPECT_TRUE(p->Effects.empty());
    EXPECT_EQ(p->Direction(), (Vector3{0.0f, 1.0f, 0.0f}));
}

// With a real camera: a projectile that leaves the view is put away quietly.
class VisibleProjectileTest : public SimpleProjectileTest {
protected:
    void SetUp() override
    {
        // The render system is started before the camera is created. At 320 by 180 and
        // orthographic size 3, the half width is 3 * 16 / 9, about 5.33 units.
        SimpleProjectileTest::SetUp();
        Engine::Render::RenderDeviceConfig config;
        config.width = 320;
        config.height = 180;
        Engine::Render::RenderSystem::Start(config);
        auto* cam = Engine::Core::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<Engine::Render::Camera>()->SetOrthographicSize(3.0f);
    }
    void TearDown() override
    {
        // The base fixture is torn down while the render system is still running, the reverse of
        // the order in SetUp.
        SimpleProjectileTest::TearDown();
        Engine::Render::RenderSystem::Stop();
    }
};

TEST_F(VisibleProjectileTest, LeavingTheViewPutsItAwayWithoutFinishing)
{
    MakePlayer();
    int finished = 0;
    auto* p = Launch({0.0f, 0.0f}, {1.0f, 0.0f}, -1.0f, 12.0f);
    p->onFinished.Subscribe([&](SimplePlayerProjectileBehavior*) { ++finished; });
    Frames(20); // 4 units: still inside the 5.3-unit half width
    EXPECT_TRUE(p->GetGameObject()->ActiveSelf());
    // At 0.2 units a frame, 40 frames bring it to 8 units, well beyond the half width. With an
    // unlimited lifetime, leaving the view is what puts it away, and subscribers are not told.
    Frames(20);
    EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
    EXPECT_EQ(finished, 0);
}

} // namespace
