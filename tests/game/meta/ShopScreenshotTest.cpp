// Renders the upgrades and the characters windows at 1920 x 1080 into PNGs
// (upgrades_window.png, characters_window.png in the working folder), so they
// can be looked at, and checks that the cards' buttons reached the frame in
// the look their state asks for.

#include "MetaTestSupport.h"

#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/input/HighlightsParentBehavior.h"
#include "game/ui/ScalingLabelBehavior.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIStyle.h"
#include "game/ui/meta/CharacterItemBehavior.h"
#include "game/ui/meta/CharactersWindowBehavior.h"
#include "game/ui/meta/MetaWindowTemplates.h"
#include "game/ui/meta/UpgradeItemBehavior.h"
#include "game/ui/meta/UpgradesWindowBehavior.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>

namespace {

using Engine::Core::Color;
using Engine::Core::Vector3;
using Fernhollow::UI::MetaWindowTemplates;
using MetaTesting::Frames;

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

class ShopScreenshotTest : public MetaTesting::MetaFixture {
protected:
    void SetUp() override
    {
        // The frame loop's reset drops the render hooks: the renderer starts after it.
        MetaFixture::SetUp();
        Engine::Render::RenderDeviceConfig config;
        config.backend = Engine::Render::RenderBackend::Offscreen;
        config.width = WIDTH;
        config.height = HEIGHT;
        Engine::Render::RenderSystem::Start(config);
        Engine::Text::TextSystem::Start();
        // The game loads the selection arrow beside the action asset; here it is loaded by hand.
        auto& sprites = Engine::Render::RenderSystem::Sprites();
        if (!sprites.Find(Fernhollow::Input::HighlightsParentBehavior::ARROW_SPRITE)) {
            sprites.LoadFile(Fernhollow::Input::HighlightsParentBehavior::ARROW_SPRITE,
                             std::string(MetaTesting::CONTENT) + "/" +
                                 Fernhollow::Input::HighlightsParentBehavior::ARROW_FILE);
        }
        StartInput();
        canvas = MakeCanvas();
        // The main menu's picture behind the window, as in the game.
        Engine::Core::World::AwakeHold hold;
        Fernhollow::UI::UIKit::Backdrop(Fernhollow::UI::UIKit::Stretch(canvas, "Background"),
                                        Fernhollow::UI::UIStyle::SPRITE_MENU_BACKGROUND, Color::White());
    }

    void TearDown() override
    {
        MetaFixture::TearDown();
        Engine::Text::TextSystem::Stop();
        Engine::Render::RenderSystem::Stop();
    }

    Engine::Render::Image Shoot(const std::string& name)
    {
        const std::filesystem::path shot = std::filesystem::current_path() / name;
        Engine::Render::RenderSystem::RequestScreenshot(shot.string());
        Frames(1);
        EXPECT_TRUE(std::filesystem::exists(shot));
        std::cout << "screenshot: " << shot.string() << "\n";
        return Engine::Render::RenderSystem::Device()->Capture();
    }

    // The colour inside a button's sprite face, just right of its left rim and clear of its text.
    static Color ButtonFace(const Engine::Render::Image& frame, const Engine::UI::Button* button)
    {
        const auto corners = static_cast<const Engine::UI::RectTransform*>(button->GetTransform())->GetWorldCorners();
        const float x = corners[0].x + 16.0f;
        const float y = (corners[0].y + corners[1].y) / 2.0f;
        return frame.ColorAt(static_cast<int>(x), HEIGHT - 1 - static_cast<int>(y));
    }

    Engine::UI::RectTransform* canvas = nullptr;
};

TEST_F(ShopScreenshotTest, UpgradesWindow)
{
    using Fernhollow::Upgrades::UpgradesDatabase;
    const auto database =
        UpgradesDatabase::Load(std::filesystem::path(MetaTesting::CONTENT) / UpgradesDatabase::DATABASE_FILE);
    SetGold(620);
    auto* upgrades = StartUpgrades(database);
    // A player some way in: armour bought twice, the revive already owned.
    upgrades->IncrementUpgradeLevel(Fernhollow::Upgrades::UpgradeType::Armor);
    upgrades->IncrementUpgradeLevel(Fernhollow::Upgrades::UpgradeType::Armor);
    upgrades->IncrementUpgradeLevel(Fernhollow::Upgrades::UpgradeType::Revive);
    auto* window = MetaWindowTemplates::BuildUpgradesWindow(canvas, database);
    window->GetGameObject()->SetActive(false);
    Frames();
    window->Init([] {});
    window->Open();
    Frames(3);
    Tap(Engine::Input::Key::Tab); // keyboard mode: the arrows show beside the selection
    Tap(Engine::Input::Key::RightArrow);
    Frames(10);

    const Engine::Render::Image frame = Shoot("upgrades_window.png");
    // Armor's third level (500) is affordable, Damage's first (150) too; the bought revive is grey.
    const Color accent = Fernhollow::UI::UIStyle::ACCENT;
    const Color grey = Color::FromHex(0x85879A);
    for (auto* item : window->Items()) {
        // Laid out only once awake (Init ran while the window was closed): the authored
        // gap kept, icon and amount centred together on the button.
        if (item->costLabel->GetGameObject()->ActiveSelf()) {
            const auto* icon = item->costLabel->icon->GetRectTransform();
            const auto* amount = item->costLabel->label->GetRectTransform();
            EXPECT_FLOAT_EQ(item->costLabel->Spacing(), 10.0f);
            EXPECT_GT(amount->GetRect().width, 20.0f);
            const float left = icon->AnchoredPosition().x - icon->GetRect().width / 2.0f;
            const float right = amount->AnchoredPosition().x + amount->GetRect().width / 2.0f;
            EXPECT_NEAR(left, -right, 0.01f) << item->Data()->Title();
        }
        const Color face = ButtonFace(frame, item->upgradeButton);
        const bool enabled = item->upgradeButton->IsInteractable();
        EXPECT_LT(Distance(face, enabled ? accent : grey), 0.25f)
            << item->Data()->Title() << " face " << face.r << " " << face.g << " " << face.b;
    }
}

TEST_F(ShopScreenshotTest, CharactersWindow)
{
    const std::filesystem::path content(MetaTesting::CONTENT);
    auto characters = std::make_shared<const Fernhollow::Gameplay::CharactersDatabase>(
        Fernhollow::Gameplay::CharactersDatabase::Load(content / "characters" / "characters.json", content));
    std::shared_ptr<const Fernhollow::Abilities::AbilitiesDatabase> abilities =
        Fernhollow::Abilities::AbilitiesDatabase::Load(content / "abilities");
    SetGold(1000);
    auto* window = MetaWindowTemplates::BuildCharactersWindow(canvas, characters, abilities);
    window->GetGameObject()->SetActive(false);
    Frames();
    window->Init([] {});
    window->Open();
    Frames(10);

    const Engine::Render::Image frame = Shoot("characters_window.png");
    // 0 selected (accent rim), 1 affordable (accent face), 2 too dear (grey face).
    const Color accent = Fernhollow::UI::UIStyle::ACCENT;
    EXPECT_LT(Distance(ButtonFace(frame, window->Items()[1]->upgradeButton), accent), 0.25f);
    EXPECT_LT(Distance(ButtonFace(frame, window->Items()[2]->upgradeButton), Color::FromHex(0x85879A)), 0.25f);
    // The selected card's button is light inside an accent rim.
    const auto* selected = window->Items()[0]->upgradeButton;
    const auto corners = static_cast<const Engine::UI::RectTransform*>(selected->GetTransform())->GetWorldCorners();
    const int y = HEIGHT - 1 - static_cast<int>((corners[0].y + corners[1].y) / 2.0f);
    const Color rim = frame.ColorAt(static_cast<int>(corners[0].x + 9.0f), y);
    const Color inside = frame.ColorAt(static_cast<int>(corners[0].x + 24.0f), y);
    EXPECT_LT(Distance(rim, accent), 0.25f) << rim.r << " " << rim.g << " " << rim.b;
    EXPECT_LT(Distance(inside, Color::FromHex(0xF2EFE8)), 0.25f) << inside.r << " " << inside.g << " " << inside.b;
}

} // namespace
