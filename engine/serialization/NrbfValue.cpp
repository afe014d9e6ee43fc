#include "engine/serialization/NrbfValue.h"

#include <limits>

namespace Engine::Serialization {

std::optional<bool> NrbfPrimitive::AsBool() const
{
    if (type != PrimitiveType::Boolean || !std::holds_alternative<bool>(value))
        return std::nullopt;
    return std::get<bool>(value);
}

std::optional<std::int32_t> NrbfPrimitive::AsInt32() const
{
    if (type != PrimitiveType::Int32 || !std::holds_alternative<std::int64_t>(value))
        return std::nullopt;
    const std::int64_t v = std::get<std::int64_t>(value);
    // Storage is 64-bit, so 2147483648 labelled Int32 yields nullopt instead of wrapping.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

} // namespace Engine::Serialization
