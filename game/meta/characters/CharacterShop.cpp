/*
 * Applies the buying and selecting rules on top of two save records, one holding the bought
 * characters and the selected id, the other the gold. Nothing is cached here: each call asks the
 * records again, so BuyOrSelect can run Buy and then Select, whose ownership check sees the
 * purchase just made.
 */
#include "game/meta/characters/CharacterShop.h"

#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"

namespace Fernhollow::Characters {

bool CharacterShop::IsOwned(std::int32_t id) const { return characters->HasCharacterBeenBought(id); }

// A stored selection is not enough: an id that was never bought reads as unselected even if the
// record names it.
bool CharacterShop::IsSelected(std::int32_t id) const { return IsOwned(id) && characters->SelectedCharacterId() == id; }

bool CharacterShop::CanBuy(std::int32_t id, std::int32_t cost) const
{
    return cost >= 0 && !IsOwned(id) && gold->CanAfford(cost);
}

bool CharacterShop::Buy(std::int32_t id, std::int32_t cost)
{
    if (!CanBuy(id, cost)) {
        return false;
    }
    // Owned first: the cards that redraw on the gold change already see it bought.
    characters->AddBoughtCharacter(id);
    return gold->TryWithdraw(cost);
}

bool CharacterShop::Select(std::int32_t id)
{
    if (!IsOwned(id)) {
        return false;
    }
    characters->SetSelectedCharacterId(id);
    return true;
}

bool CharacterShop::BuyOrSelect(std::int32_t id, std::int32_t cost)
{
    if (!IsOwned(id) && !Buy(id, cost)) {
        return false;
    }
    return Select(id);
}

} // namespace Fernhollow::Characters
