#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Fernhollow::Abilities {

// Reads one level record from its JSON object. A level class lists its
// fields through VisitFields(reader); every listed field is required and
// typed, and Finish() rejects keys no field asked for. Failures throw
// Engine::Core::LoadError with the file and the dotted field path.
class AbilityLevelReader {
public:
    using Json = nlohmann::json;

    // Authored numbers stay far inside float range; anything bigger is a typo.
    static constexpr double MAX_MAGNITUDE = 1.0e6;

    AbilityLevelReader(const Json& object, const std::string& origin, std::string path);

    void operator()(std::string_view key, float& value);
    void operator()(std::string_view key, std::int32_t& value);
    void Finish() const;

private:
    const Json& Required(std::string_view key);
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

    const Json& object;
    const std::string& origin;
    std::string path;
    std::vector<std::string> read;
};

} // namespace Fernhollow::Abilities
