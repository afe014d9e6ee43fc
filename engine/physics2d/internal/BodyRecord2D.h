#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>
#include <vector>

class b2Body;

namespace Engine::Core {
class GameObject;
}

namespace Engine::Physics2D {

class Collider2D;
class Rigidbody2D;

// What the physics world keeps per scene object that has colliders or a body.
// Box2D finds no contacts between two bodies that are not dynamic, and
// triggers must work between any two. So the triggers of a static or
// kinematic object ride on a dynamic body that holds nothing but sensors
// (which nothing can push): the object's own body when all its colliders are
// triggers (a "carrier"), else a second body that follows the first.
class BodyRecord2D {
public:
    Core::GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Collider2D*> colliders;
    b2Body* body = nullptr;
    b2Body* sensorBody = nullptr;
    std::uint64_t serial = 0;
    // Slot in the world's record list.
    std::size_t index = 0;
    int layer = 0;
    bool carrier = false;
    bool rebuildPending = false;
    // On a crowd layer: the bodies stay disabled and the transform is the truth.
    bool crowd = false;

    // Transform side as last seen or written, and body side as last set or read.
    Core::Vector2 lastPosition{};
    float lastRotation = 0.0f;
    Core::Vector2 lastScale{1.0f, 1.0f};
    Core::Vector2 bodyPosition{};
    float bodyAngle = 0.0f;

    // A MovePosition in progress: the velocity to restore after the step.
    bool moving = false;
    Core::Vector2 restoreVelocity{};
};

} // namespace Engine::Physics2D
