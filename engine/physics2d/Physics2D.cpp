/*
 * Forwards the static physics calls to the one PhysicsWorld2D instance, which holds the settings
 * and the bodies. Setters that alter the layer matrix write it first and then tell the world
 * through LayersChanged. The two overlap queries both build a Box2D circle and share the world's
 * Overlap.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/physics2d/internal/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace Engine::Physics2D {

namespace {
PhysicsWorld2D& W() { return PhysicsWorld2D::Instance(); }
} // namespace

Core::Vector2 Physics2D::Gravity() { return W().Gravity(); }

void Physics2D::SetGravity(Core::Vector2 value) { W().SetGravity(value); }

void Physics2D::SetLayerCollision(int layerA, int layerB, bool collide)
{
    // Setting a pair to the value it already has stops here, so LayersChanged runs only for a real
    // change. Out-of-range layers are compared as layer 0.
    if (W().Layers().Collide(layerA, layerB) == collide) {
        return;
    }
    W().Layers().SetCollision(layerA, layerB, collide);
    W().LayersChanged();
}

bool Physics2D::LayersCollide(int layerA, int layerB) { return W().Layers().Collide(layerA, layerB); }

void Physics2D::SetCrowdLayer(int layer, bool crowd) { W().SetCrowdLayer(layer, crowd); }

bool Physics2D::IsCrowdLayer(int layer) { return W().Layers().IsCrowd(layer); }

void Physics2D::SetLayerName(int layer, std::string name) { W().Layers().SetName(layer, std::move(name)); }

const std::string& Physics2D::LayerName(int layer) { return W().Layers().Name(layer); }

int Physics2D::NameToLayer(std::string_view name) { return W().Layers().Find(name); }

std::uint32_t Physics2D::GetMask(std::initializer_list<std::string_view> names)
{
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        // Find gives -1 for an unknown name, and shifting by a negative count is undefined, so
        // such names must be dropped here. Names on layers 3 and 5 give 8 | 32 = 40.
        if (const int layer = NameToLayer(name); layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

void Physics2D::ResetSettings()
{
    W().Layers().Reset();
    W().LayersChanged();
    W().SetGravity({});
}

std::vector<Collider2D*> Physics2D::OverlapCircle(Core::Vector2 center, float radius, std::uint32_t layerMask)
{
    b2CircleShape probe;
    probe.m_p = b2Vec2(center.x, center.y);
    // A negative radius counts as its absolute value, so -2 probes the same circle as 2.
    probe.m_radius = std::fabs(radius);
    return W().Overlap(probe, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapPoint(Core::Vector2 point, std::uint32_t layerMask)
{
    b2CircleShape probe;
    probe.m_p = b2Vec2(point.x, point.y);
    // A circle of radius zero stands for the point, so both queries take the same path.
    probe.m_radius = 0.0f;
    return W().Overlap(probe, layerMask);
}

void Physics2D::SyncTransforms() { W().SyncTransforms(); }

void Physics2D::Simulate(float dt) { W().Step(dt); }

bool Physics2D::IsWorldLocked() { return W().IsLocked(); }

std::size_t Physics2D::BodyCount() { return W().BodyCount(); }

std::size_t Physics2D::TriggerPairCount() { return W().TriggerPairCount(); }

} // namespace Engine::Physics2D
