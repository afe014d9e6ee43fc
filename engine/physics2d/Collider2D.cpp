/*
 * Passes a collider's changes on to the physics world and answers shape queries without it.
 * Enabling and disabling add and remove the collider there, and the setters store the new value
 * before notifying the world. Bounds and OverlapPoint instead build a temporary Box2D shape from
 * the current transform, so they need neither a fixture nor a physics step.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/BodyRecord2D.h"
#include "engine/physics2d/internal/PhysicsWorld2D.h"

#include <box2d/box2d.h>

namespace Engine::Physics2D {

namespace {

std::uint64_t NextColliderId()
{
    static std::uint64_t last = 0;
    return ++last;
}

// The shape as it stands at the transform now, in world space.
template <class Fn>
auto WithWorldShape(const Collider2D& collider, Fn fn)
{
    const Core::Transform& t = *collider.GetTransform();
    const Core::Vector3 p = t.Position();
    const Core::Vector3 s = t.LossyScale();
    // b2Transform holds no scale, so the scale goes into the shape through WriteShape.
    const b2Transform xf(b2Vec2(p.x, p.y), b2Rot(t.Rotation() * Core::Mathf::DEG_TO_RAD));
    b2CircleShape circle;
    b2PolygonShape polygon;
    // Must match the type WriteShape casts to, since that static_cast is unchecked.
    b2Shape* shape =
        collider.Kind() == ShapeKind2D::Circle ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&polygon);
    collider.WriteShape(*shape, {s.x, s.y});
    return fn(*shape, xf);
}

} // namespace

Collider2D::Collider2D() : id(NextColliderId()) {}

Collider2D::~Collider2D()
{
    // Normally gone at OnDisable; a collider torn down without its hooks must
    // not stay behind in the world.
    if (record) {
        // The derived part is already destroyed here, so Kind and WriteShape can't be called on
        // this collider any more.
        PhysicsWorld2D::Instance().ForgetCollider(*this);
    }
}

void Collider2D::OnEnable() { PhysicsWorld2D::Instance().AddCollider(*this); }

void Collider2D::OnDisable() { PhysicsWorld2D::Instance().RemoveCollider(*this); }

void Collider2D::SetIsTrigger(bool value)
{
    if (isTrigger == value) {
        return;
    }
    isTrigger = value;
    PhysicsWorld2D::Instance().ColliderTriggerChanged(*this);
}

void Collider2D::SetOffset(Core::Vector2 value)
{
    offset = value;
    ShapeChanged();
}

void Collider2D::SetDensity(float value)
{
    density = value < 0.0f ? 0.0f : value;
    ShapeChanged();
}

void Collider2D::ShapeChanged() { PhysicsWorld2D::Instance().ColliderShapeChanged(*this); }

Rigidbody2D* Collider2D::AttachedRigidbody() const { return record ? record->rigidbody : nullptr; }

Core::Rect Collider2D::Bounds() const
{
    return WithWorldShape(*this, [](const b2Shape& shape, const b2Transform& xf) {
        b2AABB box;
        // Includes the polygon's radius: a box of size 1 at scale 2 has a core of 1 - skin, and
        // the skin brings it back to 1.
        shape.ComputeAABB(&box, xf, 0);
        return Core::Rect::MinMax(box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y);
    });
}

bool Collider2D::OverlapPoint(Core::Vector2 point) const
{
    return WithWorldShape(*this, [point](const b2Shape& shape, const b2Transform& xf) {
        // A zero-radius circle stands in for the point because b2TestOverlap counts the rounding
        // radius. The polygon's own TestPoint ignores it and would see only a capsule's thin core.
        b2CircleShape probe;
        probe.m_p = b2Vec2(point.x, point.y);
        probe.m_radius = 0.0f;
        b2Transform identity;
        identity.SetIdentity();
        return b2TestOverlap(&probe, 0, &shape, 0, identity, xf);
    });
}

} // namespace Engine::Physics2D
