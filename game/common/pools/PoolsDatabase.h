#pragma once

#include "game/common/pools/PoolData.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Fernhollow::Pool {

// The game scene's named pools, authored in content/pools/pools.json:
// {"pools": [{"name": ..., "template": ..., "size": ...}]}.
class PoolsDatabase {
public:
    static constexpr const char* FILE = "pools/pools.json";
    static constexpr std::size_t MAX_POOLS = 256;
    static constexpr int MAX_SIZE = 4096;

    // Every pool name the game's code asks the pools manager for; each must be authored.
    static constexpr const char* WARNING_CIRCLE = "Warning Circle";
    static constexpr std::array<std::string_view, 7> REQUIRED_POOLS = {
        WARNING_CIRCLE,
        "Lightning ability particle",
        "Ball Lightning ability particle",
        "Ball Lightning Secondary Projectile",
        "Magic Rune Ability",
        "Spiky Trap Mine",
        "Spiky Trap Mine Spike",
    };

    // Throws a load error naming the file and entry: a malformed
    // entry, a name used twice, a template no one registered, or a required
    // pool left out.
    static std::vector<PoolData> Load(const std::filesystem::path& file);
};

} // namespace Fernhollow::Pool
