#pragma once

#include "game/gameplay/enemies/DropType.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Fernhollow::Enemy {

// One line of an enemy's drop table: what it may leave and how likely.
struct EnemyDropData {
    static constexpr std::size_t MAX_ENTRIES = 16;

    Drops::DropType dropType = Drops::DropType::SmallGem;
    // Percent, 0..100.
    float chance = 0.0f;

    bool operator==(const EnemyDropData&) const = default;

    // [{"dropType": "SmallGem", "chance": 80}, …]; throws Engine::Core::LoadError naming
    // origin and the field path.
    static std::vector<EnemyDropData> ListFromJson(const nlohmann::json& list, const std::string& origin,
                                                   const std::string& path);
};

} // namespace Fernhollow::Enemy
