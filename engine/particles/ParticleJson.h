#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine::Particles {

// Checked reads of authored JSON for the particle loader: every problem is
// a ParticleLoadError naming the file and the entry.
class ParticleJson {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 4u << 20;
    static constexpr int MAX_DEPTH = 32;

    // Reads and parses a file within the size and depth limits.
    static nlohmann::json ParseFile(const std::string& path);
    static nlohmann::json ParseText(std::string_view text, const std::string& origin);

    // The value must be an object whose keys are all in `known`.
    static void ExpectObject(const nlohmann::json& value, const std::string& origin, const std::string& entry,
                             std::initializer_list<std::string_view> known);

    static float Float(const nlohmann::json& object, std::string_view key, float fallback, const std::string& origin,
                       const std::string& entry);
    static float RequiredFloat(const nlohmann::json& object, std::string_view key, const std::string& origin,
                               const std::string& entry);
    static int Int(const nlohmann::json& object, std::string_view key, int fallback, const std::string& origin,
                   const std::string& entry);
    static bool Bool(const nlohmann::json& object, std::string_view key, bool fallback, const std::string& origin,
                     const std::string& entry);
    static std::string String(const nlohmann::json& object, std::string_view key, std::string fallback,
                              const std::string& origin, const std::string& entry);
    static std::string RequiredString(const nlohmann::json& object, std::string_view key, const std::string& origin,
                                      const std::string& entry);

    // A colour: "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1.
    static Core::Color Color(const nlohmann::json& value, const std::string& origin, const std::string& entry);
    // [x, y]
    static Core::Vector2 Vector(const nlohmann::json& value, const std::string& origin, const std::string& entry);

    // "entry.key" / "entry[3]" / "entry[\"name\"]"
    static std::string Field(const std::string& entry, std::string_view key);
    static std::string Index(const std::string& entry, std::size_t index);
    static std::string Named(const std::string& entry, std::string_view name);
};

} // namespace Engine::Particles
