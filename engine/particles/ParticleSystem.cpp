/*
 * Runs one emitter: it decides when particles are born, moves them, and hands them to the sprite
 * painter. Play and Stop only set flags and run state; Advance does the timed work, ageing and
 * moving live particles first and then passing slices of the cycle to EmitWindow, which turns rate
 * and bursts into Spawn calls. Submit reads the resulting particle list without changing it.
 * Advance is driven by the registry, so a system steps only between OnEnable and OnDisable.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystemRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteInstance.h"
#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace Engine::Particles {

namespace {

// Cycles of a looping system walked through in one step, at most.
constexpr int MAX_CYCLES_PER_STEP = 16;

// A burst count above this is clamped before it becomes an int; Spawn caps
// it at maxParticles anyway.
constexpr float MAX_BURST_COUNT = 1.0e9f;

// Rounds to the nearest whole count, so 2.4 gives 2, and a negative count gives 0.
int BurstCount(float count) { return static_cast<int>(std::lround(std::clamp(count, 0.0f, MAX_BURST_COUNT))); }

// When a burst's cycle k fires. Float rounding is monotonic, so later cycles
// never fire earlier.
float CycleTime(const ParticleBurst& b, int k) { return b.time + static_cast<float>(k) * b.interval; }

// The first cycle of `b` that fires at `from` or later (b.cycles if none).
int FirstCycleFrom(const ParticleBurst& b, float from)
{
    // With a single cycle, or no positive interval to divide by, the whole burst counts as firing
    // at its first time: the answer is 0 or "none left".
    if (b.cycles <= 1 || !(b.interval > 0.0f)) {
        return b.cycles >= 1 && CycleTime(b, 0) >= from ? 0 : b.cycles;
    }
    // An estimate in double, clamped before the cast, then corrected against
    // the exact float times.
    const double estimate = std::ceil((static_cast<double>(from) - b.time) / b.interval);
    // With time 0.5, interval 0.25 and from 1.1 the estimate is ceil(2.4) = 3; cycle 3 fires at
    // 1.25 and cycle 2 at 1.0, so neither loop below moves it.
    int k = estimate > 0.0 ? static_cast<int>(std::min(estimate, static_cast<double>(b.cycles))) : 0;
    while (k > 0 && CycleTime(b, k - 1) >= from) {
        --k;
    }
    while (k < b.cycles && CycleTime(b, k) < from) {
        ++k;
    }
    return k;
}

std::shared_ptr<Render::Material> MaterialFor(Render::BlendMode blend)
{
    if (blend == Render::BlendMode::Alpha) {
        return Render::RenderSystem::DefaultMaterial();
    }
    // One additive material is made on first use and shared by every system that needs it, so a
    // change to it shows in all of them.
    static const std::shared_ptr<Render::Material> additive = [] {
        auto m = Render::Material::Create("Particles Additive");
        m->SetBlend(Render::BlendMode::Additive);
        return m;
    }();
    return additive;
}

} // namespace

ParticleSystem::ParticleSystem() { ApplyRenderSettings(); }

ParticleSystem::ParticleSystem(ParticleSystemSettings s) : settings(std::move(s)) { ApplyRenderSettings(); }

// The registry keeps plain pointers, so the system has to be off its list before the memory goes.
ParticleSystem::~ParticleSystem() { ParticleSystemRegistry::Unregister(this); }

void ParticleSystem::SetSettings(ParticleSystemSettings value)
{
    settings = std::move(value);
    // A shorter duration must not leave time past the end, or Advance would get a negative
    // remainder and lengthen its step. At time 4 with a new duration of 2, time becomes 2 and the
    // cycle closes on the next step.
    time = std::min(time, settings.duration);
    ApplyRenderSettings();
}

void ParticleSystem::SetSprite(std::string_view name, std::string_view wantedBy)
{
    const Render::Sprite& sprite = Render::RenderSystem::Sprites().Get(name, wantedBy);
    settings.sprite = &sprite;
    settings.spriteName = sprite.name;
}

void ParticleSystem::ApplyRenderSettings()
{
    SetSortingOrder(settings.sortingOrder);
    if (!settings.sortingLayer.empty()) {
        SetSortingLayerName(settings.sortingLayer);
    }
    material = MaterialFor(settings.blend);
}

void ParticleSystem::OnEnable()
{
    Renderer::OnEnable();
    ParticleSystemRegistry::Register(this);
    if (settings.playOnAwake) {
        // Every activation is a fresh run: pooled effects come back new.
        particles.clear();
        // Both flags are reset first; otherwise PlaySelf would merely resume, or return at once,
        // instead of starting a run.
        emitting = false;
        paused = false;
        PlaySelf();
    }
}

void ParticleSystem::OnDisable()
{
    Renderer::OnDisable();
    ParticleSystemRegistry::Unregister(this);
}

void ParticleSystem::OnDestroy() { ParticleSystemRegistry::Unregister(this); }

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn)
{
    fn(*this);
    if (!withChildren || GetGameObject() == nullptr) {
        return;
    }
    for (Core::GameObject* child : GetGameObject()->ChildObjects()) {
        for (ParticleSystem* p : child->GetComponentsInChildren<ParticleSystem>(true)) {
            fn(*p);
        }
    }
}

void ParticleSystem::Restart()
{
    // The seed is kept in currentSeed even when drawn from the global generator, so a run can be
    // repeated by passing it to SetRandomSeed. Live particles are left alone and mix with the new
    // run.
    currentSeed = settings.randomSeed ? *settings.randomSeed : Core::Random::Global().NextU32();
    random.Seed(currentSeed);
    started = true;
    time = 0.0f;
    delayLeft = settings.startDelay;
    rateCarry = 0.0f;
}

void ParticleSystem::PlaySelf()
{
    // Resuming touches neither the seed nor the clock, so the run goes on where it froze.
    if (paused) {
        paused = false;
        return;
    }
    if (emitting) {
        return;
    }
    Restart();
    emitting = true;
}

void ParticleSystem::Play(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior)
{
    ForTree(withChildren, [behavior](ParticleSystem& p) {
        p.emitting = false;
        // Advance does nothing while paused, so the flag has to go for the remaining particles to
        // finish.
        p.paused = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            p.particles.clear();
        }
    });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& p) {
        // An idle system is not marked paused; the next Play would take the resume branch and
        // start nothing.
        if (p.emitting || !p.particles.empty()) {
            p.paused = true;
        }
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForTree(withChildren, [](ParticleSystem& p) { p.particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    bool alive = emitting || !particles.empty();
    if (withChildren && GetGameObject() != nullptr) {
        for (Core::GameObject* child : GetGameObject()->ChildObjects()) {
            for (const ParticleSystem* p : child->GetComponentsInChildren<ParticleSystem>(true)) {
                alive = alive || p->emitting || !p->particles.empty();
            }
        }
    }
    return alive;
}

void ParticleSystem::Emit(int count)
{
    // A system that has never played still needs a seeded generator. Later calls skip this and
    // continue the same random sequence.
    if (!started) {
        Restart();
    }
    Spawn(count);
}

void ParticleSystem::Spawn(int count)
{
    // Only the free room is filled: with 95 of 100 alive, a request for 20 adds 5. The room can be
    // negative after maxParticles was lowered, which the next check catches.
    count = std::min(count, settings.maxParticles - static_cast<int>(particles.size()));
    if (count <= 0) {
        return;
    }
    const Core::Transform* t = GetTransform();
    const bool world = settings.simulationSpace == ParticleSimulationSpace::World && t != nullptr;
    const bool twoColours = !(settings.startColor == settings.startColorMax);
    for (int i = 0; i < count; ++i) {
        // The order of the random picks is part of what a fixed seed reproduces; moving one
        // changes every effect that relies on its seed. The colour takes a draw only when the two
        // colours differ.
        const ParticleShape::Sample s = settings.shape.Emit(random);
        Particle p;
        p.lifetime = settings.startLifetime.Pick(random);
        const float speed = settings.startSpeed.Pick(random);
        p.size = settings.startSize.Pick(random);
        p.rotation = settings.startRotation.Pick(random);
        p.angularVelocity = settings.angularVelocity.Pick(random);
        p.color = twoColours ? Core::Color::Lerp(settings.startColor, settings.startColorMax, random.Value())
                             : settings.startColor;
        // World particles get the emitter's place, direction and rotation once, at birth. Local
        // ones stay in emitter coordinates and are transformed at each draw in Submit.
        if (world) {
            const Core::Vector3 at = t->TransformPoint({s.position.x, s.position.y, 0.0f});
            p.position = {at.x, at.y};
            p.velocity = t->TransformDirection(s.direction) * speed;
            p.rotation += t->Rotation();
        } else {
            p.position = s.position;
            p.velocity = s.direction * speed;
        }
        particles.push_back(p);
    }
}

void ParticleSystem::EmitWindow(float from, float to)
{
    // The fraction carries over between steps: at 10 per second, a step of 0.25 s gives 2.5, so 2
    // are born and 0.5 stays; the next gives 3.0 and 3 are born.
    rateCarry += settings.rateOverTime * (to - from);
    // Written as a negation so that NaN is reset along with negative values.
    if (!(rateCarry >= 0.0f)) {
        rateCarry = 0.0f;
    }
    if (rateCarry >= 1.0f) {
        const float whole = std::floor(rateCarry);
        rateCarry = std::isfinite(whole) ? rateCarry - whole : 0.0f;
        // Clamped in float: a long window at a high rate exceeds an int.
        Spawn(static_cast<int>(std::min(whole, static_cast<float>(std::max(settings.maxParticles, 0)))));
    }
    for (const ParticleBurst& b : settings.bursts) {
        // The cycles inside the window are found, not walked, however many
        // the burst has.
        const int first = FirstCycleFrom(b, from);
        // The window includes `from` but not `to`, so a cycle lying exactly on the border of two
        // steps fires once, in the later one.
        const int fired = FirstCycleFrom(b, to) - first;
        if (fired <= 0) {
            continue;
        }
        const int lo = BurstCount(b.count.min);
        const int hi = BurstCount(b.count.max);
        // A fixed count needs no draws, so all fired cycles become one Spawn, multiplied in 64
        // bits. A varying count is drawn anew for each cycle until the system is full.
        if (lo == hi) {
            Spawn(static_cast<int>(std::min<long long>(static_cast<long long>(lo) * fired, settings.maxParticles)));
            continue;
        }
        for (int k = 0; k < fired && static_cast<int>(particles.size()) < settings.maxParticles; ++k) {
            Spawn(random.Range(lo, hi + 1));
        }
    }
}

void ParticleSystem::Advance(float deltaTime)
{
    if (paused || !(deltaTime > 0.0f)) {
        return;
    }
    const float dt = deltaTime;
    // Age first: a particle lives exactly its lifetime, and the ones born
    // below are drawn at their birthplace this frame.
    std::erase_if(particles, [dt](Particle& p) {
        // Births come after this, so a particle with lifetime 0 still exists for one draw and goes
        // in the next step.
        p.age += dt;
        return p.age >= p.lifetime;
    });
    // The clamp makes a large step stop a particle instead of reversing it: drag 2 keeps 0.8 over
    // 0.1 s, but would give -1 over a full second.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    const Core::Vector2 g = settings.gravity * dt;
    for (Particle& p : particles) {
        p.velocity = (p.velocity + g) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }

    if (!emitting) {
        return;
    }
    float step = dt;
    if (delayLeft > 0.0f) {
        if (step <= delayLeft) {
            delayLeft -= step;
            return;
        }
        // Only the time past the delay emits: with 0.05 left and a step of 0.08, the run begins
        // with 0.03 s. The delay applies once per run, not per cycle.
        step -= delayLeft;
        delayLeft = 0.0f;
    }
    // Splits the step at cycle ends. With duration 1, time 0.9 and step 0.3, it emits 0.9 to 1.0,
    // wraps, then emits 0 to 0.2.
    for (int cycle = 0; step > 0.0f; ++cycle) {
        const float remaining = settings.duration - time;
        if (step < remaining) {
            EmitWindow(time, time + step);
            time += step;
            break;
        }
        EmitWindow(time, settings.duration);
        step -= remaining;
        if (!settings.looping) {
            time = settings.duration;
            emitting = false;
            break;
        }
        time = 0.0f;
        // The rest of a very long step is dropped here, which also ends the loop if the duration
        // is 0 and the step never shrinks.
        if (cycle + 1 >= MAX_CYCLES_PER_STEP) {
            break;
        }
    }
}

bool ParticleSystem::Submit(Render::RenderContext& ctx)
{
    const Render::Sprite* sprite = settings.sprite;
    if (sprite == nullptr || particles.empty()) {
        return false;
    }
    const Core::Transform* t = GetTransform();
    const bool local = settings.simulationSpace == ParticleSimulationSpace::Local && t != nullptr;
    const float turn = local ? t->Rotation() : 0.0f;
    const Core::Vector2 own = sprite->Size();
    // A particle's size is its width, and the height follows the sprite: 2 by 1 at size 3 draws 3
    // by 1.5.
    const float aspect = own.x > 0.0f ? own.y / own.x : 1.0f;
    Render::DrawList* list = ctx.draws ? &ctx.list : nullptr;

    Render::SpriteInstance s;
    s.sprite = sprite;
    s.material = material.get();
    s.layerValue = LayerValue();
    s.order = SortingOrder();
    bool seen = false;
    for (const Particle& p : particles) {
        const float life = p.NormalizedAge();
        const float size = p.size * settings.sizeOverLifetime.Evaluate(life);
        if (!(size > 0.0f)) {
            continue;
        }
        Core::Vector2 at = p.position;
        if (local) {
            const Core::Vector3 w = t->TransformPoint({at.x, at.y, 0.0f});
            at = {w.x, w.y};
        }
        const float r = (p.rotation + turn) * Core::Mathf::DEG_TO_RAD;
        const float c = std::cos(r);
        const float n = std::sin(r);
        s.a = c;
        s.b = n;
        s.c = -n;
        s.d = c;
        s.tx = at.x;
        s.ty = at.y;
        s.size = {size, size * aspect};
        s.color = p.color * settings.colorOverLifetime.Evaluate(life);
        // Paint stands first so that `||` cannot skip drawing once something was seen.
        seen = ctx.painter.Paint(s, ctx.view, list) || seen;
    }
    return seen;
}

} // namespace Engine::Particles
