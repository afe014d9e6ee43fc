/*
 * Turns one authored timeline clip into a boss fight. Read fills the clip's public fields from
 * JSON and reports values it cannot accept; CreateBehavior copies those fields into a fresh
 * BossBehavior, which runs the fight. The copy goes one way, so a behavior keeps the values it was
 * made with.
 */
#include "game/bossfight/Boss.h"

#include "engine/core/JsonReader.h"
#include "engine/timeline/ClipBehavior.h"
#include "game/bossfight/BossBehavior.h"

#include <cmath>

namespace Fernhollow::Timeline {

namespace {

float Seconds(const Engine::Core::JsonReader& fields, std::string_view key, float fallback)
{
    const float value = fields.Float(key, fallback);
    // A NaN would slip past both comparisons, so isfinite has to catch it. 600 passes, 600.5 does
    // not.
    if (!std::isfinite(value) || value < 0.0f || value > 600.0f) {
        fields.Fail(key, "must be within 0 .. 600 seconds");
    }
    return value;
}

} // namespace

void Boss::Read(const Engine::Core::JsonReader& fields)
{
    const std::string name = fields.String("bossType");
    const auto type = Bossfight::ParseBossType(name);
    if (!type) {
        fields.Fail("bossType", "\"" + name + "\" is no boss kind");
    }
    // This relies on Fail not returning, since an empty optional must not be dereferenced.
    bossType = *type;
    // The field's current value serves as the fallback for an absent key, here 2 seconds.
    bossUIWarningDuration = Seconds(fields, "bossUIWarningDuration", bossUIWarningDuration);
    bossRedCircleSpawnDuration = Seconds(fields, "bossRedCircleSpawnDuration", bossRedCircleSpawnDuration);
    bossRedCircleStayDuration = Seconds(fields, "bossRedCircleStayDuration", bossRedCircleStayDuration);
    bossSpawnOffsetFromPlayer = fields.Vector2("bossSpawnOffsetFromPlayer", bossSpawnOffsetFromPlayer);
    shouldSpawnChest = fields.Bool("shouldSpawnChest", shouldSpawnChest);
}

std::unique_ptr<Engine::Timeline::ClipBehavior> Boss::CreateBehavior(const Engine::Timeline::TimelineClip& clip)
{
    (void)clip;
    auto behavior = std::make_unique<Bossfight::BossBehavior>();
    behavior->bossType = bossType;
    behavior->shouldSpawnChest = shouldSpawnChest;
    behavior->warningDuration = bossUIWarningDuration;
    behavior->bossRedCircleSpawnDuration = bossRedCircleSpawnDuration;
    behavior->bossRedCircleStayDuration = bossRedCircleStayDuration;
    behavior->bossSpawnOffset = bossSpawnOffsetFromPlayer;
    return behavior;
}

} // namespace Fernhollow::Timeline
