#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Fernhollow::Bossfight {

// The boss kinds. The values are stored in authored content and in run
// summaries, so they never change.
enum class BossType : std::int32_t {
    Mask = 0,
    MegaSlime = 1,
    QueenWasp = 2,
    Crab = 3,
    Void = 4,
    Bell = 5,
};

inline constexpr std::array<std::pair<BossType, std::string_view>, 6> BOSS_TYPE_NAMES = {{
    {BossType::Mask, "Mask"},
    {BossType::MegaSlime, "MegaSlime"},
    {BossType::QueenWasp, "QueenWasp"},
    {BossType::Crab, "Crab"},
    {BossType::Void, "Void"},
    {BossType::Bell, "Bell"},
}};

// The enum name ("MegaSlime"); content and run summaries use it.
constexpr std::string_view BossTypeName(BossType type)
{
    for (const auto& [value, name] : BOSS_TYPE_NAMES) {
        if (value == type) {
            return name;
        }
    }
    return "Unknown";
}

constexpr std::optional<BossType> ParseBossType(std::string_view name)
{
    for (const auto& [value, text] : BOSS_TYPE_NAMES) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace Fernhollow::Bossfight
