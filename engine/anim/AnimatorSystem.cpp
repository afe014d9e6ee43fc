#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/FrameHooks.h"
#include "engine/time/Clock.h"

#include <vector>

namespace Engine::Anim {

namespace {

constexpr std::size_t NO_SLOT = static_cast<std::size_t>(-1);

struct State {
    std::vector<Animator*> animators;
    Core::FrameHookId hook = 0;
    bool iterating = false;
    bool holes = false;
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
    const std::size_t slot = animator->systemSlot;
    if (slot < s.animators.size() && s.animators[slot] == animator) {
        return;
    }
    animator->systemSlot = s.animators.size();
    s.animators.push_back(animator);
    if (s.hook == 0) {
        s.hook = Core::FrameHooks::Add(Core::FramePhase::Animate, [] { AdvanceAll(); }, ANIMATE_ORDER);
    }
}

void AnimatorSystem::Unregister(Animator* animator)
{
    State& s = S();
    const std::size_t slot = animator->systemSlot;
    if (slot >= s.animators.size() || s.animators[slot] != animator) {
        return;
    }
    animator->systemSlot = NO_SLOT;
    if (s.iterating) {
        // An event may disable animators mid-step; leave a hole, close it after.
        s.animators[slot] = nullptr;
        s.holes = true;
        return;
    }
    Animator* last = s.animators.back();
    s.animators[slot] = last;
    last->systemSlot = slot;
    s.animators.pop_back();
}

void AnimatorSystem::AdvanceAll()
{
    State& s = S();
    const float scaled = Time::Clock::DeltaTime();
    const float real = Time::Clock::UnscaledDeltaTime();
    s.iterating = true;
    // Animators enabled during the step start with the next frame.
    const std::size_t count = s.animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* a = s.animators[i]) {
            a->Advance(a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? real : scaled);
        }
    }
    s.iterating = false;
    if (s.holes) {
        std::size_t out = 0;
        for (Animator* a : s.animators) {
            if (a != nullptr) {
                a->systemSlot = out;
                s.animators[out++] = a;
            }
        }
        s.animators.resize(out);
        s.holes = false;
    }
}

std::size_t AnimatorSystem::Count()
{
    std::size_t n = 0;
    for (const Animator* a : S().animators) {
        n += a != nullptr ? 1 : 0;
    }
    return n;
}

} // namespace Engine::Anim
