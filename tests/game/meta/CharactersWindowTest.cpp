// The characters window as the main menu drives it: one card per character of
// the game's content, buying and selecting, and keyboard navigation.

#include "MetaTestSupport.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityData.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/ui/ScalingLabelBehavior.h"
#include "game/ui/meta/CharacterItemBehavior.h"
#include "game/ui/meta/CharactersWindowBehavior.h"
#include "game/ui/meta/MetaWindowTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Input::Key;
using Fernhollow::Abilities::AbilitiesDatabase;
using Fernhollow::Gameplay::CharactersDatabase;
using Fernhollow::UI::CharacterItemBehavior;
using Fernhollow::UI::CharactersWindowBehavior;
using Fernhollow::UI::MetaWindowTemplates;
using MetaTesting::Frames;

// Runs the window on the game's real characters and abilities. SetUp only loads the content; each
// test calls Build itself, since the gold it starts with decides what the cards show.
class CharactersWindowTest : public MetaTesting::MetaFixture {
protected:
    void SetUp() override
    {
        MetaFixture::SetUp();
        const std::filesystem::path content(MetaTesting::CONTENT);
        database = std::make_shared<const CharactersDatabase>(
            CharactersDatabase::Load(content / "characters" / "characters.json", content));
        abilities = AbilitiesDatabase::Load(content / "abilities");
        // The tests use characters 0, 1 and 2 by index and build their gold amounts from the
        // costs. A fatal failure here keeps the test body from running on content that no longer
        // fits.
        ASSERT_GE(database->CharactersCount(), 3);
        // The content's roster: 0 free and owned, 1 cheaper than 2.
        ASSERT_EQ(Cost(0), 0);
        // Strictly cheaper, so that gold equal to Cost(1) buys 1 but not 2.
        ASSERT_LT(Cost(1), Cost(2));
    }

    void Build(int gold)
    {
        SetGold(gold);
        // Subscribed before the window exists, so a selection event raised while it is built or
        // opened would be counted too.
        Characters().onSelectedCharacterChanged.Subscribe([this] { ++selectionEvents; });
        StartInput();
        window = MetaWindowTemplates::BuildCharactersWindow(MakeCanvas(), database, abilities);
        // Switched off for a frame first, so that Open is what brings the window up.
        window->GetGameObject()->SetActive(false);
        Frames();
        // The callback both counts and closes, so a test can tell that back was pressed and see
        // the window go.
        window->Init([this] {
            ++backClicks;
            window->Close();
        });
        window->Open();
        Frames(2);
    }

    int Cost(int id) const { return database->GetCharacterData(id).Cost(); }
    CharacterItemBehavior* Item(int i) const { return window->Items().at(static_cast<std::size_t>(i)); }
    bool PriceShown(int i) const { return Item(i)->costLabel->GetGameObject()->ActiveSelf(); }
    std::string Price(int i) const { return Item(i)->costLabel->label->GetText(); }
    // The caption is shown only for an owned character; empty while hidden.
    std::string Caption(int i) const
    {
        return Item(i)->buttonText->GetGameObject()->ActiveSelf() ? Item(i)->buttonText->GetText() : "";
    }
    bool CanClick(int i) const { return Item(i)->upgradeButton->IsInteractable(); }
    const Engine::Render::Sprite* Look(int i) const
    {
        // The state sprite is on the button's target graphic, which has to be an Image for this to
        // work.
        return dynamic_cast<Engine::UI::Image*>(Item(i)->upgradeButton->TargetGraphic())->GetSprite();
    }
    Engine::Core::GameObject* ButtonOf(int i) const { return Item(i)->upgradeButton->GetGameObject(); }

    // Owned-and-selected, owned, affordable or not: what the card's button shows.
    void ExpectState(int i, const char* state)
    {
        // Adds the card and the expected state to every failure below, which would otherwise only
        // give a line shared by all the cards.
        SCOPED_TRACE(std::string("character ") + std::to_string(i) + " " + state);
        const std::string s = state;
        if (s == "selected") {
            EXPECT_EQ(Caption(i), "已选择");
            EXPECT_FALSE(PriceShown(i));
            // Selecting it again would do nothing, so the button is off.
            EXPECT_FALSE(CanClick(i));
            EXPECT_EQ(Look(i), Item(i)->selectedButtonSprite);
        } else if (s == "owned") {
            EXPECT_EQ(Caption(i), "选择");
            EXPECT_FALSE(PriceShown(i));
            EXPECT_TRUE(CanClick(i));
            // An owned card and an affordable one share this sprite; the caption or the price
            // tells them apart.
            EXPECT_EQ(Look(i), Item(i)->enabledButtonSprite);
        } else if (s == "affordable") {
            EXPECT_EQ(Caption(i), "");
            EXPECT_TRUE(PriceShown(i));
            EXPECT_EQ(Price(i), std::to_string(Cost(i)));
            EXPECT_TRUE(CanClick(i));
            EXPECT_EQ(Look(i), Item(i)->enabledButtonSprite);
        } else {
            // Any other word lands here, so a misspelt state is checked as unaffordable.
            EXPECT_EQ(Caption(i), "");
            EXPECT_TRUE(PriceShown(i));
            EXPECT_EQ(Price(i), std::to_string(Cost(i)));
            EXPECT_FALSE(CanClick(i));
            EXPECT_EQ(Look(i), Item(i)->disabledButtonSprite);
        }
    }

    std::shared_ptr<const CharactersDatabase> database;
    std::shared_ptr<const AbilitiesDatabase> abilities;
    // Null until Build runs; the card helpers above all go through it.
    CharactersWindowBehavior* window = nullptr;
    int selectionEvents = 0;
    int backClicks = 0;
};

TEST_F(CharactersWindowTest, OnFirstStartTheFirstCharacterIsSelectedAndTheOthersShowTheirPrice)
{
    // Exactly the price of 1: having just enough must count as affordable.
    Build(Cost(1));
    ASSERT_EQ(window->Items().size(), static_cast<std::size_t>(database->CharactersCount()));
    ExpectState(0, "selected");
    ExpectState(1, "affordable");
    ExpectState(2, "unaffordable");
    for (int i = 0; i < database->CharactersCount(); ++i) {
        // Cards follow the order of the database, which lets the tests use one index for both.
        EXPECT_EQ(Item(i)->CharacterId(), i);
        EXPECT_EQ(Item(i)->titleLabel->GetText(), database->GetCharacterData(i).Name());
    }
    // The look checks compare sprites with each other and would also pass if all were null or the
    // same, so this rules that out.
    EXPECT_NE(Item(0)->selectedButtonSprite, nullptr);
    EXPECT_NE(Item(0)->selectedButtonSprite, Item(0)->enabledButtonSprite);
}

TEST_F(CharactersWindowTest, CardsShowBaseHpDamageAndTheStartingAbilityWhenThereIsOne)
{
    Build(0);
    for (int i = 0; i < database->CharactersCount(); ++i) {
        const auto& data = database->GetCharacterData(i);
        SCOPED_TRACE(data.Name());
        EXPECT_EQ(Item(i)->iconImage->GetSprite(), data.Icon());
        // The comparison above would hold with both icons missing.
        EXPECT_NE(Item(i)->iconImage->GetSprite(), nullptr);
        EXPECT_EQ(Item(i)->startingAbilityObject->ActiveSelf(), data.HasStartingAbility());
        if (data.HasStartingAbility()) {
            EXPECT_EQ(Item(i)->startingAbilityImage->GetSprite(),
                      abilities->GetAbility(data.StartingAbility())->Icon());
            EXPECT_NE(Item(i)->startingAbilityImage->GetSprite(), nullptr);
        }
    }
    // Plain decimals of the content's numbers (小蕨: 100 HP, 10 damage).
    EXPECT_EQ(Item(0)->hpText->GetText(), "100");
    EXPECT_EQ(Item(0)->damageText->GetText(), "10");
    // Makes sure the loop has met a card whose ability picture must be hidden, not just cards that
    // show one.
    EXPECT_FALSE(database->GetCharacterData(2).HasStartingAbility()) << "the roster has one without";
}

TEST_F(CharactersWindowTest, BuyingSpendsTheGoldAddsTheCharacterAndSelectsIt)
{
    // The extra 50 shows that just the price is taken, not all the gold.
    Build(Cost(1) + 50);
    Item(1)->upgradeButton->Press();
    EXPECT_EQ(Gold().Amount(), 50);
    EXPECT_EQ(Characters().BoughtCharacterIds(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(Characters().SelectedCharacterId(), 1);
    // Buying also selects, yet listeners hear of one change of selection only.
    EXPECT_EQ(selectionEvents, 1);
    ExpectState(0, "owned");
    ExpectState(1, "selected");
    ExpectState(2, "unaffordable");
    EXPECT_EQ(audio.Clicks(), 1);
}

TEST_F(CharactersWindowTest, SelectingAnOwnedCharacterCostsNothing)
{
    Build(Cost(1));
    Item(1)->upgradeButton->Press();
    ASSERT_EQ(Gold().Amount(), 0);
    Item(0)->upgradeButton->Press();
    EXPECT_EQ(Characters().SelectedCharacterId(), 0);
    // One event for the purchase, which selects 1, and one for going back to 0.
    EXPECT_EQ(selectionEvents, 2);
    EXPECT_EQ(Gold().Amount(), 0);
    ExpectState(0, "selected");
    ExpectState(1, "owned");
}

TEST_F(CharactersWindowTest, ACharacterNotBoughtCannotBeSelected)
{
    // One coin short, the closest case that must still be refused.
    Build(Cost(2) - 1);
    ExpectState(2, "unaffordable");
    // The press is stopped by the disabled button; the direct call further down goes round the
    // button and tests the card's own check.
    Item(2)->upgradeButton->Press();
    // Even a click that reaches the card is refused: it would have to buy first.
    Item(2)->SelectButtonClick();
    EXPECT_EQ(Characters().SelectedCharacterId(), 0);
    EXPECT_EQ(selectionEvents, 0);
    EXPECT_EQ(Gold().Amount(), Cost(2) - 1);
    EXPECT_FALSE(Characters().HasCharacterBeenBought(2));
    ExpectState(0, "selected");
}

TEST_F(CharactersWindowTest, BuyingTheLastAffordableCharacterGreysTheOthersAtOnce)
{
    // Enough for either 1 or 2 but not for both, so buying 2 has to change card 1 as well.
    Build(Cost(2));
    ExpectState(1, "affordable");
    ExpectState(2, "affordable");
    Item(2)->upgradeButton->Press();
    EXPECT_EQ(Gold().Amount(), 0);
    // The window is not reopened: the card must follow the gold by itself.
    ExpectState(1, "unaffordable");
    ExpectState(2, "selected");
    ExpectState(0, "owned");
}

TEST_F(CharactersWindowTest, TheKeyboardMovesAcrossTheCardsAndBuysTheOneSelected)
{
    Build(100000);
    EXPECT_EQ(Selected(), ButtonOf(0));
    // The first key makes the keyboard the active input, which the next line confirms before
    // navigation is tested.
    Tap(Key::Tab);
    ASSERT_EQ(input->ActiveInput(), Fernhollow::Input::InputType::Keyboard);
    // Three cards: 0 1 / 2, the back button under them.
    Engine::Core::GameObject* back = window->backButton->GetGameObject();
    // Each step starts where the last one ended, so the order matters. Card 1 has nothing below it
    // and card 2 nothing to its right, and both lead to the back button; Up from there goes to 2.
    // The walk ends on card 1, which Enter then buys.
    const std::vector<std::pair<Key, Engine::Core::GameObject*>> walk{
        {Key::RightArrow, ButtonOf(1)}, {Key::DownArrow, back},        {Key::UpArrow, ButtonOf(2)},
        {Key::RightArrow, back},        {Key::UpArrow, ButtonOf(2)},   {Key::UpArrow, ButtonOf(0)},
        {Key::RightArrow, ButtonOf(1)}, {Key::LeftArrow, ButtonOf(0)}, {Key::RightArrow, ButtonOf(1)},
    };
    for (const auto& [key, target] : walk) {
        Tap(key);
        EXPECT_EQ(Selected(), target) << "after key " << static_cast<int>(key);
    }
    Tap(Key::Enter);
    EXPECT_EQ(Characters().SelectedCharacterId(), 1);
    EXPECT_EQ(Gold().Amount(), 100000 - Cost(1));
    // The purchase disables the button under the selection, which must not be lost.
    EXPECT_EQ(Selected(), ButtonOf(1));
    // The selected character's button takes no submit, but navigation still leaves it.
    Tap(Key::Enter);
    // Still the one event from the purchase; the second Enter did nothing.
    EXPECT_EQ(selectionEvents, 1);
    Tap(Key::LeftArrow);
    EXPECT_EQ(Selected(), ButtonOf(0));

    Tap(Key::Escape);
    // Escape arrives at the same callback as the back button, and that callback closes the window.
    EXPECT_EQ(backClicks, 1);
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
}

TEST_F(CharactersWindowTest, ClearLetsGoOfBothRecords)
{
    Build(0);
    // Compared as differences, not with zero, since others listen as well: the fixture's own
    // counter is subscribed to the selection.
    const std::size_t gold = Gold().onGoldAmountChanged.Count();
    const std::size_t selection = Characters().onSelectedCharacterChanged.Count();
    window->Clear();
    const std::size_t cards = window->Items().size();
    // Each card holds one subscription on each record, so with three cards both counts drop by
    // three. One left behind would still call its card after Clear.
    EXPECT_EQ(Gold().onGoldAmountChanged.Count(), gold - cards);
    EXPECT_EQ(Characters().onSelectedCharacterChanged.Count(), selection - cards);
}

} // namespace
