#pragma once

#include "game/bossfight/BossType.h"
#include "game/common/pools/ObjectTemplate.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Fernhollow::Bossfight {

// One boss kind as authored: the name on its health bar, the template of the
// boss (its root carries a boss derived from EnemyBehavior) and of its fence
// (its root carries a BossFenceBehavior).
struct BossfightData {
    BossType bossType = BossType::Mask;
    std::string displayName;
    Pool::ObjectTemplate bossTemplate;
    Pool::ObjectTemplate fenceTemplate;

    BossType Type() const { return bossType; }
    const std::string& DisplayName() const { return displayName; }
    const Pool::ObjectTemplate& BossTemplate() const { return bossTemplate; }
    const Pool::ObjectTemplate& FenceTemplate() const { return fenceTemplate; }
};

// The authored list of boss fights.
class BossfightDatabase {
public:
    BossfightDatabase() = default;
    explicit BossfightDatabase(std::vector<BossfightData> bossfights) : bossfights(std::move(bossfights)) {}

    std::size_t BossfightsCount() const { return bossfights.size(); }
    const std::vector<BossfightData>& Bossfights() const { return bossfights; }
    // The first record of that kind, or none.
    const BossfightData* GetBossfight(BossType type) const;

private:
    std::vector<BossfightData> bossfights;
};

} // namespace Fernhollow::Bossfight
