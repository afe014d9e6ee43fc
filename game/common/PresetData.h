#pragma once

#include "engine/core/Vector2.h"
#include "game/abilities/AbilityType.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Fernhollow {

// A testing preset: start the stage at a given timeline time with a given
// level and abilities. Normally absent in play builds.
//
// JSON: { "startTime": seconds, "xpLevel": int,
//         "abilities": [ { "abilityType": "Fireball", "level": int }, ... ],
//         "chests": [ [x, y], ... ] }
// "chests" is optional: chests dropped at these offsets from the player when
// the run starts, to try the chest window without a boss.
class PresetData {
public:
    struct AbilityDev {
        Abilities::AbilityType abilityType = Abilities::AbilityType::ShootingStar;
        std::int32_t level = 0;
    };

    PresetData() = default;
    PresetData(float startTime, std::int32_t xpLevel, std::vector<AbilityDev> abilities)
        : startTime(startTime), xpLevel(xpLevel), abilities(std::move(abilities))
    {}

    float StartTime() const { return startTime; }
    std::int32_t XPLevel() const { return xpLevel; }
    const std::vector<AbilityDev>& Abilities() const { return abilities; }
    const std::vector<Engine::Core::Vector2>& Chests() const { return chests; }
    void SetChests(std::vector<Engine::Core::Vector2> offsets) { chests = std::move(offsets); }

    // Throws Engine::Core::LoadError naming the file and the field.
    static PresetData Load(const std::filesystem::path& file);
    static PresetData Parse(std::string_view jsonText, const std::string& origin);

    static constexpr std::size_t MAX_ABILITIES = 256;
    static constexpr std::int32_t MAX_LEVEL = 1000;
    static constexpr std::size_t MAX_CHESTS = 16;
    static constexpr float MAX_CHEST_OFFSET = 100.0f;

private:
    float startTime = 0.0f;
    std::int32_t xpLevel = 0;
    std::vector<AbilityDev> abilities;
    std::vector<Engine::Core::Vector2> chests;
};

} // namespace Fernhollow
