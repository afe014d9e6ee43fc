#pragma once

namespace Engine::Particles {

// Local: particles ride along with the emitter. World: once born they move
// on their own, leaving the emitter behind (trails, sparks from a runner).
enum class ParticleSimulationSpace { Local, World };

} // namespace Engine::Particles
