#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Fernhollow::Enemy {

// The ordinary enemy kinds. The values are stored in authored content, so
// they never change; 6 and 7 belonged to kinds that were cut.
enum class EnemyType : std::int32_t {
    Pumpkin = 0,
    Bat = 1,
    Slime = 2,
    Vampire = 3,
    Plant = 4,
    Jellyfish = 5,
    Bug = 8,
    Wasp = 9,
    Hand = 10,
    Eye = 11,
    FireSlime = 12,
    PurpleJellyfish = 13,
    StagBeetle = 14,
    Shade = 15,
    ShadeJellyfish = 16,
    ShadeBat = 17,
    ShadeVampire = 18,
};

inline constexpr std::array<EnemyType, 17> ALL_ENEMY_TYPES = {
    EnemyType::Pumpkin,    EnemyType::Bat,          EnemyType::Slime,
    EnemyType::Vampire,    EnemyType::Plant,        EnemyType::Jellyfish,
    EnemyType::Bug,        EnemyType::Wasp,         EnemyType::Hand,
    EnemyType::Eye,        EnemyType::FireSlime,    EnemyType::PurpleJellyfish,
    EnemyType::StagBeetle, EnemyType::Shade,        EnemyType::ShadeJellyfish,
    EnemyType::ShadeBat,   EnemyType::ShadeVampire,
};

// The enum name ("PurpleJellyfish"); pools and content use it.
std::string_view EnemyTypeName(EnemyType type);
// None for a name that is no kind.
std::optional<EnemyType> ParseEnemyType(std::string_view name);
// "Enemy Bat": the name of the kind's pool.
std::string EnemyPoolName(EnemyType type);

} // namespace Fernhollow::Enemy
