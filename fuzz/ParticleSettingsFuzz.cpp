// Feeds arbitrary text to the particle effect loader. Settings that load must be playable: the
// curves and shapes evaluate, and an emitter plays, bursts and finishes without faulting.

#include "FuzzTrace.h"
#include "Invariant.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleJson.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemSettings.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteLibrary.h"

#include <cmath>
#include <cstdint>
#include <string_view>

using namespace Engine::Particles;
using FuzzSupport::Invariant;

namespace {
// Filled once at start-up, then handed to the settings reader for every input.
Engine::Render::SpriteLibrary* sprites = nullptr;

// The results are thrown away, so a bad curve or shape shows up here only as a crash, a sanitizer
// report or an escaping exception.
void Evaluate(const ParticleSystemSettings& settings)
{
    // A new generator with the same constant for each input keeps the draws independent of earlier
    // inputs, so a finding can be replayed alone.
    Engine::Core::RandomGenerator random(7);
    // Both ends of the range are included, as well as points between them.
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        settings.sizeOverLifetime.Evaluate(t);
        settings.colorOverLifetime.Evaluate(t);
    }
    for (int i = 0; i < 4; ++i) {
        settings.shape.Emit(random);
        settings.startLifetime.Pick(random);
        settings.startSpeed.Pick(random);
        settings.startSize.Pick(random);
        settings.startRotation.Pick(random);
        settings.angularVelocity.Pick(random);
    }
    for (const ParticleBurst& burst : settings.bursts)
        burst.count.Pick(random);
}

void Play(const ParticleSystemSettings& settings)
{
    Engine::Core::GameObject* object = Engine::Core::GameObject::Create("fuzz");
    auto* system = object->AddComponent<ParticleSystem>(settings);
    system->Play();
    // The steps go from no time at all to a four-second jump, 5.265625 seconds in total. Checking
    // after each one catches an overshoot that a later step might hide.
    for (float dt : {0.0f, 1.0f / 64.0f, 0.25f, 1.0f, 4.0f}) {
        system->Advance(dt);
        Invariant::Require(system->ParticleCount() <= settings.maxParticles);
    }
    // A direct emit must respect the cap too: with maxParticles at 2, asking for 3 may leave at
    // most 2 alive.
    system->Emit(3);
    Invariant::Require(system->ParticleCount() <= settings.maxParticles);
    system->Stop();
    system->Advance(1.0f);
    system->Clear();
    // Destroyed at once so that objects do not pile up from one input to the next.
    Engine::Core::DestroyImmediate(object);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    Engine::Core::FrameLoop::Reset();
    sprites = new Engine::Render::SpriteLibrary(256);
    for (const char* name : {"test/dot", "player/spark", "fx/spark"})
        sprites->Add(name, Engine::Render::Image(4, 4, 0xFFFFFFFFu));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ParticleSystemSettings settings;
    try {
        // Broken JSON and well-formed JSON with unusable settings both count as refusals, since
        // either LoadError lands in the same handler.
        const nlohmann::json json = Engine::Core::JsonReader::ParseText(text, "fuzz_particles.json");
        settings = ParticleSystemSettings::FromJson(json, "fuzz_particles.json", *sprites);
    } catch (const Engine::Core::LoadError& e) {
        FuzzSupport::FuzzTrace::Rejected(e);
        return 0;
    }
    FuzzSupport::FuzzTrace::Accepted();
    // Zero is allowed, and Play then requires the count to stay at zero. These checks come first
    // because Play measures the emitter against this cap.
    Invariant::Require(settings.maxParticles >= 0);
    Invariant::Require(std::isfinite(settings.duration) && std::isfinite(settings.startDelay));
    Evaluate(settings);
    Play(settings);
    return 0;
}
