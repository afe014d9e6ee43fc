/*
 * Renders the game's screens offscreen and saves them as PNG files to be looked at, with a few
 * checks on pixels and texts. SetUp starts the render device and scatters a seeded field. A test
 * then builds the UI, fills the HUD, opens a screen, lets it settle and calls Shoot, which has the
 * next frame written to disk. The English suite repeats the work with the language switched before
 * the UI is built and searches the labels for leftover Chinese.
 */
#include "GameUIFixture.h"

#include "engine/core/Log.h"
#include "engine/input/Key.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/ui/AbilitiesWindowBehavior.h"
#include "game/abilities/ui/AbilityCardBehavior.h"
#include "game/gameplay/drops/ExperienceUI.h"
#include "game/localization/Strings.h"
#include "game/save/CurrencySave.h"
#include "game/ui/GameScreenBehavior.h"
#include "game/ui/PauseWindowBehavior.h"
#include "game/ui/ScalingLabelBehavior.h"
#include "game/ui/StageCompleteScreen.h"
#include "game/ui/StageFailedScreen.h"
#include "game/ui/UIStyle.h"
#include "support/TextScan.h"

#include <cmath>
#include <iostream>

namespace Fernhollow::UI::Testing {
namespace {

using Engine::Core::Color;
using Engine::Core::Vector2;
using Engine::Input::Key;

// Each screen drawn at 1920 x 1080 over a quiet grass field with the player
// in the middle, saved as PNG beside the test program.
class ScreenshotTest : public GameUITest {
protected:
    static void SetUpTestSuite()
    {
        Engine::Text::TextSystem::Start();
        // The English suite inherits this function, so it can run twice in one program; the lookup
        // keeps the sprites from being loaded again.
        if (!Engine::Render::RenderSystem::Sprites().Find("testfield/patch")) {
            Engine::Render::RenderSystem::Sprites().LoadFolder(FERNHOLLOW_TESTS_DIR "/game/ui/fixtures");
        }
    }
    static void TearDownTestSuite() { Engine::Text::TextSystem::Stop(); }

    void SetUp() override
    {
        GameUITest::SetUp();
        Engine::Render::RenderDeviceConfig config;
        config.backend = Engine::Render::RenderBackend::Offscreen;
        config.width = SCREEN_W;
        config.height = SCREEN_H;
        // The device has to run before the field is built and before a test asks for a screenshot.
        Engine::Render::RenderSystem::Start(config);
        BuildField();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the fixture is taken down while the render device still exists.
        GameUITest::TearDown();
        Engine::Render::RenderSystem::Stop();
    }

    // The name serves both as the object's name and as the key of its sprite.
    static void Sprite(const char* name, Vector2 at, float scale = 1.0f, int order = 0)
    {
        auto* object = Engine::Core::GameObject::Create(name);
        object->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        object->GetTransform()->SetLocalScale({scale, scale, 1.0f});
        auto* renderer = object->AddComponent<Engine::Render::SpriteRenderer>();
        renderer->SetSprite(name);
        renderer->SetSortingOrder(order);
    }

    void BuildField()
    {
        auto* cameraObject = Engine::Core::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        // Set back along z, as the sprites lie at z = 0.
        cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cameraObject->AddComponent<Engine::Render::Camera>();
        camera->SetOrthographicSize(5.0f);
        camera->SetBackgroundColor(Color::FromHex(0x3C6A35));
        // A seeded scatter, the same picture every run.
        Engine::Core::Random::InitState(2024);
        // Sorting orders rise from the patches at -10 over tufts, flowers and stones to the shadow
        // at 1 and the player at 2, so the scatter cannot cover the player.
        for (int i = 0; i < 14; ++i) {
            Sprite("testfield/patch",
                   {Engine::Core::Random::Range(-9.0f, 9.0f), Engine::Core::Random::Range(-5.0f, 5.0f)},
                   Engine::Core::Random::Range(1.5f, 3.0f), -10);
        }
        for (int i = 0; i < 60; ++i) {
            Sprite("testfield/tuft",
                   {Engine::Core::Random::Range(-9.5f, 9.5f), Engine::Core::Random::Range(-5.2f, 5.2f)},
                   Engine::Core::Random::Range(0.8f, 1.4f), -5);
        }
        for (int i = 0; i < 18; ++i) {
            Sprite("testfield/flower",
                   {Engine::Core::Random::Range(-9.5f, 9.5f), Engine::Core::Random::Range(-5.2f, 5.2f)}, 1.0f, -4);
        }
        for (int i = 0; i < 7; ++i) {
            Sprite("testfield/stone",
                   {Engine::Core::Random::Range(-9.0f, 9.0f), Engine::Core::Random::Range(-5.0f, 5.0f)},
                   Engine::Core::Random::Range(1.0f, 1.6f), -3);
        }
        Sprite("player/shadow", {0.0f, -0.45f}, 1.0f, 1);
        Sprite("player/fern/idle", {0.0f, 0.0f}, 1.0f, 2);
    }

    // The game's own abilities when their content loads, so the cards show real texts and icons.
    void BuildWithContent()
    {
        std::shared_ptr<Abilities::AbilitiesDatabase> database;
        try {
            // A failed load is logged and not fatal: the pointer stays null and the sample
            // abilities take over below.
            database = Abilities::AbilitiesDatabase::Load(FERNHOLLOW_CONTENT_DIR "/abilities");
        } catch (const std::exception& e) {
            Engine::Core::Log::Warning(std::string("Screenshots use the sample abilities: ") + e.what());
        }
        if (!database) {
            Build();
            return;
        }
        // Templates are replaced before the manager receives the database, so abilities picked or
        // added later run the stub.
        for (const auto& data : database->abilities) {
            // The screens only need the texts; a stub runs what is picked.
            data->abilityTemplate = Pool::ObjectTemplate(STUB_TEMPLATE);
        }
        {
            // The database is assigned inside the hold, so it is there before the hold ends.
            Engine::Core::World::AwakeHold hold;
            manager = Engine::Core::GameObject::Create("Ability Manager")->AddComponent<Abilities::AbilityManager>();
            manager->abilitiesDatabase = database;
        }
        // The UI is given the manager, so the manager must exist first.
        ui = GameUIFactory::CreateGameUI(manager);
        Frames(1);
    }

    // Levels are counted from zero, so these are levels 2, 4, 1 and 3. Needs a built manager,
    // since it looks the abilities up there.
    void HoldSomeAbilities()
    {
        manager->AddAbility(manager->GetAbilityData(AbilityType::Fireball), 1);
        manager->AddAbility(manager->GetAbilityData(AbilityType::IceShard), 3);
        manager->AddAbility(manager->GetAbilityData(AbilityType::Magnet), 0);
        manager->AddAbility(manager->GetAbilityData(AbilityType::MoveSpeed), 2);
    }

    void FillHud()
    {
        // 754.3 seconds is 12 x 60 + 34.3, so the timer reads 12:34, once a frame has run.
        director->SetTime(754.3);
        // The number is shown as given: 7 reads as level 7, without the step from a zero-based
        // level.
        ui.experienceUI->SetLevelText(7);
        ui.experienceUI->SetProgress(0.62f);
        ui.KillCounter()(1234);
        saves.database.GetSave<CurrencySave>("temp_gold").Deposit(356);
    }

    // Returns the captured frame for pixel checks; tests that only want the file ignore it. The
    // picture goes to the current directory, and a file of the same name is replaced.
    Engine::Render::Image Shoot(const std::string& name)
    {
        const std::string path = (std::filesystem::current_path() / name).string();
        // Removing an old picture first means that the check below can only pass if this run wrote
        // one. A file that is not there is no error.
        std::filesystem::remove(path);
        Engine::Render::RenderSystem::RequestScreenshot(path);
        Frames(1);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        std::cout << "Screenshot: " << path << "\n";
        return Engine::Render::RenderSystem::Device()->Capture();
    }

    // Pixel at screen coordinates with the origin bottom left.
    static Color At(const Engine::Render::Image& frame, Vector2 screen)
    {
        // Image rows count from the top, so y is turned over: at a height of 1080, screen y 20 is
        // row 1059. Fractions are cut off.
        return frame.ColorAt(static_cast<int>(screen.x), SCREEN_H - 1 - static_cast<int>(screen.y));
    }
    static bool Near(Color a, Color b, float tolerance = 0.06f)
    {
        // Compares red, green and blue one by one and leaves alpha out.
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
            std::fabs(a.b - b.b) <= tolerance;
    }
};

TEST_F(ScreenshotTest, HudOverAnEmptyField)
{
    BuildWithContent();
    FillHud();
    Settle();
    const Engine::Render::Image frame = Shoot("game_ui_hud.png");
    // The experience bar fills from the left to 62 %: accent on the left, the dark track on the right.
    const float barLeft = 40.0f + 6.0f;
    const float barWidth = SCREEN_W - 80.0f - 12.0f;
    // At 1920 x 1080 the bar starts at x = 46 and is 1828 wide, so 62 % ends near x = 1179. The
    // samples at 30 % and 90 % fall near 594 and 1691, well to either side. The offsets repeat the
    // bar's layout and have to change with it.
    const float barY = SCREEN_H - 18.0f - 25.0f;
    EXPECT_TRUE(Near(At(frame, {barLeft + barWidth * 0.3f, barY}), UIStyle::ACCENT, 0.25f));
    EXPECT_FALSE(Near(At(frame, {barLeft + barWidth * 0.9f, barY}), UIStyle::ACCENT, 0.25f));
}

TEST_F(ScreenshotTest, PauseWindow)
{
    BuildWithContent();
    FillHud();
    HoldSomeAbilities();
    Frames(1);
    // Keyboard play: the selection arrows show beside the selected control.
    Tap(Key::Escape);
    Settle();
    const Engine::Render::Image frame = Shoot("game_ui_pause.png");
    EXPECT_TRUE(ui.pauseWindow->IsOpen());
    EXPECT_EQ(Engine::Time::Clock::TimeScale(), 0.0f);
    // Dimmed field around the panel.
    const Color corner = At(frame, {20.0f, 20.0f});
    // The camera's background has a green of 106 / 255, about 0.42, so a value under 0.25 needs
    // the tint over it.
    EXPECT_LT(corner.g, 0.25f) << "the tint darkens the field";
}

TEST_F(ScreenshotTest, LevelUpWindowWithThreeCards)
{
    BuildWithContent();
    FillHud();
    HoldSomeAbilities();
    manager->AddAbility(manager->GetAbilityData(AbilityType::Damage), 0);
    // Switches to keyboard input before the window opens.
    Tap(Key::Tab);
    std::vector<AbilityData*> cards;
    // The three show different badges: Fireball is held and gets a level, Damage Reduction is new,
    // and Meteor is an evolution.
    for (AbilityType type : {AbilityType::Fireball, AbilityType::DamageReduction, AbilityType::Meteor}) {
        if (AbilityData* data = manager->GetAbilityData(type)) {
            cards.push_back(data);
        }
    }
    // A type the database does not know is skipped above, so this stops the test before it takes a
    // picture with too few cards.
    ASSERT_EQ(cards.size(), 3u);
    ui.gameScreen->ShowAbilitiesPanel(cards, true);
    Settle();
    Shoot("game_ui_level_up.png");
    EXPECT_EQ(ui.abilitiesWindow->Cards().size(), 3u);
}

TEST_F(ScreenshotTest, StageCompleteScreen)
{
    BuildWithContent();
    FillHud();
    Stage().SetTime(900.0f);
    Stage().SetEnemiesKilled(2841);
    Settle();
    // Time is stopped by hand, so the end screen has to appear on real time. The HUD is hidden
    // first to keep it out of the picture.
    Engine::Time::Clock::SetTimeScale(0.0f);
    ui.gameScreen->Hide();
    ui.stageCompleteScreen->Show();
    Settle();
    Shoot("game_ui_stage_complete.png");
}

TEST_F(ScreenshotTest, StageFailedScreenWithRevive)
{
    // Bought before the screen is shown, so that the revive offer checked at the end has an
    // upgrade behind it.
    upgrades->IncrementUpgradeLevel(Upgrades::UpgradeType::Revive);
    BuildWithContent();
    FillHud();
    Settle();
    Engine::Time::Clock::SetTimeScale(0.0f);
    ui.gameScreen->Hide();
    ui.stageFailedScreen->Show();
    Settle();
    Shoot("game_ui_stage_failed.png");
    EXPECT_TRUE(ui.stageFailedScreen->IsReviveOffered());
}

// The same screens in English: nothing Chinese left on any label (windows
// not shown included), pictures to look at for fit.
class EnglishScreenshotTest : public ScreenshotTest {
protected:
    void SetUp() override
    {
        ScreenshotTest::SetUp();
        // Switched before a test builds its UI, so the labels are made in English from the start.
        GameController::Strings()->Show(Localization::Language::English);
    }
    void ExpectNoChinese() const
    {
        // Each leftover text is reported as its own failure and the test goes on, so one run lists
        // them together.
        for (const std::string& text : TestSupport::ChineseTexts(ui.root)) {
            ADD_FAILURE() << text;
        }
    }
};

TEST_F(EnglishScreenshotTest, PauseWindowAndHud)
{
    BuildWithContent();
    FillHud();
    HoldSomeAbilities();
    Tap(Key::Escape);
    Settle();
    Shoot("game_ui_pause_en.png");
    EXPECT_EQ(ui.experienceUI->levelText->GetText(), "Level 7");
    ExpectNoChinese();

    // Switched back from the open window, the window and the HUD read Chinese at once.
    GameController::Strings()->Show(Localization::Language::Chinese);
    Frames(1);
    EXPECT_EQ(ui.experienceUI->levelText->GetText(), "等级 7");
    // Also shows that the search does find Chinese when it is there, which the check for none
    // cannot prove by itself.
    EXPECT_FALSE(TestSupport::ChineseTexts(ui.pauseWindow->GetGameObject()).empty());
}

TEST_F(EnglishScreenshotTest, LevelUpWindowWithThreeCards)
{
    BuildWithContent();
    FillHud();
    HoldSomeAbilities();
    manager->AddAbility(manager->GetAbilityData(AbilityType::Damage), 0);
    manager->AddAbility(manager->GetAbilityData(AbilityType::SteelSword), 2);
    std::vector<AbilityData*> cards;
    // The order decides the card positions used below: Steel Sword is card 0 and Meteor card 2.
    for (AbilityType type : {AbilityType::SteelSword, AbilityType::DamageReduction, AbilityType::Meteor}) {
        if (AbilityData* data = manager->GetAbilityData(type)) {
            cards.push_back(data);
        }
    }
    ASSERT_EQ(cards.size(), 3u);
    ui.gameScreen->ShowAbilitiesPanel(cards, true);
    Settle();
    Shoot("game_ui_level_up_en.png");
    // Fatal, because the next lines index the cards.
    ASSERT_EQ(ui.abilitiesWindow->Cards().size(), 3u);
    EXPECT_EQ(ui.abilitiesWindow->Cards()[0]->titleText->GetText(), "Steel Sword");
    EXPECT_EQ(ui.abilitiesWindow->Cards()[2]->levelText->GetText(), "Evolution");
    // A search limited to position 0 returns 0 only if the text starts with these words; what
    // follows them is left open.
    EXPECT_EQ(ui.abilitiesWindow->Cards()[2]->numbersText->GetText().rfind("Evolves from Fireball", 0), 0u)
        << ui.abilitiesWindow->Cards()[2]->numbersText->GetText();
    ExpectNoChinese();
}

TEST_F(EnglishScreenshotTest, EndScreens)
{
    upgrades->IncrementUpgradeLevel(Upgrades::UpgradeType::Revive);
    BuildWithContent();
    FillHud();
    HoldSomeAbilities();
    Stage().SetEnemiesKilled(2841);
    Settle();
    Engine::Time::Clock::SetTimeScale(0.0f);
    ui.gameScreen->Hide();
    ui.stageFailedScreen->Show();
    Settle();
    Shoot("game_ui_stage_failed_en.png");
    ExpectNoChinese();
    // Switched off so that the failed screen does not lie over the complete screen in the next
    // picture. Time stays stopped throughout.
    ui.stageFailedScreen->GetGameObject()->SetActive(false);
    ui.stageCompleteScreen->Show();
    Settle();
    Shoot("game_ui_stage_complete_en.png");
    ExpectNoChinese();
}

} // namespace
} // namespace Fernhollow::UI::Testing
