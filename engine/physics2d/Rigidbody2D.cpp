/*
 * Keeps a body's settings in the component and mirrors them into its Box2D body while one is
 * usable. Most setters store the value first and then pass it on if LiveBody returns a body;
 * getters of moving state ask the body first and fall back to the stored value or the transform.
 * Forces given without a usable body add up in the pending fields. Angles are degrees outside and
 * radians in Box2D, converted at each crossing.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/internal/BodyRecord2D.h"
#include "engine/physics2d/internal/PhysicsWorld2D.h"

#include <box2d/box2d.h>

namespace Engine::Physics2D {

namespace {

using Core::Mathf::DEG_TO_RAD;
using Core::Mathf::RAD_TO_DEG;

b2Vec2 ToB2(Core::Vector2 v) { return {v.x, v.y}; }

} // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D()
{
    // A component with no record has nothing to take out of the world, so the singleton is left
    // alone.
    if (record) {
        PhysicsWorld2D::Instance().RemoveRigidbody(*this);
    }
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Instance().AddRigidbody(*this); }

void Rigidbody2D::OnDisable() { PhysicsWorld2D::Instance().RemoveRigidbody(*this); }

// The gate for direct access to the body: null means the caller must use the component's own
// fields. The record must exist, name this component as its rigidbody and not be waiting for a
// rebuild. The null test has to stay first, since the others read through the record.
b2Body* Rigidbody2D::LiveBody() const
{
    // A crowd's body only holds shapes; its transform is the truth.
    if (!record || record->rigidbody != this || record->rebuildPending || record->crowd) {
        return nullptr;
    }
    return record->body;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value)
{
    if (bodyType == value) {
        return;
    }
    // The current motion is saved before the type changes, because the stored fields may lag
    // behind what the solver has done to the body. A static body has no motion to save.
    if (b2Body* body = LiveBody(); body && body->GetType() != b2_staticBody) {
        velocity = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
        angularVelocity = body->GetAngularVelocity() * RAD_TO_DEG;
    }
    bodyType = value;
    // Static bodies do not move, so the motion saved just above is dropped as well. The velocity
    // setters ignore static bodies for the same reason.
    if (bodyType == RigidbodyType2D::Static) {
        velocity = {};
        angularVelocity = 0.0f;
    }
    PhysicsWorld2D::Instance().BodyTypeChanged(*this);
}

void Rigidbody2D::SetSimulated(bool value)
{
    if (simulated == value) {
        return;
    }
    simulated = value;
    PhysicsWorld2D::Instance().SimulatedChanged(*this);
}

Core::Vector2 Rigidbody2D::Velocity() const
{
    if (b2Body* body = LiveBody()) {
        // While the record is marked as moving, the answer is restoreVelocity and not the velocity
        // the body carries at that time.
        const b2Vec2 v = record->moving ? ToB2(record->restoreVelocity) : body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity;
}

void Rigidbody2D::SetVelocity(Core::Vector2 value)
{
    if (bodyType == RigidbodyType2D::Static) {
        return;
    }
    velocity = value;
    if (b2Body* body = LiveBody()) {
        body->SetLinearVelocity(ToB2(value));
        // Velocity() reads restoreVelocity during a move, so the new value must go there too or
        // the getter would still return the old one.
        if (record->moving) {
            record->restoreVelocity = value;
        }
    }
}

float Rigidbody2D::AngularVelocity() const
{
    if (b2Body* body = LiveBody()) {
        return body->GetAngularVelocity() * RAD_TO_DEG;
    }
    return angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (bodyType == RigidbodyType2D::Static) {
        return;
    }
    angularVelocity = degreesPerSecond;
    // Box2D still turns a fixed-rotation body by its angular velocity.
    if (freezeRotation) {
        angularVelocity = 0.0f;
    }
    if (b2Body* body = LiveBody()) {
        body->SetAngularVelocity(angularVelocity * DEG_TO_RAD);
    }
}

void Rigidbody2D::SetGravityScale(float value)
{
    gravityScale = value;
    if (b2Body* body = LiveBody()) {
        body->SetGravityScale(value);
        // Box2D does not wake a body when its gravity scale changes; a sleeping one would go on
        // hanging still under the new gravity.
        body->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float value)
{
    // Negative damping would speed the body up, so it is raised to 0.
    drag = value < 0.0f ? 0.0f : value;
    if (b2Body* body = LiveBody()) {
        body->SetLinearDamping(drag);
    }
}

void Rigidbody2D::SetAngularDrag(float value)
{
    angularDrag = value < 0.0f ? 0.0f : value;
    if (b2Body* body = LiveBody()) {
        body->SetAngularDamping(angularDrag);
    }
}

void Rigidbody2D::SetFreezeRotation(bool value)
{
    freezeRotation = value;
    if (value) {
        angularVelocity = 0.0f;
    }
    if (b2Body* body = LiveBody()) {
        // Box2D recomputes the mass data from the fixtures inside SetFixedRotation, which is why
        // MassChanged follows it and not the other way round.
        body->SetFixedRotation(value);
        if (value) {
            body->SetAngularVelocity(0.0f);
        }
        PhysicsWorld2D::Instance().MassChanged(*this);
    }
}

void Rigidbody2D::SetMass(float value)
{
    // Zero, negative and NaN masses all fail the comparison and become 1e-6, so the stored mass is
    // always above zero.
    mass = value > 1e-6f ? value : 1e-6f;
    PhysicsWorld2D::Instance().MassChanged(*this);
}

void Rigidbody2D::AddForce(Core::Vector2 force, ForceMode2D mode)
{
    if (bodyType != RigidbodyType2D::Dynamic) {
        return;
    }
    // With a usable body the push goes straight to Box2D, where true wakes a sleeping body.
    // Otherwise it is added to the pending sum of its mode: impulses of (1, 0) and (2, 0) wait as
    // (3, 0).
    if (b2Body* body = LiveBody()) {
        if (mode == ForceMode2D::Impulse) {
            body->ApplyLinearImpulseToCenter(ToB2(force), true);
        } else {
            body->ApplyForceToCenter(ToB2(force), true);
        }
        return;
    }
    (mode == ForceMode2D::Impulse ? pendingImpulse : pendingForce) += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode)
{
    if (bodyType != RigidbodyType2D::Dynamic) {
        return;
    }
    // Torque is in degree units like every angle here.
    const float t = torque * DEG_TO_RAD;
    if (b2Body* body = LiveBody()) {
        if (mode == ForceMode2D::Impulse) {
            body->ApplyAngularImpulse(t, true);
        } else {
            body->ApplyTorque(t, true);
        }
        return;
    }
    (mode == ForceMode2D::Impulse ? pendingAngularImpulse : pendingTorque) += t;
}

void Rigidbody2D::MovePosition(Core::Vector2 position)
{
    // Only notes the target; nothing moves here. A second call before the target is used replaces
    // the first.
    hasMoveTarget = true;
    moveTarget = position;
}

Core::Vector2 Rigidbody2D::Position() const
{
    if (b2Body* body = LiveBody()) {
        return {body->GetPosition().x, body->GetPosition().y};
    }
    // Without a usable body, as for a crowd member, the transform gives the position.
    const Core::Vector3 p = GetTransform()->Position();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const
{
    if (b2Body* body = LiveBody()) {
        return body->GetAngle() * RAD_TO_DEG;
    }
    return GetTransform()->Rotation();
}

bool Rigidbody2D::IsAwake() const
{
    // No usable body reads as not awake.
    b2Body* body = LiveBody();
    return body && body->IsAwake();
}

void Rigidbody2D::WakeUp()
{
    if (b2Body* body = LiveBody()) {
        body->SetAwake(true);
    }
}

} // namespace Engine::Physics2D
