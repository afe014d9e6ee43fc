#pragma once

#include "game/abilities/AbilityType.h"
#include "game/save/AbilitySave.h"
#include "game/save/ISave.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Fernhollow::Abilities {

// Abilities and levels held in the current or interrupted run ("Abilities Save"). The owner calls
// Init() once after fetching it.
class AbilitiesSave : public Save::ISave {
public:
    // Builds the level map from the stored entries; a type stored twice keeps the higher level.
    void Init();

    // The level held, or -1 when the ability is not held.
    std::int32_t GetAbilityLevel(AbilityType type) const;
    void SetAbilityLevel(AbilityType type, std::int32_t level);
    void RemoveAbility(AbilityType type);
    void Clear();
    // The held types, in the map's order.
    std::vector<AbilityType> GetSavedAbilities() const;

    const std::vector<AbilitySave>& SavedAbilities() const { return savedAbilities ? *savedAbilities : EMPTY; }

    void Flush() override;
    Json ToJson() const override;
    void FromJson(const Json& object) override;

private:
    static const std::vector<AbilitySave> EMPTY;

    std::optional<std::vector<AbilitySave>> savedAbilities;
    std::map<AbilityType, std::int32_t> abilitiesLevels;
    // Until Init() runs there is no working state to write back, so Flush keeps the stored entries.
    bool initialised = false;
};

} // namespace Fernhollow::Abilities
