#pragma once

#include "game/gameplay/enemies/EnemyDropData.h"

#include <vector>

namespace Fernhollow::Enemy {

// Per-wave replacement of enemy numbers, authored on a wave clip. Two clips
// of one kind can give it different HP, speed, damage and drops.
struct WaveOverride {
    bool useDamageOverride = false;
    float damageOverride = 0.0f;
    bool useHPOverride = false;
    float hpOverride = 0.0f;
    bool useSpeedOverride = false;
    float speedOverride = 0.0f;
    bool useDropOverride = false;
    std::vector<EnemyDropData> dropOverride;
    bool disableOffscreenTeleport = false;

    float ApplyDamageOverride(float value) const { return useDamageOverride ? damageOverride : value; }
    float ApplyHPOverride(float value) const { return useHPOverride ? hpOverride : value; }
    float ApplySpeedOverride(float value) const { return useSpeedOverride ? speedOverride : value; }
    const std::vector<EnemyDropData>& ApplyDropOverride(const std::vector<EnemyDropData>& list) const
    {
        return useDropOverride ? dropOverride : list;
    }
    bool DisableOffscreenTeleport() const { return disableOffscreenTeleport; }
};

} // namespace Fernhollow::Enemy
