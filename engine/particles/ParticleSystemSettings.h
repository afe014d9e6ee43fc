#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/MinMaxRange.h"
#include "engine/particles/ParticleBurst.h"
#include "engine/particles/ParticleCurve.h"
#include "engine/particles/ParticleShape.h"
#include "engine/particles/ParticleSimulationSpace.h"
#include "engine/render/BlendMode.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Render {
struct Sprite;
class SpriteLibrary;
} // namespace Engine::Render

namespace Engine::Particles {

// Everything authored about one particle effect.
//
// Authored form (content JSON; every field optional):
//   { "duration": 1, "looping": false, "playOnAwake": true, "startDelay": 0,
//     "startLifetime": [0.4, 0.8], "startSpeed": [2, 4], "startSize": 0.25,
//     "startRotation": [0, 360], "angularVelocity": 0, "startColor": "#ffd060",
//     "gravity": [0, -6], "drag": 0,
//     "rateOverTime": 0, "bursts": [{"time": 0, "count": 16}],
//     "shape": {"type": "circle", "radius": 0.3},
//     "simulationSpace": "world", "maxParticles": 64,
//     "sizeOverLifetime": [[0, 1], [1, 0]],
//     "colorOverLifetime": {"alphas": [[0, 1], [1, 0]]},
//     "sprite": "fx/spark", "blend": "additive", "sortingLayer": "Effects", "sortingOrder": 5,
//     "unscaledTime": false, "seed": 7 }
// A range is a number or [min, max]; "startColor" may be two colours to pick between.
// Shapes: {"type": "point"}, {"type": "circle", "radius", "radiusThickness", "arc"},
// {"type": "cone", "angle", "radius"}, {"type": "edge", "length"}, each with
// optional "rotation" and "offset".
struct ParticleSystemSettings {
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;

    MinMaxRange startLifetime{5.0f};
    MinMaxRange startSpeed{5.0f};
    MinMaxRange startSize{1.0f};
    MinMaxRange startRotation{0.0f};
    MinMaxRange angularVelocity{0.0f};
    Core::Color startColor = Core::Color::White();
    // Particles take a colour between the two (the same one when equal).
    Core::Color startColorMax = Core::Color::White();

    // Units per second squared, in the simulation space.
    Core::Vector2 gravity{};
    // Share of the speed lost per second.
    float drag = 0.0f;

    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;

    ParticleCurve sizeOverLifetime;
    ColorGradient colorOverLifetime;

    std::string spriteName;
    const Render::Sprite* sprite = nullptr;
    Render::BlendMode blend = Render::BlendMode::Alpha;
    std::string sortingLayer;
    int sortingOrder = 0;

    bool useUnscaledTime = false;
    // A fixed seed replays the same effect on every Play; without one each
    // Play draws a seed from the game's random generator.
    std::optional<std::uint32_t> randomSeed;

    // Sprites come from `sprites` (the render system's library when not
    // given). Bad data throws Core::LoadError naming the file and entry.
    static ParticleSystemSettings FromJson(const nlohmann::json& json, const std::string& origin);
    static ParticleSystemSettings FromJson(const nlohmann::json& json, const std::string& origin,
                                           const Render::SpriteLibrary& sprites);
    static ParticleSystemSettings LoadFile(const std::string& path);
    static ParticleSystemSettings LoadFile(const std::string& path, const Render::SpriteLibrary& sprites);
    // One parsed copy per file (pools build many emitters from one effect).
    static std::shared_ptr<const ParticleSystemSettings> Shared(const std::string& path);
    static void ClearShared();
};

} // namespace Engine::Particles
