#pragma once

#include "game/meta/UpgradeType.h"
#include "game/save/ISave.h"
#include "game/save/UpgradeSave.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Fernhollow::Upgrades {

// Permanent upgrade levels ("Upgrades Save"). The owner calls Init() once after fetching it.
class UpgradesSave : public Save::ISave {
public:
    // Builds the level map from the stored entries; a type stored twice keeps the higher level.
    void Init();

    // The bought level, or -1 when nothing of that type is bought.
    std::int32_t GetUpgradeLevel(UpgradeType type) const;
    void SetUpgradeLevel(UpgradeType type, std::int32_t level);
    void RemoveUpgrade(UpgradeType type);
    void Clear();

    const std::vector<UpgradeSave>& SavedUpgrades() const { return savedUpgrades ? *savedUpgrades : EMPTY; }

    void Flush() override;
    Json ToJson() const override;
    void FromJson(const Json& object) override;

private:
    static const std::vector<UpgradeSave> EMPTY;

    std::optional<std::vector<UpgradeSave>> savedUpgrades;
    std::map<UpgradeType, std::int32_t> upgradesLevels;
    // Until Init() runs there is no working state to write back, so Flush keeps the stored entries.
    bool initialised = false;
};

} // namespace Fernhollow::Upgrades
