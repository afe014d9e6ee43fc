#pragma once

#include "engine/core/Color.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Fernhollow::Extensions {

// One JSON object of a data asset, read field by field: every field asked for
// is required and must have the right type, and a key nobody asks for is an
// error too, so a typo cannot pass silently. Failures throw ContentError with
// the file and the dotted field path.
class JsonFields {
public:
    using Json = nlohmann::json;

    static constexpr std::size_t MAX_FILE_BYTES = 4 << 20;
    static constexpr int MAX_DEPTH = 16;

    // Reads and parses a whole file with the size and depth limits above.
    static Json ParseFile(const std::filesystem::path& file);
    static Json Parse(std::string_view text, const std::string& origin);

    JsonFields(const Json& object, const std::string& origin, std::string path,
               std::initializer_list<std::string_view> known);

    const std::string& Origin() const { return origin; }
    std::string Name(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

    const Json& Required(std::string_view key) const;
    std::string Text(std::string_view key) const;
    // Text that must not be empty.
    std::string NonEmptyText(std::string_view key) const;
    bool Bool(std::string_view key) const;
    float Number(std::string_view key, double min, double max) const;
    std::int32_t Integer(std::string_view key, std::int64_t min, std::int64_t max) const;
    // [r, g, b, a], each 0..1.
    Engine::Core::Color Colour(std::string_view key) const;
    const Json& Array(std::string_view key, std::size_t maxSize) const;
    const Json& Object(std::string_view key) const;

private:
    const Json& object;
    std::string origin;
    std::string path;
};

} // namespace Fernhollow::Extensions
