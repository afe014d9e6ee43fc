#pragma once

#include "engine/core/Vector2.h"
#include "engine/timeline/ClipAsset.h"
#include "game/bossfight/BossType.h"

#include <memory>

namespace Fernhollow::Timeline {

// A boss fight on the stage timeline: which boss, how long the warning
// banner and the red circle last, where the arena rises relative to the
// player, and whether the boss leaves a chest.
class Boss : public Engine::Timeline::ClipAsset {
public:
    static constexpr const char* KIND = "Boss";

    Bossfight::BossType bossType = Bossfight::BossType::Mask;
    float bossUIWarningDuration = 2.0f;
    float bossRedCircleSpawnDuration = 1.0f;
    float bossRedCircleStayDuration = 2.0f;
    Engine::Core::Vector2 bossSpawnOffsetFromPlayer{0.0f, 1.5f};
    bool shouldSpawnChest = true;

    Bossfight::BossType BossType() const { return bossType; }

    void Read(const Engine::Core::JsonReader& fields) override;
    std::unique_ptr<Engine::Timeline::ClipBehavior> CreateBehavior(const Engine::Timeline::TimelineClip& clip) override;
};

} // namespace Fernhollow::Timeline
