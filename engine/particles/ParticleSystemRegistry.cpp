/*
 * Keeps the list of registered particle systems and advances them from one frame hook. The first
 * Register installs the hook, which calls AdvanceAll in the animate phase; it stays installed when
 * the list runs empty, so later registrations only add to the list.
 */
#include "engine/particles/ParticleSystemRegistry.h"

#include "engine/core/ComponentList.h"
#include "engine/core/FrameHooks.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Clock.h"

namespace Engine::Particles {

namespace {

struct State {
    Core::ComponentList<ParticleSystem> systems;
    // 0 means not hooked yet; Register tests it so that systems are not stepped twice a frame.
    Core::FrameHookId hook = 0;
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
    s.systems.Add(system);
    if (s.hook == 0) {
        s.hook = Core::FrameHooks::Add(
            Core::FramePhase::Animate, [] { AdvanceAll(); }, ANIMATE_ORDER);
    }
}

void ParticleSystemRegistry::Unregister(ParticleSystem* system) { S().systems.Remove(system); }

void ParticleSystemRegistry::AdvanceAll()
{
    const float scaled = Time::Clock::DeltaTime();
    const float real = Time::Clock::UnscaledDeltaTime();
    // Systems enabled during the step start with the next frame.
    S().systems.ForEach([scaled, real](ParticleSystem& p) { p.Advance(p.Settings().useUnscaledTime ? real : scaled); });
}

std::size_t ParticleSystemRegistry::Count() { return S().systems.Count(); }

} // namespace Engine::Particles
