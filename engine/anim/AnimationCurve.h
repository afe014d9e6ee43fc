#pragma once

#include "engine/anim/Keyframe.h"
#include "engine/anim/WrapMode.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Engine::Anim {

// A keyframed float curve: cubic Hermite segments between keys ordered by
// time, each shaped by the out-tangent of its first key and the in-tangent of
// its second. Outside the keys the wrap modes apply. No keys reads 0; one key
// reads its value everywhere.
//
// Authored form (content JSON), either a bare key list or an object:
//   { "keys": [[0, 0], [0.5, 1, 0, 0], {"time": 1, "value": 0, "in": -2, "out": "constant"}],
//     "tangents": "smooth", "preWrap": "clamp", "postWrap": "loop" }
// A key is [time, value], [time, value, in, out] or an object with "time",
// "value" and optional "in", "out" (a number or "constant") and "tangents".
// Keys without explicit slopes take them from their "tangents" mode, else the
// curve's: "smooth" (default: the slope through the neighbours, one-sided at
// the ends), "linear" (straight lines between keys), "flat" (0) or
// "constant" (steps).
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1), clamped outside.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // v0 to v1 with zero slope at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Throws Core::LoadError naming origin and entry on bad data.
    static AnimationCurve FromJson(const nlohmann::json& json, const std::string& origin, const std::string& entry);

    float Evaluate(float time) const;

    // Inserts in time order; returns the new index, or -1 when a key already
    // has that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value);
    void RemoveKey(int index);
    // Replaces key `index`, keeping the order; returns its new index.
    int MoveKey(int index, Keyframe key);
    void Clear() { keys.clear(); }

    const std::vector<Keyframe>& Keys() const { return keys; }
    const Keyframe& operator[](int index) const { return keys.at(static_cast<std::size_t>(index)); }
    int Length() const { return static_cast<int>(keys.size()); }
    bool Empty() const { return keys.empty(); }
    float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    WrapMode PreWrapMode() const { return preWrap; }
    void SetPreWrapMode(WrapMode mode) { preWrap = mode; }
    WrapMode PostWrapMode() const { return postWrap; }
    void SetPostWrapMode(WrapMode mode) { postWrap = mode; }

    // Tangent helpers for curves built in code.
    void SetLinearTangents(int index);
    void SetSmoothTangents(int index);

private:
    float WrapTime(float time) const;

    std::vector<Keyframe> keys;
    WrapMode preWrap = WrapMode::Clamp;
    WrapMode postWrap = WrapMode::Clamp;
};

} // namespace Engine::Anim
