#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

#include <cstdint>
#include <utility>
#include <vector>

class b2Fixture;
class b2Shape;

namespace Engine::Physics2D {

class BodyRecord2D;
class PhysicsWorld2D;
class Rigidbody2D;
class TriggerTracker2D;

// The two shape families the colliders are made of (a capsule is a rounded box).
enum class ShapeKind2D { Circle, Polygon };

// Base of the 2D colliders. A collider belongs to the body of its own object:
// the object's Rigidbody2D, or an implicit static body when it has none.
// Trigger colliders report enter and leave to every active component of their
// object (and the other collider's object hears about this one), after the
// physics step that found the change. Contacts follow the object's layer and
// the layer matrix (Physics2D). Sizes follow the transform's scale.
class Collider2D : public Core::Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    Core::Vector2 Offset() const { return offset; }
    void SetOffset(Core::Vector2 value);
    // Spreads the body's mass over its colliders (the body's total mass is the Rigidbody2D's).
    float Density() const { return density; }
    void SetDensity(float value);

    // World-space box around the shape, from the transform as it stands now.
    Core::Rect Bounds() const;
    // Whether a world point lies inside the shape (transform as it stands now).
    bool OverlapPoint(Core::Vector2 point) const;
    Rigidbody2D* AttachedRigidbody() const;
    // Creation order of colliders; trigger callbacks of one step follow it.
    std::uint64_t Id() const { return id; }
    // Number of colliders in trigger contact with this one.
    std::size_t TriggerContactCount() const { return touching.size(); }

    // Shape description for the physics world.
    virtual ShapeKind2D Kind() const = 0;
    // Writes the shape in body space for a body at the transform, sized by `scale`
    // (signed world scale; sizes use its magnitude, offsets its sign).
    virtual void WriteShape(b2Shape& shape, Core::Vector2 scale) const = 0;
    // Area of the true shape when it differs from the written one (capsules), else 0.
    virtual float TrueArea(Core::Vector2 scale) const
    {
        (void)scale;
        return 0.0f;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this after a size change so a live fixture follows.
    void ShapeChanged();

private:
    friend class PhysicsWorld2D;
    friend class TriggerTracker2D;
    friend class CrowdContacts2D;

    std::uint64_t id;
    bool isTrigger = false;
    Core::Vector2 offset{};
    float density = 1.0f;

    BodyRecord2D* record = nullptr;
    b2Fixture* fixture = nullptr;
    Core::Vector2 builtScale{1.0f, 1.0f};
    // Trigger partners: (partner id, partner).
    std::vector<std::pair<std::uint64_t, Collider2D*>> touching;
};

} // namespace Engine::Physics2D
