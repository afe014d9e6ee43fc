/*
 * Holds a number that varies with time as sorted keys and interpolates between them. JSON input is
 * checked key by key and then goes through the same constructor as keys given in code, so Evaluate
 * can rely on sorted keys from either source.
 */
#include "engine/particles/ParticleCurve.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/particles/ParticleJson.h"

#include <algorithm>
#include <cmath>

namespace Engine::Particles {

// The sort is stable so that keys sharing a time keep their given order, which decides the
// direction of a step.
ParticleCurve::ParticleCurve(std::vector<std::pair<float, float>> k) : keys(std::move(k))
{
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

ParticleCurve ParticleCurve::FromJson(const nlohmann::json& json, const std::string& origin, const std::string& entry)
{
    if (json.is_number()) {
        return ParticleCurve({{0.0f, Core::JsonReader::NumberValue(json, origin, entry)}});
    }
    if (!json.is_array()) {
        throw Core::LoadError(origin, entry, "must be a number or a list of [t, value] keys");
    }
    std::vector<std::pair<float, float>> keys;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto& k = json[i];
        const std::string where = Core::JsonReader::Index(entry, i);
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
            throw Core::LoadError(origin, where, "a key is [t, value]");
        }
        const float t = Core::JsonReader::NumberValue(k[0], origin, where);
        if (!(t >= 0.0f && t <= 1.0f)) {
            throw Core::LoadError(origin, where, "t must be within 0..1 (the particle's life)");
        }
        // Refused here because the constructor would quietly sort the key into place and hide the
        // mistake. Equal times are allowed.
        if (!keys.empty() && t < keys.back().first) {
            throw Core::LoadError(origin, where, "keys must be in time order");
        }
        keys.emplace_back(t, Core::JsonReader::NumberValue(k[1], origin, where));
    }
    return ParticleCurve(std::move(keys));
}

// With keys (0, 1), (0.7, 1), (1, 0) and t = 0.85, the last two are blended: 1 + (0 - 1) * 0.15 /
// 0.3 = 0.5.
float ParticleCurve::Evaluate(float t) const
{
    if (keys.empty()) {
        return 1.0f;
    }
    // The negated test also catches a NaN t, which must not reach the search below.
    if (!(t > keys.front().first)) {
        return keys.front().second;
    }
    if (t >= keys.back().first) {
        return keys.back().second;
    }
    const auto at = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float v, const std::pair<float, float>& k) { return v < k.first; });
    const auto& [t0, v0] = *(at - 1);
    const auto& [t1, v1] = *at;
    const float span = t1 - t0;
    return span > 0.0f ? v0 + (v1 - v0) * (t - t0) / span : v1;
}

} // namespace Engine::Particles
