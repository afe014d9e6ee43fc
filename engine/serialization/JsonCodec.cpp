/*
 * Converts between JSON text, JSON values and plain C++ values. Parse turns a load error into an
 * empty result, and the Read overloads return false and leave their target alone on a mismatch, so
 * a caller can preset defaults and read over them. Integer reads go through ToInt32, which holds
 * the range checks.
 */
#include "engine/serialization/JsonCodec.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Engine::Serialization {

// Only Core::LoadError is caught; other exceptions reach the caller. On success, error is not
// written.
std::optional<JsonCodec::Json> JsonCodec::Parse(std::string_view text, std::string* error)
{
    try {
        // Records are bounded by the files that hold them, not by the content size limit.
        return Core::JsonReader::ParseOrderedText(text, "JSON", std::numeric_limits<std::size_t>::max());
    } catch (const Core::LoadError& e) {
        if (error != nullptr)
            *error = e.Problem();
    }
    return std::nullopt;
}

std::string JsonCodec::Dump(const Json& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The JSON value holds a double, so the shortest float text is parsed again as a double. Widening
// the float directly would keep its binary rounding error and print the extra digits.
JsonCodec::Json JsonCodec::FromFloat(float value)
{
    if (!std::isfinite(value))
        return nullptr;
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

std::optional<std::int32_t> JsonCodec::ToInt32(const Json& value)
{
    if (value.is_number_integer()) {
        // Unsigned values are tested first as uint64, because 18446744073709551615 read as int64
        // would turn into -1 and pass the range check. A number stored as floating point, such as
        // 3.0, is not an integer here and gives none.
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return std::nullopt;
            return static_cast<std::int32_t>(v);
        }
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

bool JsonCodec::Read(const Json& object, const char* key, std::int32_t& target)
{
    if (!object.is_object())
        return false;
    auto it = object.find(key);
    if (it == object.end())
        return false;
    const auto v = ToInt32(*it);
    if (!v)
        return false;
    target = *v;
    return true;
}

bool JsonCodec::Read(const Json& object, const char* key, float& target)
{
    if (!object.is_object())
        return false;
    auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return false;
    // Integers are accepted too and converted to double.
    const double v = it->get<double>();
    constexpr double FLOAT_MAX = std::numeric_limits<float>::max();
    if (!std::isfinite(v))
        return false;
    if (std::fabs(v) <= FLOAT_MAX) {
        target = static_cast<float>(v);
        return true;
    }
    // The shortest text of the largest float reads back a little above it; up to half a step
    // past it still rounds to it.
    if (std::fabs(v) < FLOAT_MAX + std::ldexp(1.0, 103)) {
        target = static_cast<float>(v < 0 ? -FLOAT_MAX : FLOAT_MAX);
        return true;
    }
    return false;
}

bool JsonCodec::Read(const Json& object, const char* key, bool& target)
{
    if (!object.is_object())
        return false;
    auto it = object.find(key);
    // Only true and false count; 0 and 1 are refused.
    if (it == object.end() || !it->is_boolean())
        return false;
    target = it->get<bool>();
    return true;
}

bool JsonCodec::Read(const Json& object, const char* key, std::string& target)
{
    if (!object.is_object())
        return false;
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return false;
    target = it->get<std::string>();
    return true;
}

} // namespace Engine::Serialization
