/*
 * Plays the states of an AnimatorController on a game object, writing the current clip's sprite,
 * transform and colour to it. Setters only store parameter values; Advance acts on them in a fixed
 * order: move the time, fire the events passed, apply the pose, then take at most one transition.
 * States are entered through EnterState, which raises `stateSerial` so that FireEvents notices a
 * switch made by a receiver. `values` runs parallel to the controller's parameters, so a new
 * controller must go through Rebind.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace Engine::Anim {

namespace {

// A clip of no length counts its state's time in seconds.
double Normalized(double time, float length) { return length > 0.0f ? time / length : time; }

// Loops of a clip walked through in one step, at most; a huge step on a tiny
// looping clip must not stall the frame.
constexpr int MAX_LOOPS_PER_STEP = 64;

// Far beyond any authored speed (states are loaded at most 1000x); it keeps
// the state time finite whatever a script sets the speed parameter to.
constexpr float MAX_PLAYBACK_SPEED = 1.0e6f;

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

// Each missing receiver is reported once, not on every loop of every enemy.
void WarnNoReceiver(const std::string& origin, const std::string& clip, const std::string& function)
{
    // Shared by all animators for the life of the program. The object's name is not part of the
    // key, so many objects with one controller produce a single warning.
    static std::set<std::string> reported;
    const std::string key = origin + "|" + clip + "|" + function;
    if (reported.insert(key).second) {
        Core::Log::Warning("Animation event '" + function + "' of clip '" + clip + "' in " + origin +
                           " has no receiver");
    }
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> c) { SetController(std::move(c)); }

// Unregister also runs from OnDisable and OnDestroy, so it can be called more than once for the
// same animator.
Animator::~Animator() { AnimatorSystem::Unregister(this); }

void Animator::SetController(std::shared_ptr<const AnimatorController> c)
{
    controller = std::move(c);
    Rebind();
}

// Starts over: parameters return to their defaults, pending triggers included, and the default
// state is entered at time 0. Without a controller, or with one that has no states, `state` stays
// -1, which the other methods take to mean that nothing is playing.
void Animator::Rebind()
{
    values.clear();
    state = -1;
    stateTime = 0.0;
    if (!controller) {
        return;
    }
    // The values must be filled before EnterState, whose pose and later speed and condition checks
    // belong to this controller.
    values.resize(controller->Parameters().size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const AnimatorParameter& p = controller->Parameters()[i];
        values[i].f = p.defaultFloat;
        values[i].i = p.defaultInt;
        values[i].b = p.defaultBool;
    }
    if (!controller->States().empty()) {
        EnterState(controller->DefaultState(), 0.0f);
    }
}

// Coming back from a disable restarts the controller unless `keepStateOnDisable` is set. Otherwise
// the current pose is applied again, which also covers a controller set before there was a game
// object, when ApplyPose had nothing to write to.
void Animator::OnEnable()
{
    if (wasDisabled && !keepStateOnDisable) {
        Rebind();
    } else if (controller && state >= 0) {
        ApplyPose();
    }
    wasDisabled = false;
    AnimatorSystem::Register(this);
}

void Animator::OnDisable()
{
    wasDisabled = true;
    AnimatorSystem::Unregister(this);
}

void Animator::OnDestroy() { AnimatorSystem::Unregister(this); }

// Turns a parameter hash into an index into `values` for the setters. An unknown hash or a wrong
// type logs a warning and gives -1, and the setter then does nothing. Without a controller it
// gives -1 silently.
int Animator::ParameterOf(int id, AnimatorParameterType type, const char* operation) const
{
    if (!controller) {
        return -1;
    }
    const int index = controller->FindParameter(id);
    const std::string who = GetGameObject() != nullptr ? GetGameObject()->Name() : std::string("?");
    if (index < 0) {
        Core::Log::Warning(std::string(operation) + ": animator on '" + who + "' (" + controller->Origin() +
                           ") has no parameter with hash " + std::to_string(id));
        return -1;
    }
    const AnimatorParameter& p = controller->Parameters()[static_cast<std::size_t>(index)];
    if (p.type != type) {
        Core::Log::Warning(std::string(operation) + ": parameter '" + p.name + "' of the animator on '" + who +
                           "' is a " + TypeName(p.type) + ", not a " + TypeName(type));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(int id)
{
    const int i = ParameterOf(id, AnimatorParameterType::Trigger, "SetTrigger");
    if (i >= 0) {
        values[static_cast<std::size_t>(i)].b = true;
    }
}

void Animator::ResetTrigger(int id)
{
    const int i = ParameterOf(id, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0) {
        values[static_cast<std::size_t>(i)].b = false;
    }
}

void Animator::SetBool(int id, bool value)
{
    const int i = ParameterOf(id, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0) {
        values[static_cast<std::size_t>(i)].b = value;
    }
}

// The getters stay silent where the setters warn: an unknown hash or another type just reads as
// false or 0.
bool Animator::GetBool(int id) const
{
    if (!controller) {
        return false;
    }
    // Triggers read as bools too: "is it still pending".
    const int i = controller->FindParameter(id);
    if (i < 0) {
        return false;
    }
    const AnimatorParameterType t = controller->Parameters()[static_cast<std::size_t>(i)].type;
    if (t != AnimatorParameterType::Bool && t != AnimatorParameterType::Trigger) {
        return false;
    }
    return values[static_cast<std::size_t>(i)].b;
}

void Animator::SetFloat(int id, float value)
{
    const int i = ParameterOf(id, AnimatorParameterType::Float, "SetFloat");
    if (i >= 0) {
        values[static_cast<std::size_t>(i)].f = value;
    }
}

float Animator::GetFloat(int id) const
{
    if (!controller) {
        return 0.0f;
    }
    const int i = controller->FindParameter(id);
    if (i < 0 || controller->Parameters()[static_cast<std::size_t>(i)].type != AnimatorParameterType::Float) {
        return 0.0f;
    }
    return values[static_cast<std::size_t>(i)].f;
}

void Animator::SetInteger(int id, int value)
{
    const int i = ParameterOf(id, AnimatorParameterType::Int, "SetInteger");
    if (i >= 0) {
        values[static_cast<std::size_t>(i)].i = value;
    }
}

int Animator::GetInteger(int id) const
{
    if (!controller) {
        return 0;
    }
    const int i = controller->FindParameter(id);
    if (i < 0 || controller->Parameters()[static_cast<std::size_t>(i)].type != AnimatorParameterType::Int) {
        return 0;
    }
    return values[static_cast<std::size_t>(i)].i;
}

bool Animator::HasParameter(int id) const { return controller && controller->FindParameter(id) >= 0; }

// Enters the state at once, without looking at transitions or conditions, and restarts it if it is
// already playing. An unknown hash leaves the current state running.
void Animator::Play(int stateHash, float normalizedTime)
{
    if (!controller) {
        return;
    }
    const int index = controller->FindState(stateHash);
    if (index < 0) {
        Core::Log::Warning("Play: the animator of '" +
                           (GetGameObject() != nullptr ? GetGameObject()->Name() : std::string("?")) + "' (" +
                           controller->Origin() + ") has no state with hash " + std::to_string(stateHash));
        return;
    }
    EnterState(index, normalizedTime);
}

void Animator::EnterState(int index, float normalizedTime)
{
    state = index;
    const float length = StateLength();
    // Negative and NaN start times become 0. On a clip of 0.8 s a normalized time of 0.5 starts at
    // 0.4 s; without a length the number is taken as seconds.
    const double n = std::max(0.0f, normalizedTime);
    stateTime = length > 0.0f ? n * length : n;
    // Lets the first step include events lying exactly on the start time, which the usual "after
    // `from`" test would miss.
    freshState = true;
    // Raised even when the same state is entered again, so a restart is noticed as well as a
    // switch.
    ++stateSerial;
    ApplyPose();
}

// Null when nothing is playing or the state has no clip. The pointer goes into the controller's
// clip list, so it is valid only while that controller is kept.
const AnimationClip* Animator::CurrentClip() const
{
    if (!controller || state < 0) {
        return nullptr;
    }
    const int clip = controller->States()[static_cast<std::size_t>(state)].clip;
    return clip >= 0 ? &controller->Clips()[static_cast<std::size_t>(clip)] : nullptr;
}

float Animator::StateLength() const
{
    const AnimationClip* clip = CurrentClip();
    return clip != nullptr ? clip->length : 0.0f;
}

// Multiplies the state's speed, the animator's speed and, if the state names one, a float
// parameter. Needs a controller and a current state. Negative and NaN products give 0, which holds
// the state still.
float Animator::StateSpeed() const
{
    const AnimatorState& s = controller->States()[static_cast<std::size_t>(state)];
    float v = s.speed * speed;
    if (s.speedParameter >= 0) {
        v *= values[static_cast<std::size_t>(s.speedParameter)].f;
    }
    // Clips do not play backwards.
    if (!(v > 0.0f)) {
        return 0.0f;
    }
    return std::min(v, MAX_PLAYBACK_SPEED);
}

int Animator::CurrentStateHash() const
{
    return controller && state >= 0 ? controller->States()[static_cast<std::size_t>(state)].hash : 0;
}

// The view points into the controller's own name string and must not be kept past a change of
// controller.
std::string_view Animator::CurrentStateName() const
{
    return controller && state >= 0 ? std::string_view(controller->States()[static_cast<std::size_t>(state)].name)
                                    : std::string_view();
}

// Not wrapped at 1: a looping 0.4 s clip after 1.0 s reads 2.5, halfway through its third pass.
float Animator::NormalizedTime() const { return static_cast<float>(Normalized(stateTime, StateLength())); }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const
{
    AnimatorStateInfo info;
    if (!controller || state < 0) {
        return info;
    }
    const AnimatorState& s = controller->States()[static_cast<std::size_t>(state)];
    const AnimationClip* clip = CurrentClip();
    info.nameHash = s.hash;
    info.name = s.name;
    info.length = StateLength();
    info.normalizedTime = NormalizedTime();
    info.loop = clip != nullptr && clip->loop;
    info.speed = StateSpeed();
    return info;
}

// Sends the events lying after `from` and up to `to`, both in unwrapped state time, so that
// consecutive steps neither repeat nor skip one. Returns false when a receiver switched the state,
// disabled the animator or removed the controller; the caller must then stop, as its step belongs
// to a state that is gone.
bool Animator::FireEvents(double from, double to, bool includeFrom)
{
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr || clip->events.empty() || GetGameObject() == nullptr) {
        return true;
    }
    const std::uint32_t serial = stateSerial;
    const double length = clip->length;
    // Loop numbers stay doubles: a tiny clip played long and fast counts
    // more loops than an int holds.
    double firstLoop = 0.0;
    int loops = 1;
    if (clip->loop && length > 0.0) {
        // Covers each pass the step touches. With a length of 0.4, from 0.35 to 0.9 spans passes 0
        // to 2; an event at 0.2 is tried at 0.2, 0.6 and 1.0, and only 0.6 fires.
        const double lastLoop = std::floor(to / length);
        // When the step spans too many passes the earliest are dropped, so the events nearest the
        // present time still fire.
        firstLoop = std::max(std::floor(from / length), lastLoop - MAX_LOOPS_PER_STEP);
        const double span = lastLoop - firstLoop;
        loops = span >= 0.0 ? static_cast<int>(std::min(span, static_cast<double>(MAX_LOOPS_PER_STEP))) + 1 : 0;
    }
    for (int k = 0; k < loops; ++k) {
        const double base = (firstLoop + k) * length;
        for (const AnimationEvent& e : clip->events) {
            const double at = base + e.time;
            const bool inside = (includeFrom ? at >= from : at > from) && at <= to;
            if (!inside) {
                continue;
            }
            if (!GetGameObject()->SendMessage(e.functionName)) {
                WarnNoReceiver(controller->Origin(), clip->name, e.functionName);
            }
            // The operation may have switched the state or put the object away.
            if (serial != stateSerial || !IsActiveAndEnabled() || !controller) {
                return false;
            }
        }
    }
    return true;
}

// All conditions must hold, so a transition without any passes. Triggers are only read here;
// Advance clears them once a transition is actually taken.
bool Animator::ConditionsHold(const AnimatorTransition& t) const
{
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values[static_cast<std::size_t>(c.parameter)];
        const AnimatorParameterType type = controller->Parameters()[static_cast<std::size_t>(c.parameter)].type;
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = v.b;
            break;
        case AnimatorConditionMode::IfNot:
            ok = !v.b;
            break;
        case AnimatorConditionMode::Greater:
            ok = number > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = number < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // The threshold is a float, so it is rounded to the nearest whole number before it is
            // compared with the integer value.
            ok = v.i == static_cast<int>(std::lround(c.threshold));
            break;
        case AnimatorConditionMode::NotEqual:
            ok = v.i != static_cast<int>(std::lround(c.threshold));
            break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Times are in passes of the clip, or in seconds for a clip without length. On a state that does
// not loop, or with an exit time of 1 or more, the test stays true once passed, so a transition
// can still wait for its conditions.
bool Animator::ExitTimeReached(const AnimatorTransition& t, double before, double after) const
{
    if (!t.hasExitTime) {
        return true;
    }
    const AnimationClip* clip = CurrentClip();
    const bool loops = clip != nullptr && clip->loop;
    if (!loops || t.exitTime >= 1.0f) {
        return after >= t.exitTime;
    }
    // Below one pass on a looping state: the exit point comes round once per loop.
    if (after - before >= 1.0) {
        return true;
    }
    // The step may cross the point of the pass it ends in or that of the pass before. With exit
    // time 0.75, a step from 1.6 to 1.8 crosses 1.75; one from 0.7 to 1.1 misses 1.75 but crosses
    // the previous point, 0.75.
    const double point = std::floor(after) + t.exitTime;
    const double previousPoint = point - 1.0;
    return (before < point && point <= after) || (before < previousPoint && previousPoint <= after);
}

// Returns the index of the first transition that passes, or -1. Any-state transitions come before
// those of the current state, and within each list the controller's order decides. Only any-state
// transitions are barred from re-entering the current state; one listed under the state itself may
// lead back to it.
int Animator::ChooseTransition(double before, double after) const
{
    const auto& all = controller->Transitions();
    for (const int i : controller->AnyStateTransitions()) {
        const AnimatorTransition& t = all[static_cast<std::size_t>(i)];
        if (t.to == state && !t.canTransitionToSelf) {
            continue;
        }
        if (ExitTimeReached(t, before, after) && ConditionsHold(t)) {
            return i;
        }
    }
    for (const int i : controller->TransitionsFrom(state)) {
        const AnimatorTransition& t = all[static_cast<std::size_t>(i)];
        if (ExitTimeReached(t, before, after) && ConditionsHold(t)) {
            return i;
        }
    }
    return -1;
}

// Moves the state forward by one step. A negative or NaN delta counts as 0, yet the pose and the
// transitions are still handled, so a parameter change can switch the state even while time stands
// still.
void Animator::Advance(float deltaTime)
{
    if (!controller || state < 0) {
        return;
    }
    const float length = StateLength();
    const double before = stateTime;
    // In double: a float product of a long frame and a fast state can overflow.
    double step = static_cast<double>(std::max(0.0f, deltaTime)) * StateSpeed();
    if (!std::isfinite(step)) {
        step = 0.0;
    }
    stateTime += step;
    if (step > 0.0) {
        // Cleared only by a step that moves time, so events at the start of a state survive steps
        // of zero length. It must be cleared before FireEvents, since a receiver may enter a new
        // state and set it again.
        const bool includeFrom = freshState;
        freshState = false;
        // If a receiver switched the state, EnterState has already applied the new pose; carrying
        // on would test transitions with the old state's times.
        if (!FireEvents(before, stateTime, includeFrom)) {
            return;
        }
    }
    // The state leaving now still shows where it got to; the next state then
    // overrides what its own clip animates.
    ApplyPose();
    const int chosen = ChooseTransition(Normalized(before, length), Normalized(stateTime, length));
    if (chosen >= 0) {
        const AnimatorTransition& t = controller->Transitions()[static_cast<std::size_t>(chosen)];
        // Taking a transition uses up the triggers it tested.
        for (const AnimatorCondition& c : t.conditions) {
            if (controller->Parameters()[static_cast<std::size_t>(c.parameter)].type ==
                AnimatorParameterType::Trigger) {
                // Cleared before the new state is entered, so the same trigger cannot fire a
                // second transition on the next step.
                values[static_cast<std::size_t>(c.parameter)].b = false;
            }
        }
        // Time left over from the step is not carried across: the next state starts at 0.
        EnterState(t.to, 0.0f);
    }
}

// The renderer is remembered after the first find. A failed search is not remembered, so a
// renderer added later is still picked up.
Render::SpriteRenderer* Animator::Sprite()
{
    if (Render::SpriteRenderer* r = sprite.Get()) {
        return r;
    }
    if (Render::SpriteRenderer* r = GetComponent<Render::SpriteRenderer>()) {
        sprite = r->SelfRef<Render::SpriteRenderer>();
        return r;
    }
    return nullptr;
}

// Writes the current state's pose at `stateTime` to the object. Properties without a curve keep
// their present value, so what an earlier state left behind remains unless this clip animates it.
void Animator::ApplyPose()
{
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr || GetGameObject() == nullptr) {
        return;
    }
    const AnimatorController::SampledPose& pose =
        controller->Sample(controller->States()[static_cast<std::size_t>(state)].clip, stateTime);
    if (const int frame = pose.frame; frame >= 0) {
        if (Render::SpriteRenderer* r = Sprite()) {
            r->SetSprite(clip->frames[static_cast<std::size_t>(frame)]);
        }
    }
    if (clip->curves.empty()) {
        return;
    }
    Core::Transform* tr = GetTransform();
    // The current values are read first because a clip may drive a single axis: with only
    // "position.y" animated, x and z are written back unchanged.
    Core::Vector3 position = tr->LocalPosition();
    Core::Vector3 scale = tr->LocalScale();
    float rotation = tr->LocalRotation();
    bool moved = false;
    bool scaled = false;
    bool rotated = false;
    bool tinted = false;
    Render::SpriteRenderer* r = nullptr;
    Core::Color color;
    for (std::size_t i = 0; i < clip->curves.size(); ++i) {
        const PropertyCurve& pc = clip->curves[i];
        // The sampled values are in the same order as the clip's curves.
        const float v = pose.values[i];
        switch (pc.property) {
        case AnimatedProperty::PositionX:
            position.x = v;
            moved = true;
            break;
        case AnimatedProperty::PositionY:
            position.y = v;
            moved = true;
            break;
        case AnimatedProperty::PositionZ:
            position.z = v;
            moved = true;
            break;
        case AnimatedProperty::ScaleX:
            scale.x = v;
            scaled = true;
            break;
        case AnimatedProperty::ScaleY:
            scale.y = v;
            scaled = true;
            break;
        case AnimatedProperty::ScaleZ:
            scale.z = v;
            scaled = true;
            break;
        case AnimatedProperty::Rotation:
            rotation = v;
            rotated = true;
            break;
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA:
            // The colour is fetched once, at the first colour curve, and later channels build on
            // that copy. Without a renderer `tinted` stays false and the colour curves have no
            // effect.
            if (!tinted) {
                r = Sprite();
                if (r == nullptr) {
                    break;
                }
                color = r->GetColor();
                tinted = true;
            }
            (pc.property == AnimatedProperty::ColorR       ? color.r
                 : pc.property == AnimatedProperty::ColorG ? color.g
                 : pc.property == AnimatedProperty::ColorB ? color.b
                                                           : color.a) = v;
            break;
        }
    }
    // Each group is written once, after all curves are in, and only if a curve touched it, so
    // values set by other code are not overwritten without need.
    if (moved) {
        tr->SetLocalPosition(position);
    }
    if (scaled) {
        tr->SetLocalScale(scale);
    }
    if (rotated) {
        tr->SetLocalRotation(rotation);
    }
    if (tinted && r != nullptr) {
        r->SetColor(color);
    }
}

} // namespace Engine::Anim
