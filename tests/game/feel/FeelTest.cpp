// How a run feels, in the real game scene drawn offscreen at 960 × 540: the
// hurt flash and shake, the always-shown health bar, damage numbers that
// merge in a crowd and keep off the HUD, and the display switches of the
// "Display" record that turn them off.
#include "game/abilities/GameSceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/save/DisplaySave.h"
#include "game/save/SaveDatabase.h"
#include "game/save/SaveManager.h"
#include "game/save/SerializationHelper.h"
#include "game/ui/GameScreenBehavior.h"
#include "game/ui/HurtVignetteUI.h"
#include "game/ui/worldtext/HitWeight.h"
#include "game/ui/worldtext/TextIndicatorBehavior.h"
#include "game/ui/worldtext/WorldSpaceTextManager.h"

#include <functional>
#include <set>

namespace {

using namespace GameSceneTesting;
using Fernhollow::Save::DisplaySave;
using Fernhollow::UI::HurtVignetteUI;
using Fernhollow::UI::WorldSpaceTextManager;

// The helpers are static, so the free functions further down can follow the same pattern and reach
// the scene through StageController and PlayerBehavior instead of through a test object.
class FeelTest : public GameSceneFixture<> {
protected:
    // The offscreen backend still produces real pixels, which Frame reads back. The fixed size
    // makes the corner samples land on the same spots in both pictures a test compares.
    Engine::Render::RenderDeviceConfig RenderConfig() const override
    {
        Engine::Render::RenderDeviceConfig config;
        config.backend = Engine::Render::RenderBackend::Offscreen;
        config.width = 960;
        config.height = 540;
        return config;
    }

    // Null when there is no game screen or it holds no vignette, so a test checks the result once
    // before relying on it.
    static HurtVignetteUI* Vignette()
    {
        auto* screen = StageController::GameScreen();
        return screen != nullptr ? screen->GetGameObject()->GetComponentInChildren<HurtVignetteUI>(true) : nullptr;
    }

    // A full bar again, with hit points a test can count.
    static void FreshHealth(float maxHP)
    {
        PlayerBehavior* player = PlayerBehavior::Player();
        player->healthbar->Init(maxHP);
    }

    // Runs one frame of the game as a side effect, so anything read afterwards is a frame older
    // than before the call. The picture is also written under the build folder beside the tests
    // folder, for a person to look at.
    static Engine::Render::Image Frame(const std::string& name)
    {
        // The request has to come before the frame that is to be saved, since that frame is the
        // one drawn next.
        Engine::Render::RenderSystem::RequestScreenshot(
            (std::filesystem::path(FERNHOLLOW_TESTS_DIR).parent_path() / "build" / name).string());
        Frames(1);
        return Engine::Render::RenderSystem::Device()->Capture();
    }

    // How much redder than green and blue the screen's four corners are, on average.
    static float CornerRed(const Engine::Render::Image& image)
    {
        float red = 0.0f;
        // Samples sit four pixels in from the edges: at 960 × 540 that is x 4 and 955, y 4 and
        // 535. Grey scores 0 and pure red 1, while a green corner scores below zero, so a colour
        // of 0.2, 0.6, 0.2 gives -0.2.
        for (int x : {4, image.Width() - 5}) {
            for (int y : {4, image.Height() - 5}) {
                const Engine::Core::Color c = image.ColorAt(x, y);
                red += c.r - 0.5f * (c.g + c.b);
            }
        }
        return red / 4.0f;
    }
};

TEST_F(FeelTest, AHitFlashesRedShakesTheCameraAndBothFadeWithinASecond)
{
    FreshHealth(100.0f);
    HurtVignetteUI* vignette = Vignette();
    ASSERT_NE(vignette, nullptr);
    Frames(2);
    // The scene has colours of its own, so the hurt picture is measured against this calm one
    // rather than against zero.
    const float calmRed = CornerRed(Frame("feel_calm.png"));
    EXPECT_FLOAT_EQ(vignette->Alpha(), 0.0f);

    PlayerBehavior::Player()->TakeDamage(10.0f);
    Frames(1);
    // A frame has passed since the hit and the flash may already be fading, hence four fifths of
    // the peak rather than the whole.
    EXPECT_GT(vignette->Alpha(), HurtVignetteUI::HIT_ALPHA * 0.8f);
    EXPECT_TRUE(StageController::CameraController()->IsShaking());
    const float hurtRed = CornerRed(Frame("feel_hurt.png"));
    EXPECT_GT(hurtRed, calmRed + 0.1f) << "the corners turn red";

    RunFor(1.0);
    EXPECT_FLOAT_EQ(vignette->Alpha(), 0.0f);
    EXPECT_FALSE(StageController::CameraController()->IsShaking());
    // Compared exactly: a shake that has ended must leave no remainder behind, or the view would
    // stay displaced from where the camera should be.
    EXPECT_EQ(StageController::CameraController()->ShakeOffset(), Vector2{});
}

TEST_F(FeelTest, TheHealthBarStaysShownAtFullHealthAndPulsesBelowAQuarter)
{
    FreshHealth(100.0f);
    RunFor(1.0);
    auto* bar = PlayerBehavior::Player()->healthbar;
    EXPECT_TRUE(bar->IsShown());
    EXPECT_GT(bar->CurrentAlpha(), 0.9f) << "full health is shown, not hidden";
    EXPECT_FALSE(bar->IsWarning());

    PlayerBehavior::Player()->TakeDamage(80.0f);
    // Read with no frame in between, so the warning has to be raised within TakeDamage itself. 80
    // off 100 leaves 20, under the quarter mark of 25.
    EXPECT_TRUE(bar->IsWarning());
    // The fill's colour swings while warning: sample it over a second of frames.
    float low = 1.0f;
    // The two start at opposite ends so that the first sample can move both. Without samples the
    // difference would be -1, which fails the check below.
    float high = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float b = bar->fillImage->GetColor().b;
        low = std::min(low, b);
        high = std::max(high, b);
    }
    EXPECT_GT(high - low, 0.2f) << "the bar pulses";
    EXPECT_GT(Vignette()->Alpha(), 0.0f) << "a dim red beat stays while health is low";
    // The count is absolute, not a difference, so nothing earlier in the test may have played this
    // sound. The 60 frames of pulsing above are what would expose a sound tied to the pulse.
    EXPECT_EQ(audio.Count(PlayerBehavior::LOW_HEALTH_HASH), 1) << "one heartbeat as health falls low, not one a pulse";

    // Brings 20 back to 100. The warning has to clear here, because the second sound below depends
    // on health crossing the mark again, not on staying under it.
    PlayerBehavior::Player()->Heal(80.0f);
    Frames(1);
    EXPECT_FALSE(bar->IsWarning());
    EXPECT_TRUE(bar->IsShown());
    RunFor(1.0);
    PlayerBehavior::Player()->TakeDamage(80.0f);
    Frames(2);
    EXPECT_EQ(audio.Count(PlayerBehavior::LOW_HEALTH_HASH), 2) << "and another when it falls low again";
}

TEST_F(FeelTest, NumbersLandingTogetherMergeIntoOneSumAndFarOnesStayApart)
{
    WorldSpaceTextManager* text = StageController::WorldSpaceTextManager();
    ASSERT_NE(text, nullptr);
    Frames(1);
    // Waiting labels are counted too, because by the next frame they can have joined the shown
    // ones and would otherwise look like new labels.
    const std::size_t before = text->Indicators().size() + text->WaitingIndicators().size();
    const Vector2 at = PlayerBehavior::CenterPosition() + Vector2{1.0f, 0.0f};
    for (int i = 0; i < 30; ++i) {
        // The offsets cycle through 0 to 0.04 units, so the numbers land close together but not on
        // one exact point. Thirty tens must add up to the 300 looked for below.
        text->SpawnText(at + Vector2{0.01f * static_cast<float>(i % 5), 0.0f}, "10");
    }
    text->SpawnText(at + Vector2{3.0f, 0.0f}, "7");
    Frames(1);
    // The 31 numbers become two labels: one sum and the distant 7. This is an assertion because
    // the texts below mean little if the count is off.
    ASSERT_EQ(text->Indicators().size(), before + 2);
    std::vector<std::string> shown;
    for (const auto& data : text->Indicators()) {
        shown.push_back(data.indicator->textComponent->GetText());
    }
    EXPECT_NE(std::find(shown.begin(), shown.end(), "300"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "7"), shown.end());

    // After the merge window a new number starts a label of its own.
    RunFor(0.5);
    text->SpawnText(at, "10");
    Frames(1);
    // The newest label is at the back. Had the late number joined the old sum, the text would read
    // 310 instead of 10.
    EXPECT_EQ(text->Indicators().back().indicator->textComponent->GetText(), "10");
}

TEST_F(FeelTest, NumbersOverTheHUDsTopBandAreNotDrawn)
{
    WorldSpaceTextManager* text = StageController::WorldSpaceTextManager();
    const Vector2 center = PlayerBehavior::CenterPosition();
    const float halfHeight = Fernhollow::Gameplay::CameraManager::HalfHeight();
    // With the player in the middle of the view, 0.9 of the half height puts this number 95
    // percent of the way up the screen, while the next one sits a quarter of the way up, clear of
    // the top band.
    text->SpawnText(center + Vector2{0.0f, halfHeight * 0.9f}, "12");
    text->SpawnText(center + Vector2{0.0f, -halfHeight * 0.5f}, "34");
    Frames(3);
    for (const auto& data : text->Indicators()) {
        // Visibility is judged by the alpha of the text, since a label can stay in the list while
        // drawing nothing.
        const float alpha = data.indicator->textComponent->GetColor().a;
        if (data.indicator->textComponent->GetText() == "12") {
            EXPECT_FLOAT_EQ(alpha, 0.0f);
        } else if (data.indicator->textComponent->GetText() == "34") {
            EXPECT_GT(alpha, 0.5f);
        }
    }
}

// Each display switch: turned off in the real save store, it is on disk
// after a save, and the thing it names no longer happens; on, it does.
struct DisplayCase {
    const char* name;
    // Pointers to DisplaySave's member functions fit this and the getter below, because
    // std::function passes the record as the object to call them on.
    std::function<void(DisplaySave&, bool)> set;
    std::function<bool(const DisplaySave&)> get;
    // Whether the effect it names showed after a hit (or a number).
    std::function<bool()> effectShows;
};

// Adds the parameter to FeelTest through the interface class, since FeelTest already brings its
// own test base. The health helper is inherited with it.
class DisplaySettingTest : public FeelTest, public ::testing::WithParamInterface<DisplayCase> {};

// Only meaningful once an earlier shake has ended, as a leftover one would give true whatever this
// hit did.
bool HitShakes()
{
    PlayerBehavior::Player()->TakeDamage(5.0f);
    Frames(1);
    return StageController::CameraController()->IsShaking();
}

// Any alpha above zero counts, so an earlier flash must have faded and health must be above the
// low mark, where a red beat shows without a hit.
bool HitFlashes()
{
    PlayerBehavior::Player()->TakeDamage(5.0f);
    Frames(1);
    auto* screen = StageController::GameScreen();
    return screen->GetGameObject()->GetComponentInChildren<HurtVignetteUI>(true)->Alpha() > 0.0f;
}

// A number that merges adds no label and would read as not shown, so calls need a pause between
// them longer than the merge window.
bool NumberShows()
{
    WorldSpaceTextManager* text = StageController::WorldSpaceTextManager();
    const std::size_t before = text->Indicators().size() + text->WaitingIndicators().size();
    text->SpawnText(PlayerBehavior::CenterPosition(), "5");
    Frames(1);
    return text->Indicators().size() > before;
}

TEST_P(DisplaySettingTest, PersistsAndChangesWhatItNames)
{
    const DisplayCase& c = GetParam();
    // The flash and shake cases take 5 points per call. Three calls leave 985 of 1000, far from
    // the low health beat that would keep the vignette lit.
    FreshHealth(1000.0f);
    DisplaySave* record = DisplaySave::Current();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(c.get(*record)) << "on by default";
    EXPECT_TRUE(c.effectShows()) << c.name;
    // Lets the first shake or flash die down and the merge window close, so the next answer comes
    // from the switched-off hit alone.
    RunFor(1.0);

    c.set(*record, false);
    EXPECT_FALSE(c.effectShows()) << c.name;
    GameController::SaveManager()->Save(false);

    // What the next start reads.
    auto stored = Fernhollow::Save::SerializationHelper::DeserializePersistent<Fernhollow::Save::SaveDatabase>(
        Fernhollow::Save::SaveManager::SAVE_FILE_NAME, false, "", false);
    stored.Init();
    // Asks the copy read back from storage, not the live record, which would say off even if
    // nothing had been written.
    EXPECT_FALSE(c.get(stored.GetSave<DisplaySave>(DisplaySave::SAVE_NAME))) << c.name;

    // Switching back on within the same scene shows that the effect follows the record as it
    // changes, not just a value read at start.
    c.set(*record, true);
    RunFor(1.0);
    EXPECT_TRUE(c.effectShows()) << c.name;
}

// Tests are named by index because the case names contain spaces, which GoogleTest does not accept
// in a test name. The readable name goes into the failure messages instead.
INSTANTIATE_TEST_SUITE_P(
    Switches, DisplaySettingTest,
    ::testing::Values(DisplayCase{"screen shake", &DisplaySave::SetScreenShake, &DisplaySave::ScreenShake, HitShakes},
                      DisplayCase{"flashes", &DisplaySave::SetFlashes, &DisplaySave::Flashes, HitFlashes},
                      DisplayCase{"damage numbers", &DisplaySave::SetDamageNumbers, &DisplaySave::DamageNumbers,
                                  NumberShows}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(FeelTest, APressedCrowdWithNumbersAndAHurtPlayerReachTheFrame)
{
    FreshHealth(100.0f);
    ASSERT_NE(HoldAlone(AbilityType::WoodenWand, 3), nullptr);
    SpawnCrowd(80);
    RunFor(2.5);
    // A burst of hits across the crowd, through the enemies' own damage path.
    for (std::size_t i = 0; i < crowd.size(); i += 2) {
        // Enemies can die during the run above, so a reference may give null and is skipped.
        if (EnemyBehavior* enemy = crowd[i].Get()) {
            // Damage runs from 10 to 28 in steps of 3, so the labels differ: member 0 takes 10,
            // member 2 takes 16 and member 12 takes 25.
            enemy->TakeDamage(10.0f + static_cast<float>(i % 7) * 3.0f);
        }
    }
    Frames(4);
    // The player is hurt last, just ahead of the picture, so that the flash is still strong when
    // the corners are sampled.
    PlayerBehavior::Player()->TakeDamage(8.0f);
    Frames(1);
    const Engine::Render::Image frame = Frame("feel_crowd.png");
    EXPECT_GT(DamageDealt(), 0.0f);
    EXPECT_GT(StageController::WorldSpaceTextManager()->Indicators().size(), 0u);
    EXPECT_GT(CornerRed(frame), 0.05f);
}

// The label a number landed in, by its text.
const Fernhollow::UI::IndicatorData* LabelShowing(const std::string& text)
{
    // The first exact match wins, so a caller needs a number that no other label shows; null means
    // none does. Use the result before running more frames, as labels come and go.
    for (const auto& data : StageController::WorldSpaceTextManager()->Indicators()) {
        if (data.indicator->textComponent->GetText() == text) {
            return &data;
        }
    }
    return nullptr;
}

// Ordinary hits of `damage` spread over the crowd, so the run learns what a usual hit is.
void LandUsualHits(const std::vector<Engine::Core::Ref<EnemyBehavior>>& crowd, float damage, int hits)
{
    // Hits go round the list in order: ten over six members give the first four two each and the
    // last two one. A null member uses up its turn, so fewer hits may land than asked. The list
    // must not be empty, because its size is the divisor.
    for (int i = 0; i < hits; ++i) {
        if (EnemyBehavior* enemy = crowd[static_cast<std::size_t>(i) % crowd.size()].Get()) {
            enemy->TakeDamage(damage);
        }
    }
}

TEST_F(FeelTest, AHeavyHitShowsALargerGoldenNumberStopsTheEnemyAndNudgesTheCamera)
{
    // The two stand six units apart on either side of the player, which keeps their numbers from
    // merging into one label.
    EnemyBehavior* light = SpawnEnemy(PlayerBehavior::CenterPosition() + Vector2{-3.0f, 1.5f});
    EnemyBehavior* heavy = SpawnEnemy(PlayerBehavior::CenterPosition() + Vector2{3.0f, 1.5f});
    ASSERT_NE(light, nullptr);
    ASSERT_NE(heavy, nullptr);
    // Hits of 2 teach the run its usual hit, on enemies standing away from the two.
    std::vector<Engine::Core::Ref<EnemyBehavior>> teachers;
    for (int i = 0; i < 6; ++i) {
        // Places the six in a row from 2 units left to 2 units right of the player, 0.8 apart and
        // 4 below.
        const Vector2 at = PlayerBehavior::CenterPosition() + Vector2{-2.0f + 0.8f * static_cast<float>(i), -4.0f};
        if (EnemyBehavior* e = SpawnEnemy(at, true)) {
            teachers.push_back(e->SelfRef<EnemyBehavior>());
        }
    }
    // Ten hits beyond the warm-up, so the usual hit is settled before the two measured ones.
    LandUsualHits(teachers, 2.0f, Fernhollow::UI::HitWeight::WARM_UP_HITS + 10);
    RunFor(1.0);
    // Both must hold before going on: the target is in view, and no shake is left over that could
    // be mistaken for the heavy hit's.
    ASSERT_TRUE(heavy->IsVisible());
    ASSERT_FALSE(StageController::CameraController()->IsShaking()) << "usual hits leave the view alone";

    // 3 is about usual, 9 well above it.
    light->TakeDamage(3.0f);
    Frames(1);
    EXPECT_FALSE(StageController::CameraController()->IsShaking()) << "an ordinary hit leaves the view alone";
    EXPECT_FALSE(light->IsHitStopped());
    const Engine::Core::Vector3 before = heavy->GetTransform()->Position();
    // 4.5 times the usual 2, where the light hit was 1.5 times. The stop is checked before any
    // frame runs, so TakeDamage has to set it directly.
    heavy->TakeDamage(9.0f);
    EXPECT_TRUE(heavy->IsHitStopped());
    Frames(2);
    EXPECT_EQ(heavy->GetTransform()->Position(), before) << "stopped in its tracks";
    EXPECT_TRUE(StageController::CameraController()->IsShaking());
    // Eight frames after the hit in total, enough for the stop to be over and for the enemy to
    // have moved.
    Frames(6);
    EXPECT_NE(heavy->GetTransform()->Position(), before) << "and walking again";

    const auto* ordinary = LabelShowing("3");
    const auto* big = LabelShowing("9");
    ASSERT_NE(ordinary, nullptr);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->heavy);
    EXPECT_FALSE(ordinary->heavy);
    const float ordinarySize = ordinary->indicator->rectTransform->LocalScale().x;
    const float bigSize = big->indicator->rectTransform->LocalScale().x;
    EXPECT_GT(bigSize, ordinarySize * 1.3f);
    const Engine::Core::Color gold = big->indicator->textComponent->GetColor();
    const Engine::Core::Color white = ordinary->indicator->textComponent->GetColor();
    // Gold and warm white differ most in blue, so that channel tells them apart: with white at
    // 0.9, gold must be below 0.5.
    EXPECT_LT(gold.b, white.b - 0.4f) << "a heavy number is golden, an ordinary one warm white";
}

TEST_F(FeelTest, ACrowdTakingHeavyHitsShakesTheViewOnlyNowAndThen)
{
    SpawnCrowd(40);
    RunFor(1.0);
    LandUsualHits(crowd, 2.0f, 40);
    // Every frame for five seconds the crowd takes usual hits and a visible
    // member a hit ten times as large: far more heavy hits than the view may shake for.
    int shakingFrames = 0;
    int frames = 0;
    int heavyLabels = 0;
    for (; frames < 300; ++frames) {
        LandUsualHits(crowd, 2.0f, 10);
        // The starting point moves on with the frame number, so the large hits are not all spent
        // on one enemy. In a crowd of 40, frame 45 starts looking at member 5 and stops at the
        // first one alive and in view.
        for (std::size_t i = static_cast<std::size_t>(frames) % crowd.size(); i < crowd.size(); ++i) {
            if (EnemyBehavior* enemy = crowd[i].Get(); enemy != nullptr && enemy->IsVisible()) {
                enemy->TakeDamage(20.0f);
                break;
            }
        }
        Frames(1);
        shakingFrames += StageController::CameraController()->IsShaking() ? 1 : 0;
        for (const auto& data : StageController::WorldSpaceTextManager()->Indicators()) {
            // Counts a label only while it is new. One spawned just before the frame is one frame
            // old here and two at the next look, and the half frame of slack absorbs rounding in
            // the clock.
            heavyLabels += data.heavy && data.spawnTime > Engine::Time::Clock::Now() - 1.5 * FRAME ? 1 : 0;
        }
    }
    // Heavy hits come at the rate they are rationed to, about three a second.
    EXPECT_GE(heavyLabels, 12) << "the large hits read as heavy";
    // The shake budget holds two nudges and earns one every 0.6 s: about a fifth of the time.
    const float share = static_cast<float>(shakingFrames) / static_cast<float>(frames);
    EXPECT_GT(share, 0.1f) << "heavy hits do nudge the view";
    EXPECT_LT(share, 0.3f) << "but a crowd of them does not shake it without end";
}

TEST_F(FeelTest, TheForestsFirstSecondsShowFewGoldenNumbers)
{
    // The real waves against the starting wand: weak enemies dying to one
    // usual hit are ordinary numbers, not a field of golden ones.
    ASSERT_NE(HoldAlone(AbilityType::WoodenWand, 1), nullptr);
    StageController::Director()->Resume();
    // An indicator object can turn up again with a later number, so its address alone does not
    // identify a label; paired with the spawn time it does.
    std::set<std::pair<const void*, float>> labels;
    int heavy = 0;
    // Kills are measured from here, so the check below does not depend on the counter starting at
    // zero.
    const int kills = StageController::EnemiesSpawner()->EnemiesDiedCounter();
    // Forty seconds of play at 60 frames a second, 2400 frames.
    for (int i = 0; i < 40 * 60; ++i) {
        Frames(1);
        for (const auto& data : StageController::WorldSpaceTextManager()->Indicators()) {
            // The insert succeeds only on the first sighting, so a label that stays up for many
            // frames is counted once, with the weight it had when first seen.
            if (labels.insert({data.indicator, data.spawnTime}).second) {
                heavy += data.heavy ? 1 : 0;
            }
        }
    }
    ASSERT_GT(StageController::EnemiesSpawner()->EnemiesDiedCounter() - kills, 15) << "the wand kept killing";
    // Keeps the share below from resting on a handful of labels. At the smallest accepted count,
    // 21, at most two may be golden.
    ASSERT_GT(labels.size(), 20u);
    EXPECT_LT(static_cast<float>(heavy), 0.1f * static_cast<float>(labels.size()))
        << heavy << " golden of " << labels.size() << " numbers";
}

TEST_F(FeelTest, HeavyHitsLeaveTheViewStillWithShakingTurnedOff)
{
    EnemyBehavior* enemy = SpawnEnemy(PlayerBehavior::CenterPosition() + Vector2{2.0f, 1.0f});
    ASSERT_NE(enemy, nullptr);
    std::vector<Engine::Core::Ref<EnemyBehavior>> target{enemy->SelfRef<EnemyBehavior>()};
    // Teaches the run a usual hit of 1, so the tens below are ten times as large and count as
    // heavy.
    LandUsualHits(target, 1.0f, Fernhollow::UI::HitWeight::WARM_UP_HITS);
    RunFor(1.0);
    DisplaySave::Current()->SetScreenShake(false);
    for (int i = 0; i < 30; ++i) {
        // Frames 0, 10 and 20 bring the heavy hits, and the ordinary ones between them must not
        // shake the view either.
        const bool big = i % 10 == 0;
        enemy->TakeDamage(big ? 10.0f : 1.0f);
        if (big) {
            // The switch covers the camera only; the enemy's own stop has to stay.
            EXPECT_TRUE(enemy->IsHitStopped()) << "heavy hits still land, at " << i;
        }
        Frames(1);
        ASSERT_FALSE(StageController::CameraController()->IsShaking());
    }
    // Asks the camera directly, so the refusal is shown to lie in HitShake and not just in the
    // code that calls it.
    EXPECT_FALSE(StageController::CameraController()->HitShake(0.1f, 0.1f));
}

TEST_F(FeelTest, LosingFocusDuringARunPausesIt)
{
    Frames(2);
    // Establishes that time was running, without which the zero below would prove nothing.
    EXPECT_GT(Engine::Time::Clock::TimeScale(), 0.0f);
    Engine::Platform::Platform::NotifyFocus(false);
    // Frames keep being processed while game time stands still, so the pause can take hold and be
    // observed.
    Frames(30);
    EXPECT_EQ(Engine::Time::Clock::TimeScale(), 0.0f);
    Engine::Platform::Platform::NotifyFocus(true);
    Frames(5);
    EXPECT_EQ(Engine::Time::Clock::TimeScale(), 0.0f) << "regaining focus leaves the pause window to the player";
}

} // namespace

namespace {

// The HUD and the pause window at a window shape: every control on screen
// and none over another.
struct Shape {
    const char* name;
    int width;
    int height;
};

// The fixture takes its test base as a template argument. Giving it the parameterised one makes
// GetParam available to RenderConfig, so the scene is created at the shape under test instead of
// being resized later.
class LayoutTest : public GameSceneFixture<::testing::TestWithParam<Shape>> {
protected:
    Engine::Render::RenderDeviceConfig RenderConfig() const override
    {
        Engine::Render::RenderDeviceConfig config;
        config.backend = Engine::Render::RenderBackend::Offscreen;
        config.width = GetParam().width;
        config.height = GetParam().height;
        return config;
    }

    // In screen pixels, with left no greater than right and bottom no greater than top; Boxes
    // sorts the corners to ensure it, and the overlap test relies on it.
    struct Box {
        std::string name;
        float left, bottom, right, top;
    };

    // Screen boxes of the named objects under the in-game screen that are shown.
    static std::vector<Box> Boxes(const std::vector<std::string>& names)
    {
        auto* screen = StageController::GameScreen();
        auto* canvas = screen->GetGameObject()->GetComponent<Engine::UI::Canvas>();
        std::vector<Box> boxes;
        for (auto* rect : screen->GetGameObject()->GetComponentsInChildren<Engine::UI::RectTransform>(false)) {
            const std::string& name = rect->GetGameObject()->Name();
            // Names are matched exactly and repeats are kept, so two shown objects with one name
            // give two boxes and upset the expected count.
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                continue;
            }
            // Corners 0 and 2 lie diagonally opposite, so these two are enough to span the box.
            const auto corners = rect->GetWorldCorners();
            const Vector2 a = canvas->WorldToScreenPoint(corners[0]);
            const Vector2 b = canvas->WorldToScreenPoint(corners[2]);
            boxes.push_back({name, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        }
        return boxes;
    }

    static void ExpectOnScreenApart(const std::vector<Box>& boxes, std::size_t expected)
    {
        const Shape shape = GetParam();
        // Catches a control that is missing or renamed, which would otherwise pass by simply not
        // being compared.
        EXPECT_EQ(boxes.size(), expected) << shape.name;
        // Half a pixel of tolerance for rounding, used both at the screen edges and between
        // neighbours.
        constexpr float EPS = 0.5f;
        for (const Box& b : boxes) {
            EXPECT_GE(b.left, -EPS) << b.name << " at " << shape.name;
            EXPECT_GE(b.bottom, -EPS) << b.name << " at " << shape.name;
            EXPECT_LE(b.right, shape.width + EPS) << b.name << " at " << shape.name;
            EXPECT_LE(b.top, shape.height + EPS) << b.name << " at " << shape.name;
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // Starting after i compares each pair once and no box with itself: 10 pairs for the
            // five HUD items, 28 for the eight in the pause window.
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                // Two boxes are apart if they clear each other on at least one axis. A right edge
                // at 100.4 against a left edge at 100 still passes, within the half pixel.
                const bool apart = a.right <= b.left + EPS || b.right <= a.left + EPS || a.top <= b.bottom + EPS ||
                    b.top <= a.bottom + EPS;
                EXPECT_TRUE(apart) << a.name << " overlaps " << b.name << " at " << shape.name;
            }
        }
    }
};

TEST_P(LayoutTest, TheHUDAndThePauseWindowFitWithoutOverlaps)
{
    Frames(3);
    ExpectOnScreenApart(Boxes({"Experience Bar", "Timer", "Kills", "Gold", "Pause Button"}), 5);

    StageController::GameScreen()->PauseButtonClick();
    // Gives the window time to open and settle before its controls are measured.
    Frames(30);
    // Checked as a group of its own: the window's controls are not compared with the HUD, which
    // they may cover.
    ExpectOnScreenApart(Boxes({"Continue Button", "Exit Button", "Sound Volume", "Music Volume", "Vibration Toggle",
                               "Damage Numbers Toggle", "Screen Shake Toggle", "Flashes Toggle"}),
                        8);
}

// The last shape has the same proportions as the first at twice the size, so it tests scaling
// rather than layout. Indexes name the tests because the shape names hold colons and spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest,
                         ::testing::Values(Shape{"16:9", 960, 540}, Shape{"4:3", 720, 540}, Shape{"21:9", 1260, 540},
                                           Shape{"tall phone", 540, 1170}, Shape{"1080p", 1920, 1080}),
                         [](const auto& info) { return std::to_string(info.index); });

} // namespace
