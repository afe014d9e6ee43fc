/*
 * Builds keyframed float curves and evaluates them at a time. Evaluate brings the time into the
 * keyed range with WrapTime, finds the segment by binary search and blends its two keys with their
 * tangents. That search needs `keys` sorted by time, which the constructor, AddKey and FromJson
 * each ensure in their own way. FromJson works in two passes, because a slope derived from the
 * neighbours can be computed only once all keys are read.
 */
#include "engine/anim/AnimationCurve.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"

#include <algorithm>
#include <cmath>

namespace Engine::Anim {

using Json = nlohmann::json;

namespace {

// How one side of a key gets its slope. Explicit means the key already holds it; ParseMode does
// not produce that value, FromJson sets it when a key spells out its tangents.
enum class TangentMode { Explicit, Smooth, Linear, Flat, Constant };

TangentMode ParseMode(const std::string& text, const std::string& origin, const std::string& entry)
{
    if (text == "smooth") {
        return TangentMode::Smooth;
    }
    if (text == "linear") {
        return TangentMode::Linear;
    }
    if (text == "flat") {
        return TangentMode::Flat;
    }
    if (text == "constant") {
        return TangentMode::Constant;
    }
    throw Core::LoadError(origin, entry, "\"" + text + "\" is not a tangent mode (smooth, linear, flat, constant)");
}

WrapMode ParseWrap(const std::string& text, const std::string& origin, const std::string& entry)
{
    if (text == "clamp") {
        return WrapMode::Clamp;
    }
    if (text == "loop") {
        return WrapMode::Loop;
    }
    if (text == "pingPong") {
        return WrapMode::PingPong;
    }
    throw Core::LoadError(origin, entry, "\"" + text + "\" is not a wrap mode (clamp, loop, pingPong)");
}

// Keys at the same time give 0 instead of a division by zero; the constructor does not remove such
// pairs.
float Slope(const Keyframe& a, const Keyframe& b)
{
    const float dt = b.time - a.time;
    return dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
}

// Slopes of the straight segments around key i; an end key takes the slope
// of its one segment on both sides, so the line carries on.
float LinearIn(const std::vector<Keyframe>& k, std::size_t i)
{
    if (i > 0) {
        return Slope(k[i - 1], k[i]);
    }
    return k.size() > 1 ? Slope(k[0], k[1]) : 0.0f;
}

float LinearOut(const std::vector<Keyframe>& k, std::size_t i)
{
    if (i + 1 < k.size()) {
        return Slope(k[i], k[i + 1]);
    }
    return i > 0 ? Slope(k[i - 1], k[i]) : 0.0f;
}

// An inner key takes the slope between its two neighbours on both sides, so the curve passes
// through without a kink. For keys (0, 0), (1, 1), (3, 1) the middle slope is (1 - 0) / (3 - 0) =
// 0.33; the key's own value plays no part. End keys fall back to their one segment.
float Smooth(const std::vector<Keyframe>& k, std::size_t i, bool incoming)
{
    if (i > 0 && i + 1 < k.size()) {
        return Slope(k[i - 1], k[i + 1]);
    }
    return incoming ? LinearIn(k, i) : LinearOut(k, i);
}

float ParseTangent(const Json& v, const std::string& origin, const std::string& entry)
{
    if (v.is_number()) {
        return Core::JsonReader::NumberValue(v, origin, entry);
    }
    if (v.is_string() && v.get<std::string>() == "constant") {
        return Keyframe::CONSTANT;
    }
    throw Core::LoadError(origin, entry, "a tangent must be a number or \"constant\"");
}

// Keeps time inside [start, start + length] for a repeating wrap.
float Repeat(float t, float start, float length)
{
    // fmod keeps the sign of its first argument, so times before the start come out negative and
    // are shifted up by one length. With start 0 and length 1, -0.25 becomes 0.75.
    float u = std::fmod(t - start, length);
    if (u < 0.0f) {
        u += length;
    }
    return start + u;
}

// One full cycle is there and back, hence twice the length; the second half is mirrored. With
// start 0 and length 1, 1.25 reads 0.75, and -0.25 first becomes 1.75 and then 0.25.
float PingPong(float t, float start, float length)
{
    float u = std::fmod(t - start, 2.0f * length);
    if (u < 0.0f) {
        u += 2.0f * length;
    }
    return start + (u > length ? 2.0f * length - u : u);
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k))
{
    // A stable sort leaves keys with equal times in the order they were passed.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // No slope exists between equal times, so the curve becomes a single key that reads v1
    // everywhere.
    if (t1 == t0) {
        return AnimationCurve({Keyframe(t0, v1)});
    }
    // A cubic segment whose two inner tangents equal its own slope is a straight line: (0, 0) to
    // (2, 1) uses 0.5 at both keys.
    const float s = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0.0f, s), Keyframe(t1, v1, s, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    if (t1 == t0) {
        return AnimationCurve({Keyframe(t0, v1)});
    }
    // The flat ends give a slow start and finish: going from 0 to 1, a quarter of the way reads
    // about 0.16 and the middle reads 0.5.
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value)
{
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::FromJson(const Json& json, const std::string& origin, const std::string& entry)
{
    // Points into `json`, either at the whole value (a bare list) or at its "keys", so both
    // authored forms share the loop below.
    const Json* list = &json;
    TangentMode curveMode = TangentMode::Smooth;
    AnimationCurve curve;
    if (json.is_object()) {
        Core::JsonReader::ExpectObject(json, origin, entry, {"keys", "tangents", "preWrap", "postWrap"});
        curveMode = ParseMode(Core::JsonReader::OptionalString(json, "tangents", "smooth", origin, entry), origin,
                              Core::JsonReader::Field(entry, "tangents"));
        curve.preWrap = ParseWrap(Core::JsonReader::OptionalString(json, "preWrap", "clamp", origin, entry), origin,
                                  Core::JsonReader::Field(entry, "preWrap"));
        curve.postWrap = ParseWrap(Core::JsonReader::OptionalString(json, "postWrap", "clamp", origin, entry), origin,
                                   Core::JsonReader::Field(entry, "postWrap"));
        const auto it = json.find("keys");
        if (it == json.end()) {
            throw Core::LoadError(origin, Core::JsonReader::Field(entry, "keys"), "is missing");
        }
        list = &*it;
    }
    const std::string keysEntry = json.is_object() ? Core::JsonReader::Field(entry, "keys") : entry;
    if (!list->is_array()) {
        throw Core::LoadError(origin, keysEntry, "must be a list of keys");
    }

    // A key together with the mode of each side, held until its neighbours are known.
    struct Pending {
        Keyframe key;
        TangentMode inMode;
        TangentMode outMode;
    };
    std::vector<Pending> pending;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& k = (*list)[i];
        const std::string where = Core::JsonReader::Index(keysEntry, i);
        Pending p{{}, curveMode, curveMode};
        if (k.is_array()) {
            // Slopes come as a pair or not at all, so a list of three numbers is refused.
            if ((k.size() != 2 && k.size() != 4) || !k[0].is_number() || !k[1].is_number()) {
                throw Core::LoadError(origin, where, "a key is [time, value] or [time, value, in, out]");
            }
            p.key.time = Core::JsonReader::NumberValue(k[0], origin, where);
            p.key.value = Core::JsonReader::NumberValue(k[1], origin, where);
            if (k.size() == 4) {
                p.key.inTangent = ParseTangent(k[2], origin, where);
                p.key.outTangent = ParseTangent(k[3], origin, where);
                p.inMode = p.outMode = TangentMode::Explicit;
            }
        } else if (k.is_object()) {
            Core::JsonReader::ExpectObject(k, origin, where, {"time", "value", "in", "out", "tangents"});
            p.key.time = Core::JsonReader::RequiredFloat(k, "time", origin, where);
            p.key.value = Core::JsonReader::RequiredFloat(k, "value", origin, where);
            // "tangents" is read before "in" and "out" so that either of them can override its own
            // side: "flat" with "in": 2 gives an incoming slope of 2 and an outgoing slope of 0.
            if (k.contains("tangents")) {
                p.inMode = p.outMode = ParseMode(k["tangents"].is_string() ? k["tangents"].get<std::string>() : "",
                                                 origin, Core::JsonReader::Field(where, "tangents"));
            }
            if (k.contains("in")) {
                p.key.inTangent = ParseTangent(k["in"], origin, Core::JsonReader::Field(where, "in"));
                p.inMode = TangentMode::Explicit;
            }
            if (k.contains("out")) {
                p.key.outTangent = ParseTangent(k["out"], origin, Core::JsonReader::Field(where, "out"));
                p.outMode = TangentMode::Explicit;
            }
        } else {
            throw Core::LoadError(origin, where, "a key is [time, value] or an object");
        }
        if (!std::isfinite(p.key.time) || !std::isfinite(p.key.value)) {
            throw Core::LoadError(origin, where, "time and value must be finite");
        }
        // Equal times are refused as well, so every loaded segment has a length above 0 and the
        // keys need no sorting. An empty list passes and makes a curve that reads 0.
        if (!pending.empty() && p.key.time <= pending.back().key.time) {
            throw Core::LoadError(origin, where, "keys must be in increasing time order");
        }
        pending.push_back(p);
    }

    for (const Pending& p : pending) {
        curve.keys.push_back(p.key);
    }
    // `ks` refers to the same keys the loop writes to. That is harmless, as only tangents change
    // while Slope reads times and values.
    const std::vector<Keyframe>& ks = curve.keys;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        auto slope = [&](TangentMode mode, bool incoming) {
            switch (mode) {
            case TangentMode::Flat:
                return 0.0f;
            case TangentMode::Constant:
                return Keyframe::CONSTANT;
            case TangentMode::Linear:
                return incoming ? LinearIn(ks, i) : LinearOut(ks, i);
            case TangentMode::Smooth:
                return Smooth(ks, i, incoming);
            case TangentMode::Explicit:
                break;
            }
            return incoming ? ks[i].inTangent : ks[i].outTangent;
        };
        const float in = slope(pending[i].inMode, true);
        const float out = slope(pending[i].outMode, false);
        curve.keys[i].inTangent = in;
        curve.keys[i].outTangent = out;
    }
    return curve;
}

// Changes this key alone. After a key is added, moved or removed, the neighbours keep their old
// slopes until they are set again.
void AnimationCurve::SetLinearTangents(int index)
{
    const std::size_t i = static_cast<std::size_t>(index);
    const float in = LinearIn(keys, i);
    const float out = LinearOut(keys, i);
    keys.at(i).inTangent = in;
    keys.at(i).outTangent = out;
}

void AnimationCurve::SetSmoothTangents(int index)
{
    const std::size_t i = static_cast<std::size_t>(index);
    const float in = Smooth(keys, i, true);
    const float out = Smooth(keys, i, false);
    keys.at(i).inTangent = in;
    keys.at(i).outTangent = out;
}

int AnimationCurve::AddKey(Keyframe key)
{
    // Finds the first key at or after the new time, so a key with the same time can only be this
    // one. In that case the curve is left unchanged.
    const auto at =
        std::lower_bound(keys.begin(), keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time) {
        return -1;
    }
    // Taken before the insert, which may invalidate the iterator.
    const auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value)
{
    // Tangents can be derived only once the key sits among its neighbours, so the insert comes
    // first.
    const int index = AddKey(Keyframe(time, value));
    if (index >= 0) {
        SetSmoothTangents(index);
    }
    return index;
}

// `index` must be within the curve; erase does not check it.
void AnimationCurve::RemoveKey(int index) { keys.erase(keys.begin() + index); }

int AnimationCurve::MoveKey(int index, Keyframe key)
{
    // The old key goes first, or a replacement at the same time would be refused as a duplicate of
    // it.
    RemoveKey(index);
    const int at = AddKey(key);
    return at;
}

// Needs at least one key, which Evaluate checks beforehand. Both ends measure from the first key,
// so a loop keeps its phase on either side. A time exactly on the last key is returned as it is,
// not wrapped to the start.
float AnimationCurve::WrapTime(float t) const
{
    const float start = keys.front().time;
    const float end = keys.back().time;
    const float length = end - start;
    if (t < start) {
        if (preWrap == WrapMode::Loop) {
            return Repeat(t, start, length);
        }
        if (preWrap == WrapMode::PingPong) {
            return PingPong(t, start, length);
        }
        return start;
    }
    if (t > end) {
        if (postWrap == WrapMode::Loop) {
            return Repeat(t, start, length);
        }
        if (postWrap == WrapMode::PingPong) {
            return PingPong(t, start, length);
        }
        return end;
    }
    return t;
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty()) {
        return 0.0f;
    }
    // NaN is caught here because its comparisons are all false and would make the wrap and the
    // search meaningless.
    if (keys.size() == 1 || std::isnan(time)) {
        return keys.front().value;
    }
    const float t = WrapTime(time);
    // First key after t; the segment is [at - 1, at].
    auto at = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (at == keys.begin()) {
        return keys.front().value;
    }
    // Reached when the time lies on the last key, as it does for a clamped time past the end.
    if (at == keys.end()) {
        return keys.back().value;
    }
    const Keyframe& k0 = *(at - 1);
    const Keyframe& k1 = *at;
    // An infinite tangent on either side of the segment marks a step: the first key's value holds
    // until the next key's time. It must not reach the polynomial, where it would give infinity or
    // NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    const float dt = k1.time - k0.time;
    // Position within the segment, 0 to 1. The tangents are slopes per unit of time, so they are
    // multiplied by dt below to fit this scale.
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights. Halfway they are 0.5, 0.125, 0.5 and -0.125: from (0, 0) with outgoing
    // slope 2 to (1, 1) with incoming slope 0, the value is 0.125 * 2 + 0.5 * 1 = 0.75.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace Engine::Anim
