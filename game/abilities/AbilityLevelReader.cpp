/*
 * Checks and converts the fields of one JSON object for a level record. The constructor refuses
 * anything but an object, then each call operator finds its key, notes it in the read list, and
 * tests type and range before it writes the value. Finish must come after the last field, because
 * it reports every key not yet in that list. The object and origin are held by reference and must
 * outlive the reader.
 */
#include "game/abilities/AbilityLevelReader.h"

#include "engine/core/LoadError.h"

#include <algorithm>
#include <cmath>

namespace Fernhollow::Abilities {

AbilityLevelReader::AbilityLevelReader(const Json& object_, const std::string& origin_, std::string path_)
    : object(object_), origin(origin_), path(std::move(path_))
{
    if (!object.is_object()) {
        throw Engine::Core::LoadError(origin, path, "must be an object");
    }
}

void AbilityLevelReader::Fail(std::string_view key, const std::string& problem) const
{
    throw Engine::Core::LoadError(origin, path + "." + std::string(key), problem);
}

const AbilityLevelReader::Json& AbilityLevelReader::Required(std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end()) {
        Fail(key, "missing");
    }
    read.emplace_back(key);
    return *it;
}

void AbilityLevelReader::operator()(std::string_view key, float& value)
{
    const Json& v = Required(key);
    if (!v.is_number()) {
        Fail(key, "must be a number");
    }
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > MAX_MAGNITUDE) {
        Fail(key, "must be a finite number of magnitude at most 1000000");
    }
    value = static_cast<float>(d);
}

void AbilityLevelReader::operator()(std::string_view key, std::int32_t& value)
{
    const Json& v = Required(key);
    if (!v.is_number_integer()) {
        Fail(key, "must be a whole number");
    }
    constexpr auto LIMIT = static_cast<std::int64_t>(MAX_MAGNITUDE);
    // An unsigned value past the signed range would wrap when read as int64: 18446744073709551615
    // would become -1 and pass the range test. Such values are replaced by LIMIT + 1, which fails
    // it.
    const bool huge = v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(LIMIT);
    const std::int64_t n = huge ? LIMIT + 1 : v.get<std::int64_t>();
    if (n < -LIMIT || n > LIMIT) {
        Fail(key, "must be a whole number of magnitude at most 1000000");
    }
    value = static_cast<std::int32_t>(n);
}

void AbilityLevelReader::Finish() const
{
    for (const auto& item : object.items()) {
        if (std::find(read.begin(), read.end(), item.key()) == read.end()) {
            Fail(item.key(), "unknown field");
        }
    }
}

} // namespace Fernhollow::Abilities
