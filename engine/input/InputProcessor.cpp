/*
 * Turns a processor name and its parameters into a step that changes an input value. One table
 * holds names, kinds and default parameters; Make copies the defaults and lays the given values
 * over them, and Apply reads them back by name. Apply works on its own copy of the value and keeps
 * no state between calls. Both dead zones share Rescale and fall back to the system settings.
 */
#include "engine/input/InputProcessor.h"

#include "engine/input/ControlPath.h"
#include "engine/input/InputSettings.h"

#include <algorithm>
#include <cmath>

namespace Engine::Input {

namespace {

struct Info {
    InputProcessor::Type type;
    std::string_view name;
    std::vector<std::pair<std::string_view, float>> parameters;
};

const std::vector<Info>& Known()
{
    using T = InputProcessor::Type;
    // Make refuses a parameter missing from its row, so a new one must be entered here as well as
    // read in Apply.
    static const std::vector<Info> known = {
        {T::NormalizeVector2, "normalizeVector2", {}},
        {T::Invert, "invert", {}},
        {T::InvertVector2, "invertVector2", {{"invertX", 1.0f}, {"invertY", 1.0f}}},
        {T::Scale, "scale", {{"factor", 1.0f}}},
        {T::ScaleVector2, "scaleVector2", {{"x", 1.0f}, {"y", 1.0f}}},
        {T::Clamp, "clamp", {{"min", 0.0f}, {"max", 1.0f}}},
        {T::AxisDeadzone, "axisDeadzone", {{"min", 0.0f}, {"max", 0.0f}}},
        {T::StickDeadzone, "stickDeadzone", {{"min", 0.0f}, {"max", 0.0f}}},
    };
    return known;
}

// Maps lo..hi onto 0..1: with 0.125 and 0.925, an input of 0.525 gives 0.4 / 0.8 = 0.5. When hi is
// not above lo there is no range to divide by, so the result steps from 0 to 1 at lo.
float Rescale(float m, float lo, float hi)
{
    if (m < lo) {
        return 0.0f;
    }
    return hi > lo ? std::min(1.0f, (m - lo) / (hi - lo)) : 1.0f;
}

} // namespace

std::optional<InputProcessor> InputProcessor::Make(std::string_view name, const std::map<std::string, float>& given,
                                                   std::string& error)
{
    for (const Info& info : Known()) {
        if (!ControlPath::EqualsIgnoreCase(info.name, name)) {
            continue;
        }
        InputProcessor p;
        p.type = info.type;
        for (const auto& [key, value] : info.parameters) {
            p.parameters.emplace(std::string(key), value);
        }
        for (const auto& [key, value] : given) {
            // Parameter names must match in case, unlike the processor name.
            const auto it = p.parameters.find(key);
            if (it == p.parameters.end()) {
                error = "processor '" + std::string(info.name) + "' has no parameter '" + key + "'";
                return std::nullopt;
            }
            it->second = value;
        }
        return p;
    }
    error = "unknown processor '" + std::string(name) + "'";
    return std::nullopt;
}

std::string_view InputProcessor::Name() const
{
    for (const Info& info : Known()) {
        if (info.type == type) {
            return info.name;
        }
    }
    return {};
}

float InputProcessor::Parameter(std::string_view name) const
{
    const auto it = parameters.find(name);
    return it == parameters.end() ? 0.0f : it->second;
}

InputValue InputProcessor::Apply(InputValue v, const InputSettings& settings) const
{
    switch (type) {
    case Type::NormalizeVector2: {
        const float m = v.Magnitude();
        // Scalars and near-zero vectors pass through unchanged, which avoids dividing by almost
        // nothing.
        if (v.count >= 2 && m > 1e-6f) {
            v.v[0] /= m;
            v.v[1] /= m;
        }
        return v;
    }
    case Type::Invert:
        for (auto& c : v.v) {
            c = -c;
        }
        return v;
    case Type::InvertVector2:
        if (Parameter("invertX") != 0.0f) {
            v.v[0] = -v.v[0];
        }
        if (Parameter("invertY") != 0.0f) {
            v.v[1] = -v.v[1];
        }
        return v;
    case Type::Scale:
        for (auto& c : v.v) {
            c *= Parameter("factor");
        }
        return v;
    case Type::ScaleVector2:
        v.v[0] *= Parameter("x");
        v.v[1] *= Parameter("y");
        return v;
    case Type::Clamp:
        // std::clamp requires min <= max, so a smaller max is raised to min: min 2 with the
        // default max 1 yields 2.
        v.v[0] = std::clamp(v.v[0], Parameter("min"), std::max(Parameter("min"), Parameter("max")));
        return v;
    case Type::AxisDeadzone: {
        const float lo = Parameter("min") > 0.0f ? Parameter("min") : settings.defaultDeadzoneMin;
        const float hi = Parameter("max") > 0.0f ? Parameter("max") : settings.defaultDeadzoneMax;
        const float s = Rescale(std::fabs(v.v[0]), lo, hi);
        // Rescale saw the size alone, so the sign is put back: with the default limits -0.525
        // becomes -0.5.
        v.v[0] = s == 0.0f ? 0.0f : std::copysign(s, v.v[0]);
        return v;
    }
    case Type::StickDeadzone: {
        const float lo = Parameter("min") > 0.0f ? Parameter("min") : settings.defaultDeadzoneMin;
        const float hi = Parameter("max") > 0.0f ? Parameter("max") : settings.defaultDeadzoneMax;
        const float m = v.Magnitude();
        const float s = Rescale(m, lo, hi);
        // Scaling by length keeps the direction: with the default limits (0.315, 0.42) has length
        // 0.525 and becomes (0.3, 0.4).
        v.v[0] = s > 0.0f ? v.v[0] / m * s : 0.0f;
        v.v[1] = s > 0.0f ? v.v[1] / m * s : 0.0f;
        return v;
    }
    }
    return v;
}

} // namespace Engine::Input
