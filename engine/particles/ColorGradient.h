#pragma once

#include "engine/core/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Engine::Particles {

// Colour over 0..1 from separate colour and alpha keys, blended linearly and
// held beyond the ends. No colour keys reads white, no alpha keys opaque.
// Authored as { "colors": [[0, "#ffd060"], [1, "#ff4020"]], "alphas": [[0, 1], [1, 0]] }
// or as one colour.
class ColorGradient {
public:
    ColorGradient() = default;
    ColorGradient(std::vector<std::pair<float, Core::Color>> colorKeys, std::vector<std::pair<float, float>> alphaKeys);
    static ColorGradient FromJson(const nlohmann::json& json, const std::string& origin, const std::string& entry);

    Core::Color Evaluate(float t) const;
    bool Empty() const { return colors.empty() && alphas.empty(); }

private:
    std::vector<std::pair<float, Core::Color>> colors;
    std::vector<std::pair<float, float>> alphas;
};

} // namespace Engine::Particles
