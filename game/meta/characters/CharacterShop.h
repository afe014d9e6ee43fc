#pragma once

#include <cstdint>

namespace Fernhollow {
class CharactersSave;
class CurrencySave;
} // namespace Fernhollow

namespace Fernhollow::Characters {

// The rules of the characters window: a character is bought once with gold,
// and only a bought character can be the one the next run plays. Ids are
// indices in the characters database; the price is the character's cost.
class CharacterShop {
public:
    CharacterShop(CharactersSave& characters, CurrencySave& gold) : characters(&characters), gold(&gold) {}

    bool IsOwned(std::int32_t id) const;
    bool IsSelected(std::int32_t id) const;
    // Not owned yet, and the gold covers the price.
    bool CanBuy(std::int32_t id, std::int32_t cost) const;

    // Takes the price and adds the character to the bought ones; false (and
    // nothing changes) when it is owned already or the gold is short.
    bool Buy(std::int32_t id, std::int32_t cost);
    // Makes an owned character the selected one (the save raises
    // onSelectedCharacterChanged); false for a character not owned.
    bool Select(std::int32_t id);
    // The card's button: buys the character when it is not owned, then selects it.
    bool BuyOrSelect(std::int32_t id, std::int32_t cost);

private:
    CharactersSave* characters;
    CurrencySave* gold;
};

} // namespace Fernhollow::Characters
