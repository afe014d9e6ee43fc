// Buying and selecting characters on the "Characters" and "gold" records.

#include "MetaTestSupport.h"

#include "game/meta/characters/CharacterShop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Fernhollow::Characters::CharacterShop;

// Counts selection events next to the records, so a test can tell an unchanged selection from one
// that was announced without need.
class CharacterShopTest : public MetaTesting::MetaFixture {
protected:
    void SetUp() override
    {
        MetaFixture::SetUp();
        // Subscribes after the base set-up, which prepares the records. The lambda captures the
        // fixture, whose counter it raises.
        Characters().onSelectedCharacterChanged.Subscribe([this] { ++selectionEvents; });
    }

    // Each shop works on the fixture's own records, so its effects can be read from Characters()
    // and Gold().
    CharacterShop Shop() { return CharacterShop(Characters(), Gold()); }

    int selectionEvents = 0;
};

TEST_F(CharacterShopTest, ANewSaveOwnsAndSelectsTheFirstCharacterOnly)
{
    CharacterShop shop = Shop();
    EXPECT_TRUE(shop.IsOwned(0));
    EXPECT_TRUE(shop.IsSelected(0));
    EXPECT_FALSE(shop.IsOwned(1));
    EXPECT_FALSE(shop.IsSelected(1));
}

TEST_F(CharacterShopTest, BuyingSpendsThePriceAndAddsTheCharacterOnce)
{
    SetGold(1000);
    CharacterShop shop = Shop();
    // The price comes from the caller: 1000 - 800 leaves 200.
    ASSERT_TRUE(shop.Buy(2, 800));
    EXPECT_EQ(Gold().Amount(), 200);
    EXPECT_EQ(Characters().BoughtCharacterIds(), (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(Characters().SelectedCharacterId(), 0) << "buying alone selects nothing";
    EXPECT_EQ(selectionEvents, 0);

    // Owned already: not bought, not charged again.
    SetGold(1000);
    // The gold was filled up again first. With the 200 left over, the purchase would fail for lack
    // of money and say nothing about ownership.
    EXPECT_FALSE(shop.Buy(2, 800));
    EXPECT_EQ(Gold().Amount(), 1000);
    EXPECT_EQ(Characters().BoughtCharacterIds().size(), 2u);
}

TEST_F(CharacterShopTest, ACharacterThatCostsMoreThanTheGoldIsNotBought)
{
    // One short of the price of 800, the closest amount that must still be refused.
    SetGold(799);
    CharacterShop shop = Shop();
    EXPECT_FALSE(shop.CanBuy(1, 800));
    EXPECT_FALSE(shop.Buy(1, 800));
    // A purchase that fails must not go on to select the character either.
    EXPECT_FALSE(shop.BuyOrSelect(1, 800));
    EXPECT_EQ(Gold().Amount(), 799);
    EXPECT_FALSE(shop.IsOwned(1));
    EXPECT_EQ(Characters().SelectedCharacterId(), 0);
    EXPECT_EQ(selectionEvents, 0);
    SetGold(800);
    EXPECT_TRUE(shop.CanBuy(1, 800)) << "exactly the price is enough";
}

TEST_F(CharacterShopTest, OnlyAnOwnedCharacterCanBeSelected)
{
    // There is plenty of gold, so the refusal below can only be due to the character not being
    // owned.
    SetGold(5000);
    CharacterShop shop = Shop();
    EXPECT_FALSE(shop.Select(1));
    EXPECT_EQ(Characters().SelectedCharacterId(), 0);
    EXPECT_EQ(selectionEvents, 0);

    ASSERT_TRUE(shop.Buy(1, 800));
    EXPECT_TRUE(shop.Select(1));
    EXPECT_EQ(Characters().SelectedCharacterId(), 1);
    EXPECT_EQ(selectionEvents, 1);
    EXPECT_TRUE(shop.IsSelected(1));
    EXPECT_FALSE(shop.IsSelected(0));
    // 5000 - 800 = 4200, the same as right after the purchase.
    EXPECT_EQ(Gold().Amount(), 4200) << "selecting costs nothing";
}

TEST_F(CharacterShopTest, TheCardButtonBuysThenSelects)
{
    SetGold(900);
    CharacterShop shop = Shop();
    // One call buys for 800 out of 900 and selects, yet raises a single selection event.
    ASSERT_TRUE(shop.BuyOrSelect(1, 800));
    EXPECT_EQ(Gold().Amount(), 100);
    EXPECT_EQ(Characters().SelectedCharacterId(), 1);
    EXPECT_EQ(selectionEvents, 1);
    // Back to the first character: owned, so free.
    ASSERT_TRUE(shop.BuyOrSelect(0, 0));
    EXPECT_EQ(Gold().Amount(), 100);
    EXPECT_EQ(Characters().SelectedCharacterId(), 0);
    EXPECT_EQ(selectionEvents, 2);
}

} // namespace
