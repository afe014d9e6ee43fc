#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine::Particles {

// The value shapes particle effects add to the engine's JSON reader; a
// problem is a Core::LoadError naming the file and the entry.
class ParticleJson {
public:
    // A colour: "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1.
    static Core::Color Color(const nlohmann::json& value, const std::string& origin, const std::string& entry);
    // [x, y]
    static Core::Vector2 Vector(const nlohmann::json& value, const std::string& origin, const std::string& entry);
};

} // namespace Engine::Particles
