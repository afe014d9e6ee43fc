/*
 * Checks the camera manager: the view rectangle it reports, its off-screen tests and random
 * points, how it follows a target, its spotlight colours, and the timeline clips that zoom it. The
 * fixture puts the target at (3, -2) with a half height of 5 and enters the manager in the stage
 * registry, from where StageController hands it out. Most expected numbers derive from those
 * values and the 16:9 aspect. A zoom runs from the timeline director through the clip's behaviour,
 * which sets the manager's size on each processed frame.
 */
#include "game/player/PlayerTestSupport.h"

#include "engine/core/LoadError.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/common/StageData.h"
#include "game/easing/EasingFunctions.h"
#include "game/gameplay/player/CameraControl.h"
#include "game/gameplay/player/CameraControlBehavior.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/run/StageController.h"
#include "game/run/StageTimelineKinds.h"
#include "support/StageRegistry.h"

#include <cmath>

namespace {

using namespace PlayerTesting;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Fernhollow::Gameplay::CameraManager;

// The render target is 960 x 540 before any device starts: aspect 16:9.
constexpr float ASPECT = 960.0f / 540.0f;

// Moves its object by a fixed step each frame, whatever the frame time, so the distance after a
// number of frames is exact.
class Mover : public Engine::Core::Component {
public:
    Vector3 step{};

protected:
    void Update() override { GetTransform()->SetPosition(GetTransform()->Position() + step); }
};

class CameraTest : public PlayerFixture {
protected:
    // The base set-up comes first because the registry filled below belongs to it. The target is
    // placed before the camera is created on it, and a frame passes before a test reads the view.
    void SetUp() override
    {
        PlayerFixture::SetUp();
        target = Engine::Core::GameObject::Create("Target")->GetTransform();
        target->SetPosition({3.0f, -2.0f, 0.0f});
        manager = Fernhollow::Gameplay::PlayerTemplates::CreateCamera(nullptr, target, 5.0f);
        registry->cameraManager = manager;
        Frames(1);
    }
    Engine::Core::Transform* target = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(CameraTest, TheViewRectangleFollowsSizeAspectAndPosition)
{
    EXPECT_EQ(Fernhollow::StageController::CameraController(), manager);
    EXPECT_FLOAT_EQ(CameraManager::HalfHeight(), 5.0f);
    EXPECT_FLOAT_EQ(CameraManager::HalfWidth(), 5.0f * ASPECT);
    EXPECT_EQ(CameraManager::Position(), (Vector2{3.0f, -2.0f}));
    // The half width is 5 * 16 / 9, about 8.89, so the view spans about -5.89 to 11.89 across.
    // Vertically it runs from -2 - 5 = -7 to -2 + 5 = 3.
    EXPECT_FLOAT_EQ(CameraManager::LeftBound(), 3.0f - 5.0f * ASPECT);
    EXPECT_FLOAT_EQ(CameraManager::RightBound(), 3.0f + 5.0f * ASPECT);
    EXPECT_FLOAT_EQ(CameraManager::TopBound(), 3.0f);
    EXPECT_FLOAT_EQ(CameraManager::BottomBound(), -7.0f);
    EXPECT_EQ(Engine::Render::Camera::Main(), manager->MainCamera());
}

TEST_F(CameraTest, OffScreenTestsAreStrictAndReportTheOvershoot)
{
    const float right = CameraManager::RightBound();
    const float left = CameraManager::LeftBound();
    const struct {
        const char* name;
        // This pointer type selects the overload that also reports the distance. The one taking
        // only the point is checked after the loop.
        bool (*test)(Vector2, float&);
        Vector2 point;
        bool outside;
        float distance;
    } cases[] = {
        {"right edge", CameraManager::IsPointOutsideCameraRight, {right, 0.0f}, false, 0.0f},
        {"past right", CameraManager::IsPointOutsideCameraRight, {right + 0.25f, 0.0f}, true, 0.25f},
        {"left of right", CameraManager::IsPointOutsideCameraRight, {left - 3.0f, 0.0f}, false, 0.0f},
        {"left edge", CameraManager::IsPointOutsideCameraLeft, {left, 0.0f}, false, 0.0f},
        {"past left", CameraManager::IsPointOutsideCameraLeft, {left - 1.5f, 0.0f}, true, 1.5f},
        {"top edge", CameraManager::IsPointOutsideCameraTop, {0.0f, 3.0f}, false, 0.0f},
        {"above", CameraManager::IsPointOutsideCameraTop, {0.0f, 3.5f}, true, 0.5f},
        {"bottom edge", CameraManager::IsPointOutsideCameraBottom, {0.0f, -7.0f}, false, 0.0f},
        {"below", CameraManager::IsPointOutsideCameraBottom, {0.0f, -9.0f}, true, 2.0f},
    };
    // Each test looks at its own edge alone: a point 3 units beyond the left edge is still not
    // outside on the right. A point exactly on an edge counts as inside, with distance 0.
    for (const auto& c : cases) {
        // Starts at -1 so that a test which leaves the distance unwritten fails; a point inside
        // must still set it to 0.
        float d = -1.0f;
        EXPECT_EQ(c.test(c.point, d), c.outside) << c.name;
        // Adding 0.25 to the edge and subtracting the edge again rounds in float, hence the
        // tolerance.
        EXPECT_NEAR(d, c.distance, 1e-5f) << c.name;
    }
    EXPECT_FALSE(CameraManager::IsPointOutsideCameraRight(Vector2{right, 0.0f}));
    EXPECT_TRUE(CameraManager::IsPointOutsideCameraRight(Vector2{right + 0.001f, 0.0f}));
}

TEST_F(CameraTest, RandomPointsInsideKeepThePadding)
{
    // A fixed seed gives the same points on every run, so a failure can be repeated.
    Engine::Core::Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        const Vector2 p = CameraManager::GetPointInsideCamera(1.0f);
        ASSERT_GE(p.x, CameraManager::LeftBound() + 1.0f);
        ASSERT_LE(p.x, CameraManager::RightBound() - 1.0f);
        ASSERT_GE(p.y, CameraManager::BottomBound() + 1.0f);
        ASSERT_LE(p.y, CameraManager::TopBound() - 1.0f);
    }
}

TEST_F(CameraTest, RandomPointsOutsideLieOnTheGrownBorderSidesByLength)
{
    Engine::Core::Random::InitState(11);
    for (float padding : {0.0f, 1.5f}) {
        const float l = CameraManager::LeftBound() - padding;
        const float r = CameraManager::RightBound() + padding;
        const float b = CameraManager::BottomBound() - padding;
        const float t = CameraManager::TopBound() + padding;
        int vertical = 0;
        int horizontal = 0;
        // At 16:9 the expected share is 1.778 / 2.778 = 0.64, about 3840 of the 6000 points. With
        // padding 1.5 the grown border itself would give 20.78 / 33.78, about 0.615, which is
        // outside the 0.02 allowed. So the second pass also checks that the padding does not shift
        // the shares.
        const int samples = 6000;
        for (int i = 0; i < samples; ++i) {
            const Vector2 p = CameraManager::GetRandomPointOutsideCamera(padding);
            const bool onSide = std::fabs(p.x - l) < 1e-4f || std::fabs(p.x - r) < 1e-4f;
            const bool onTopOrBottom = std::fabs(p.y - t) < 1e-4f || std::fabs(p.y - b) < 1e-4f;
            ASSERT_TRUE(onSide || onTopOrBottom) << p.x << ", " << p.y;
            // Lying on an edge's line is not enough: the point must also fall between the corners.
            // A corner point matches both tests above and is counted as vertical.
            ASSERT_GE(p.x, l - 1e-4f);
            ASSERT_LE(p.x, r + 1e-4f);
            ASSERT_GE(p.y, b - 1e-4f);
            ASSERT_LE(p.y, t + 1e-4f);
            (onTopOrBottom && !onSide ? horizontal : vertical)++;
        }
        // Top and bottom take a / (a + 1) of the points (their share of the unpadded perimeter).
        EXPECT_NEAR(static_cast<float>(horizontal) / samples, ASPECT / (ASPECT + 1.0f), 0.02f);
        EXPECT_GT(vertical, 0);
    }
}

TEST_F(CameraTest, FollowsTheTargetLateInTheSameFrame)
{
    const Vector3 offset = manager->Offset();
    EXPECT_EQ(offset, (Vector3{0.0f, 0.0f, -10.0f}));
    auto* mover = target->GetGameObject()->AddComponent<Mover>();
    mover->step = {0.5f, 0.25f, 0.0f};
    // Four steps move the target by (2, 1). A camera that moved before the Mover's Update would
    // trail by one step, (0.5, 0.25). These steps are exact in binary, so the comparison needs no
    // tolerance.
    Frames(4);
    EXPECT_EQ(manager->GetTransform()->Position(), target->Position() + offset);
    EXPECT_EQ(CameraManager::Position(), target->Position().XY());
}

TEST_F(CameraTest, SpotlightsTakeTheStageColoursAndTheShadeCoversTheView)
{
    Fernhollow::StageData stage;
    const Engine::Core::Color light{1.0f, 0.9f, 0.6f, 0.3f};
    const Engine::Core::Color shade{0.1f, 0.0f, 0.2f, 0.7f};
    manager->Init(light, shade);
    EXPECT_EQ(manager->spotlightRenderer->GetColor(), light);
    EXPECT_EQ(manager->spotlightShadowRenderer->GetColor(), shade);
    // The shade spans the full view, twice the half height of 5, and is as wide as the aspect
    // makes it, about 17.78.
    EXPECT_EQ(manager->spotlightShadowRenderer->Size(), (Vector2{10.0f * ASPECT, 10.0f}));
    manager->Init(stage);
    EXPECT_EQ(manager->spotlightRenderer->GetColor(), stage.SpotlightColor());
    // A new size has to resize the shade as well, or a larger view would show uncovered borders: a
    // half height of 8 needs 16.
    manager->SetSize(8.0f);
    EXPECT_FLOAT_EQ(CameraManager::HalfHeight(), 8.0f);
    EXPECT_EQ(manager->spotlightShadowRenderer->Size(), (Vector2{16.0f * ASPECT, 16.0f}));
}

TEST_F(CameraTest, AZoomClipEasesToItsTargetAndClampsOvershootingCurves)
{
    // BackOut rises above 1 before it settles and ElasticIn dips below 0, so without clamping the
    // size would leave the range from 5 to 8.
    for (auto easing : {Fernhollow::Easing::EasingType::Linear, Fernhollow::Easing::EasingType::BackOut,
                        Fernhollow::Easing::EasingType::ElasticIn}) {
        // The round before ended at 8, so the size is put back for every curve.
        manager->SetSize(5.0f);
        Fernhollow::Gameplay::CameraControlBehavior zoom({8.0f, easing});
        // Takes the current size as the start of the zoom, so it has to run before the first
        // ProcessFrame.
        zoom.OnClipStart();
        EXPECT_FLOAT_EQ(zoom.StartCameraSize(), 5.0f);
        for (int i = 0; i <= 100; ++i) {
            zoom.ProcessFrame(i * 0.04, 4.0);
            ASSERT_GE(CameraManager::HalfHeight(), 5.0f) << static_cast<int>(easing) << " at " << i;
            ASSERT_LE(CameraManager::HalfHeight(), 8.0f) << static_cast<int>(easing) << " at " << i;
        }
        EXPECT_FLOAT_EQ(CameraManager::HalfHeight(), 8.0f);
    }
    manager->SetSize(5.0f);
    Fernhollow::Gameplay::CameraControlBehavior linear({9.0f, Fernhollow::Easing::EasingType::Linear});
    linear.OnClipStart();
    // One second of four is a quarter of the way: 5 + (9 - 5) * 0.25 = 6.
    linear.ProcessFrame(1.0, 4.0);
    EXPECT_FLOAT_EQ(CameraManager::HalfHeight(), 6.0f);
}

TEST_F(CameraTest, AStageTimelineWithACameraTrackLoadsAndItsZoomsPlay)
{
    const auto stage =
        Fernhollow::StageData::Load(std::filesystem::path(FERNHOLLOW_FIXTURES_DIR) / "camera" / "zoom.json");
    ASSERT_NE(stage, nullptr);
    const auto zooms =
        stage->Timeline()->AssetsOf<Fernhollow::Gameplay::CameraTrack, Fernhollow::Gameplay::CameraControl>();
    ASSERT_EQ(zooms.size(), 2u);
    EXPECT_FLOAT_EQ(zooms[0]->targetCameraSize, 9.0f);
    EXPECT_EQ(zooms[0]->easingType, Fernhollow::Easing::EasingType::QuadOut);
    EXPECT_FLOAT_EQ(zooms[1]->targetCameraSize, 7.0f);
    EXPECT_EQ(zooms[1]->easingType, Fernhollow::Easing::EasingType::Linear);

    auto* director = Engine::Core::GameObject::Create("Director")->AddComponent<Engine::Timeline::TimelineDirector>();
    director->SetAsset(stage->Timeline());
    director->Play();
    // A frame is 1/60 s, so the times noted beside these calls are running totals from Play.
    Frames(60); // 1 s: before the first zoom
    EXPECT_FLOAT_EQ(CameraManager::HalfHeight(), 5.0f);
    Frames(180); // 4 s: halfway through the zoom out
    // QuadOut is at 0.75 halfway through, so the expected size is 5 + 4 * 0.75 = 8, where a linear
    // zoom would be at 7.
    const float halfway =
        5.0f + 4.0f * Fernhollow::Easing::EasingFunctions::ApplyEasing(0.5f, Fernhollow::Easing::EasingType::QuadOut);
    EXPECT_NEAR(CameraManager::HalfHeight(), halfway, 0.1f);
    Frames(150); // 6.5 s: the zoom out ended on its last frame, a frame short of its target, and stays
    // QuadOut flattens towards its end, so the missing last frame costs far less here than it does
    // in the linear zoom below.
    EXPECT_NEAR(CameraManager::HalfHeight(), 9.0f, 0.001f);
    Frames(150); // 9 s: halfway back in, linearly
    // Halfway from 9 back to 7 is 8.
    EXPECT_NEAR(CameraManager::HalfHeight(), 8.0f, 0.05f);
    // 11 s: the second zoom was halfway at 9 s and lasts 2 s, so it ended at 10 s and its size has
    // to hold.
    Frames(120);
    // 2 units over 2 s: one frame short is 1/60 of a unit.
    EXPECT_NEAR(CameraManager::HalfHeight(), 7.0f, 1.0f / 60.0f + 1e-4f);
}

TEST_F(CameraTest, AZoomWithAnUnknownCurveOrNoSizeIsALoadError)
{
    // The kinds have to be known first, or parsing could fail on the kind itself and the test
    // would pass for the wrong reason.
    Fernhollow::Timeline::StageTimelineKinds::Register();
    for (const char* clip :
         {R"({"kind": "CameraControl", "name": "z", "start": 0, "duration": 1, "easingType": "Wobbly"})",
          R"({"kind": "CameraControl", "name": "z", "start": 0, "duration": 1, "targetCameraSize": 0})"}) {
        // Wraps the clip in the smallest timeline that can hold it. The file name passed to Parse
        // is just a label, as the text is already in memory.
        const std::string text = std::string(R"({"tracks": [{"kind": "CameraTrack", "clips": [)") + clip + "]}]}";
        EXPECT_THROW(Engine::Timeline::TimelineAsset::Parse(text, "zoom.json"), Engine::Core::LoadError) << clip;
    }
}

} // namespace
