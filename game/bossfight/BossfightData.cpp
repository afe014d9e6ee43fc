/*
 * Finds a boss record by scanning the list in order; the returned pointer still belongs to the
 * database.
 */
#include "game/bossfight/BossfightData.h"

namespace Fernhollow::Bossfight {

const BossfightData* BossfightDatabase::GetBossfight(BossType type) const
{
    for (const BossfightData& data : bossfights) {
        if (data.bossType == type) {
            return &data;
        }
    }
    return nullptr;
}

} // namespace Fernhollow::Bossfight
