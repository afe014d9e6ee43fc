/*
 * Checks how a camera-space projectile bounces off the view and off a bounded field, using Stone,
 * a small square that supplies the bounds the edge tests read. SetUp builds a player and a camera
 * that follows it, registers the camera, then runs one frame before a test asks CameraManager for
 * its static bounds. Most tests place a motionless stone across an edge and run one frame, so
 * whatever changes in position or direction comes from the edge handling. The last two let it fly,
 * to check its speed and a long run of bounces.
 */
#include "game/player/PlayerTestSupport.h"
#include "support/FieldDoubles.h"

#include "game/abilities/projectiles/CameraSpaceProjectile.h"
#include "game/gameplay/player/CameraManager.h"

#include <cmath>

namespace {

using namespace PlayerTesting;
using Engine::Core::Rect;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Fernhollow::Gameplay::CameraManager;
using Edge = TestSupport::ScriptedField::Edge;

// A 0.5-unit square centred on its position.
class Stone : public Fernhollow::Abilities::CameraSpaceProjectile {
public:
    static constexpr float HALF = 0.25f;
    Rect GetBounds() const override
    {
        const Vector3 p = GetTransform()->Position();
        return {p.x - HALF, p.y - HALF, 2 * HALF, 2 * HALF};
    }
};

class CameraSpaceProjectileTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because MakePlayer and the registry are used right after
        // it, and the camera needs the player's transform to exist.
        PlayerFixture::SetUp();
        player = MakePlayer();
        camera = Fernhollow::Gameplay::PlayerTemplates::CreateCamera(nullptr, player->GetTransform(), 5.0f);
        registry->cameraManager = camera;
        Frames(1);
    }

    // A stone placed, then one frame run with no time passing so only the edge tests act.
    Stone* Place(Vector2 at, Vector3 direction)
    {
        auto* stone = Engine::Core::GameObject::Create("Stone")->AddComponent<Stone>();
        stone->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        stone->Direction = direction;
        // With zero speed the stone stays where it was put unless an edge test moves it. The
        // caller runs the frame after placing it.
        stone->Speed = 0.0f;
        return stone;
    }

    Fernhollow::Gameplay::PlayerBehavior* player = nullptr;
    CameraManager* camera = nullptr;
};

TEST_F(CameraSpaceProjectileTest, PastTheRightEdgeItTurnsAndComesBackToTheEdge)
{
    const float right = CameraManager::RightBound();
    // The right side starts at right - 0.25 + 0.2 + 0.25, which is 0.2 past the edge. Turning to
    // -1 and moving 0.2 along the new direction puts it exactly on the edge.
    Stone* stone = Place({right - Stone::HALF + 0.2f, 0.0f}, {1.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(stone->Direction.x, -1.0f);
    EXPECT_NEAR(stone->GetBounds().XMax(), right, 1e-4f);
}

TEST_F(CameraSpaceProjectileTest, AlreadyHeadingBackItKeepsItsCourseButIsStillPulledIn)
{
    const float right = CameraManager::RightBound();
    const Vector3 d = Vector3{-0.6f, 0.8f, 0.0f};
    // The overshoot is 0.3 and the x direction is -0.6, so the pull-back covers 0.3 / 0.6 = 0.5
    // units of path: 0.3 to the left and 0.4 up.
    Stone* stone = Place({right - Stone::HALF + 0.3f, 0.0f}, d);
    Frames(1);
    EXPECT_EQ(stone->Direction, d);
    EXPECT_NEAR(stone->GetBounds().XMax(), right, 1e-4f);
    EXPECT_NEAR(stone->GetTransform()->Position().y, 0.3f / 0.6f * 0.8f, 1e-4f) << "moved back along its direction";
}

TEST_F(CameraSpaceProjectileTest, TheCameraTurnsItAtLeftAndBottomAsSoonAsItsEdgeCrosses)
{
    const float left = CameraManager::LeftBound();
    const float bottom = CameraManager::BottomBound();
    Stone* stone = Place({left + Stone::HALF - 0.1f, bottom + Stone::HALF - 0.05f}, Vector3{-0.7071f, -0.7071f, 0.0f});
    Frames(1);
    EXPECT_GT(stone->Direction.x, 0.0f);
    EXPECT_GT(stone->Direction.y, 0.0f);
    // Both overshoots are measured on the bounds taken before either
    // push-back, and each push runs along the new diagonal: x gets +0.1 then
    // +0.05, y gets -0.1 then +0.05. Heading up-right now, it is clear of the
    // bottom edge a frame later.
    EXPECT_NEAR(stone->GetBounds().XMin(), left + 0.05f, 1e-4f);
    EXPECT_NEAR(stone->GetBounds().YMin(), bottom - 0.1f, 1e-4f);
    // At 60 frames a second and the base projectile speed, two frames of flight lift it about
    // 0.07, less than the 0.1 it lies below the edge. The pull-back along its upward course has to
    // help for it to end above.
    stone->Speed = 3.0f;
    Frames(2);
    EXPECT_GT(stone->GetBounds().YMin(), bottom);
}

TEST_F(CameraSpaceProjectileTest, TheFieldTurnsItAtItsLeftEdgeOnlyOnceItIsWhollyPast)
{
    // A corridor whose left wall is at x = -1 (well inside the view).
    auto corridor = std::make_unique<TestSupport::ScriptedField>();
    // Reports a point as outside for the left edge alone, with d set to its distance past the
    // wall. The other edges stay open, so a turn here can come from this wall only.
    corridor->outside = [](Edge edge, Vector2 p, float& d) {
        if (edge == Edge::Left && p.x < -1.0f) {
            d = -1.0f - p.x;
            return true;
        }
        return false;
    };
    field->SetField(std::move(corridor));
    // It spans -1.35 to -0.85, so it straddles the wall at -1 and must keep its direction, unlike
    // at the camera's left edge.
    Stone* partly = Place({-1.1f, 0.0f}, {-1.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(partly->Direction.x, -1.0f) << "its right side is still inside the field";

    // It spans -1.6 to -1.1. The max corner is 0.1 past the wall, and that 0.1 is the distance it
    // is pushed back.
    Stone* past = Place({-1.35f, 0.0f}, {-1.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(past->Direction.x, 1.0f);
    EXPECT_NEAR(past->GetBounds().XMax(), -1.0f, 1e-4f) << "the max corner is brought back to the wall";
}

TEST_F(CameraSpaceProjectileTest, ItFliesAtItsSpeedTimesThePlayersProjectileSpeed)
{
    player->RecalculateProjectileSpeedMultiplier(2.0f);
    Stone* stone = Place({0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    stone->Speed = 1.5f;
    Frames(30);
    EXPECT_NEAR(stone->GetTransform()->Position().y, 0.5f * 1.5f * 2.0f, 1e-3f);
}

TEST_F(CameraSpaceProjectileTest, ABallKeepsBouncingInsideTheView)
{
    Stone* stone = Place({0.0f, 0.0f}, Vector3{0.8f, 0.6f, 0.0f});
    // Speed 9 is 0.15 units a frame, so 600 frames give about 90 units of path and many turns.
    // Bounds are checked after every frame, because a stone that escaped briefly and returned
    // would pass a check at the end.
    stone->Speed = 9.0f;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        const Rect b = stone->GetBounds();
        ASSERT_GE(b.XMin(), CameraManager::LeftBound() - 1e-3f) << i;
        ASSERT_LE(b.XMax(), CameraManager::RightBound() + 1e-3f) << i;
        ASSERT_GE(b.YMin(), CameraManager::BottomBound() - 1e-3f) << i;
        ASSERT_LE(b.YMax(), CameraManager::TopBound() + 1e-3f) << i;
    }
}

} // namespace
