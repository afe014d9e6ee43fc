/*
 * Sits between Box2D and the trigger tracker: it answers whether two fixtures may meet, and passes
 * on the start and end of contacts that involve a sensor. Colliders and records are reached
 * through the user data that PhysicsWorld2D stores on fixtures and bodies.
 */
#include "engine/physics2d/internal/ContactRelay2D.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerSettings2D.h"
#include "engine/physics2d/TriggerTracker2D.h"
#include "engine/physics2d/internal/BodyRecord2D.h"

namespace Engine::Physics2D {

namespace {

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

BodyRecord2D* RecordOf(b2Fixture* fixture)
{
    return reinterpret_cast<BodyRecord2D*>(fixture->GetBody()->GetUserData().pointer);
}

} // namespace

// categoryBits holds a plain layer number here, not a bit mask, as LayerFilter in the world writes
// it.
bool ContactRelay2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    // Most pairs a crowd offers are refused by the matrix alone.
    if (!layers.Collide(fixtureA->GetFilterData().categoryBits, fixtureB->GetFilterData().categoryBits)) {
        return false;
    }
    const BodyRecord2D* a = RecordOf(fixtureA);
    const BodyRecord2D* b = RecordOf(fixtureB);
    // An object's own body and its sensor body never touch each other.
    return a && b && a != b;
}

void ContactRelay2D::BeginContact(b2Contact* contact)
{
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    // One sensor is enough to make a trigger contact; two solid fixtures are left to the solver.
    if (!fa->IsSensor() && !fb->IsSensor()) {
        return;
    }
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (a && b) {
        tracker.Began(*a, *b);
    }
}

void ContactRelay2D::EndContact(b2Contact* contact)
{
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) {
        return;
    }
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (a && b) {
        // The stepping flag decides whether this end is final or merely suspect.
        tracker.Ended(*a, *b, stepping);
    }
}

} // namespace Engine::Physics2D
