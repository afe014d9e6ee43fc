#pragma once

#include <cstddef>

namespace Engine::Particles {

class ParticleSystem;

// Steps every enabled particle system once per frame in the animate phase,
// after the animators (hooked in on the first registration). Main thread only.
class ParticleSystemRegistry {
public:
    static constexpr int ANIMATE_ORDER = 10;

    static void Register(ParticleSystem* system);
    static void Unregister(ParticleSystem* system);
    static void AdvanceAll();
    static std::size_t Count();
};

} // namespace Engine::Particles
