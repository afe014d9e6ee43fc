#pragma once

#include "engine/core/Color.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Vector2.h"
#include "engine/particles/ParticleLoadError.h"

#include <string>

namespace Engine::Particles {

// Checked reads of authored JSON for the particle loader: every problem is
// a ParticleLoadError naming the file and the entry.
class ParticleJson : public Core::JsonReader<ParticleLoadError> {
public:
    // A colour: "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1.
    static Core::Color Color(const nlohmann::json& value, const std::string& origin, const std::string& entry);
    // [x, y]
    static Core::Vector2 Vector(const nlohmann::json& value, const std::string& origin, const std::string& entry);
};

} // namespace Engine::Particles
