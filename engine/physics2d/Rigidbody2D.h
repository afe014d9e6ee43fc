#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/ForceMode2D.h"
#include "engine/physics2d/RigidbodyType2D.h"

class b2Body;

namespace Engine::Physics2D {

class BodyRecord2D;
class PhysicsWorld2D;

// The physics body of its object. The transform is copied into the body
// before every physics step and the body back into the transform after it
// (dynamic and kinematic bodies); see Physics2D for how a moved transform is
// carried over. Angles are degrees, counter-clockwise. Values set before the
// body exists are kept and applied when it is made. Only colliders on the same
// object belong to this body.
class Rigidbody2D : public Core::Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return bodyType; }
    void SetBodyType(RigidbodyType2D value);
    // Off: the body and its colliders leave the simulation (their trigger
    // contacts end) until switched on again.
    bool Simulated() const { return simulated; }
    void SetSimulated(bool value);

    Core::Vector2 Velocity() const;
    void SetVelocity(Core::Vector2 value);
    // Degrees per second.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Multiplies the world gravity (Physics2D::Gravity); 0 by default, the game is seen from above.
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);
    // Linear and angular damping per second.
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);
    // Total mass of the body, whatever the size of its colliders.
    float Mass() const { return mass; }
    void SetMass(float value);

    void AddForce(Core::Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to the point during the next step, sweeping through
    // contacts on the way instead of teleporting.
    void MovePosition(Core::Vector2 position);

    // The body's own placement as of the last step (or its creation).
    Core::Vector2 Position() const;
    float Rotation() const;
    bool IsAwake() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;

    // The Box2D body when it exists and is this component's.
    b2Body* LiveBody() const;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;
    Core::Vector2 velocity{};
    float angularVelocity = 0.0f;
    float gravityScale = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    float mass = 1.0f;

    // Kept until the body exists.
    Core::Vector2 pendingForce{};
    Core::Vector2 pendingImpulse{};
    float pendingTorque = 0.0f;
    float pendingAngularImpulse = 0.0f;
    bool hasMoveTarget = false;
    Core::Vector2 moveTarget{};

    BodyRecord2D* record = nullptr;
};

} // namespace Engine::Physics2D
