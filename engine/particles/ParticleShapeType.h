#pragma once

namespace Engine::Particles {

// Point: from the centre in every direction. Circle: from a disc (or its
// rim), outwards. Cone: from a base segment, up the local y axis within a
// half-angle. Edge: from a segment along local x, straight up local y.
enum class ParticleShapeType { Point, Circle, Cone, Edge };

} // namespace Engine::Particles
