// Cost of one physics step with a crowd of moving circle bodies and triggers,
// at the sizes a late stage reaches.
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobSystem.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/CrowdSeparation2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TriggerListener2D.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using Engine::Core::GameObject;
using Engine::Core::Vector2;
using namespace Engine::Physics2D;

constexpr float STEP = 0.02f;
constexpr int ENEMY_LAYER = 7;
constexpr int PLAYER_LAYER = 8;
constexpr int PROJECTILE_LAYER = 9;

// Counts trigger callbacks so the work of delivering them is part of the cost.
class Counter : public Engine::Core::Component, public Engine::Physics2D::TriggerListener2D {
public:
    static inline long enters = 0;
    static inline long exits = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
    void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

struct Crowd {
    std::vector<GameObject*> enemies;
    std::vector<GameObject*> projectiles;
    std::vector<Vector2> projectileVelocity;
    float radius = 0.0f;
    bool isCrowdLayer = false;
    CrowdSeparation2D separation;
    std::vector<CrowdSeparation2D::Member> members;
};

// Enemies are dynamic solid circles on a layer that collides with itself, so
// they spread instead of stacking; with `hitBoxes` each also carries a trigger
// circle, so every pair of neighbours is a trigger contact too. On a crowd
// layer (`crowdLayer`) they stay out of the solver and a separation pass
// spreads them instead, as the game's enemies are set up. They
// walk toward the player by moving their transform, as the game's enemies do.
// The player has a trigger; projectiles are kinematic triggers flying across.
Crowd Build(int enemyCount, bool hitBoxes, bool crowdLayer)
{
    Engine::Core::FrameLoop::Reset();
    Physics2D::ResetSettings();
    if (crowdLayer) {
        Physics2D::SetCrowdLayer(ENEMY_LAYER, true);
        Physics2D::SetLayerCollision(ENEMY_LAYER, ENEMY_LAYER, false);
    }
    Physics2D::SetLayerCollision(ENEMY_LAYER, PLAYER_LAYER, true);
    Physics2D::SetLayerCollision(PLAYER_LAYER, PROJECTILE_LAYER, false);
    Physics2D::SetLayerCollision(PROJECTILE_LAYER, PROJECTILE_LAYER, false);

    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Crowd crowd;
    crowd.isCrowdLayer = crowdLayer;
    // A late-game horde already pressed around the player: a hexagonal pack
    // just looser than touching, growing ring by ring from the player.
    constexpr float SPACING = 0.72f;
    constexpr float ROW_STEP = SPACING * 0.8660254f;
    const int half = static_cast<int>(std::sqrt(static_cast<float>(enemyCount))) + 4;
    std::vector<Vector2> spots;
    for (int row = -2 * half; row <= 2 * half; ++row) {
        for (int col = -2 * half; col <= 2 * half; ++col) {
            const Vector2 p{(static_cast<float>(col) + 0.5f * static_cast<float>(row & 1)) * SPACING,
                            static_cast<float>(row) * ROW_STEP};
            if (p.Magnitude() > 1.0f) {
                spots.push_back(p);
            }
        }
    }
    std::sort(spots.begin(), spots.end(),
              [](const Vector2& a, const Vector2& b) { return a.SqrMagnitude() < b.SqrMagnitude(); });
    spots.resize(static_cast<std::size_t>(enemyCount));
    crowd.radius = spots.back().Magnitude() + 2.0f;
    for (int i = 0; i < enemyCount; ++i) {
        GameObject* e = GameObject::Create("Enemy");
        e->SetLayer(ENEMY_LAYER);
        // A little jitter so the pack is not a perfect lattice.
        const Vector2 jitter{(unit(rng) - 0.5f) * 0.02f, (unit(rng) - 0.5f) * 0.02f};
        e->GetTransform()->SetPosition(spots[static_cast<std::size_t>(i)] + jitter);
        auto* rb = e->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        rb->SetDrag(8.0f);
        e->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
        if (hitBoxes) {
            auto* hit = e->AddComponent<CircleCollider2D>();
            hit->SetRadius(0.4f);
            hit->SetIsTrigger(true);
        }
        e->AddComponent<Counter>();
        crowd.enemies.push_back(e);
    }
    GameObject* player = GameObject::Create("Player");
    player->SetLayer(PLAYER_LAYER);
    player->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* body = player->AddComponent<CircleCollider2D>();
    body->SetRadius(0.6f);
    body->SetIsTrigger(true);
    player->AddComponent<Counter>();

    const int projectileCount = enemyCount / 10;
    for (int i = 0; i < projectileCount; ++i) {
        GameObject* p = GameObject::Create("Projectile");
        p->SetLayer(PROJECTILE_LAYER);
        const float a = unit(rng) * 6.2831853f;
        // Spread along their paths, so they leave the player a few at a time.
        const Vector2 dir{std::cos(a), std::sin(a)};
        p->GetTransform()->SetPosition(dir * (unit(rng) * crowd.radius));
        auto* rb = p->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        const Vector2 v = dir * 8.0f;
        rb->SetVelocity(v);
        auto* c = p->AddComponent<CircleCollider2D>();
        c->SetRadius(0.25f);
        c->SetIsTrigger(true);
        p->AddComponent<Counter>();
        crowd.projectiles.push_back(p);
        crowd.projectileVelocity.push_back(v);
    }
    return crowd;
}

void Walk(Crowd& crowd)
{
    constexpr float SPEED = 1.5f;
    for (GameObject* e : crowd.enemies) {
        auto* t = e->GetTransform();
        const Vector2 p = t->Position().XY();
        const Vector2 d = (Vector2{0, 0} - p).Normalized();
        t->SetPosition(p + d * (SPEED * STEP));
    }
    if (crowd.isCrowdLayer) {
        crowd.members.clear();
        for (GameObject* e : crowd.enemies) {
            const Vector2 p = e->GetTransform()->Position().XY();
            crowd.members.push_back({p, 0.35f, false, -p.Magnitude()});
        }
        crowd.separation.Separate(crowd.members, 0.8f);
        for (std::size_t i = 0; i < crowd.enemies.size(); ++i) {
            crowd.enemies[i]->GetTransform()->SetPosition(crowd.members[i].position);
        }
    }
    // Projectiles leaving the crowd start again from the player.
    for (GameObject* p : crowd.projectiles) {
        if (p->GetTransform()->Position().XY().SqrMagnitude() > crowd.radius * crowd.radius) {
            p->GetTransform()->SetPosition(Vector2{0, 0});
        }
    }
}

void BM_CrowdStep(benchmark::State& state)
{
    // jobs 0: every batch inline, as on one core; 1: on the workers.
    Engine::Jobs::JobSystem::SetForceInline(state.range(3) == 0);
    Crowd crowd = Build(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    // Let the pack settle into its pressed shape before measuring.
    for (int i = 0; i < 50; ++i) {
        Walk(crowd);
        Physics2D::Simulate(STEP);
    }
    Counter::enters = 0;
    Counter::exits = 0;
    long steps = 0;
    for (auto _ : state) {
        Walk(crowd);
        Physics2D::Simulate(STEP);
        ++steps;
    }
    state.counters["bodies"] = static_cast<double>(Physics2D::BodyCount());
    state.counters["trigger_pairs"] = static_cast<double>(Physics2D::TriggerPairCount());
    state.counters["callbacks_per_step"] =
        steps > 0 ? static_cast<double>(Counter::enters + Counter::exits) / static_cast<double>(steps) : 0.0;
    Engine::Core::FrameLoop::Reset();
}

// Trigger-only swarm: kinematic trigger circles wandering through each other,
// every contact a trigger pair (the worst case for enter/leave bookkeeping).
void BM_TriggerSwarmStep(benchmark::State& state)
{
    Engine::Core::FrameLoop::Reset();
    Physics2D::ResetSettings();
    const int count = static_cast<int>(state.range(0));
    std::mt19937 rng(777);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float half = std::sqrt(static_cast<float>(count) / 1.5f) * 0.5f;
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::Create("Swarm");
        o->GetTransform()->SetPosition(Vector2{(unit(rng) * 2 - 1) * half, (unit(rng) * 2 - 1) * half});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        const float a = unit(rng) * 6.2831853f;
        rb->SetVelocity({std::cos(a) * 2.0f, std::sin(a) * 2.0f});
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(0.3f);
        c->SetIsTrigger(true);
        o->AddComponent<Counter>();
        bodies.push_back(rb);
    }
    auto bounce = [&] {
        for (Rigidbody2D* rb : bodies) {
            const Vector2 p = rb->Position();
            Vector2 v = rb->Velocity();
            if ((p.x > half && v.x > 0) || (p.x < -half && v.x < 0)) {
                v.x = -v.x;
            }
            if ((p.y > half && v.y > 0) || (p.y < -half && v.y < 0)) {
                v.y = -v.y;
            }
            rb->SetVelocity(v);
        }
    };
    for (int i = 0; i < 20; ++i) {
        bounce();
        Physics2D::Simulate(STEP);
    }
    Counter::enters = 0;
    Counter::exits = 0;
    long steps = 0;
    for (auto _ : state) {
        bounce();
        Physics2D::Simulate(STEP);
        ++steps;
    }
    state.counters["trigger_pairs"] = static_cast<double>(Physics2D::TriggerPairCount());
    state.counters["callbacks_per_step"] =
        steps > 0 ? static_cast<double>(Counter::enters + Counter::exits) / static_cast<double>(steps) : 0.0;
    Engine::Core::FrameLoop::Reset();
}

// The separation pass alone over a pressed pack.
void BM_CrowdSeparation(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float packRadius = 0.35f * std::sqrt(static_cast<float>(count) / 0.8f);
    std::vector<CrowdSeparation2D::Member> members;
    for (int i = 0; i < count; ++i) {
        const float a = unit(rng) * 6.2831853f;
        const float r = packRadius * std::sqrt(unit(rng));
        members.push_back({{std::cos(a) * r, std::sin(a) * r}, 0.35f, false});
    }
    CrowdSeparation2D separation;
    for (int i = 0; i < 30; ++i) {
        separation.Separate(members, 0.8f);
    }
    double pairs = 0.0;
    for (auto _ : state) {
        // Each walks a frame's step toward the middle, as walkers chasing one point do.
        for (auto& m : members) {
            const float length = m.position.Magnitude();
            if (length > 1e-3f) {
                m.position = m.position * (1.0f - 0.03f / length);
            }
            m.priority = -m.position.Magnitude();
        }
        separation.Separate(members, 0.8f);
        pairs += static_cast<double>(separation.LastPairCount());
    }
    state.counters["pairs_per_member"] = pairs / static_cast<double>(state.iterations()) / count;
}

} // namespace

BENCHMARK(BM_CrowdSeparation)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
// The walk (and for a crowd layer the separation pass) is part of each step.
BENCHMARK(BM_CrowdStep)
    ->ArgNames({"enemies", "hitboxes", "crowd_layer", "jobs"})
    ->Args({2000, 0, 0, 0})
    ->Args({10000, 0, 0, 0})
    ->Args({2000, 1, 0, 0})
    ->Args({10000, 1, 0, 0})
    ->Args({2000, 0, 1, 0})
    ->Args({10000, 0, 1, 0})
    ->Unit(benchmark::kMillisecond);
// Where the crowd layer's batches start paying for the workers they wake.
BENCHMARK(BM_CrowdStep)
    ->ArgNames({"enemies", "hitboxes", "crowd_layer", "jobs"})
    ->ArgsProduct({{1000, 2000, 4000, 8000, 16000}, {0}, {1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriggerSwarmStep)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
