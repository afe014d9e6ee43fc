/*
 * Builds a clip from authored JSON and tells playback which part of it a given moment shows.
 * FromJson reads frames, curves and events while `natural` collects the latest end among them;
 * that becomes the length unless the entry gives one, so the length and the check of events
 * against it come last. In playback ClipTime folds a state's running time into the clip, and
 * FrameAt turns the result into an index into `frames`. A bad entry throws, so a half-read clip is
 * not returned.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

namespace Engine::Anim {

using Json = nlohmann::json;

namespace {

// Beyond these a clip is a typo, and the frame index and loop count
// computed from them would no longer fit an int.
constexpr float MAX_FRAME_RATE = 1000.0f;
// At both limits the frame index reaches 3600 * 1000 = 3.6 million, which a float still holds
// exactly.
constexpr float MAX_LENGTH = 3600.0f; // seconds

struct PropertyName {
    std::string_view text;
    AnimatedProperty property;
};

// The order does not matter, as ParseProperty scans the whole table. A new property needs a row
// here, a case in Animator::ApplyPose and a mention in the error text of FromJson.
constexpr PropertyName PROPERTY_NAMES[] = {
    {"position.x", AnimatedProperty::PositionX}, {"position.y", AnimatedProperty::PositionY},
    {"position.z", AnimatedProperty::PositionZ}, {"scale.x", AnimatedProperty::ScaleX},
    {"scale.y", AnimatedProperty::ScaleY},       {"scale.z", AnimatedProperty::ScaleZ},
    {"rotation", AnimatedProperty::Rotation},    {"color.r", AnimatedProperty::ColorR},
    {"color.g", AnimatedProperty::ColorG},       {"color.b", AnimatedProperty::ColorB},
    {"color.a", AnimatedProperty::ColorA},
};

} // namespace

// The match is exact, including case. `out` is written only on success.
bool AnimationClip::ParseProperty(std::string_view text, AnimatedProperty& out)
{
    for (const PropertyName& p : PROPERTY_NAMES) {
        if (p.text == text) {
            out = p.property;
            return true;
        }
    }
    return false;
}

void AnimationClip::AddEvent(AnimationEvent e)
{
    // upper_bound places an event after those with the same time, so events sharing a time keep
    // the order in which they were added, and FireEvents sends them in that order.
    const auto at = std::upper_bound(events.begin(), events.end(), e.time,
                                     [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(at, std::move(e));
}

AnimationClip AnimationClip::FromJson(const Json& json, std::string clipName, const std::string& origin,
                                      const std::string& entry, const Render::SpriteLibrary& sprites)
{
    Core::JsonReader::ExpectObject(json, origin, entry, {"loop", "frameRate", "frames", "curves", "events", "length"});
    AnimationClip clip;
    clip.name = std::move(clipName);
    clip.loop = Core::JsonReader::OptionalBool(json, "loop", false, origin, entry);
    clip.frameRate = Core::JsonReader::OptionalFloat(json, "frameRate", DEFAULT_FRAME_RATE, origin, entry);
    // Written as a negated range so that NaN fails too. The rate must be above 0 because the frame
    // count is divided by it below.
    if (!(clip.frameRate > 0.0f && clip.frameRate <= MAX_FRAME_RATE)) {
        throw Core::LoadError(origin, Core::JsonReader::Field(entry, "frameRate"), "must be above 0 and at most 1000");
    }

    float natural = 0.0f;
    if (const auto it = json.find("frames"); it != json.end()) {
        const std::string where = Core::JsonReader::Field(entry, "frames");
        if (!it->is_array()) {
            throw Core::LoadError(origin, where, "must be a list of sprite names");
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& f = (*it)[i];
            const std::string fw = Core::JsonReader::Index(where, i);
            if (!f.is_string()) {
                throw Core::LoadError(origin, fw, "must be a sprite name");
            }
            const std::string spriteName = f.get<std::string>();
            const Render::Sprite* sprite = sprites.Find(spriteName);
            if (sprite == nullptr) {
                throw Core::LoadError(origin, fw, "unknown sprite \"" + spriteName + "\"");
            }
            // `frameNames` and `frames` grow together, so one index serves both. The sprite
            // pointers belong to the library and must stay valid as long as the clip is used.
            clip.frameNames.push_back(spriteName);
            clip.frames.push_back(sprite);
        }
        // The last frame gets its full share of time: 4 frames at 10 per second last 0.4 s, not
        // 0.3 s.
        natural = static_cast<float>(clip.frames.size()) / clip.frameRate;
    }

    if (const auto it = json.find("curves"); it != json.end()) {
        const std::string where = Core::JsonReader::Field(entry, "curves");
        if (!it->is_object()) {
            throw Core::LoadError(origin, where, "must map property names to curves");
        }
        for (auto c = it->begin(); c != it->end(); ++c) {
            const std::string cw = Core::JsonReader::Named(where, c.key());
            PropertyCurve pc;
            if (!ParseProperty(c.key(), pc.property)) {
                throw Core::LoadError(origin, cw,
                                      "unknown property (position.x/y/z, scale.x/y/z, rotation, color.r/g/b/a)");
            }
            pc.curve = AnimationCurve::FromJson(*c, origin, cw);
            // A curve can only lengthen the clip: with 0.4 s of frames, a last key at 0.6 gives
            // 0.6 and one at 0.2 leaves 0.4.
            natural = std::max(natural, pc.curve.EndTime());
            clip.curves.push_back(std::move(pc));
        }
    }

    if (const auto it = json.find("events"); it != json.end()) {
        const std::string where = Core::JsonReader::Field(entry, "events");
        if (!it->is_array()) {
            throw Core::LoadError(origin, where, "must be a list");
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string ew = Core::JsonReader::Index(where, i);
            const Json& e = (*it)[i];
            Core::JsonReader::ExpectObject(e, origin, ew, {"time", "function"});
            AnimationEvent ev;
            ev.time = Core::JsonReader::RequiredFloat(e, "time", origin, ew);
            ev.functionName = Core::JsonReader::RequiredString(e, "function", origin, ew);
            if (ev.functionName.empty()) {
                throw Core::LoadError(origin, Core::JsonReader::Field(ew, "function"), "must not be empty");
            }
            // Checked before `natural` takes the time in, so an infinite or NaN time cannot become
            // the clip's length.
            if (!(ev.time >= 0.0f) || !std::isfinite(ev.time)) {
                throw Core::LoadError(origin, Core::JsonReader::Field(ew, "time"), "must be 0 or more");
            }
            natural = std::max(natural, ev.time);
            clip.AddEvent(std::move(ev));
        }
    }

    // Needed only to choose the error below: an authored length is blamed on its own field, a
    // derived one on the whole entry.
    const bool givenLength = json.contains("length");
    // An authored length may be shorter than the frames or curves, which are then cut off. Events
    // get no such leeway and are checked below.
    clip.length = Core::JsonReader::OptionalFloat(json, "length", natural, origin, entry);
    if (!(clip.length >= 0.0f)) {
        throw Core::LoadError(origin, Core::JsonReader::Field(entry, "length"), "must be 0 or more");
    }
    if (!(clip.length <= MAX_LENGTH)) {
        // Without a "length" the frames, curves and events set it.
        if (givenLength) {
            throw Core::LoadError(origin, Core::JsonReader::Field(entry, "length"), "must be at most 3600 s");
        }
        throw Core::LoadError(origin, entry, "its frames, curves and events last longer than 3600 s");
    }
    // This can fail only with an authored length, since `natural` is at least as late as each
    // event.
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
        if (clip.events[i].time > clip.length) {
            throw Core::LoadError(origin, Core::JsonReader::Field(entry, "events"),
                                  "event \"" + clip.events[i].functionName + "\" at " +
                                      std::to_string(clip.events[i].time) + " s is past the clip's length");
        }
    }
    return clip;
}

// With a length of 0.4, a state time of 1.0 gives 0.2 when looping (two full passes removed) and
// 0.4 when not.
float AnimationClip::ClipTime(double stateTime) const
{
    // Keeps a zero length away from fmod, and sends negative and NaN times to the start.
    if (length <= 0.0f || !(stateTime > 0.0)) {
        return 0.0f;
    }
    // Only infinity gets this far. fmod would turn it into NaN, so a looping clip shows its start
    // instead.
    if (!std::isfinite(stateTime)) {
        return loop ? 0.0f : length;
    }
    if (loop) {
        return static_cast<float>(std::fmod(stateTime, static_cast<double>(length)));
    }
    return static_cast<float>(std::min(stateTime, static_cast<double>(length)));
}

int AnimationClip::FrameAt(float clipTime) const
{
    if (frames.empty()) {
        return -1;
    }
    // A hair of slack so that frame n starts exactly at n / rate despite
    // the rounding of accumulated frame deltas.
    const float index = std::floor(clipTime * frameRate + 1e-4f);
    // A clip held at its end needs this limit: 4 frames at 10 per second give index 4 at 0.4 s,
    // one past the last frame, and 3 is returned.
    const int last = static_cast<int>(frames.size()) - 1;
    // Clamped as a float, so a huge or NaN time never reaches the int cast.
    if (!(index > 0.0f)) {
        return 0;
    }
    return index >= static_cast<float>(last) ? last : static_cast<int>(index);
}

} // namespace Engine::Anim
