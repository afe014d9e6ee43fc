#pragma once

#include "engine/core/ComponentList.h"
#include "engine/core/Random.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystemSettings.h"
#include "engine/particles/ParticleSystemStopBehavior.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine::Render {
class Material;
struct Sprite;
} // namespace Engine::Render

namespace Engine::Particles {

// An emitter and its live particles, drawn as tinted sprites with the world
// (a renderer like any other, sorted by its sorting layer and order).
//
// Play starts (or resumes) emitting; a stopped system starts a new run with
// its random generator reseeded. Emission and movement happen in the frame's
// animate phase, so a pooled effect that is moved right after Play bursts
// at its new place. Stop ends emitting and lets the particles finish;
// Clear removes them. With `withChildren`, the systems below this object
// (active ones) do the same.
class ParticleSystem : public Render::Renderer {
public:
    ParticleSystem();
    explicit ParticleSystem(ParticleSystemSettings settings);
    ~ParticleSystem() override;

    const ParticleSystemSettings& Settings() const { return settings; }
    // Changes apply from the next step; particles already alive keep theirs.
    ParticleSystemSettings& MutableSettings() { return settings; }
    void SetSettings(ParticleSystemSettings value);

    // The sprite every particle is drawn with (tinted by its colour); by
    // name from the render system's library, throwing RenderError naming
    // `wantedBy` when unknown.
    void SetSprite(const Render::Sprite* sprite) { settings.sprite = sprite; }
    void SetSprite(std::string_view name, std::string_view wantedBy = {});

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits at once, at the emitter's current place, playing or not.
    void Emit(int count);

    // Emitting, or particles still alive.
    bool IsPlaying() const { return (emitting || !particles.empty()) && !paused; }
    bool IsEmitting() const { return emitting && !paused; }
    bool IsPaused() const { return paused; }
    bool IsStopped() const { return !emitting && particles.empty() && !paused; }
    // This system (and the ones below it, with `withChildren`) is emitting or has particles.
    bool IsAlive(bool withChildren = true) const;

    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // Seconds into the current cycle.
    float Time() const { return time; }

    // A fixed seed for every following Play (drops the game-random seed).
    void SetRandomSeed(std::uint32_t seed) { settings.randomSeed = seed; }
    std::uint32_t CurrentSeed() const { return currentSeed; }

    // One step of `deltaTime` seconds; the frame loop calls it with the
    // frame's scaled (or real, see Settings) delta.
    void Advance(float deltaTime);

    // Drawing: particles as sprites of Settings().sprite.
    bool Submit(Render::RenderContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    template <class Fn>
    void ForTree(bool withChildren, Fn fn);
    void PlaySelf();
    void Restart();
    void EmitWindow(float from, float to);
    void Spawn(int count);
    void ApplyRenderSettings();

    ParticleSystemSettings settings;
    std::vector<Particle> particles;
    Core::RandomGenerator random;
    std::uint32_t currentSeed = 0;
    bool emitting = false;
    bool paused = false;
    bool started = false;
    float time = 0.0f;
    float delayLeft = 0.0f;
    float rateCarry = 0.0f;
    std::shared_ptr<Render::Material> material;

    friend class Core::ComponentList<ParticleSystem>;
    std::size_t systemSlot = static_cast<std::size_t>(-1);
};

} // namespace Engine::Particles
