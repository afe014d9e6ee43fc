/*
 * Builds a gradient from authored JSON and blends it at a given time. Colour and alpha live in two
 * separate key lists, which may differ in length and in key times. FromJson checks the times of
 * both through KeyTime, and Evaluate runs each list through Sample, whose binary search needs keys
 * in ascending time order.
 */
#include "engine/particles/ColorGradient.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/particles/ParticleJson.h"

#include <algorithm>

namespace Engine::Particles {

namespace {

// Handles both ends first, so the search below only sees a t strictly between the first and last
// key and both its neighbours exist.
template <class T, class Lerp>
T Sample(const std::vector<std::pair<float, T>>& keys, float t, T fallback, Lerp lerp)
{
    if (keys.empty()) {
        return fallback;
    }
    // Negated so that a NaN t also takes the first key; in the search below it would compare false
    // with every key and yield the end iterator.
    if (!(t > keys.front().first)) {
        return keys.front().second;
    }
    if (t >= keys.back().first) {
        return keys.back().second;
    }
    // Finds the first key later than t. Where two keys share a time the later one becomes k0,
    // which makes a hard step: with keys at 0, 0.5, 0.5 and 1, t = 0.5 reads the second 0.5 key.
    const auto at = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float v, const std::pair<float, T>& k) { return v < k.first; });
    const auto& k0 = *(at - 1);
    const auto& k1 = *at;
    const float span = k1.first - k0.first;
    return span > 0.0f ? lerp(k0.second, k1.second, (t - k0.first) / span) : k1.second;
}

// Checks a key's shape and time and leaves the value to the caller, which may then read k[1].
// Equal times pass, since they author a step.
float KeyTime(const nlohmann::json& k, const std::string& origin, const std::string& where, float previous)
{
    if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
        throw Core::LoadError(origin, where, "a key is [t, value]");
    }
    const float t = Core::JsonReader::NumberValue(k[0], origin, where);
    if (!(t >= 0.0f && t <= 1.0f)) {
        throw Core::LoadError(origin, where, "t must be within 0..1");
    }
    if (t < previous) {
        throw Core::LoadError(origin, where, "keys must be in time order");
    }
    return t;
}

} // namespace

// Takes the keys as given, neither checked nor sorted, so a direct caller must pass them in time
// order.
ColorGradient::ColorGradient(std::vector<std::pair<float, Core::Color>> c, std::vector<std::pair<float, float>> a)
    : colors(std::move(c)), alphas(std::move(a))
{}

// A string or a bare array is read as one colour and stored as a single key in each list, so it
// holds for every t. Key lists therefore need the object form.
ColorGradient ColorGradient::FromJson(const nlohmann::json& json, const std::string& origin, const std::string& entry)
{
    if (json.is_string() || json.is_array()) {
        const Core::Color c = ParticleJson::Color(json, origin, entry);
        return ColorGradient({{0.0f, c}}, {{0.0f, c.a}});
    }
    Core::JsonReader::ExpectObject(json, origin, entry, {"colors", "alphas"});
    ColorGradient g;
    if (const auto it = json.find("colors"); it != json.end()) {
        const std::string where = Core::JsonReader::Field(entry, "colors");
        if (!it->is_array()) {
            throw Core::LoadError(origin, where, "must be a list of [t, colour] keys");
        }
        float previous = 0.0f;
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string kw = Core::JsonReader::Index(where, i);
            const float t = KeyTime((*it)[i], origin, kw, previous);
            Core::Color c = ParticleJson::Color((*it)[i][1], origin, kw);
            c.a = 1.0f; // alpha has keys of its own
            g.colors.emplace_back(t, c);
            previous = t;
        }
    }
    if (const auto it = json.find("alphas"); it != json.end()) {
        const std::string where = Core::JsonReader::Field(entry, "alphas");
        if (!it->is_array()) {
            throw Core::LoadError(origin, where, "must be a list of [t, alpha] keys");
        }
        float previous = 0.0f;
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string kw = Core::JsonReader::Index(where, i);
            const float t = KeyTime((*it)[i], origin, kw, previous);
            if (!(*it)[i][1].is_number()) {
                throw Core::LoadError(origin, kw, "alpha must be a number");
            }
            g.alphas.emplace_back(t, Core::JsonReader::NumberValue((*it)[i][1], origin, kw));
            previous = t;
        }
    }
    return g;
}

// The alpha from the colour keys is overwritten by the alpha list, which is why FromJson stores a
// single colour's alpha there too.
Core::Color ColorGradient::Evaluate(float t) const
{
    Core::Color c = Sample<Core::Color>(colors, t, Core::Color::White(), [](Core::Color a, Core::Color b, float s) {
        return Core::Color::Lerp(a, b, s);
    });
    c.a = Sample<float>(alphas, t, 1.0f, [](float a, float b, float s) { return a + (b - a) * s; });
    return c;
}

} // namespace Engine::Particles
