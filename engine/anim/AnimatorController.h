#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render {
class SpriteLibrary;
}

namespace Engine::Anim {

// An authored state machine, shared read-only by every Animator that plays it.
//
// Authored form (content JSON):
//   { "parameters": [ {"name": "Speed", "type": "float", "default": 1},
//                     {"name": "Defeat", "type": "trigger"},
//                     {"name": "Is Charging", "type": "bool"}, {"name": "Hits", "type": "int"} ],
//     "clips": { "walk": { …AnimationClip… }, "defeat": { … } },
//     "states": [ {"name": "Walk", "clip": "walk", "speed": 1, "speedParameter": "Speed"},
//                 {"name": "Defeat", "clip": "defeat"} ],
//     "defaultState": "Walk",
//     "transitions": [
//       {"from": "Any State", "to": "Defeat", "conditions": [{"parameter": "Defeat"}]},
//       {"from": "Defeat", "to": "Walk", "exitTime": 1,
//        "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]} ] }
// Condition modes: "true" (default; triggers and bools), "false" (bools),
// "greater", "less" (floats and ints), "equals", "notEqual" (ints).
// Transitions are checked in file order, any-state ones first; the first
// that holds is taken. The default state is the first one unless named.
class AnimatorController {
public:
    static constexpr std::string_view ANY_STATE_NAME = "Any State";

    // Sprites named by clips come from `sprites`, the render system's
    // library when not given. Bad data throws Core::LoadError naming the file and entry.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& path);
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& path,
                                                              const Render::SpriteLibrary& sprites);
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json, const std::string& origin);
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json, const std::string& origin,
                                                              const Render::SpriteLibrary& sprites);
    // One shared controller per file, loaded on first use (templates build
    // many objects from the same animator).
    static std::shared_ptr<const AnimatorController> Shared(const std::string& path);
    static void ClearShared();

    explicit AnimatorController(std::string origin = "(code)");

    // Building in code; each returns the new index. Names must be unique.
    int AddParameter(AnimatorParameter parameter);
    int AddClip(AnimationClip clip);
    int AddState(AnimatorState state);
    int AddTransition(AnimatorTransition transition);
    void SetDefaultState(int index) { defaultState = index; }

    const std::string& Origin() const { return origin; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimationClip>& Clips() const { return clips; }
    const std::vector<AnimatorState>& States() const { return states; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions; }
    int DefaultState() const { return defaultState; }

    // Index or -1.
    int FindParameter(int hash) const;
    int FindState(int hash) const;
    int FindClip(std::string_view name) const;

    // Indices into Transitions(): those from any state, and those from one state.
    const std::vector<int>& AnyStateTransitions() const { return anyTransitions; }
    const std::vector<int>& TransitionsFrom(int state) const;

    // A clip sampled at a time into its state: the clip time, the frame shown
    // (-1 without frames) and each curve's value, in the clip's curve order.
    struct SampledPose {
        std::uint64_t stateTimeBits = 0;
        bool valid = false;
        float clipTime = 0.0f;
        int frame = -1;
        std::vector<float> values;
    };
    // The clip's pose at that state time. Animators sharing a controller
    // (every enemy of a kind) that entered their state on the same frame ask
    // for the very same times, so the last samples of each clip are kept for
    // all of them. Valid until the next call.
    const SampledPose& Sample(int clip, double stateTime) const;

private:
    static constexpr std::size_t POSE_SLOTS = 64;
    struct PoseCache {
        std::array<SampledPose, POSE_SLOTS> slots;
    };
    std::string origin;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyTransitions;
    std::vector<std::vector<int>> fromState;
    int defaultState = 0;
    // By clip index; a clip's data never changes once added.
    mutable std::vector<std::unique_ptr<PoseCache>> poses;
};

} // namespace Engine::Anim
