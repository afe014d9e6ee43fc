/*
 * Turns a JSON description of an animation state machine into a controller, and answers lookups by
 * hash or name and requests for a clip's pose at a given time. FromJson fills the lists in a fixed
 * order: parameters, clips, states, transitions. Later entries name earlier ones, and those names
 * become list indices as they are parsed. Entries refused by the parsers surface as a LoadError
 * carrying the origin and the place in the document. Poses are computed on demand and remembered
 * per clip, and Shared keeps one loaded controller per path until ClearShared.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimatorHash.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

#include <bit>
#include <cmath>
#include <map>
#include <stdexcept>

namespace Engine::Anim {

using Json = nlohmann::json;

namespace {

// TransitionsFrom returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<int> NO_TRANSITIONS;

// A state plays at most this many times faster (or, written negative,
// slower) than its clip; more is a typo, not a tempo.
constexpr float MAX_STATE_SPEED = 1000.0f;
// Float parameters scale state speeds; a default beyond this is a typo too.
constexpr float MAX_FLOAT_DEFAULT = 1.0e6f;

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "\"" + s + "\"".
std::string Quote(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back('"');
    out.append(s);
    out.push_back('"');
    return out;
}

// Matches the exact lower-case spelling; "Float" is refused. The entry is the path of the type
// field itself, so the error points there and not at the whole parameter.
AnimatorParameterType ParseType(const std::string& text, const std::string& origin, const std::string& entry)
{
    if (text == "float") {
        return AnimatorParameterType::Float;
    }
    if (text == "int") {
        return AnimatorParameterType::Int;
    }
    if (text == "bool") {
        return AnimatorParameterType::Bool;
    }
    if (text == "trigger") {
        return AnimatorParameterType::Trigger;
    }
    throw Core::LoadError(origin, entry, Quote(text) + " is not a parameter type (float, int, bool, trigger)");
}

// Gives back the same words ParseType accepts, so messages speak of types as the file writes them.
const char* TypeName(AnimatorParameterType t)
{
    switch (t) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// Parameters keep their file order, and that position is the index which conditions and speed
// parameters store later.
void ParseParameters(AnimatorController& c, const Json& list, const std::string& origin)
{
    if (!list.is_array()) {
        throw Core::LoadError(origin, "parameters", "must be a list");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = Core::JsonReader::Index("parameters", i);
        const Json& p = list[i];
        Core::JsonReader::ExpectObject(p, origin, where, {"name", "type", "default"});
        AnimatorParameter param;
        param.name = Core::JsonReader::RequiredString(p, "name", origin, where);
        param.hash = AnimatorHash::Of(param.name);
        param.type = ParseType(Core::JsonReader::RequiredString(p, "type", origin, where), origin,
                               Core::JsonReader::Field(where, "type"));
        switch (param.type) {
        case AnimatorParameterType::Float:
            param.defaultFloat = Core::JsonReader::OptionalFloat(p, "default", 0.0f, origin, where);
            // Written as a negated comparison so that NaN, for which every ordered comparison is
            // false, is refused along with values that are too large.
            if (!(std::fabs(param.defaultFloat) <= MAX_FLOAT_DEFAULT)) {
                throw Core::LoadError(origin, Core::JsonReader::Field(where, "default"),
                                      "must be from -1000000 to 1000000");
            }
            break;
        case AnimatorParameterType::Int:
            param.defaultInt = Core::JsonReader::OptionalInt(p, "default", 0, origin, where);
            break;
        case AnimatorParameterType::Bool:
            param.defaultBool = Core::JsonReader::OptionalBool(p, "default", false, origin, where);
            break;
        case AnimatorParameterType::Trigger:
            if (p.contains("default")) {
                throw Core::LoadError(origin, Core::JsonReader::Field(where, "default"), "a trigger has no default");
            }
            break;
        }
        // AddParameter knows nothing of the document, so its complaint about a duplicate or a hash
        // clash is rethrown with the entry that caused it.
        try {
            c.AddParameter(std::move(param));
        } catch (const std::invalid_argument& e) {
            throw Core::LoadError(origin, where, e.what());
        }
    }
}

// The default nlohmann object keeps its keys sorted, so clip indices follow the names and not the
// order in the file. States refer to clips by name, so this does not affect them.
void ParseClips(AnimatorController& c, const Json& map, const std::string& origin, const Render::SpriteLibrary& sprites)
{
    if (!map.is_object()) {
        throw Core::LoadError(origin, "clips", "must map clip names to clips");
    }
    for (auto it = map.begin(); it != map.end(); ++it) {
        c.AddClip(AnimationClip::FromJson(*it, it.key(), origin, Core::JsonReader::Named("clips", it.key()), sprites));
    }
}

// Finds a parameter by hash, then compares the name too: a misspelt name could hash to the same
// value as a real parameter and would otherwise bind to it silently.
int ParameterIndex(const AnimatorController& c, const std::string& name, const std::string& origin,
                   const std::string& entry)
{
    const int index = c.FindParameter(AnimatorHash::Of(name));
    // The sign is tested first because the name check would index the list with -1 converted to a
    // huge unsigned value.
    if (index < 0 || c.Parameters()[static_cast<std::size_t>(index)].name != name) {
        throw Core::LoadError(origin, entry, "unknown parameter " + Quote(name));
    }
    return index;
}

// The same hash-then-name check as ParameterIndex, for states. The states must already be added,
// which is why transitions are parsed last.
int StateIndex(const AnimatorController& c, const std::string& name, const std::string& origin,
               const std::string& entry)
{
    const int index = c.FindState(AnimatorHash::Of(name));
    if (index < 0 || c.States()[static_cast<std::size_t>(index)].name != name) {
        throw Core::LoadError(origin, entry, "unknown state " + Quote(name));
    }
    return index;
}

// Needs the parameters and clips in place, since each state's clip and speed parameter are
// resolved here. An empty list is refused because without a named default the controller falls
// back to state 0, which must exist.
void ParseStates(AnimatorController& c, const Json& list, const std::string& origin)
{
    if (!list.is_array() || list.empty()) {
        throw Core::LoadError(origin, "states", "must be a list of at least one state");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = Core::JsonReader::Index("states", i);
        const Json& s = list[i];
        Core::JsonReader::ExpectObject(s, origin, where, {"name", "clip", "speed", "speedParameter"});
        AnimatorState state;
        state.name = Core::JsonReader::RequiredString(s, "name", origin, where);
        state.hash = AnimatorHash::Of(state.name);
        // ParseTransitions compares "from" with this name before it looks for a state, so a state
        // of that name could never be the source of its own transitions.
        if (state.name == AnimatorController::ANY_STATE_NAME) {
            throw Core::LoadError(origin, Core::JsonReader::Field(where, "name"),
                                  Quote(AnimatorController::ANY_STATE_NAME) + " is reserved for any-state transitions");
        }
        // A missing clip and an empty clip name mean the same: the state keeps the default clip
        // index of AnimatorState and no lookup is made.
        const std::string clip = Core::JsonReader::OptionalString(s, "clip", "", origin, where);
        if (!clip.empty()) {
            state.clip = c.FindClip(clip);
            if (state.clip < 0) {
                throw Core::LoadError(origin, Core::JsonReader::Field(where, "clip"), "unknown clip " + Quote(clip));
            }
        }
        state.speed = Core::JsonReader::OptionalFloat(s, "speed", 1.0f, origin, where);
        // The limit applies to the magnitude, so -2.5 passes and -1000.5 does not. The negated
        // form refuses NaN as well.
        if (!(std::fabs(state.speed) <= MAX_STATE_SPEED)) {
            throw Core::LoadError(origin, Core::JsonReader::Field(where, "speed"), "must be from -1000 to 1000");
        }
        const std::string speedParameter = Core::JsonReader::OptionalString(s, "speedParameter", "", origin, where);
        if (!speedParameter.empty()) {
            const std::string pw = Core::JsonReader::Field(where, "speedParameter");
            state.speedParameter = ParameterIndex(c, speedParameter, origin, pw);
            // The parameter must be a float because its value scales the state's speed; an int or
            // bool of the right name is still an error.
            if (c.Parameters()[static_cast<std::size_t>(state.speedParameter)].type != AnimatorParameterType::Float) {
                throw Core::LoadError(origin, pw, Quote(speedParameter) + " is not a float parameter");
            }
        }
        try {
            c.AddState(std::move(state));
        } catch (const std::invalid_argument& e) {
            throw Core::LoadError(origin, where, e.what());
        }
    }
}

// The parameter's type decides which modes are allowed: true for bools and triggers, false for
// bools, greater and less for floats and ints, equals and notEqual for ints. The parameter is
// therefore resolved before the mode is read.
AnimatorCondition ParseCondition(const AnimatorController& c, const Json& j, const std::string& origin,
                                 const std::string& where)
{
    Core::JsonReader::ExpectObject(j, origin, where, {"parameter", "mode", "threshold"});
    AnimatorCondition cond;
    const std::string name = Core::JsonReader::RequiredString(j, "parameter", origin, where);
    cond.parameter = ParameterIndex(c, name, origin, Core::JsonReader::Field(where, "parameter"));
    const AnimatorParameterType type = c.Parameters()[static_cast<std::size_t>(cond.parameter)].type;
    const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    // A bool or trigger condition may leave the mode out and then tests for being set. A numeric
    // one has no sensible default, so it gets an empty string, which ends in the "is missing"
    // error below.
    const std::string mode = Core::JsonReader::OptionalString(j, "mode", numeric ? "" : "true", origin, where);
    const std::string mw = Core::JsonReader::Field(where, "mode");
    // Throws on every call, so the assignments after its uses are reached just when the mode fits
    // the type.
    const auto refuse = [&] {
        throw Core::LoadError(origin, mw,
                              Quote(mode) + " does not apply to the " + TypeName(type) + " parameter " + Quote(name));
    };
    if (mode == "true") {
        if (numeric) {
            refuse();
        }
        cond.mode = AnimatorConditionMode::If;
    } else if (mode == "false") {
        // A trigger can be tested for being set but not for being clear, so "false" is left to
        // bools.
        if (type != AnimatorParameterType::Bool) {
            refuse();
        }
        cond.mode = AnimatorConditionMode::IfNot;
    } else if (mode == "greater" || mode == "less") {
        if (!numeric) {
            refuse();
        }
        cond.mode = mode == "greater" ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
    } else if (mode == "equals" || mode == "notEqual") {
        // Floats are refused here and have to use greater or less.
        if (type != AnimatorParameterType::Int) {
            refuse();
        }
        cond.mode = mode == "equals" ? AnimatorConditionMode::Equals : AnimatorConditionMode::NotEqual;
    } else if (mode.empty()) {
        throw Core::LoadError(origin, mw, "is missing (greater, less, equals or notEqual for " + Quote(name) + ")");
    } else {
        throw Core::LoadError(origin, mw,
                              Quote(mode) +
                                  " is not a condition mode (true, false, greater, less, equals, "
                                  "notEqual)");
    }
    // A threshold is required for numbers and refused for the rest, so a stray one on a bool is
    // reported instead of being ignored.
    if (numeric) {
        cond.threshold = Core::JsonReader::RequiredFloat(j, "threshold", origin, where);
    } else if (j.contains("threshold")) {
        throw Core::LoadError(origin, Core::JsonReader::Field(where, "threshold"),
                              "the " + std::string(TypeName(type)) + " parameter " + Quote(name) +
                                  " takes no threshold");
    }
    return cond;
}

// Transitions are added in file order, and AddTransition keeps that order in the lists per source
// state, so reordering the file reorders the candidates.
void ParseTransitions(AnimatorController& c, const Json& list, const std::string& origin)
{
    if (!list.is_array()) {
        throw Core::LoadError(origin, "transitions", "must be a list");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = Core::JsonReader::Index("transitions", i);
        const Json& t = list[i];
        Core::JsonReader::ExpectObject(t, origin, where,
                                       {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
        AnimatorTransition tr;
        const std::string from = Core::JsonReader::RequiredString(t, "from", origin, where);
        tr.from = from == AnimatorController::ANY_STATE_NAME
            ? AnimatorTransition::ANY_STATE
            : StateIndex(c, from, origin, Core::JsonReader::Field(where, "from"));
        tr.to = StateIndex(c, Core::JsonReader::RequiredString(t, "to", origin, where), origin,
                           Core::JsonReader::Field(where, "to"));
        // The presence of the key switches the exit time on, not its value: an exit time of 0
        // still counts as one.
        if (t.contains("exitTime")) {
            tr.hasExitTime = true;
            tr.exitTime = Core::JsonReader::OptionalFloat(t, "exitTime", 1.0f, origin, where);
            // NaN fails the first test and infinity the second. Values above 1 are allowed, such
            // as 2.5.
            if (!(tr.exitTime >= 0.0f) || !std::isfinite(tr.exitTime)) {
                throw Core::LoadError(origin, Core::JsonReader::Field(where, "exitTime"), "must be 0 or more");
            }
        }
        tr.duration = Core::JsonReader::OptionalFloat(t, "duration", 0.0f, origin, where);
        if (!(tr.duration >= 0.0f)) {
            throw Core::LoadError(origin, Core::JsonReader::Field(where, "duration"), "must be 0 or more");
        }
        tr.canTransitionToSelf = Core::JsonReader::OptionalBool(t, "canTransitionToSelf", false, origin, where);
        if (const auto it = t.find("conditions"); it != t.end()) {
            const std::string cw = Core::JsonReader::Field(where, "conditions");
            if (!it->is_array()) {
                throw Core::LoadError(origin, cw, "must be a list");
            }
            for (std::size_t k = 0; k < it->size(); ++k) {
                tr.conditions.push_back(ParseCondition(c, (*it)[k], origin, Core::JsonReader::Index(cw, k)));
            }
        }
        // Either one is enough: an exit time with no conditions is accepted, and so are conditions
        // with no exit time.
        if (tr.conditions.empty() && !tr.hasExitTime) {
            // It would be taken on every frame.
            throw Core::LoadError(origin, where, "has neither conditions nor an exit time");
        }
        // Needs no rewrapping of errors, since the source is either the any-state marker or an
        // index StateIndex has just found.
        c.AddTransition(std::move(tr));
    }
}

// The map is created on first use, so it does not depend on the order in which globals are
// initialised. Nothing locks it, so calls to Shared and ClearShared must not overlap on different
// threads.
std::map<std::string, std::shared_ptr<const AnimatorController>>& SharedControllers()
{
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

} // namespace

AnimatorController::AnimatorController(std::string o) : origin(std::move(o)) {}

// Returns the new parameter's index. On a clash it throws before anything is added, so the list
// stays as it was.
int AnimatorController::AddParameter(AnimatorParameter p)
{
    // A hash of 0 is taken as not filled in, so code that builds a controller by hand can set just
    // the name. A name that really hashes to 0 merely gets the same value again.
    if (p.hash == 0 && !p.name.empty()) {
        p.hash = AnimatorHash::Of(p.name);
    }
    // Compares hashes and not names because lookups go by hash: two names sharing one would make
    // the second unreachable. The names just select the wording of the error.
    for (const AnimatorParameter& other : parameters) {
        if (other.hash == p.hash) {
            throw std::invalid_argument(other.name == p.name ? "parameter " + Quote(p.name) + " is defined twice"
                                                             : "parameters " + Quote(other.name) + " and " +
                                                Quote(p.name) + " have the same hash; rename one");
        }
    }
    parameters.push_back(std::move(p));
    return static_cast<int>(parameters.size()) - 1;
}

// Returns the pose of a clip at a state time, recomputing it when its slot holds another time. The
// clip must be a valid index; it is not checked. The reference points into the cache, and a later
// call that lands in the same slot overwrites it, so use or copy the pose before sampling again.
// Although const, this writes to the cache, so one controller must not be sampled from two threads
// at once.
const AnimatorController::SampledPose& AnimatorController::Sample(int clip, double stateTime) const
{
    const auto index = static_cast<std::size_t>(clip);
    // Caches are made when a clip is first sampled. Each sits behind its own pointer, so growing
    // the list moves pointers and leaves poses already handed out where they are.
    if (poses.size() <= index) {
        poses.resize(index + 1);
    }
    if (!poses[index]) {
        poses[index] = std::make_unique<PoseCache>();
    }
    // The key is the exact bit pattern, so a hit needs precisely the same time; 0.0 and -0.0 count
    // as different.
    const auto bits = std::bit_cast<std::uint64_t>(stateTime);
    // Simple times differ in their high bits alone: 0.5 and 0.25 both have 52 zero bits at the
    // bottom. The multiplication, which wraps by design, spreads the difference and the slot is
    // taken from the top six bits, a number from 0 to 63 before the modulo. More than 64 slots
    // would therefore leave some unused.
    std::uint64_t h = bits * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    SampledPose& pose = poses[index]->slots[static_cast<std::size_t>(h >> 58) % POSE_SLOTS];
    // There is no search for another slot: two times that share one replace each other, which
    // costs a recomputation but never gives a wrong pose.
    if (pose.valid && pose.stateTimeBits == bits) {
        return pose;
    }
    const AnimationClip& c = clips[index];
    pose.stateTimeBits = bits;
    pose.valid = true;
    pose.clipTime = c.ClipTime(stateTime);
    pose.frame = c.FrameAt(pose.clipTime);
    // Entry i belongs to curve i of the clip. A reused slot keeps its storage, so refilling it for
    // the same clip need not allocate.
    pose.values.resize(c.curves.size());
    for (std::size_t i = 0; i < c.curves.size(); ++i) {
        pose.values[i] = c.curves[i].curve.Evaluate(pose.clipTime);
    }
    return pose;
}

// Does not check for a repeated name; FindClip would return the first one added.
int AnimatorController::AddClip(AnimationClip clip)
{
    clips.push_back(std::move(clip));
    return static_cast<int>(clips.size()) - 1;
}

// Follows the same hash rules as AddParameter and returns the new state's index. The first state
// added has index 0, the default when the document names none.
int AnimatorController::AddState(AnimatorState s)
{
    if (s.hash == 0 && !s.name.empty()) {
        s.hash = AnimatorHash::Of(s.name);
    }
    for (const AnimatorState& other : states) {
        if (other.hash == s.hash) {
            throw std::invalid_argument(other.name == s.name ? "state " + Quote(s.name) + " is defined twice"
                                                             : "states " + Quote(other.name) + " and " + Quote(s.name) +
                                                " have the same hash; rename one");
        }
    }
    states.push_back(std::move(s));
    // Keeps one transition list per state, at the same index. AddTransition relies on this entry
    // existing.
    fromState.emplace_back();
    return static_cast<int>(states.size()) - 1;
}

// The source state must have been added before. The target is stored unchecked, so callers have to
// pass a valid index.
int AnimatorController::AddTransition(AnimatorTransition t)
{
    const int index = static_cast<int>(transitions.size());
    if (t.from == AnimatorTransition::ANY_STATE) {
        anyTransitions.push_back(index);
    } else {
        // A bad source index throws here, before the transition is stored, so the lists never
        // refer to a transition that is not there.
        fromState.at(static_cast<std::size_t>(t.from)).push_back(index);
    }
    transitions.push_back(std::move(t));
    return index;
}

// Returns -1 for an unknown hash. It cannot tell an unknown name with a matching hash from the
// real one; the loader compares names for that.
int AnimatorController::FindParameter(int hash) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindState(int hash) const
{
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Clips carry no hash check, so this compares the full name, case included.
int AnimatorController::FindClip(std::string_view name) const
{
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Yields indices into the transition list in the order they were added, without the any-state
// ones, which are kept apart. An index out of range, such as -1, gives an empty list. Adding
// states may invalidate the reference.
const std::vector<int>& AnimatorController::TransitionsFrom(int state) const
{
    if (state < 0 || static_cast<std::size_t>(state) >= fromState.size()) {
        return NO_TRANSITIONS;
    }
    return fromState[static_cast<std::size_t>(state)];
}

// Builds the controller privately and hands it out as const once complete; if a step throws, the
// partly filled one is released and the caller gets none.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& json, const std::string& origin,
                                                                       const Render::SpriteLibrary& sprites)
{
    Core::JsonReader::ExpectObject(json, origin, "", {"parameters", "clips", "states", "defaultState", "transitions"});
    auto c = std::make_shared<AnimatorController>(origin);
    if (const auto it = json.find("parameters"); it != json.end()) {
        ParseParameters(*c, *it, origin);
    }
    if (const auto it = json.find("clips"); it != json.end()) {
        ParseClips(*c, *it, origin, sprites);
    }
    const auto states = json.find("states");
    if (states == json.end()) {
        throw Core::LoadError(origin, "states", "is missing");
    }
    ParseStates(*c, *states, origin);
    const std::string defaultName = Core::JsonReader::OptionalString(json, "defaultState", "", origin, "");
    // The default state can be resolved only after the states are parsed. Without a name it is the
    // first one listed.
    c->defaultState = defaultName.empty() ? 0 : StateIndex(*c, defaultName, origin, "defaultState");
    if (const auto it = json.find("transitions"); it != json.end()) {
        ParseTransitions(*c, *it, origin);
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& json, const std::string& origin)
{
    return FromJson(json, origin, Render::RenderSystem::Sprites());
}

// The path also serves as the origin, so errors inside the document name the file.
std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::string& path,
                                                                       const Render::SpriteLibrary& sprites)
{
    return FromJson(Core::JsonReader::ParseFile(path), path, sprites);
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::string& path)
{
    return LoadFile(path, Render::RenderSystem::Sprites());
}

// Callers with the same path get the same controller, and with it the same pose cache. The path is
// compared as plain text, so "a.json" and "./a.json" load twice. If loading throws, nothing is
// stored and the next call tries again.
std::shared_ptr<const AnimatorController> AnimatorController::Shared(const std::string& path)
{
    auto& cache = SharedControllers();
    if (const auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    auto controller = LoadFile(path);
    cache.emplace(path, controller);
    return controller;
}

// Drops the cache's own references. Controllers still held elsewhere live on, while the next
// Shared call reads the file again and returns a new object, so both may exist side by side.
void AnimatorController::ClearShared() { SharedControllers().clear(); }

} // namespace Engine::Anim
