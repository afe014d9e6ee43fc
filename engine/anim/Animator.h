#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/AnimatorUpdateMode.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine::Render {
class SpriteRenderer;
}

namespace Engine::Anim {

// Plays a state machine on its object: every frame (animate phase) it
// advances the current state's clip, fires the clip's events, takes the
// first transition whose conditions hold, and writes the clip's sprite frame
// and colour into the object's SpriteRenderer and its curves into the local
// transform. Properties a clip does not animate are left as they are.
//
// Parameters are addressed by name hash (StringToHash). Setting an unknown
// parameter, or one of another type, logs a warning and changes nothing.
// When the object is re-enabled the animator starts over from the default
// state with default parameters (pooled objects come back fresh), unless
// SetKeepStateOnDisable(true).
class Animator : public Core::Component {
public:
    static constexpr int StringToHash(std::string_view name) { return AnimatorHash::Of(name); }

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // Resets parameters and enters the default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    bool HasParameter(int id) const;

    // Jumps to a state (restarting it when it is the current one) at a
    // normalised time; events from that point on fire as it plays.
    void Play(int stateHash, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, float normalizedTime = 0.0f)
    {
        Play(StringToHash(stateName), normalizedTime);
    }
    // Back to the default state with default parameters.
    void Rebind();

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    int CurrentStateHash() const;
    std::string_view CurrentStateName() const;
    bool IsInState(int stateHash) const { return controller && CurrentStateHash() == stateHash; }
    bool IsInState(std::string_view name) const { return IsInState(StringToHash(name)); }
    // Normalised time into the current state (see AnimatorStateInfo).
    float NormalizedTime() const;

    // Multiplies every state's speed.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    AnimatorUpdateMode UpdateMode() const { return updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode = mode; }
    bool KeepStateOnDisable() const { return keepStateOnDisable; }
    void SetKeepStateOnDisable(bool value) { keepStateOnDisable = value; }

    // One step of `deltaTime` seconds. The frame loop calls it with the
    // frame's scaled or real delta; tests and tools may call it directly.
    void Advance(float deltaTime);
    // Writes the current pose (sprite, colour, transform) without advancing.
    void ApplyPose();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    int ParameterOf(int id, AnimatorParameterType type, const char* operation) const;
    void EnterState(int state, float normalizedTime);
    float StateSpeed() const;
    float StateLength() const;
    const AnimationClip* CurrentClip() const;
    bool FireEvents(double from, double to, bool includeFrom);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, double before, double after) const;
    int ChooseTransition(double before, double after) const;
    Render::SpriteRenderer* Sprite();

    std::shared_ptr<const AnimatorController> controller;
    std::vector<Value> values;
    int state = -1;
    double stateTime = 0.0;
    // The next step's event window includes its start (a state just entered
    // fires its events at that very time).
    bool freshState = true;
    // Bumped on every state change, so a step notices an event that changed it.
    std::uint32_t stateSerial = 0;
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable = false;
    bool wasDisabled = false;
    Core::Ref<Render::SpriteRenderer> sprite;

    friend class Core::ComponentList<Animator>;
    std::size_t systemSlot = static_cast<std::size_t>(-1);
};

} // namespace Engine::Anim
