#pragma once

namespace Engine::Physics2D {

class Collider2D;
class TriggerTracker2D;

// Mixed into a component that wants to hear of trigger contacts on its
// object. When a trigger contact of one of the object's colliders begins or
// ends, the physics module tells every active and enabled component of the
// object that is a TriggerListener2D, in component order.
class TriggerListener2D {
protected:
    TriggerListener2D() = default;
    TriggerListener2D(const TriggerListener2D&) = default;
    TriggerListener2D& operator=(const TriggerListener2D&) = default;
    // Never deleted through this base: it is only ever part of a component.
    ~TriggerListener2D() = default;

    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }

private:
    friend class TriggerTracker2D;
};

} // namespace Engine::Physics2D
