#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Engine::Particles {

// A factor over a particle's life (t = 0 at birth, 1 at death): straight
// lines between (t, value) keys, held beyond the ends. No keys reads 1.
// Authored as a number (constant) or a list [[0, 1], [0.7, 1], [1, 0]].
class ParticleCurve {
public:
    ParticleCurve() = default;
    explicit ParticleCurve(std::vector<std::pair<float, float>> keys);
    static ParticleCurve FromJson(const nlohmann::json& json, const std::string& origin, const std::string& entry);

    float Evaluate(float t) const;
    bool Empty() const { return keys.empty(); }
    const std::vector<std::pair<float, float>>& Keys() const { return keys; }

private:
    std::vector<std::pair<float, float>> keys;
};

} // namespace Engine::Particles
