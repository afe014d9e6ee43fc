#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

#include <string>

namespace ParticleTest {

// Exact in binary: 16 frames are exactly a quarter of a second.
inline constexpr float DT = 1.0f / 64.0f;

inline void Frames(int n)
{
    for (int i = 0; i < n; ++i) {
        Engine::Core::FrameLoop::RunFrame(DT);
    }
}

inline std::string FixturePath(const char* name) { return std::string(FERNHOLLOW_FIXTURES_DIR) + "/anim/" + name; }

// A 10 x 10 white sprite, 0.1 units wide, for tinting.
inline const Engine::Render::Sprite& Dot()
{
    auto& sprites = Engine::Render::RenderSystem::Sprites();
    if (const auto* s = sprites.Find("test/dot")) {
        return *s;
    }
    return sprites.Add("test/dot", Engine::Render::Image(10, 10, 0xFFFFFFFFu));
}

// Long-lived, motionless particles from bursts only: counting is exact.
inline Engine::Particles::ParticleSystemSettings Quiet()
{
    Engine::Particles::ParticleSystemSettings s;
    s.duration = 1.0f;
    s.looping = false;
    s.rateOverTime = 0.0f;
    s.startLifetime = 10.0f;
    s.startSpeed = 0.0f;
    s.randomSeed = 1u;
    return s;
}

inline Engine::Particles::ParticleSystem* Emitter(Engine::Particles::ParticleSystemSettings settings,
                                                  const std::string& name = "fx")
{
    return Engine::Core::GameObject::Create(name)->AddComponent<Engine::Particles::ParticleSystem>(std::move(settings));
}

} // namespace ParticleTest
