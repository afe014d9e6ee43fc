#pragma once

namespace Engine::Particles {

// StopEmitting: no new particles, the live ones finish their lives.
// StopEmittingAndClear: everything goes at once.
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

} // namespace Engine::Particles
