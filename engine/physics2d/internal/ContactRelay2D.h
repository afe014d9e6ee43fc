#pragma once

#include <box2d/box2d.h>

namespace Engine::Physics2D {

class LayerSettings2D;
class TriggerTracker2D;

// Box2D's contact callbacks: the layer matrix decides which fixtures may
// touch, and trigger contacts are handed to the tracker. Runs inside the
// world's step, so it only records.
class ContactRelay2D : public b2ContactListener, public b2ContactFilter {
public:
    ContactRelay2D(TriggerTracker2D& tracker, const LayerSettings2D& layers) : tracker(tracker), layers(layers) {}

    void SetStepping(bool value) { stepping = value; }
    bool Stepping() const { return stepping; }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    TriggerTracker2D& tracker;
    const LayerSettings2D& layers;
    bool stepping = false;
};

} // namespace Engine::Physics2D
