#pragma once

#include <cstdint>

namespace Fernhollow::Abilities {

// What a status effect scales on the enemy holding it.
enum class EffectType : std::int32_t {
    Speed = 0,
    Damage = 1,
};

} // namespace Fernhollow::Abilities
