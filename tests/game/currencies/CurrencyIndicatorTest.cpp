#include "game/menu/MenuTestSupport.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/currencies/CurrencyScreenIndicatorBehavior.h"
#include "game/ui/ScalingLabelBehavior.h"
#include "game/ui/UIKit.h"
#include "game/ui/menu/LobbyWindowBehavior.h"

#include <cmath>

namespace {

using namespace MenuTesting;
using Engine::UI::RectTransform;
using Fernhollow::Currencies::CurrencyScreenIndicatorBehavior;
using Fernhollow::UI::ScalingLabelBehavior;
using Align = ScalingLabelBehavior::AligmentType;

struct Placement {
    float iconLeft, iconRight, labelLeft, labelRight, labelWidth;
};

Placement Measure(const ScalingLabelBehavior& scaling)
{
    const RectTransform* icon = scaling.icon->GetRectTransform();
    const RectTransform* label = scaling.label->GetRectTransform();
    const float i = icon->GetRect().width;
    const float l = label->GetRect().width;
    return {icon->AnchoredPosition().x - i / 2.0f, icon->AnchoredPosition().x + i / 2.0f,
            label->AnchoredPosition().x - l / 2.0f, label->AnchoredPosition().x + l / 2.0f, l};
}

class ScalingLabelTest : public MenuFixture {
protected:
    // Icon 60 wide at x -80, label 100 wide at x 40: a 40 unit gap between them.
    ScalingLabelBehavior* Build(Align alignment)
    {
        Engine::Core::World::AwakeHold hold;
        RectTransform* root = RectTransform::Create("Canvas");
        root->GetGameObject()->AddComponent<Engine::UI::Canvas>();
        RectTransform* holder = Fernhollow::UI::UIKit::Rect(root, "Amount", {0.0f, 0.0f}, {400.0f, 100.0f});
        RectTransform* iconRect = Fernhollow::UI::UIKit::Rect(holder, "Icon", {-80.0f, 7.0f}, {60.0f, 60.0f});
        RectTransform* labelRect = Fernhollow::UI::UIKit::Rect(holder, "Label", {40.0f, -3.0f}, {100.0f, 60.0f});
        auto* scaling = holder->GetGameObject()->AddComponent<ScalingLabelBehavior>();
        scaling->icon = Fernhollow::UI::UIKit::Picture(iconRect, "menu/gold");
        scaling->label = Fernhollow::UI::UIKit::LineLabel(labelRect, "", 40.0f, Engine::Core::Color::White());
        scaling->aligment = alignment;
        return scaling;
    }
};

TEST_F(ScalingLabelTest, TheAuthoredGapIsKeptInEveryAlignment)
{
    for (Align alignment : {Align::Left, Align::Center, Align::Right}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        ScalingLabelBehavior* scaling = Build(alignment);
        EXPECT_FLOAT_EQ(scaling->Spacing(), 40.0f);
        scaling->SetAmount(9);
        const Placement nine = Measure(*scaling);
        scaling->SetAmount(10);
        const Placement ten = Measure(*scaling);
        EXPECT_EQ(scaling->label->GetText(), "10");
        EXPECT_GT(ten.labelWidth, nine.labelWidth) << "the label is sized to its text";
        EXPECT_FLOAT_EQ(ten.labelWidth, scaling->label->PreferredWidth());
        EXPECT_NEAR(ten.labelLeft - ten.iconRight, 40.0f, 1e-3f);
        EXPECT_NEAR(nine.labelLeft - nine.iconRight, 40.0f, 1e-3f);
        // Vertical places stay as authored.
        EXPECT_FLOAT_EQ(scaling->icon->GetRectTransform()->AnchoredPosition().y, 7.0f);
        EXPECT_FLOAT_EQ(scaling->label->GetRectTransform()->AnchoredPosition().y, -3.0f);
        switch (alignment) {
        case Align::Left:
            EXPECT_NEAR(ten.iconLeft, 0.0f, 1e-3f) << "grows to the right of the anchor";
            break;
        case Align::Center:
            EXPECT_NEAR(ten.iconLeft, -ten.labelRight, 1e-3f) << "icon and number stay centred together";
            EXPECT_NEAR(nine.iconLeft, -nine.labelRight, 1e-3f);
            EXPECT_LT(ten.iconLeft, nine.iconLeft) << "the wider number pushes the icon out";
            break;
        case Align::Right:
            EXPECT_NEAR(ten.labelRight, 0.0f, 1e-3f) << "grows to the left of the anchor";
            break;
        }
    }
}

TEST_F(ScalingLabelTest, AnUnknownAlignmentOnlySizesTheLabel)
{
    ScalingLabelBehavior* scaling = Build(static_cast<Align>(7));
    scaling->SetAmount(12345);
    EXPECT_FLOAT_EQ(scaling->icon->GetRectTransform()->AnchoredPosition().x, -80.0f);
    EXPECT_FLOAT_EQ(scaling->label->GetRectTransform()->AnchoredPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(scaling->label->GetRectTransform()->GetRect().width, scaling->label->PreferredWidth());
}

class CurrencyIndicatorTest : public MenuFixture {
protected:
    CurrencyScreenIndicatorBehavior* Indicator() const { return menu.gold; }
    bool LoadingShown() const { return Shown(Indicator()->m_LoadingView); }
};

TEST_F(CurrencyIndicatorTest, FollowsItsRecordAndShowsTheCurrencyIcon)
{
    Gold()->Deposit(9);
    OpenMainMenu();
    EXPECT_EQ(Indicator()->Currency(), Gold());
    EXPECT_EQ(Indicator()->label->GetText(), "9");
    EXPECT_EQ(Indicator()->icon->GetSprite(), Engine::Render::RenderSystem::Sprites().Find("menu/gold"));
    const float nineWidth = Indicator()->label->GetRectTransform()->GetRect().width;
    Gold()->Deposit(1);
    EXPECT_EQ(Indicator()->label->GetText(), "10");
    EXPECT_GT(Indicator()->label->GetRectTransform()->GetRect().width, nineWidth);
    Gold()->Withdraw(3);
    EXPECT_EQ(Indicator()->label->GetText(), "7");

    // Gone with its screen, it no longer listens.
    const std::size_t listening = Gold()->onGoldAmountChanged.Count();
    Click(menu.lobby->playButton);
    ASSERT_TRUE(FramesUntil(InGame));
    EXPECT_EQ(Gold()->onGoldAmountChanged.Count(), listening - 1);
    Gold()->Deposit(5);
}

TEST_F(CurrencyIndicatorTest, WatchingTheVideoGrantsFiftyGoldOnce)
{
    Gold()->Deposit(100);
    OpenMainMenu();
    Click(menu.adButton);
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 60));
    Screenshot("ad_video");
    EXPECT_TRUE(LoadingShown()) << "waiting while the video plays";
    EXPECT_EQ(Gold()->Amount(), 100);

    ASSERT_TRUE(FramesUntil([this] { return !ads->IsShowing(); }, 120));
    Frames(2);
    EXPECT_EQ(Gold()->Amount(), 150);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Indicator()->label->GetText(), "150");
    Frames(120);
    EXPECT_EQ(Gold()->Amount(), 150) << "the close after the reward grants nothing more";

    // The next video loads in the background and can be watched again.
    Click(menu.adButton);
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 60));
    ASSERT_TRUE(FramesUntil([this] { return !ads->IsShowing(); }, 120));
    Frames(2);
    EXPECT_EQ(Gold()->Amount(), 200);
}

TEST_F(CurrencyIndicatorTest, AVideoClosedEarlyGrantsNothing)
{
    OpenMainMenu();
    Click(menu.adButton);
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 60));
    ads->Skip();
    Frames(3);
    EXPECT_EQ(Gold()->Amount(), 0);
    EXPECT_FALSE(LoadingShown());
    // The next video preloads in the background; it must not open by itself and pay.
    EXPECT_FALSE(FramesUntil([this] { return ads->IsShowing(); }, 240)) << "the skipped video reopened";
    EXPECT_EQ(Gold()->Amount(), 0);

    // Asking again shows the preloaded one and pays once.
    Click(menu.adButton);
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 60));
    ASSERT_TRUE(FramesUntil([this] { return !ads->IsShowing(); }, 120));
    Frames(2);
    EXPECT_EQ(Gold()->Amount(), 50);
}

TEST_F(CurrencyIndicatorTest, AVideoThatCannotLoadGrantsNothing)
{
    Engine::Platform::AdsSimulation::Settings failing = ads->CurrentSettings();
    failing.failure = Engine::Platform::AdsSimulation::Failure::Load;
    ads->SetSettings(failing);
    OpenMainMenu();
    Click(menu.adButton);
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(FramesUntil([this] { return !LoadingShown(); }, 60));
    Frames(60);
    EXPECT_EQ(Gold()->Amount(), 0);
    EXPECT_FALSE(ads->IsShowing());
}

TEST_F(CurrencyIndicatorTest, WithoutAnAdsServiceTheButtonOnlyShowsItsLoadingView)
{
    OpenMainMenu();
    Engine::Core::Destroy(Fernhollow::Ads::AdsManager::Instance()->GetGameObject());
    Frames(1);
    ASSERT_EQ(Fernhollow::Ads::AdsManager::Instance(), nullptr);
    Click(menu.adButton);
    Frames(120);
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(Gold()->Amount(), 0);
}

TEST_F(CurrencyIndicatorTest, TheRewardReachesTheGoldEvenWhenTheIndicatorIsGone)
{
    OpenMainMenu();
    Click(menu.adButton);
    ASSERT_TRUE(FramesUntil([this] { return ads->IsShowing(); }, 60));
    Click(menu.lobby->playButton);
    ASSERT_TRUE(FramesUntil(InGame));
    ASSERT_TRUE(FramesUntil([this] { return !ads->IsShowing(); }, 120));
    Frames(2);
    EXPECT_EQ(Gold()->Amount(), 50);
}

} // namespace
