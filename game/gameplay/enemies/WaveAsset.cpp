/*
 * Loads the settings shared by the wave clips and passes them to the behaviours made from them.
 * Read checks the numbers and builds the override record, with a flag beside each value to tell an
 * authored one from a default. Configure later hands on that record, the ring setting and the
 * enemy type, which is not read here and must be set beforehand.
 */
#include "game/gameplay/enemies/WaveAsset.h"

#include "engine/core/JsonReader.h"
#include "game/gameplay/enemies/WaveBehavior.h"

#include <cmath>

namespace Fernhollow::Enemy {

using Engine::Core::JsonReader;

namespace {

// Both bounds are allowed. The finite check is needed because NaN compares false with either bound
// and would pass.
float NumberIn(const Engine::Core::JsonReader& fields, std::string_view key, float min, float max)
{
    const float value = fields.Float(key);
    if (!std::isfinite(value) || value < min || value > max) {
        fields.Fail(key, "must be within " + std::to_string(min) + " .. " + std::to_string(max));
    }
    return value;
}

WaveOverride ReadOverride(const Engine::Core::JsonReader& fields)
{
    WaveOverride o;
    if (fields.Has("damage")) {
        o.useDamageOverride = true;
        o.damageOverride = NumberIn(fields, "damage", 0.0f, 1e6f);
    }
    if (fields.Has("hp")) {
        o.useHPOverride = true;
        // The lower bound keeps hp above zero, while damage and speed may be 0.
        o.hpOverride = NumberIn(fields, "hp", 1e-3f, 1e12f);
    }
    if (fields.Has("speed")) {
        o.useSpeedOverride = true;
        o.speedOverride = NumberIn(fields, "speed", 0.0f, 100.0f);
    }
    if (fields.Has("drops")) {
        // Set by the key alone: an empty list still switches the override on, with no drops in it.
        o.useDropOverride = true;
        const std::vector<Engine::Core::JsonReader> drops = fields.Objects("drops");
        if (drops.size() > EnemyDropData::MAX_ENTRIES) {
            fields.Fail("drops", "has more than " + std::to_string(EnemyDropData::MAX_ENTRIES) + " entries");
        }
        for (const Engine::Core::JsonReader& drop : drops) {
            const std::string name = drop.String("dropType");
            const auto type = Drops::ParseDropType(name);
            if (!type) {
                // The type is dereferenced below, so this relies on Fail not returning.
                drop.Fail("dropType", "\"" + name + "\" is no drop kind");
            }
            o.dropOverride.push_back({*type, NumberIn(drop, "chance", 0.0f, 100.0f)});
        }
    }
    o.disableOffscreenTeleport = fields.Bool("disableOffscreenTeleport", false);
    return o;
}

} // namespace

int WaveAsset::CountIn(const JsonReader& fields, std::string_view key, int fallback, int max)
{
    const int value = fields.Int(key, fallback);
    if (value < 0 || value > max) {
        fields.Fail(key, "must be a whole number from 0 to " + std::to_string(max));
    }
    return value;
}

void WaveAsset::Read(const Engine::Core::JsonReader& fields)
{
    circularSpawn = fields.Bool("circularSpawn", false);
    // Without the key the present record stays, by default one with no override on.
    if (fields.Has("waveOverride")) {
        SetWaveOverride(ReadOverride(fields.Object("waveOverride")));
    }
}

void WaveAsset::Configure(WaveBehavior& behavior) const
{
    behavior.SetEnemyType(enemyType);
    behavior.SetWaveOverride(waveOverride);
    behavior.SetCircularSpawn(circularSpawn);
}

} // namespace Fernhollow::Enemy
