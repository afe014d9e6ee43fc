#pragma once

#include <cstdint>
#include <string_view>

namespace Engine::Anim {

// Parameter and state names are looked up by a 32-bit FNV-1a hash of their
// UTF-8 bytes. It never changes between runs or platforms, so game code can
// keep hashes in static constants.
class AnimatorHash {
public:
    static constexpr int Of(std::string_view name)
    {
        std::uint32_t h = 2166136261u;
        for (const char c : name) {
            h ^= static_cast<std::uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }
};

} // namespace Engine::Anim
