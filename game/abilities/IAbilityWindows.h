#pragma once

#include <vector>

namespace Fernhollow::Abilities {

class AbilityData;

// The windows the ability manager opens; the in-game screen implements it
// and the scene builder hands it to AbilityManager::SetWindows.
class IAbilityWindows {
public:
    virtual ~IAbilityWindows() = default;

    // Up to three cards to pick from: a level-up draw (isLevelUp) or the
    // weapon choice at the start of a run. Picking a card calls
    // AbilityManager::SelectAbility with it.
    virtual void ShowAbilitiesPanel(const std::vector<AbilityData*>& abilities, bool isLevelUp) = 0;
    // A chest: its tier (0, 1, 2 for one, three, five abilities), what was
    // available, and what it grants in grant order (an ability may appear
    // twice). The manager grants them right after this call; the window
    // only shows them and sets the time scale back to 1 when it closes.
    virtual void ShowChestWindow(int tierId, const std::vector<AbilityData*>& abilities,
                                 const std::vector<AbilityData*>& selectedAbilities) = 0;
};

} // namespace Fernhollow::Abilities
