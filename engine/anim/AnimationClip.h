#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/PropertyCurve.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Engine::Render {
struct Sprite;
class SpriteLibrary;
} // namespace Engine::Render

namespace Engine::Anim {

// What a state plays: a sprite sequence, property curves and events over
// `length` seconds, once or looping.
//
// Authored form:
//   { "loop": true, "frameRate": 10, "frames": ["crab/walk_0", "crab/walk_1"],
//     "curves": { "scale.y": [[0, 1], [0.2, 1.1], [0.4, 1]], "color.a": {...} },
//     "events": [ { "time": 0.2, "function": "ClawHit" } ],
//     "length": 0.4 }
// Without "length" the clip lasts until its last frame, key or event.
class AnimationClip {
public:
    static constexpr float DEFAULT_FRAME_RATE = 12.0f;

    std::string name;
    float length = 0.0f;
    bool loop = false;
    float frameRate = DEFAULT_FRAME_RATE;
    std::vector<std::string> frameNames;
    std::vector<const Render::Sprite*> frames;
    std::vector<PropertyCurve> curves;
    // Ordered by time.
    std::vector<AnimationEvent> events;

    // Sprite names are looked up in `sprites`; unknown ones, bad properties
    // or events outside the clip throw Core::LoadError naming origin and entry.
    static AnimationClip FromJson(const nlohmann::json& json, std::string name, const std::string& origin,
                                  const std::string& entry, const Render::SpriteLibrary& sprites);

    // Clip time (0..length) at a time into the state: wrapped when looping,
    // else held at the end.
    float ClipTime(double stateTime) const;
    // Index into `frames` shown at a clip time; -1 without frames.
    int FrameAt(float clipTime) const;
    // The property names clips accept; false for an unknown one.
    static bool ParseProperty(std::string_view text, AnimatedProperty& out);
    void AddEvent(AnimationEvent e);
};

} // namespace Engine::Anim
