/*
 * Turns animator JSON into a checked state machine whose parts refer to each other by vector
 * index. FromJson runs the parsers in dependency order: parameters and clips, then the states that
 * use them, then the transitions that use states and parameters, so names become indices as they
 * are read. The parsers build through the same public Add methods that code can call; a name clash
 * there surfaces as std::invalid_argument, which the parsers rethrow as AnimLoadError with the
 * file and entry. An exception discards the half-built controller. Shared puts a cache keyed by
 * path in front of LoadFile.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimLoadError.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace Engine::Anim {

using Json = nlohmann::json;

namespace {

// TransitionsFrom returns a reference, so its empty answer needs an object that outlives the call;
// a local vector would dangle.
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
    // The two extra bytes are the quotes, so the appends below stay within one allocation.
    out.reserve(s.size() + 2);
    out.push_back('"');
    out.append(s);
    out.push_back('"');
    return out;
}

// Matching is exact and case-sensitive: "Float" is refused as firmly as a misspelling. There is no
// fallback type, because the type decides which default, modes and threshold are accepted later.
// `entry` is used only to place the error.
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
    throw AnimLoadError(origin, entry, Quote(text) + " is not a parameter type (float, int, bool, trigger)");
}

// The inverse of ParseType, used to word errors with the same spelling the author writes in the
// file.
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
    // Reached only by a value outside the enum, for instance one made by a cast.
    return "?";
}

// Adds parameters in list order, so the position in the file is the index that states and
// conditions store. It has to run before ParseStates and ParseTransitions, which look parameters
// up by name.
void ParseParameters(AnimatorController& c, const Json& list, const std::string& origin)
{
    if (!list.is_array()) {
        throw AnimLoadError(origin, "parameters", "must be a list");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = AnimJson::Index("parameters", i);
        const Json& p = list[i];
        AnimJson::ExpectObject(p, origin, where, {"name", "type", "default"});
        AnimatorParameter param;
        param.name = AnimJson::RequiredString(p, "name", origin, where);
        param.hash = AnimatorHash::Of(param.name);
        param.type = ParseType(AnimJson::RequiredString(p, "type", origin, where), origin,
                               AnimJson::Field(where, "type"));
        switch (param.type) {
        case AnimatorParameterType::Float:
            param.defaultFloat = AnimJson::Float(p, "default", 0.0f, origin, where);
            // Written as a negated <= so that NaN is refused too: every comparison with NaN is
            // false, whereas `> MAX_FLOAT_DEFAULT` would let it through. Exactly 1000000 and
            // -1000000 pass.
            if (!(std::fabs(param.defaultFloat) <= MAX_FLOAT_DEFAULT)) {
                throw AnimLoadError(origin, AnimJson::Field(where, "default"), "must be from -1000000 to 1000000");
            }
            break;
        case AnimatorParameterType::Int:
            param.defaultInt = AnimJson::Int(p, "default", 0, origin, where);
            break;
        case AnimatorParameterType::Bool:
            param.defaultBool = AnimJson::Bool(p, "default", false, origin, where);
            break;
        case AnimatorParameterType::Trigger:
            // Even "default": false is refused here; the key's presence is the error, whatever its
            // value.
            if (p.contains("default")) {
                throw AnimLoadError(origin, AnimJson::Field(where, "default"), "a trigger has no default");
            }
            break;
        }
        // AddParameter knows nothing of the file, so its complaint about a duplicate name or hash
        // is caught and given the origin and the list entry, such as the second of two "Speed"
        // parameters.
        try {
            c.AddParameter(std::move(param));
        } catch (const std::invalid_argument& e) {
            throw AnimLoadError(origin, where, e.what());
        }
    }
}

// The map key becomes the clip's name. A nlohmann::json object iterates in sorted key order, not
// file order: with "walk" written before "defeat", "defeat" still gets index 0 and "walk" index 1.
// States must therefore find clips by name and not count positions in the file.
void ParseClips(AnimatorController& c, const Json& map, const std::string& origin,
                const Render::SpriteLibrary& sprites)
{
    if (!map.is_object()) {
        throw AnimLoadError(origin, "clips", "must map clip names to clips");
    }
    for (auto it = map.begin(); it != map.end(); ++it) {
        c.AddClip(AnimationClip::FromJson(*it, it.key(), origin, AnimJson::Named("clips", it.key()), sprites));
    }
}

int ParameterIndex(const AnimatorController& c, const std::string& name, const std::string& origin,
                   const std::string& entry)
{
    const int index = c.FindParameter(AnimatorHash::Of(name));
    // The hash alone is not proof of a match: an undefined name may hash to the same value as a
    // defined one. Comparing the text turns that case into an "unknown parameter" error instead of
    // binding the wrong parameter.
    if (index < 0 || c.Parameters()[static_cast<std::size_t>(index)].name != name) {
        throw AnimLoadError(origin, entry, "unknown parameter " + Quote(name));
    }
    return index;
}

// Works as ParameterIndex does, text comparison included. It sees only states already added, so
// transitions and the default state are resolved after the whole state list, which lets a
// transition name a state in any position.
int StateIndex(const AnimatorController& c, const std::string& name, const std::string& origin,
               const std::string& entry)
{
    const int index = c.FindState(AnimatorHash::Of(name));
    if (index < 0 || c.States()[static_cast<std::size_t>(index)].name != name) {
        throw AnimLoadError(origin, entry, "unknown state " + Quote(name));
    }
    return index;
}

void ParseStates(AnimatorController& c, const Json& list, const std::string& origin)
{
    // Refusing an empty list is what makes index 0 a valid default state in FromJson.
    if (!list.is_array() || list.empty()) {
        throw AnimLoadError(origin, "states", "must be a list of at least one state");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = AnimJson::Index("states", i);
        const Json& s = list[i];
        AnimJson::ExpectObject(s, origin, where, {"name", "clip", "speed", "speedParameter"});
        AnimatorState state;
        state.name = AnimJson::RequiredString(s, "name", origin, where);
        state.hash = AnimatorHash::Of(state.name);
        // ParseTransitions tests "from" against this name before it looks up states, so a real
        // state with this name could never be the source of its own transitions.
        if (state.name == AnimatorController::ANY_STATE_NAME) {
            throw AnimLoadError(origin, AnimJson::Field(where, "name"),
                                Quote(AnimatorController::ANY_STATE_NAME) + " is reserved for any-state transitions");
        }
        const std::string clip = AnimJson::String(s, "clip", "", origin, where);
        // The clip is optional. Without one, state.clip keeps its initial value and no lookup is
        // made.
        if (!clip.empty()) {
            state.clip = c.FindClip(clip);
            if (state.clip < 0) {
                throw AnimLoadError(origin, AnimJson::Field(where, "clip"), "unknown clip " + Quote(clip));
            }
        }
        state.speed = AnimJson::Float(s, "speed", 1.0f, origin, where);
        // The limits are inclusive and 0 is allowed: -1000, 0 and 1000 pass, 1000.5 throws. The
        // negated test also catches NaN.
        if (!(std::fabs(state.speed) <= MAX_STATE_SPEED)) {
            throw AnimLoadError(origin, AnimJson::Field(where, "speed"), "must be from -1000 to 1000");
        }
        const std::string speedParameter = AnimJson::String(s, "speedParameter", "", origin, where);
        if (!speedParameter.empty()) {
            const std::string pw = AnimJson::Field(where, "speedParameter");
            state.speedParameter = ParameterIndex(c, speedParameter, origin, pw);
            // Checked at load because the state keeps only the index; an int or bool parameter
            // found by name would otherwise go unnoticed until the state plays.
            if (c.Parameters()[static_cast<std::size_t>(state.speedParameter)].type != AnimatorParameterType::Float) {
                throw AnimLoadError(origin, pw, Quote(speedParameter) + " is not a float parameter");
            }
        }
        try {
            c.AddState(std::move(state));
        } catch (const std::invalid_argument& e) {
            throw AnimLoadError(origin, where, e.what());
        }
    }
}

// Checks the mode against the parameter's type, so a stored condition always pairs a mode with a
// type it can test. For example, {"parameter": "Speed", "mode": "greater", "threshold": 0.1} on a
// float gives Greater with 0.1, while {"parameter": "Defeat"} on a trigger gives If and leaves the
// threshold at 0.
AnimatorCondition ParseCondition(const AnimatorController& c, const Json& j, const std::string& origin,
                                 const std::string& where)
{
    AnimJson::ExpectObject(j, origin, where, {"parameter", "mode", "threshold"});
    AnimatorCondition cond;
    const std::string name = AnimJson::RequiredString(j, "parameter", origin, where);
    cond.parameter = ParameterIndex(c, name, origin, AnimJson::Field(where, "parameter"));
    const AnimatorParameterType type = c.Parameters()[static_cast<std::size_t>(cond.parameter)].type;
    const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    // Bools and triggers default to "true", so a bare parameter name is a complete condition.
    // Numbers have no natural default: the empty string matches no mode below and ends in the "is
    // missing" error.
    const std::string mode = AnimJson::String(j, "mode", numeric ? "" : "true", origin, where);
    const std::string mw = AnimJson::Field(where, "mode");
    // Always throws, so the assignment after each guarded call runs only when mode and type agree.
    const auto refuse = [&] {
        throw AnimLoadError(origin, mw,
                            Quote(mode) + " does not apply to the " + TypeName(type) + " parameter " + Quote(name));
    };
    if (mode == "true") {
        if (numeric) {
            refuse();
        }
        cond.mode = AnimatorConditionMode::If;
    } else if (mode == "false") {
        // Stricter than the "true" branch: a trigger can be tested for being set but not for being
        // clear.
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
        // Floats are excluded because a computed float seldom equals a written value exactly; they
        // have to use greater or less.
        if (type != AnimatorParameterType::Int) {
            refuse();
        }
        cond.mode = mode == "equals" ? AnimatorConditionMode::Equals : AnimatorConditionMode::NotEqual;
    } else if (mode.empty()) {
        throw AnimLoadError(origin, mw, "is missing (greater, less, equals or notEqual for " + Quote(name) + ")");
    } else {
        throw AnimLoadError(origin, mw, Quote(mode) + " is not a condition mode (true, false, greater, less, equals, "
                                                       "notEqual)");
    }
    // The threshold is mandatory for numbers, since a silent 0 would change the meaning of the
    // test. For bools and triggers it is an error, not ignored, so a condition aimed at the wrong
    // parameter shows up at load.
    if (numeric) {
        cond.threshold = AnimJson::RequiredFloat(j, "threshold", origin, where);
    } else if (j.contains("threshold")) {
        throw AnimLoadError(origin, AnimJson::Field(where, "threshold"),
                            "the " + std::string(TypeName(type)) + " parameter " + Quote(name) + " takes no threshold");
    }
    return cond;
}

// Appends transitions in file order. That order is their priority within the any-state list and
// within each state's own list, so reordering entries in the content changes which one wins.
void ParseTransitions(AnimatorController& c, const Json& list, const std::string& origin)
{
    if (!list.is_array()) {
        throw AnimLoadError(origin, "transitions", "must be a list");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = AnimJson::Index("transitions", i);
        const Json& t = list[i];
        AnimJson::ExpectObject(t, origin, where,
                               {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
        AnimatorTransition tr;
        const std::string from = AnimJson::RequiredString(t, "from", origin, where);
        // "Any State" is translated before the state lookup, as StateIndex would reject it. Only
        // "from" accepts it; in "to" it ends as an unknown state.
        tr.from = from == AnimatorController::ANY_STATE_NAME ? AnimatorTransition::ANY_STATE
                                                             : StateIndex(c, from, origin, AnimJson::Field(where, "from"));
        tr.to = StateIndex(c, AnimJson::RequiredString(t, "to", origin, where), origin, AnimJson::Field(where, "to"));
        // The key's presence turns the exit time on, so "exitTime": 0 is not the same as leaving
        // it out. Values above 1 are accepted as well.
        if (t.contains("exitTime")) {
            tr.hasExitTime = true;
            tr.exitTime = AnimJson::Float(t, "exitTime", 1.0f, origin, where);
            // The first test stops negatives and NaN. Infinity passes it, so isfinite is needed to
            // refuse an exit time that playback could never reach.
            if (!(tr.exitTime >= 0.0f) || !std::isfinite(tr.exitTime)) {
                throw AnimLoadError(origin, AnimJson::Field(where, "exitTime"), "must be 0 or more");
            }
        }
        tr.duration = AnimJson::Float(t, "duration", 0.0f, origin, where);
        if (!(tr.duration >= 0.0f)) {
            throw AnimLoadError(origin, AnimJson::Field(where, "duration"), "must be 0 or more");
        }
        tr.canTransitionToSelf = AnimJson::Bool(t, "canTransitionToSelf", false, origin, where);
        if (const auto it = t.find("conditions"); it != t.end()) {
            const std::string cw = AnimJson::Field(where, "conditions");
            if (!it->is_array()) {
                throw AnimLoadError(origin, cw, "must be a list");
            }
            for (std::size_t k = 0; k < it->size(); ++k) {
                tr.conditions.push_back(ParseCondition(c, (*it)[k], origin, AnimJson::Index(cw, k)));
            }
        }
        // A missing "conditions" key and an empty list both arrive here with no conditions, and
        // both are fine as long as an exit time holds the transition back.
        if (tr.conditions.empty() && !tr.hasExitTime) {
            // It would be taken on every frame.
            throw AnimLoadError(origin, where, "has neither conditions nor an exit time");
        }
        c.AddTransition(std::move(tr));
    }
}

// A function-local static is constructed on the first call, so the cache is usable even during
// another file's static initialisation. Only that construction is synchronised by the language;
// the map has no lock, so Shared and ClearShared must not run at the same time on different
// threads.
std::map<std::string, std::shared_ptr<const AnimatorController>>& SharedControllers()
{
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

} // namespace

AnimatorController::AnimatorController(std::string o) : origin(std::move(o)) {}

// Clashes are judged by hash, since that is how parameters are addressed at run time. Two
// different names with one hash are refused just like a repeated name, only with another message.
// Elements are only appended, so returned indices stay valid.
int AnimatorController::AddParameter(AnimatorParameter p)
{
    // A hash of 0 counts as "not filled in", which lets code set just the name. A nonzero hash is
    // kept as given and not compared with the name.
    if (p.hash == 0 && !p.name.empty()) {
        p.hash = AnimatorHash::Of(p.name);
    }
    for (const AnimatorParameter& other : parameters) {
        if (other.hash == p.hash) {
            throw std::invalid_argument(other.name == p.name
                                            ? "parameter " + Quote(p.name) + " is defined twice"
                                            : "parameters " + Quote(other.name) + " and " + Quote(p.name) +
                                                  " have the same hash; rename one");
        }
    }
    parameters.push_back(std::move(p));
    return static_cast<int>(parameters.size()) - 1;
}

// Names are not compared here. If two clips share a name, FindClip returns the earlier one and the
// later is reachable only by its index.
int AnimatorController::AddClip(AnimationClip clip)
{
    clips.push_back(std::move(clip));
    return static_cast<int>(clips.size()) - 1;
}

// Follows the same hash rules as AddParameter. States and parameters are checked separately, so a
// state and a parameter may both be called "Defeat".
int AnimatorController::AddState(AnimatorState s)
{
    if (s.hash == 0 && !s.name.empty()) {
        s.hash = AnimatorHash::Of(s.name);
    }
    for (const AnimatorState& other : states) {
        if (other.hash == s.hash) {
            throw std::invalid_argument(other.name == s.name ? "state " + Quote(s.name) + " is defined twice"
                                                             : "states " + Quote(other.name) + " and " +
                                                                   Quote(s.name) + " have the same hash; rename one");
        }
    }
    states.push_back(std::move(s));
    // Keeps fromState parallel to states: slot i lists the transitions leaving state i.
    // AddTransition and TransitionsFrom index it by state number, so the two vectors must grow
    // together.
    fromState.emplace_back();
    return static_cast<int>(states.size()) - 1;
}

// Files the transition's index under its source, so playback need not scan the whole list. The
// source state must have been added already.
int AnimatorController::AddTransition(AnimatorTransition t)
{
    const int index = static_cast<int>(transitions.size());
    if (t.from == AnimatorTransition::ANY_STATE) {
        anyTransitions.push_back(index);
    } else {
        // at() throws std::out_of_range for a state not yet added; a negative number other than
        // ANY_STATE becomes a huge size_t and fails too. This happens before the push into
        // transitions, so the controller is left unchanged.
        fromState.at(static_cast<std::size_t>(t.from)).push_back(index);
    }
    transitions.push_back(std::move(t));
    return index;
}

// A linear scan that can stop at the first hit, because AddParameter keeps hashes unique. The
// result is -1 when nothing matches, so test it before indexing.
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

int AnimatorController::FindClip(std::string_view name) const
{
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An index out of range, including -1 for no state, yields an empty list instead of an error, so
// callers can loop without checking. The reference may dangle after a later AddState, which can
// reallocate fromState.
const std::vector<int>& AnimatorController::TransitionsFrom(int state) const
{
    if (state < 0 || static_cast<std::size_t>(state) >= fromState.size()) {
        return NO_TRANSITIONS;
    }
    return fromState[static_cast<std::size_t>(state)];
}

// The controller is mutable only inside this function and leaves it as pointer-to-const, which is
// what allows many animators to share it. Keep the order of the parsing calls: each resolves names
// against what the earlier ones added.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& json, const std::string& origin,
                                                                        const Render::SpriteLibrary& sprites)
{
    AnimJson::ExpectObject(json, origin, "", {"parameters", "clips", "states", "defaultState", "transitions"});
    auto c = std::make_shared<AnimatorController>(origin);
    if (const auto it = json.find("parameters"); it != json.end()) {
        ParseParameters(*c, *it, origin);
    }
    if (const auto it = json.find("clips"); it != json.end()) {
        ParseClips(*c, *it, origin, sprites);
    }
    // "states" is the only required key; the other sections may be absent.
    const auto states = json.find("states");
    if (states == json.end()) {
        throw AnimLoadError(origin, "states", "is missing");
    }
    ParseStates(*c, *states, origin);
    const std::string defaultName = AnimJson::String(json, "defaultState", "", origin, "");
    // With no name given, or an empty one, the first state is the default. Index 0 exists because
    // ParseStates refused an empty list.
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

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::string& path,
                                                                        const Render::SpriteLibrary& sprites)
{
    // The path doubles as the origin, so load errors name the file they came from.
    return FromJson(AnimJson::ParseFile(path), path, sprites);
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::string& path)
{
    return LoadFile(path, Render::RenderSystem::Sprites());
}

// The key is the path text as passed: "a.json" and "./a.json" are loaded and cached separately.
// Later changes to the file are not seen until ClearShared.
std::shared_ptr<const AnimatorController> AnimatorController::Shared(const std::string& path)
{
    auto& cache = SharedControllers();
    if (const auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    // Loading comes before the insert, so a file that throws leaves no entry behind and the next
    // call tries it again.
    auto controller = LoadFile(path);
    cache.emplace(path, controller);
    return controller;
}

// Drops only the cache's own references. Holders of a controller keep it alive and go on using it,
// while the next Shared call for that path loads a new, separate one.
void AnimatorController::ClearShared() { SharedControllers().clear(); }

} // namespace Engine::Anim
