#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentList.h"
#include "engine/core/FrameHooks.h"
#include "engine/time/Clock.h"

namespace Engine::Anim {

namespace {

struct State {
    // An event may disable animators mid-step; the list copes with that.
    Core::ComponentList<Animator> animators;
    Core::FrameHookId hook = 0;
};

// Never destroyed: components may unregister from static destructors at exit.
State& S()
{
    static State* state = new State;
    return *state;
}

} // namespace

void AnimatorSystem::Register(Animator* animator)
{
    State& s = S();
    s.animators.Add(animator);
    if (s.hook == 0) {
        s.hook = Core::FrameHooks::Add(
            Core::FramePhase::Animate, [] { AdvanceAll(); }, ANIMATE_ORDER);
    }
}

void AnimatorSystem::Unregister(Animator* animator) { S().animators.Remove(animator); }

void AnimatorSystem::AdvanceAll()
{
    const float scaled = Time::Clock::DeltaTime();
    const float real = Time::Clock::UnscaledDeltaTime();
    // Animators enabled during the step start with the next frame.
    S().animators.ForEach(
        [scaled, real](Animator& a) { a.Advance(a.UpdateMode() == AnimatorUpdateMode::UnscaledTime ? real : scaled); });
}

std::size_t AnimatorSystem::Count() { return S().animators.Count(); }

} // namespace Engine::Anim
