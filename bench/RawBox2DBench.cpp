// The crowd step of PhysicsBench's BM_CrowdStep (enemies with hit boxes,
// not on a crowd layer) written straight against Box2D, with nothing of the
// engine in between: the floor the physics2d wrapper is measured against.
// Same bodies, shapes, filters, walk and trigger counting; run both under
// `taskset -c N` and compare BM_CrowdStep/<n>/1/0 with BM_RawCrowdStep/<n>.
#include <box2d/box2d.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr float STEP = 0.02f;
constexpr float SPEED = 1.5f;
constexpr float DRAG = 8.0f;
constexpr float FRICTION = 0.4f;
// The wrapper's solver passes.
constexpr int VELOCITY_ITERATIONS = 4;
constexpr int POSITION_ITERATIONS = 2;
constexpr std::uint16_t ENEMY = 1u << 7;
constexpr std::uint16_t PLAYER = 1u << 8;
constexpr std::uint16_t PROJECTILE = 1u << 9;

// Trigger begin and end, counted on both sides as the components hear them.
class Listener : public b2ContactListener {
public:
    long enters = 0;
    long exits = 0;
    void BeginContact(b2Contact* contact) override
    {
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
            enters += 2;
        }
    }
    void EndContact(b2Contact* contact) override
    {
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
            exits += 2;
        }
    }
};

struct Scene {
    b2World world{b2Vec2(0.0f, 0.0f)};
    Listener listener;
    std::vector<b2Body*> enemies;
    std::vector<b2Vec2> restore;
    std::vector<b2Vec2> positions;
    std::vector<b2Body*> projectiles;
    float radius = 0.0f;
};

b2Fixture* AddCircle(b2Body* body, float radius, bool sensor, std::uint16_t category, std::uint16_t mask)
{
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = FRICTION;
    def.isSensor = sensor;
    def.filter.categoryBits = category;
    def.filter.maskBits = mask;
    return body->CreateFixture(&def);
}

// The same pressed hexagonal pack, jitter and projectiles as PhysicsBench.
void Build(Scene& scene, int enemyCount)
{
    scene.world.SetContactListener(&scene.listener);
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr float SPACING = 0.72f;
    constexpr float ROW_STEP = SPACING * 0.8660254f;
    const int half = static_cast<int>(std::sqrt(static_cast<float>(enemyCount))) + 4;
    std::vector<b2Vec2> spots;
    for (int row = -2 * half; row <= 2 * half; ++row) {
        for (int col = -2 * half; col <= 2 * half; ++col) {
            const b2Vec2 p((static_cast<float>(col) + 0.5f * static_cast<float>(row & 1)) * SPACING,
                           static_cast<float>(row) * ROW_STEP);
            if (p.Length() > 1.0f) {
                spots.push_back(p);
            }
        }
    }
    std::sort(spots.begin(), spots.end(), [](const b2Vec2& a, const b2Vec2& b) {
        return a.LengthSquared() < b.LengthSquared();
    });
    spots.resize(static_cast<std::size_t>(enemyCount));
    scene.radius = spots.back().Length() + 2.0f;
    for (int i = 0; i < enemyCount; ++i) {
        const b2Vec2 jitter((unit(rng) - 0.5f) * 0.02f, (unit(rng) - 0.5f) * 0.02f);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = spots[static_cast<std::size_t>(i)] + jitter;
        def.fixedRotation = true;
        def.linearDamping = DRAG;
        def.gravityScale = 0.0f;
        b2Body* body = scene.world.CreateBody(&def);
        AddCircle(body, 0.35f, false, ENEMY, ENEMY | PLAYER | PROJECTILE);
        AddCircle(body, 0.4f, true, ENEMY, ENEMY | PLAYER | PROJECTILE);
        scene.enemies.push_back(body);
    }
    b2BodyDef playerDef;
    playerDef.type = b2_kinematicBody;
    AddCircle(scene.world.CreateBody(&playerDef), 0.6f, true, PLAYER, ENEMY);

    const int projectileCount = enemyCount / 10;
    for (int i = 0; i < projectileCount; ++i) {
        const float a = unit(rng) * 6.2831853f;
        const b2Vec2 dir(std::cos(a), std::sin(a));
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = (unit(rng) * scene.radius) * dir;
        def.linearVelocity = 8.0f * dir;
        b2Body* body = scene.world.CreateBody(&def);
        AddCircle(body, 0.25f, true, PROJECTILE, ENEMY);
        scene.projectiles.push_back(body);
    }
    scene.restore.resize(scene.enemies.size());
    scene.positions.resize(scene.enemies.size());
}

// One step as a hand-written game would take it: each walker adds its walk
// to whatever the pushes left it for the step and gets the pushes back after
// (drag applied), positions are read out for drawing, and projectiles that
// left the crowd start again from the middle.
void Step(Scene& scene)
{
    const float keep = 1.0f / (1.0f + STEP * DRAG);
    for (std::size_t i = 0; i < scene.enemies.size(); ++i) {
        b2Body* body = scene.enemies[i];
        b2Vec2 d = -body->GetPosition();
        d.Normalize();
        const b2Vec2 own = body->GetLinearVelocity();
        scene.restore[i] = keep * own;
        body->SetLinearVelocity(own + SPEED * d);
        body->SetAwake(true);
    }
    scene.world.Step(STEP, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (std::size_t i = 0; i < scene.enemies.size(); ++i) {
        b2Body* body = scene.enemies[i];
        body->SetLinearVelocity(scene.restore[i]);
        scene.positions[i] = body->GetPosition();
    }
    for (b2Body* p : scene.projectiles) {
        if (p->GetPosition().LengthSquared() > scene.radius * scene.radius) {
            p->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
        }
    }
}

void BM_RawCrowdStep(benchmark::State& state)
{
    Scene scene;
    Build(scene, static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) {
        Step(scene);
    }
    scene.listener.enters = 0;
    scene.listener.exits = 0;
    long steps = 0;
    for (auto _ : state) {
        Step(scene);
        ++steps;
    }
    state.counters["bodies"] = static_cast<double>(scene.world.GetBodyCount());
    state.counters["callbacks_per_step"] = steps > 0
        ? static_cast<double>(scene.listener.enters + scene.listener.exits) / static_cast<double>(steps)
        : 0.0;
}

} // namespace

BENCHMARK(BM_RawCrowdStep)->ArgNames({"enemies"})->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
