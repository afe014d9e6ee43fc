// The upgrades window as the main menu drives it: cards built from the
// database, buying with gold, level and price display, grid navigation with
// keyboard, gamepad, mouse and touch, scrolling, and Back.

#include "MetaTestSupport.h"

#include "engine/input/Gamepad.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/ScalingLabelBehavior.h"
#include "game/ui/meta/MetaWindowTemplates.h"
#include "game/ui/meta/UpgradeItemBehavior.h"
#include "game/ui/meta/UpgradesWindowBehavior.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Input::Gamepad;
using Engine::Input::Key;
using Engine::UI::Selectable;
using Fernhollow::UI::MetaWindowTemplates;
using Fernhollow::UI::UpgradeItemBehavior;
using Fernhollow::UI::UpgradesWindowBehavior;
using Fernhollow::Upgrades::UpgradesDatabase;
using Fernhollow::Upgrades::UpgradeType;
using MetaTesting::Frames;
using MetaTesting::MakeDatabase;
using MetaTesting::MakeUpgrade;

// Drives the upgrades window through its real buttons and scripted input, and compares what the
// cards show with the database, the gold and the upgrades service. Build sets the gold, starts the
// service and the input, then builds the window and leaves it inactive with Init done; Open must
// follow before keys or clicks can reach it. A press goes from the button to its card and on to
// the service, and the gold change that results makes the cards redraw. Tests of layout and
// navigation load the content database, while those that need exact prices make their own.
class UpgradesWindowTest : public MetaTesting::MetaFixture {
protected:
    static std::shared_ptr<const UpgradesDatabase> Content()
    {
        // Prices in this file can change, so tests that load it read the expected numbers from the
        // database. The grid test does require exactly five upgrades.
        return UpgradesDatabase::Load(std::filesystem::path(MetaTesting::CONTENT) / UpgradesDatabase::DATABASE_FILE);
    }

    // As the main menu does it: built, deactivated, Init on its first frame, then opened.
    void Build(std::shared_ptr<const UpgradesDatabase> db, int gold, Engine::Core::Vector2 cell = {})
    {
        database = db;
        // Gold and service are ready before the window is built, so the cards can show the right
        // price and state from the start.
        SetGold(gold);
        upgrades = StartUpgrades(db);
        StartInput();
        window = MetaWindowTemplates::BuildUpgradesWindow(MakeCanvas(), db);
        window->GetGameObject()->SetActive(false);
        // A zero width keeps the template's cell size. The override has to be in place before Init
        // for the grid to be laid out with it.
        if (cell.x > 0.0f) {
            window->cellSize = cell;
        }
        Frames();
        // Here the callback is what closes the window. Counting in it as well lets a test see that
        // a second Escape, pressed after closing, does not arrive.
        window->Init([this] {
            ++backClicks;
            window->Close();
        });
    }

    void Open()
    {
        window->Open();
        Frames(2);
    }

    // at() throws on a bad index, so a missing card ends the test instead of reading past the
    // list.
    UpgradeItemBehavior* Item(int i) const { return window->Items().at(static_cast<std::size_t>(i)); }
    std::string Level(int i) const { return Item(i)->levelLabel->GetText(); }
    bool PriceShown(int i) const { return Item(i)->costLabel->GetGameObject()->ActiveSelf(); }
    std::string Price(int i) const { return Item(i)->costLabel->label->GetText(); }
    bool BoughtShown(int i) const { return Item(i)->upgradedLabel->ActiveSelf(); }
    bool CanClick(int i) const { return Item(i)->upgradeButton->IsInteractable(); }
    const Engine::Render::Sprite* Look(int i) const
    {
        // Holds only while the button's target graphic is an Image, since the cast's result is
        // used directly.
        return dynamic_cast<Engine::UI::Image*>(Item(i)->upgradeButton->TargetGraphic())->GetSprite();
    }
    // Both looks are taken from card 0 and compared by pointer with the other cards, so there must
    // be at least one card and all of them must share the same two sprites.
    const Engine::Render::Sprite* Enabled() const { return Item(0)->enabledButtonSprite; }
    const Engine::Render::Sprite* Disabled() const { return Item(0)->disabledButtonSprite; }
    Engine::Core::GameObject* ButtonOf(int i) const { return Item(i)->upgradeButton->GetGameObject(); }

    // Tab switches the active input to the keyboard without moving the selection, so a walk can
    // start from a known card. A failed ASSERT in here leaves only this helper, not the calling
    // test.
    void UseKeyboard()
    {
        Tap(Key::Tab);
        ASSERT_EQ(input->ActiveInput(), Fernhollow::Input::InputType::Keyboard);
    }

    std::shared_ptr<const UpgradesDatabase> database;
    Fernhollow::UpgradesManager* upgrades = nullptr;
    UpgradesWindowBehavior* window = nullptr;
    int backClicks = 0;
};

TEST_F(UpgradesWindowTest, AFreshSaveOffersTheFirstLevelOfEveryUpgradeAtItsPrice)
{
    Build(Content(), 200);
    Open();
    ASSERT_EQ(window->Items().size(), static_cast<std::size_t>(database->UpgradesCount()));
    for (int i = 0; i < database->UpgradesCount(); ++i) {
        const auto& data = *database->GetUpgrade(i);
        SCOPED_TRACE(data.Title());
        // Compared by address: the card refers to the database's own entry, not to a copy.
        EXPECT_EQ(Item(i)->Data(), &data) << "cards follow the database's order";
        EXPECT_EQ(Item(i)->titleLabel->GetText(), data.Title());
        EXPECT_EQ(Item(i)->iconImage->GetSprite(), data.Icon());
        // A single level already reads as the maximum while it is for sale.
        EXPECT_EQ(Level(i), data.LevelsCount() > 1 ? "等级 1" : "最大等级");
        EXPECT_TRUE(PriceShown(i));
        EXPECT_EQ(Price(i), std::to_string(data.GetLevel(0).Cost()));
        EXPECT_FALSE(BoughtShown(i));
        // A price equal to the gold counts as affordable, as it does in the purchase itself.
        const bool affordable = data.GetLevel(0).Cost() <= 200;
        EXPECT_EQ(CanClick(i), affordable);
        EXPECT_EQ(Look(i), affordable ? Enabled() : Disabled());
    }
    // If both sprites were null, the comparisons in the loop would pass without showing anything.
    EXPECT_NE(Enabled(), nullptr);
    EXPECT_NE(Disabled(), nullptr);
}

TEST_F(UpgradesWindowTest, AThreeLevelUpgradeCountsUpToTheMaximumAndThenShowsItBought)
{
    Build(MakeDatabase({MakeUpgrade(UpgradeType::Armor, {{100, 0.9f}, {200, 0.8f}, {400, 0.7f}})}), 1000);
    Open();
    // The label names the level for sale, counted from 1: nothing is bought, so index 0 is for
    // sale and reads as 1.
    EXPECT_EQ(Level(0), "等级 1");
    EXPECT_EQ(Price(0), "100");

    Item(0)->upgradeButton->Press();
    EXPECT_EQ(Gold().Amount(), 900);
    EXPECT_EQ(upgrades->GetUpgradeLevel(UpgradeType::Armor), 0);
    EXPECT_EQ(Level(0), "等级 2");
    EXPECT_EQ(Price(0), "200");
    // The card holds the index of the level for sale, one above the level owned: 0 is owned, so
    // this is 1.
    EXPECT_EQ(Item(0)->UpgradeLevelId(), 1);

    Item(0)->upgradeButton->Press();
    // The third level is still for sale, but the label already says it is the last.
    EXPECT_EQ(Level(0), "最大等级");
    EXPECT_TRUE(PriceShown(0));
    EXPECT_EQ(Price(0), "400");
    // 1000 - 100 - 200 leaves 700, enough for the 400 of the last level.
    EXPECT_TRUE(CanClick(0));

    Item(0)->upgradeButton->Press();
    EXPECT_EQ(Gold().Amount(), 300);
    EXPECT_EQ(upgrades->GetUpgradeLevel(UpgradeType::Armor), 2);
    EXPECT_EQ(Level(0), "最大等级");
    EXPECT_FALSE(PriceShown(0));
    EXPECT_TRUE(BoughtShown(0));
    EXPECT_FALSE(CanClick(0));
    EXPECT_EQ(Look(0), Disabled());
    // The count is taken before the fourth press, so the same 3 afterwards shows that a disabled
    // button makes no sound either.
    EXPECT_EQ(audio.Clicks(), 3) << "every purchase clicks once";

    // Nothing more to buy: the button takes no click.
    Item(0)->upgradeButton->Press();
    EXPECT_EQ(Gold().Amount(), 300);
    EXPECT_EQ(upgrades->GetUpgradeLevel(UpgradeType::Armor), 2);
    EXPECT_EQ(audio.Clicks(), 3);
}

TEST_F(UpgradesWindowTest, WithoutEnoughGoldTheButtonIsGreyAndBuysNothing)
{
    // One gold short of the price, which catches a comparison that is off by one.
    Build(MakeDatabase({MakeUpgrade(UpgradeType::Health, {{150, 10.0f}})}), 149);
    Open();
    EXPECT_FALSE(CanClick(0));
    EXPECT_EQ(Look(0), Disabled());
    Item(0)->upgradeButton->Press();
    EXPECT_EQ(Gold().Amount(), 149);
    EXPECT_EQ(upgrades->GetUpgradeLevel(UpgradeType::Health), -1);
    // A click that reaches the card anyway (it does not re-check through the button) is refused by the purchase.
    Item(0)->UpgradeButtonClick();
    EXPECT_EQ(Gold().Amount(), 149);
    EXPECT_EQ(upgrades->GetUpgradeLevel(UpgradeType::Health), -1);
}

TEST_F(UpgradesWindowTest, GoldFallingBelowAPriceGreysEveryUnaffordableButtonAtOnce)
{
    // The first purchase leaves 350 - 300 = 50, less than any price that remains, so all three
    // cards must turn grey.
    Build(MakeDatabase({MakeUpgrade(UpgradeType::Armor, {{300, 0.9f}, {300, 0.8f}}),
                        MakeUpgrade(UpgradeType::Health, {{250, 10.0f}}),
                        MakeUpgrade(UpgradeType::Damage, {{100, 1.1f}})}),
          350);
    Open();
    EXPECT_TRUE(CanClick(0) && CanClick(1) && CanClick(2));

    Item(0)->upgradeButton->Press();
    EXPECT_EQ(Gold().Amount(), 50);
    // Cards 1 and 2 were not pressed. They change because each card listens to the gold, not just
    // to its own button.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(CanClick(i)) << i;
        EXPECT_EQ(Look(i), Disabled()) << i;
    }
    // Gold from elsewhere (an ad) lights up what it now covers.
    Gold().Deposit(200);
    // 50 + 200 = 250: exactly the Health price, more than Damage's 100, and below Armor's second
    // level.
    EXPECT_FALSE(CanClick(0)) << "300 is still out of reach";
    EXPECT_TRUE(CanClick(1));
    EXPECT_TRUE(CanClick(2));
    EXPECT_EQ(Look(1), Enabled());
}

TEST_F(UpgradesWindowTest, CardsReachEachOtherInTwoColumnsAndTheBackButtonBelow)
{
    // The window is not opened in this test, so the links have to be complete once Init is done.
    Build(Content(), 0);
    ASSERT_EQ(window->Items().size(), 5u);
    Selectable* back = window->backButton;
    auto s = [this](int i) -> Selectable* { return Item(i)->upgradeButton; };
    struct Neighbours {
        Selectable* up;
        Selectable* down;
        Selectable* left;
        Selectable* right;
    };
    // The cards stand as 0 1 / 2 3 / 4. Up and down step by two; left and right step by one and
    // run on into the next row, so right of 1 is 2. Where no card follows, down and right lead to
    // the back button: 3 goes down to it, and 4 goes both down and right. Up and left of card 0
    // lead nowhere.
    const std::vector<Neighbours> expected{
        {nullptr, s(2), nullptr, s(1)}, {nullptr, s(3), s(0), s(2)}, {s(0), s(4), s(1), s(3)},
        {s(1), back, s(2), s(4)},       {s(2), back, s(3), back},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Selectable* own = s(i);
        EXPECT_EQ(own->FindSelectableOnUp(), expected[static_cast<std::size_t>(i)].up);
        EXPECT_EQ(own->FindSelectableOnDown(), expected[static_cast<std::size_t>(i)].down);
        EXPECT_EQ(own->FindSelectableOnLeft(), expected[static_cast<std::size_t>(i)].left);
        EXPECT_EQ(own->FindSelectableOnRight(), expected[static_cast<std::size_t>(i)].right);
    }
    // Two cards lead down to the back button, but the way up from it goes to the last card only.
    EXPECT_EQ(back->FindSelectableOnUp(), s(4));
    EXPECT_EQ(back->FindSelectableOnDown(), nullptr);
    EXPECT_EQ(back->FindSelectableOnLeft(), nullptr);
    EXPECT_EQ(back->FindSelectableOnRight(), nullptr);
}

TEST_F(UpgradesWindowTest, TheKeyboardWalksTheGridBuysWithEnterAndLeavesWithEscape)
{
    Build(Content(), 100000);
    Open();
    EXPECT_EQ(Selected(), ButtonOf(0)) << "the first card takes the selection when the window opens";
    UseKeyboard();
    EXPECT_EQ(Selected(), ButtonOf(0));
    EXPECT_TRUE(Item(0)->IsSelected());

    // Each step starts from the target of the one before, so the order matters. The second Up and
    // the Left on card 0 have no neighbour and must leave the selection where it is. D is there to
    // show that the letter keys move as the arrows do.
    const std::vector<std::pair<Key, Engine::Core::GameObject*>> walk{
        {Key::RightArrow, ButtonOf(1)},
        {Key::DownArrow, ButtonOf(3)},
        {Key::LeftArrow, ButtonOf(2)},
        {Key::DownArrow, ButtonOf(4)},
        {Key::RightArrow, window->backButton->GetGameObject()},
        {Key::UpArrow, ButtonOf(4)},
        {Key::UpArrow, ButtonOf(2)},
        {Key::UpArrow, ButtonOf(0)},
        {Key::UpArrow, ButtonOf(0)},
        {Key::LeftArrow, ButtonOf(0)},
        {Key::D, ButtonOf(1)},
    };
    for (const auto& [key, target] : walk) {
        Tap(key);
        EXPECT_EQ(Selected(), target) << "after key " << static_cast<int>(key);
    }
    EXPECT_TRUE(Item(1)->IsSelected());
    EXPECT_FALSE(Item(0)->IsSelected());

    // The price comes off the gold held now, so the check stays right whatever the content file
    // charges.
    const int before = Gold().Amount();
    Tap(Key::Enter);
    EXPECT_EQ(upgrades->GetUpgradeLevel(database->GetUpgrade(1)->UpgradeType()), 0);
    EXPECT_EQ(Gold().Amount(), before - database->GetUpgrade(1)->GetLevel(0).Cost());
    EXPECT_EQ(Selected(), ButtonOf(1)) << "the selection stays on the card just bought";

    Tap(Key::Escape);
    EXPECT_EQ(backClicks, 1);
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
    // The eleven moves before them make no click, and Escape sounds like a press of the back
    // button.
    EXPECT_EQ(audio.Clicks(), 2) << "the purchase and the back button";
    // Closed: Escape belongs to whatever is open now.
    Tap(Key::Escape);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(UpgradesWindowTest, AGamepadWalksTheGridBuysWithSouthAndLeavesWithEast)
{
    Build(Content(), 100000);
    // Plugged in after Build has started the input, then given frames to be noticed before the
    // window opens.
    const int pad = script->PlugGamepad();
    Frames();
    Open();
    // Press and release each get their own frames. Within a single frame the button could go down
    // and up unseen.
    auto press = [&](Gamepad::Button button) {
        script->PressButton(pad, button);
        Frames();
        script->ReleaseButton(pad, button);
        Frames();
    };
    // The first press does two things: it makes the gamepad the active input and already moves
    // from card 0 to card 2.
    press(Gamepad::Button::DpadDown);
    EXPECT_EQ(input->ActiveInput(), Fernhollow::Input::InputType::Gamepad);
    EXPECT_EQ(Selected(), ButtonOf(2));
    press(Gamepad::Button::DpadRight);
    EXPECT_EQ(Selected(), ButtonOf(3));
    press(Gamepad::Button::South);
    EXPECT_EQ(upgrades->GetUpgradeLevel(database->GetUpgrade(3)->UpgradeType()), 0);
    press(Gamepad::Button::East);
    EXPECT_EQ(backClicks, 1);
}

TEST_F(UpgradesWindowTest, AMouseClickOrATapOnTheButtonBuys)
{
    Build(Content(), 100000);
    script->AddTouchscreen();
    Open();
    // The button's position is used directly as a pointer position, so this relies on canvas and
    // screen coordinates agreeing.
    const auto centre = [this](int i) { return Item(i)->upgradeButton->GetTransform()->Position().XY(); };

    // The pointer arrives a frame before the press, so the button is already under it when the
    // mouse goes down.
    script->MoveMouse(centre(0));
    Frames();
    script->PressMouseButton();
    Frames();
    script->ReleaseMouseButton();
    Frames();
    EXPECT_EQ(upgrades->GetUpgradeLevel(database->GetUpgrade(0)->UpgradeType()), 0);

    script->TouchDown(0, centre(3));
    Frames();
    script->TouchUp(0, centre(3));
    Frames();
    EXPECT_EQ(upgrades->GetUpgradeLevel(database->GetUpgrade(3)->UpgradeType()), 0);

    // A tap on the card beside the button buys nothing.
    const auto card = Item(2)->rect->Position().XY();
    script->TouchDown(1, card);
    Frames();
    script->TouchUp(1, card);
    Frames();
    EXPECT_EQ(upgrades->GetUpgradeLevel(database->GetUpgrade(2)->UpgradeType()), -1);
}

TEST_F(UpgradesWindowTest, NavigationOntoACardBelowTheViewScrollsOneRow)
{
    // Tall cards: three rows do not fit the view.
    Build(Content(), 0, {720.0f, 400.0f});
    Open();
    auto* content = window->scrollView->Content();
    const float start = content->LocalPosition().y;
    // One row is the card height plus the gap below it. The 400 has to match the cell height given
    // to Build.
    const float step = 400.0f + UpgradesWindowBehavior::ROW_GAP;
    EXPECT_TRUE(window->IsOnScreen(Item(2)));
    EXPECT_FALSE(window->IsOnScreen(Item(4)));

    UseKeyboard();
    Tap(Key::DownArrow);
    EXPECT_EQ(Selected(), ButtonOf(2));
    // Scrolling happens only when the newly selected card is out of view.
    EXPECT_FLOAT_EQ(content->LocalPosition().y, start) << "item 2 was in view";
    Tap(Key::DownArrow);
    EXPECT_EQ(Selected(), ButtonOf(4));
    // The content moves up to uncover lower rows, so its y grows by one step.
    EXPECT_NEAR(content->LocalPosition().y, start + step, 0.01f);
    EXPECT_TRUE(window->IsOnScreen(Item(4)));

    Tap(Key::UpArrow);
    // After one step down, the rows of items 2 and 4 are both in view, so moving back to item 2
    // scrolls nothing. Only card 0, above the view, brings the content back.
    EXPECT_NEAR(content->LocalPosition().y, start + step, 0.01f) << "item 2 is in view again";
    Tap(Key::UpArrow);
    EXPECT_EQ(Selected(), ButtonOf(0));
    EXPECT_NEAR(content->LocalPosition().y, start, 0.01f);
}

TEST_F(UpgradesWindowTest, LeavingTheJoystickForTheKeyboardSelectsTheFirstCardInView)
{
    Build(Content(), 0);
    Open();
    // Scrolled by hand so the first row is above the view.
    window->scrollView->SetMovementType(Engine::UI::ScrollRect::MovementType::Unrestricted);
    // Unrestricted movement keeps the scroll view from pulling the content back to its limits
    // during the frames that follow.
    auto* content = window->scrollView->Content();
    content->SetLocalPosition(content->LocalPosition() + Engine::Core::Vector3{0.0f, 237.0f, 0.0f});
    // With nothing selected, the switch to the keyboard has to choose a card itself instead of
    // keeping the current one.
    eventSystem->SetSelectedGameObject(nullptr);
    Frames();
    ASSERT_FALSE(window->IsOnScreen(Item(0)));
    ASSERT_FALSE(window->IsOnScreen(Item(1)));
    ASSERT_TRUE(window->IsOnScreen(Item(2)));

    UseKeyboard();
    // Cards 0 and 1 are out of view, so the choice falls on 2; picking the first card regardless
    // would put the selection off screen.
    EXPECT_EQ(Selected(), ButtonOf(2));
}

TEST_F(UpgradesWindowTest, AWindowWithoutCardsSelectsItsBackButton)
{
    Build(MakeDatabase({}), 0);
    Open();
    EXPECT_TRUE(window->Items().empty());
    // Without this fallback a keyboard or gamepad would have no place to start from and no way to
    // reach Back.
    EXPECT_EQ(Selected(), window->backButton->GetGameObject());
}

TEST_F(UpgradesWindowTest, ClearLetsGoOfTheGoldRecord)
{
    Build(Content(), 500);
    // Others may listen to the gold too, so the test compares the count before and after instead
    // of expecting a fixed number.
    const std::size_t subscribed = Gold().onGoldAmountChanged.Count();
    ASSERT_GE(subscribed, window->Items().size());
    // Removes one subscription for each card but keeps the cards, which is why Item(0) can still
    // be read below.
    window->Clear();
    EXPECT_EQ(Gold().onGoldAmountChanged.Count(), subscribed - window->Items().size());
    // The card must be affordable and clickable first, or staying clickable after the withdrawal
    // would mean nothing.
    ASSERT_LE(Item(0)->Data()->GetLevel(0).Cost(), 500);
    ASSERT_TRUE(CanClick(0));
    Gold().Withdraw(500);
    EXPECT_TRUE(CanClick(0)) << "a cleared card no longer follows the gold";
}

} // namespace
