/*
 * Runs the floating-number manager one simulated frame at a time and checks what its labels do
 * between spawn and release. The fixture builds a camera and a manager; spawned labels come from a
 * fixed pool, and a job computes scale, rise, screen anchors and alpha for each, which then land
 * on the label's transform and text. Update order matters throughout: components created after the
 * manager update after it, which lets a test act while the job is in flight or move the camera
 * behind its back. The expected layout is calculated a second time from the curves, so the job is
 * not compared with itself.
 */
#include "game/player/PlayerTestSupport.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/worldtext/TextIndicatorBehavior.h"
#include "game/ui/worldtext/WorldSpaceTextManager.h"
#include "game/ui/worldtext/WorldTextTemplates.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using namespace PlayerTesting;
using Engine::Anim::AnimationCurve;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Render::Vector4;
using Fernhollow::UI::TextIndicatorBehavior;
using Fernhollow::UI::WorldSpaceTextManager;
using Fernhollow::UI::WorldTextTemplates;

// Spawns one label from its own Update, which runs after the manager's (it
// is created later), so the label arrives while the layout job is running.
class LateSpawner : public Engine::Core::Component {
public:
    WorldSpaceTextManager* manager = nullptr;
    bool armed = false;
    bool sawJobRunning = false;

protected:
    void Update() override
    {
        if (armed) {
            // Disarming first makes this a one-shot: one arming gives one label, however many
            // frames follow.
            armed = false;
            // Read before the spawn, so the test can prove the label really arrived mid-job and
            // not while the manager was idle.
            sawJobRunning = manager->IsJobRunning();
            manager->SpawnText({1.0f, 1.0f}, "9");
        }
    }
};

// Moves the camera every frame so positions keep changing on screen.
constexpr Vector3 DRIFT{0.05f, -0.02f, 0.0f};
class Drift : public Engine::Core::Component {
protected:
    void Update() override { GetTransform()->SetPosition(GetTransform()->Position() + DRIFT); }
};

class WorldSpaceTextTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        auto* cam = Engine::Core::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<Engine::Render::Camera>();
        camera->SetOrthographicSize(5.0f);
        manager = WorldTextTemplates::CreateWorldSpaceTextManager(nullptr);
        // One label per number, drawn wherever it is: merging and the HUD band
        // are looked at in the game scene's own tests.
        manager->mergeDistance = 0.0f;
        // Visible viewport heights run from 0 to 1, so 2 lies above everything on screen.
        manager->hudTopViewport = 2.0f;
    }

    // The layout written out once more, straight from the curves (not the samples).
    Vector4 Serial(float spawnTime, Vector2 world, float time, Vector2 cameraShift = {}) const
    {
        const float t = (time - spawnTime) / manager->duration;
        // NaN needs its own branch because clamp would hand it back, and converting it to int
        // below is undefined. It counts as the end of life.
        const float c = std::isnan(t) ? 1.0f : std::clamp(t, 0.0f, 1.0f);
        // Fifty samples leave 49 gaps. Halfway through a life c is 0.5, so d is 24.5, k is 24, n
        // is 25, and the result is the midpoint of those two samples.
        const float d = c * 49.0f;
        const int k = static_cast<int>(std::floor(d));
        // At c = 1, k is already 49; the cap keeps n on the last sample, where the blend weight d
        // - k is 0.
        const int n = std::min(k + 1, 49);
        auto sample = [&](const AnimationCurve& curve, int i) { return curve.Evaluate(i / 49.0f); };
        const float s = sample(manager->scaleCurve, k) +
            (sample(manager->scaleCurve, n) - sample(manager->scaleCurve, k)) * (d - k);
        const float r = sample(manager->positionCurve, k) +
            (sample(manager->positionCurve, n) - sample(manager->positionCurve, k)) * (d - k);
        Engine::Render::CameraView view = camera->View();
        // Takes the view back to where it stood when the job read it; the shift is how far the
        // camera has moved since.
        view.position -= cameraShift;
        const Vector3 v = view.WorldToViewportPoint({world.x, world.y, 0.0f});
        // Same packing as the job's output: scale, rise, then the viewport x and y used as
        // anchors.
        return {s * manager->maxScale, r * manager->maxY, v.x, v.y};
    }

    Engine::Render::Camera* camera = nullptr;
    WorldSpaceTextManager* manager = nullptr;
};

TEST_F(WorldSpaceTextTest, FiveHundredLabelsArePooledAndReused)
{
    Frames(1);
    const auto* pool = manager->IndicatorsPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), static_cast<std::size_t>(WorldSpaceTextManager::POOL_SIZE));
    EXPECT_EQ(pool->Entities().front()->GetTransform()->Parent(), manager->canvasRect);

    std::set<TextIndicatorBehavior*> first;
    for (int i = 0; i < 20; ++i) {
        manager->SpawnText({0.1f * i, 0.0f}, std::to_string(i));
    }
    for (const auto& data : manager->Indicators()) {
        first.insert(data.indicator);
        EXPECT_TRUE(data.indicator->GetGameObject()->ActiveSelf());
    }
    // A set drops duplicates, so 20 entries mean no label was handed out twice.
    EXPECT_EQ(first.size(), 20u);
    EXPECT_EQ(manager->Indicators()[3].indicator->textComponent->GetText(), "3");

    // Outlasts the labels: a duration of 0.8 s gives 48 frames, plus 2 to spare.
    Frames(static_cast<int>(std::ceil(manager->duration * 60.0f)) + 2);
    EXPECT_TRUE(manager->Indicators().empty());
    for (TextIndicatorBehavior* label : first) {
        EXPECT_FALSE(label->GetGameObject()->ActiveSelf()) << "finished labels go back to the pool";
    }
    for (int i = 0; i < 20; ++i) {
        manager->SpawnText({0.0f, 0.0f}, "x");
    }
    for (const auto& data : manager->Indicators()) {
        EXPECT_TRUE(first.contains(data.indicator)) << "the freed labels are handed out again";
    }
    // The second batch was served without the pool growing.
    EXPECT_EQ(pool->Count(), static_cast<std::size_t>(WorldSpaceTextManager::POOL_SIZE));
}

TEST_F(WorldSpaceTextTest, TheThreadedLayoutEqualsTheSerialFormula)
{
    Engine::Jobs::JobSystem::SetForceInline(false);
    Engine::Jobs::JobSystem::SetThreadCount(4);
    // Added after the manager exists, so each frame the job reads the camera first and the drift
    // moves it afterwards.
    camera->GetGameObject()->AddComponent<Drift>();
    Frames(1);
    // The fixed seed repeats the same positions on every run.
    Engine::Core::RandomGenerator random(3);
    // More than the starting capacity, spawned over several frames, so the
    // arrays grow and lives are at different points.
    for (int frame = 0; frame < 6; ++frame) {
        for (int i = 0; i < 40; ++i) {
            manager->SpawnText({random.Range(-9.0f, 9.0f), random.Range(-6.0f, 6.0f)}, std::to_string(i));
        }
        // Six batches four frames apart put the oldest at 24 frames, or 0.4 s, when checked. That
        // is short of the 0.8 s life, so all 6 * 40 = 240 are still present.
        Frames(4);
    }
    ASSERT_EQ(manager->Indicators().size(), 240u);
    // The job of the last frame saw the camera before this frame's drift
    // (the drift runs after the manager's Update).
    const float time = static_cast<float>(Engine::Time::Clock::Now());
    for (std::size_t i = 0; i < manager->Indicators().size(); ++i) {
        const auto& data = manager->Indicators()[i];
        const Vector4 expected = Serial(data.spawnTime, data.worldPosition, time, DRIFT.XY());
        const Vector4& got = manager->ScalePosition(i);
        ASSERT_NEAR(got.x, expected.x, 1e-4f) << i;
        ASSERT_NEAR(got.y, expected.y, 1e-3f) << i;
        ASSERT_NEAR(got.z, expected.z, 1e-4f) << i;
        ASSERT_NEAR(got.w, expected.w, 1e-4f) << i;
        // And the label shows exactly what the job computed.
        const auto* rect = data.indicator->rectTransform;
        ASSERT_FLOAT_EQ(rect->LocalScale().x, got.x);
        ASSERT_FLOAT_EQ(rect->AnchoredPosition().y, got.y);
        ASSERT_FLOAT_EQ(rect->AnchorMin().x, got.z);
        ASSERT_FLOAT_EQ(rect->AnchorMax().y, got.w);
    }
    Engine::Jobs::JobSystem::SetThreadCount(0);
}

TEST_F(WorldSpaceTextTest, ALabelSpawnedWhileTheJobRunsWaitsAndFirstMovesNextFrame)
{
    Frames(1);
    manager->SpawnText({0.0f, 0.0f}, "1"); // keeps the job busy every frame
    auto* spawner = Engine::Core::GameObject::Create("Spawner")->AddComponent<LateSpawner>();
    spawner->manager = manager;
    Frames(1);
    spawner->armed = true;
    // Within this one frame the manager starts its job, the spawner adds its label to the waiting
    // list, and the late step moves it among the live ones.
    Frames(1);
    EXPECT_TRUE(spawner->sawJobRunning);
    ASSERT_EQ(manager->Indicators().size(), 2u) << "merged in the late step";
    EXPECT_TRUE(manager->WaitingIndicators().empty());
    const auto& late = manager->Indicators()[1];
    EXPECT_EQ(late.indicator->textComponent->GetText(), "9");
    // The job started before this label existed, so its slot still holds zeros.
    const Vector4 untouched = manager->ScalePosition(1);
    EXPECT_EQ(untouched.x, 0.0f) << "no layout yet";
    // The camera does not move in this test, so the point can be projected after the fact.
    const Vector3 v = camera->WorldToViewportPoint({1.0f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(late.indicator->rectTransform->AnchorMin().x, v.x) << "anchored where it was spawned";
    Frames(1);
    EXPECT_GT(manager->ScalePosition(1).x, 0.0f);
}

TEST_F(WorldSpaceTextTest, WithDurationOneALabelGoesInTheFirstFrameAtOrPastOneSecond)
{
    manager->duration = 1.0f;
    Frames(1);
    Engine::Time::Clock::SetTimeScale(0.0f);
    manager->SpawnText({0.0f, 0.0f}, "5");
    // Copied out because the entry disappears with the label, while the age is still needed after
    // the loop.
    const float spawned = manager->Indicators()[0].spawnTime;
    Frames(30);
    EXPECT_EQ(manager->Indicators().size(), 1u) << "game time stands still, so does the label";
    Engine::Time::Clock::SetTimeScale(1.0f);
    int frames = 0;
    // The cap ends the loop if the label never goes; about 60 frames are expected.
    while (!manager->Indicators().empty() && frames < 200) {
        Frames(1);
        ++frames;
        if (!manager->Indicators().empty()) {
            ASSERT_LT(static_cast<float>(Engine::Time::Clock::Now()) - spawned, 1.0f);
        }
    }
    EXPECT_GE(static_cast<float>(Engine::Time::Clock::Now()) - spawned, 1.0f);
    // Leaving on the first frame past the second overshoots by less than one frame; the extra half
    // leaves room for rounding.
    EXPECT_LT(static_cast<float>(Engine::Time::Clock::Now()) - spawned, 1.0f + 1.5f * FRAME);
}

TEST_F(WorldSpaceTextTest, TheCurveEndsHoldTheirSamples)
{
    Frames(1);
    const auto& samples = manager->ScalePositionCurve();
    EXPECT_FLOAT_EQ(samples.front().x, manager->scaleCurve.Evaluate(0.0f));
    EXPECT_FLOAT_EQ(samples.back().x, manager->scaleCurve.Evaluate(1.0f));
    EXPECT_FLOAT_EQ(samples.back().y, manager->positionCurve.Evaluate(1.0f));

    // Filled in by hand and executed directly, so exact times can be tried without the manager or
    // the clock. The arrays run in parallel: index i is the same label in each.
    Fernhollow::UI::IndicatorJob job;
    float spawnTimes[3] = {0.0f, 0.0f, 5.0f};
    Vector2 positions[3] = {{0, 0}, {0, 0}, {0, 0}};
    Vector4 out[3];
    float alphas[3];
    std::uint8_t finished[3];
    std::array<float, 50> alphaSamples{};
    alphaSamples.fill(1.0f);
    job.scalePositionCurve = samples.data();
    job.alphaCurve = alphaSamples.data();
    job.spawnTimes = spawnTimes;
    job.worldPositions = positions;
    job.scalePosition = out;
    job.alphas = alphas;
    job.isFinished = finished;
    // With a duration of 1, t is simply the job time minus the spawn time.
    job.invertedDuration = 1.0f;
    job.maxScale = 2.0f;
    job.maxY = 10.0f;
    job.time = 1.0f; // t exactly 1 for the first two, below 0 for the last
    for (std::size_t i = 0; i < 3; ++i) {
        job.Execute(i);
    }
    EXPECT_FLOAT_EQ(out[0].x, samples.back().x * 2.0f);
    EXPECT_FLOAT_EQ(out[0].y, samples.back().y * 10.0f);
    EXPECT_EQ(finished[0], 1);
    // Spawned at 5 and seen at 1, t is -4 and clamps to 0: the first sample applies and the label
    // is not finished.
    EXPECT_FLOAT_EQ(out[2].x, samples.front().x * 2.0f);
    EXPECT_EQ(finished[2], 0);
    EXPECT_FLOAT_EQ(out[0].z, 0.5f) << "the identity view puts the origin mid-screen";

    // A NaN spawn time makes t NaN too; only index 1 is run again.
    spawnTimes[1] = std::numeric_limits<float>::quiet_NaN();
    job.Execute(1);
    EXPECT_FLOAT_EQ(out[1].x, samples.back().x * 2.0f) << "a non-number counts as the end";
}

TEST_F(WorldSpaceTextTest, LabelsFadeOutTowardsTheEnd)
{
    Frames(1);
    manager->SpawnText({0.0f, 0.0f}, "42");
    auto* text = manager->Indicators()[0].indicator->textComponent;
    Frames(10);
    // Ten frames are about 0.17 s, roughly a fifth of the life, before the fade has taken hold.
    EXPECT_NEAR(text->GetColor().a, 1.0f, 1e-3f);
    // The 45 frames so far stop three short of the 48 that would release the label, so its text
    // can still be read.
    Frames(35); // 0.75 of 0.8 s: well into the fade
    EXPECT_LT(text->GetColor().a, 0.6f);
    EXPECT_GT(text->GetColor().a, 0.0f);
    EXPECT_GT(text->OutlineWidth(), 0.0f) << "numbers carry an outline";
}

TEST_F(WorldSpaceTextTest, AnOffScreenPointKeepsItsAnchorsOutsideTheView)
{
    Frames(1);
    manager->SpawnText({40.0f, 0.0f}, "3");
    Frames(2);
    // Viewport x passes 1 at the right edge; the value must stay beyond it instead of being
    // clamped back into view.
    EXPECT_GT(manager->ScalePosition(0).z, 1.0f);
    EXPECT_GT(manager->Indicators()[0].indicator->rectTransform->AnchorMin().x, 1.0f);
}

} // namespace
