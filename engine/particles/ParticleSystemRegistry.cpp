#include "engine/particles/ParticleSystemRegistry.h"

#include "engine/core/FrameHooks.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Clock.h"

#include <vector>

namespace Engine::Particles {

namespace {

constexpr std::size_t NO_SLOT = static_cast<std::size_t>(-1);

struct State {
    std::vector<ParticleSystem*> systems;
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

void ParticleSystemRegistry::Register(ParticleSystem* system)
{
    State& s = S();
    const std::size_t slot = system->systemSlot;
    if (slot < s.systems.size() && s.systems[slot] == system) {
        return;
    }
    system->systemSlot = s.systems.size();
    s.systems.push_back(system);
    if (s.hook == 0) {
        s.hook = Core::FrameHooks::Add(Core::FramePhase::Animate, [] { AdvanceAll(); }, ANIMATE_ORDER);
    }
}

void ParticleSystemRegistry::Unregister(ParticleSystem* system)
{
    State& s = S();
    const std::size_t slot = system->systemSlot;
    if (slot >= s.systems.size() || s.systems[slot] != system) {
        return;
    }
    system->systemSlot = NO_SLOT;
    if (s.iterating) {
        // Removal while stepping leaves a hole, closed after the step.
        s.systems[slot] = nullptr;
        s.holes = true;
        return;
    }
    ParticleSystem* last = s.systems.back();
    s.systems[slot] = last;
    last->systemSlot = slot;
    s.systems.pop_back();
}

void ParticleSystemRegistry::AdvanceAll()
{
    State& s = S();
    const float scaled = Time::Clock::DeltaTime();
    const float real = Time::Clock::UnscaledDeltaTime();
    s.iterating = true;
    // Systems enabled during the step start with the next frame.
    const std::size_t count = s.systems.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (ParticleSystem* p = s.systems[i]) {
            p->Advance(p->Settings().useUnscaledTime ? real : scaled);
        }
    }
    s.iterating = false;
    if (s.holes) {
        std::size_t out = 0;
        for (ParticleSystem* p : s.systems) {
            if (p != nullptr) {
                p->systemSlot = out;
                s.systems[out++] = p;
            }
        }
        s.systems.resize(out);
        s.holes = false;
    }
}

std::size_t ParticleSystemRegistry::Count()
{
    std::size_t n = 0;
    for (const ParticleSystem* p : S().systems) {
        n += p != nullptr ? 1 : 0;
    }
    return n;
}

} // namespace Engine::Particles
