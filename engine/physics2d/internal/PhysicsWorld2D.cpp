/*
 * Owns the Box2D world and keeps it in agreement with the scene's transforms. Each object with
 * colliders or a Rigidbody2D has one record, made when the first of them registers and dropped
 * when the last leaves; the world itself comes and goes with the records. Step carries transforms
 * into the bodies, lets Box2D run, carries results back, then finds crowd contacts and delivers
 * trigger callbacks. Changes between steps act on the record at once or wait as pending rebuilds.
 * Callbacks can add or remove components, so code that runs them must look its record up again
 * afterwards.
 */
#include "engine/physics2d/internal/PhysicsWorld2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/BodyRecord2D.h"
#include "engine/time/Clock.h"

#include <algorithm>

namespace Engine::Physics2D {

namespace {

using Core::Mathf::DEG_TO_RAD;
using Core::Mathf::RAD_TO_DEG;

// Box2D caps travel per step; a longer MovePosition is a teleport.
constexpr float MAX_SWEEP = 0.9f * b2_maxTranslation;

b2Vec2 ToB2(Core::Vector2 v) { return {v.x, v.y}; }
Core::Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D type)
{
    switch (type) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        break;
    }
    return b2_staticBody;
}

Core::Vector2 ScaleOf(const Core::Transform& t)
{
    const Core::Vector3 s = t.LossyScale();
    return {s.x, s.y};
}

// Density that gives the fixture the mass of its true shape.
float FixtureDensity(const Collider2D& collider, const b2Shape& shape, Core::Vector2 scale)
{
    float density = collider.Density();
    // Box2D will multiply density by the area of its own shape, which may differ from the true
    // one. With density 2, true area 3 and a shape area of 2.5, the result is 2.4, and 2.4 times
    // 2.5 gives the wanted mass of 6.
    if (const float trueArea = collider.TrueArea(scale); trueArea > 0.0f) {
        b2MassData unit;
        shape.ComputeMass(&unit, 1.0f);
        if (unit.mass > 1e-9f) {
            density *= trueArea / unit.mass;
        }
    }
    return density;
}

// The fixture carries its object's layer so the pair filter reads it from
// memory Box2D already touches instead of chasing the object.
b2Filter LayerFilter(int layer)
{
    // Layer 3 is stored as the number 3, not as bit 3. This works because ContactRelay2D replaces
    // Box2D's default filter, which would read the field as a mask.
    b2Filter filter;
    filter.categoryBits = static_cast<std::uint16_t>(layer);
    return filter;
}

void Wake(b2Body* body)
{
    if (body && body->GetType() != b2_staticBody) {
        body->SetAwake(true);
    }
}

} // namespace

PhysicsWorld2D& PhysicsWorld2D::Instance()
{
    // Never destroyed: components may unregister from static destructors at exit.
    static PhysicsWorld2D* instance = new PhysicsWorld2D;
    return *instance;
}

PhysicsWorld2D::PhysicsWorld2D() : relay(tracker, layers) {}

// The value is kept even without a world, and EnsureWorld starts the next one with it.
void PhysicsWorld2D::SetGravity(Core::Vector2 value)
{
    gravity = value;
    if (world) {
        world->SetGravity(ToB2(value));
    }
}

void PhysicsWorld2D::EnsureWorld()
{
    if (world) {
        return;
    }
    world = std::make_unique<b2World>(ToB2(gravity));
    world->SetContactListener(&relay);
    world->SetContactFilter(&relay);
    // Nothing in a top-down game moves fast enough to tunnel; the time-of-impact
    // pass would cost more than the rest of the step in a dense crowd.
    world->SetContinuousPhysics(false);
    // Zero means no hook is held, so a world made again after a shutdown registers exactly one
    // step callback.
    if (hook == 0) {
        hook =
            Core::FrameHooks::Add(Core::FramePhase::FixedStep, [] { Instance().Step(Time::Clock::FixedDeltaTime()); });
    }
}

void PhysicsWorld2D::MaybeShutDown()
{
    // During a step the world and the record list are still in use, so the shutdown is put off;
    // Step asks again once its depth is back down.
    if (stepDepth > 0 || !recordsByObject.empty() || !world) {
        return;
    }
    tracker.Clear();
    crowdContacts.Clear();
    records.clear();
    pendingRebuilds.clear();
    world.reset();
    if (hook != 0) {
        Core::FrameHooks::Remove(hook);
        hook = 0;
    }
}

// The map and the colliders hold plain pointers to a record. They stay valid when the list grows
// because each record is a separate allocation owned by its slot.
BodyRecord2D& PhysicsWorld2D::FindOrCreate(Core::GameObject& object)
{
    if (auto it = recordsByObject.find(&object); it != recordsByObject.end()) {
        return *it->second;
    }
    EnsureWorld();
    auto record = std::make_unique<BodyRecord2D>();
    record->object = &object;
    record->serial = ++lastSerial;
    record->layer = LayerSettings2D::Clamp(object.Layer());
    BodyRecord2D& r = *record;
    r.index = records.size();
    records.push_back(std::move(record));
    recordsByObject.emplace(&object, &r);
    return r;
}

// The record is destroyed here, so callers must not touch it afterwards, and the world may be gone
// as well.
void PhysicsWorld2D::RemoveRecord(BodyRecord2D& record)
{
    DestroyBodies(record);
    // A record left in the pending list would be read by FlushRebuilds after it was freed.
    if (record.rebuildPending) {
        std::erase(pendingRebuilds, &record);
    }
    recordsByObject.erase(record.object);
    // The slot is emptied, not erased: other records keep their index and a loop over the list is
    // not disturbed. Step closes the gaps.
    records[record.index].reset();
    MaybeShutDown();
}

// Without a Rigidbody2D an object counts as static. This is the type the game sees; a carrier's
// Box2D body is dynamic all the same.
RigidbodyType2D PhysicsWorld2D::LogicalType(const BodyRecord2D& record)
{
    return record.rigidbody ? record.rigidbody->bodyType : RigidbodyType2D::Static;
}

// True for a kinematic object with two triggers, false as soon as one solid collider joins them.
// An object without colliders has nothing to carry.
bool PhysicsWorld2D::WantsCarrier(const BodyRecord2D& record)
{
    if (LogicalType(record) == RigidbodyType2D::Dynamic || record.colliders.empty()) {
        return false;
    }
    return std::all_of(record.colliders.begin(), record.colliders.end(),
                       [](const Collider2D* c) { return c->isTrigger; });
}

// A static body cannot be woken, and Box2D tests contacts only while a side is awake. So for a
// static body the bodies near its fixtures are woken instead, judged by bounding boxes.
void PhysicsWorld2D::WakeAround(b2Body& body)
{
    if (body.GetType() != b2_staticBody) {
        body.SetAwake(true);
        return;
    }
    struct Query : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override
        {
            Wake(fixture->GetBody());
            return true;
        }
    } query;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
        world->QueryAABB(&query, box);
    }
}

// Makes the object's own body from the transform and the Rigidbody2D, without fixtures. The caller
// attaches those and then applies the mass again, since they shift the centre and the inertia.
void PhysicsWorld2D::CreateBodies(BodyRecord2D& record)
{
    const Core::Transform& t = *record.object->GetTransform();
    const Core::Vector3 p = t.Position();
    const float rotation = t.Rotation();
    record.lastPosition = {p.x, p.y};
    record.lastRotation = rotation;
    record.lastScale = ScaleOf(t);
    record.layer = LayerSettings2D::Clamp(record.object->Layer());
    // WantsCarrier looks at the collider list, so a collider being added must be in the list
    // before this runs.
    record.carrier = WantsCarrier(record);
    record.crowd = layers.IsCrowd(record.layer);

    const RigidbodyType2D logical = LogicalType(record);
    b2BodyDef def;
    def.type = record.carrier ? b2_dynamicBody : ToB2(logical);
    def.position = b2Vec2(p.x, p.y);
    def.angle = rotation * DEG_TO_RAD;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
    def.allowSleep = true;
    def.awake = true;
    def.gravityScale = 0.0f;
    // A crowd's bodies only hold its fixtures' shapes.
    def.enabled = !record.crowd;
    if (Rigidbody2D* rb = record.rigidbody) {
        def.enabled = rb->simulated && !record.crowd;
        def.fixedRotation = rb->freezeRotation;
        if (logical != RigidbodyType2D::Static) {
            def.linearVelocity = ToB2(rb->velocity);
            def.angularVelocity = rb->freezeRotation ? 0.0f : rb->angularVelocity * DEG_TO_RAD;
        }
        // A carrier stands in for a body that feels neither gravity nor drag.
        if (logical == RigidbodyType2D::Dynamic) {
            def.linearDamping = rb->drag;
            def.angularDamping = rb->angularDrag;
            def.gravityScale = rb->gravityScale;
        }
    }
    record.body = world->CreateBody(&def);
    // Read back from the body so that SyncOut compares with exactly what Box2D holds and does not
    // take rounding for movement.
    record.bodyPosition = FromB2(record.body->GetPosition());
    record.bodyAngle = record.body->GetAngle();

    if (Rigidbody2D* rb = record.rigidbody) {
        // Impulses divide by the mass, so it must be in place first.
        ApplyMass(record);
        if (logical == RigidbodyType2D::Dynamic) {
            if (rb->pendingForce.SqrMagnitude() > 0.0f) {
                record.body->ApplyForceToCenter(ToB2(rb->pendingForce), true);
            }
            if (rb->pendingImpulse.SqrMagnitude() > 0.0f) {
                record.body->ApplyLinearImpulseToCenter(ToB2(rb->pendingImpulse), true);
            }
            if (rb->pendingTorque != 0.0f) {
                record.body->ApplyTorque(rb->pendingTorque, true);
            }
            if (rb->pendingAngularImpulse != 0.0f) {
                record.body->ApplyAngularImpulse(rb->pendingAngularImpulse, true);
            }
        }
        // Cleared for every body type: what was stored for a body that is not dynamic is dropped
        // here.
        rb->pendingForce = {};
        rb->pendingImpulse = {};
        rb->pendingTorque = 0.0f;
        rb->pendingAngularImpulse = 0.0f;
    }
}

void PhysicsWorld2D::DestroyBodies(BodyRecord2D& record)
{
    // Destroying a body frees its fixtures, so the colliders let go of them first. They keep their
    // record, and Attach gives them new fixtures.
    for (Collider2D* c : record.colliders) {
        c->fixture = nullptr;
    }
    // Box2D reports the touching contacts as ended; outside a step they are
    // only suspect until the next step looks again.
    if (record.sensorBody) {
        world->DestroyBody(record.sensorBody);
        record.sensorBody = nullptr;
    }
    if (record.body) {
        world->DestroyBody(record.body);
        record.body = nullptr;
    }
    record.moving = false;
}

void PhysicsWorld2D::CaptureMotion(BodyRecord2D& record)
{
    Rigidbody2D* rb = record.rigidbody;
    if (!rb || !record.body || record.rebuildPending || LogicalType(record) == RigidbodyType2D::Static) {
        return;
    }
    // In the middle of a sweep the body's velocity is the one that carries it to its target, so
    // the velocity saved for afterwards is taken instead.
    const b2Vec2 v = record.moving ? ToB2(record.restoreVelocity) : record.body->GetLinearVelocity();
    rb->velocity = FromB2(v);
    rb->angularVelocity = record.body->GetAngularVelocity() * RAD_TO_DEG;
}

// Replaces bodies and fixtures but keeps the record, so pointers to it remain good. The pending
// flag is cleared first, because the rebuild it asked for is this one.
void PhysicsWorld2D::Rebuild(BodyRecord2D& record)
{
    if (record.rebuildPending) {
        record.rebuildPending = false;
        std::erase(pendingRebuilds, &record);
    }
    const bool wasCrowd = record.crowd;
    DestroyBodies(record);
    CreateBodies(record);
    for (Collider2D* c : record.colliders) {
        Attach(record, *c);
        // Joined or left a crowd: whichever side finds the contact next step keeps it.
        if (wasCrowd != record.crowd) {
            crowdContacts.Release(*c, tracker);
        }
    }
    ApplyMass(record);
}

void PhysicsWorld2D::FlushRebuilds()
{
    while (!pendingRebuilds.empty()) {
        BodyRecord2D* record = pendingRebuilds.back();
        pendingRebuilds.pop_back();
        if (record->rebuildPending) {
            Rebuild(*record);
        }
    }
}

// Made on first need at the own body's place. It copies the enabled state, so it stays switched
// off on a crowd layer or when the Rigidbody2D is not simulated.
b2Body* PhysicsWorld2D::SensorBody(BodyRecord2D& record)
{
    if (record.sensorBody) {
        return record.sensorBody;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = record.body->GetPosition();
    def.angle = record.body->GetAngle();
    def.gravityScale = 0.0f;
    def.allowSleep = true;
    def.enabled = record.body->IsEnabled();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
    record.sensorBody = world->CreateBody(&def);
    return record.sensorBody;
}

void PhysicsWorld2D::Attach(BodyRecord2D& record, Collider2D& collider)
{
    collider.record = &record;
    // A static object with a wall and a trigger puts the wall on its own body and the trigger on
    // the sensor body. On a dynamic object, or on a carrier, both kinds of body would serve no
    // purpose and the own body takes the trigger.
    const bool onSensorBody = collider.isTrigger && !record.carrier && LogicalType(record) != RigidbodyType2D::Dynamic;
    b2Body* target = onSensorBody ? SensorBody(record) : record.body;

    b2CircleShape circle;
    b2PolygonShape polygon;
    b2Shape* shape =
        collider.Kind() == ShapeKind2D::Circle ? static_cast<b2Shape*>(&circle) : static_cast<b2Shape*>(&polygon);
    const Core::Vector2 scale = ScaleOf(*record.object->GetTransform());
    collider.WriteShape(*shape, scale);
    collider.builtScale = scale;

    b2FixtureDef def;
    def.shape = shape;
    def.density = FixtureDensity(collider, *shape, scale);
    def.friction = FRICTION;
    def.restitution = 0.0f;
    def.isSensor = collider.isTrigger;
    def.filter = LayerFilter(record.layer);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    // CreateFixture copies the shape, so the local circle or polygon may go out of scope.
    collider.fixture = target->CreateFixture(&def);
    WakeAround(*target);
}

void PhysicsWorld2D::Detach(BodyRecord2D& record, Collider2D& collider)
{
    if (!collider.fixture) {
        return;
    }
    b2Body* body = collider.fixture->GetBody();
    body->DestroyFixture(collider.fixture);
    collider.fixture = nullptr;
    // An emptied sensor body is removed, while the own body stays until the record is torn down or
    // rebuilt.
    if (body == record.sensorBody && !body->GetFixtureList()) {
        world->DestroyBody(record.sensorBody);
        record.sensorBody = nullptr;
    }
}

void PhysicsWorld2D::ApplyMass(BodyRecord2D& record)
{
    Rigidbody2D* rb = record.rigidbody;
    if (!rb || !record.body || record.carrier || record.body->GetType() != b2_dynamicBody) {
        return;
    }
    // The body weighs what its Rigidbody2D says; the colliders only place the
    // centre of mass and the inertia.
    record.body->ResetMassData();
    b2MassData md;
    record.body->GetMassData(&md);
    const float target = rb->mass > 1e-6f ? rb->mass : 1e-6f;
    // Inertia is scaled with the mass: if the fixtures weigh 4 with inertia 2 and the Rigidbody2D
    // says 10, the factor is 2.5 and the inertia becomes 5. Without measurable mass there is
    // nothing to scale, so the centre goes to the origin and the inertia to zero.
    if (md.mass > 1e-9f) {
        md.I *= target / md.mass;
        md.mass = target;
    } else {
        md.mass = target;
        md.center.SetZero();
        md.I = 0.0f;
    }
    record.body->SetMassData(&md);
}

void PhysicsWorld2D::RewriteShape(BodyRecord2D& record, Collider2D& collider)
{
    if (!collider.fixture) {
        return;
    }
    // Rewritten in place: the contacts stay and the next step re-tests them.
    const Core::Vector2 scale = ScaleOf(*record.object->GetTransform());
    b2Shape* shape = collider.fixture->GetShape();
    collider.WriteShape(*shape, scale);
    collider.builtScale = scale;
    // The density depends on the shape just written, so it comes after WriteShape. Box2D does not
    // update the body's mass by itself here; ApplyMass below does.
    collider.fixture->SetDensity(FixtureDensity(collider, *shape, scale));
    b2Body* body = collider.fixture->GetBody();
    // Re-placing the body refreshes the fixture's broad-phase box.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    WakeAround(*body);
    ApplyMass(record);
}

void PhysicsWorld2D::AddCollider(Collider2D& collider)
{
    Core::GameObject* object = collider.GetGameObject();
    BodyRecord2D& record = FindOrCreate(*object);
    // Listed before the body is made or rebuilt, so that the carrier choice counts it. A rebuild
    // attaches every listed collider, this one too, which is why that branch returns early.
    record.colliders.push_back(&collider);
    if (!record.body) {
        CreateBodies(record);
    } else if (record.carrier && !collider.isTrigger) {
        // A solid collider cannot ride on a body that anything may push.
        Rebuild(record);
        return;
    }
    Attach(record, collider);
    ApplyMass(record);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider)
{
    BodyRecord2D* record = collider.record;
    if (!record) {
        return;
    }
    Core::GameObject* object = collider.GetGameObject();
    // Switched off on a live object: both sides hear of it. Deactivated or
    // destroyed: only the other side, this object's components are going down.
    const bool tellOwnSide = object->ActiveInHierarchy() && !object->IsDestroyed() && !collider.IsDestroyed();
    // Contacts end before the fixture is destroyed. Box2D reports them once more while Detach
    // runs, but by then the tracker has no such pair and ignores the report.
    EndContacts(collider, tellOwnSide, true);
    // The callbacks above may have changed the record; look again.
    record = collider.record;
    if (!record) {
        return;
    }
    Detach(*record, collider);
    std::erase(record->colliders, &collider);
    collider.record = nullptr;
    collider.touching.clear();
    // A Rigidbody2D keeps its record alive without colliders; a record with neither is removed.
    if (record->colliders.empty() && !record->rigidbody) {
        RemoveRecord(*record);
    } else {
        ApplyMass(*record);
    }
}

// Takes the collider out without any callback, so unlike in RemoveCollider the record cannot
// change on the way and needs no second look.
void PhysicsWorld2D::ForgetCollider(Collider2D& collider)
{
    BodyRecord2D* record = collider.record;
    if (!record) {
        return;
    }
    EndContacts(collider, false, false);
    Detach(*record, collider);
    std::erase(record->colliders, &collider);
    collider.record = nullptr;
    if (record->colliders.empty() && !record->rigidbody) {
        RemoveRecord(*record);
    }
}

void PhysicsWorld2D::AddRigidbody(Rigidbody2D& rigidbody)
{
    Core::GameObject* object = rigidbody.GetGameObject();
    BodyRecord2D& record = FindOrCreate(*object);
    // A second Rigidbody2D gets no record, so the later calls made for it find null and do
    // nothing.
    if (record.rigidbody && record.rigidbody != &rigidbody) {
        Core::Log::Error("Object \"" + object->Name() + "\" has a second Rigidbody2D; only the first one is used");
        return;
    }
    record.rigidbody = &rigidbody;
    rigidbody.record = &record;
    if (!record.body) {
        CreateBodies(record);
        ApplyMass(record);
    } else {
        Rebuild(record);
    }
}

void PhysicsWorld2D::RemoveRigidbody(Rigidbody2D& rigidbody)
{
    BodyRecord2D* record = rigidbody.record;
    rigidbody.record = nullptr;
    if (!record || record->rigidbody != &rigidbody) {
        return;
    }
    // Must come before the link is cut, as it reads the Rigidbody2D through the record.
    CaptureMotion(*record);
    record->rigidbody = nullptr;
    if (record->colliders.empty()) {
        RemoveRecord(*record);
        return;
    }
    // The colliders stay on a static body. Rebuilt lazily: when the whole
    // object is going down its colliders leave right after this.
    if (!record->rebuildPending) {
        record->rebuildPending = true;
        pendingRebuilds.push_back(record);
    }
}

void PhysicsWorld2D::ColliderShapeChanged(Collider2D& collider)
{
    if (collider.record) {
        RewriteShape(*collider.record, collider);
    }
}

void PhysicsWorld2D::ColliderTriggerChanged(Collider2D& collider)
{
    BodyRecord2D* record = collider.record;
    if (!record) {
        return;
    }
    // New fixtures: contacts of the old ones are suspect until the next step.
    if (record->carrier != WantsCarrier(*record)) {
        Rebuild(*record);
        return;
    }
    Detach(*record, collider);
    Attach(*record, collider);
    ApplyMass(*record);
}

void PhysicsWorld2D::BodyTypeChanged(Rigidbody2D& rigidbody)
{
    BodyRecord2D* record = rigidbody.record;
    if (record && record->rigidbody == &rigidbody) {
        Rebuild(*record);
    }
}

void PhysicsWorld2D::SimulatedChanged(Rigidbody2D& rigidbody)
{
    BodyRecord2D* record = rigidbody.record;
    if (!record || record->rigidbody != &rigidbody || record->rebuildPending || !record->body) {
        return;
    }
    if (rigidbody.simulated) {
        // Whatever moved the transform meanwhile (a knock-back) wins: the body
        // is placed there, not swept there through its neighbours.
        const Core::Transform& t = *record->object->GetTransform();
        const Core::Vector3 p = t.Position();
        // The last seen place is updated with the body, so the next SyncIn finds no difference and
        // starts no sweep.
        record->lastPosition = {p.x, p.y};
        record->lastRotation = t.Rotation();
        for (b2Body* b : {record->body, record->sensorBody}) {
            if (b) {
                b->SetTransform(ToB2(record->lastPosition), record->lastRotation * DEG_TO_RAD);
                // A crowd's bodies are placed but stay disabled, since CrowdContacts2D does the
                // looking.
                if (!record->crowd) {
                    b->SetEnabled(true);
                    WakeAround(*b);
                }
            }
        }
        record->bodyPosition = record->lastPosition;
        record->bodyAngle = record->body->GetAngle();
        return;
    }
    Core::GameObject* object = rigidbody.GetGameObject();
    const bool tellOwnSide = object->ActiveInHierarchy() && !object->IsDestroyed();
    // A copy, because callbacks may change the record's list. A collider that moved away meanwhile
    // no longer points to this record and is passed over.
    const auto colliders = record->colliders;
    for (Collider2D* c : colliders) {
        if (c->record == record) {
            EndContacts(*c, tellOwnSide, true);
        }
    }
    // The callbacks may have switched it back on or rebuilt the body.
    record = rigidbody.record;
    if (record && !rigidbody.simulated && !record->rebuildPending && record->body) {
        // Disabling comes after the callbacks. Box2D then drops the contacts, which the tracker
        // has already ended.
        record->body->SetEnabled(false);
        if (record->sensorBody) {
            record->sensorBody->SetEnabled(false);
        }
    }
}

void PhysicsWorld2D::MassChanged(Rigidbody2D& rigidbody)
{
    if (BodyRecord2D* record = rigidbody.record; record && record->rigidbody == &rigidbody) {
        ApplyMass(*record);
    }
}

void PhysicsWorld2D::RefilterAll()
{
    for (auto& r : records) {
        if (!r) {
            continue;
        }
        // The layer has joined or left the crowds, which decides whether the bodies are enabled,
        // so they are made anew.
        if (r->body && r->crowd != layers.IsCrowd(r->layer)) {
            Rebuild(*r);
            continue;
        }
        for (Collider2D* c : r->colliders) {
            if (c->fixture) {
                c->fixture->Refilter();
            }
        }
        // Pairs the matrix now allows are only tested while a side is awake.
        Wake(r->body);
        Wake(r->sensorBody);
    }
}

// Brings layer, scale, position and any move target from the scene into the bodies, in that order.
// With a dt of zero, as from SyncTransforms, nothing can be swept: transform changes teleport, and
// a move target waits for the next real step.
void PhysicsWorld2D::SyncIn(BodyRecord2D& record, float dt)
{
    b2Body* body = record.body;
    if (body && record.crowd) {
        SyncCrowd(record);
        return;
    }
    if (!body || !body->IsEnabled()) {
        return;
    }
    Core::GameObject& object = *record.object;
    const Core::Transform& t = *object.GetTransform();

    const int layer = LayerSettings2D::Clamp(object.Layer());
    // Going into a crowd layer needs disabled bodies, hence a rebuild. Between two ordinary layers
    // it is enough to change the filters.
    if (layer != record.layer && layers.IsCrowd(layer)) {
        Rebuild(record);
        return;
    }
    if (layer != record.layer) {
        record.layer = layer;
        for (Collider2D* c : record.colliders) {
            if (c->fixture) {
                c->fixture->SetFilterData(LayerFilter(layer));
            }
        }
        WakeAround(*body);
        if (record.sensorBody) {
            WakeAround(*record.sensorBody);
        }
    }

    const Core::Vector2 scale = ScaleOf(t);
    if (!(scale == record.lastScale)) {
        record.lastScale = scale;
        for (Collider2D* c : record.colliders) {
            RewriteShape(record, *c);
        }
    }

    const RigidbodyType2D logical = LogicalType(record);
    Rigidbody2D* rb = record.rigidbody;
    const Core::Vector3 p = t.Position();
    const Core::Vector2 position{p.x, p.y};
    const float rotation = t.Rotation();
    if (!(position == record.lastPosition) || rotation != record.lastRotation) {
        record.lastPosition = position;
        if (rotation != record.lastRotation) {
            record.lastRotation = rotation;
            // The angle is set at the body's old position, so a sweep below covers the way and not
            // the turn.
            body->SetTransform(body->GetPosition(), rotation * DEG_TO_RAD);
            record.bodyAngle = body->GetAngle();
        }
        const Core::Vector2 delta = position - FromB2(body->GetPosition());
        // A dynamic body moved a little by its transform (an enemy walking)
        // sweeps there during the step, so contacts stop it instead of
        // letting crowds telescope into each other; anything else teleports.
        const bool sweep = logical == RigidbodyType2D::Dynamic && !record.carrier && dt > 0.0f && !rb->hasMoveTarget &&
            delta.Magnitude() < MAX_SWEEP;
        if (sweep) {
            // The way still to go is added to the body's own velocity: 0.1 units in a step of 0.02
            // s adds 5 units per second. The own velocity is kept aside with the damping one step
            // would apply, so 4 with a damping of 1 comes back as about 3.92.
            const Core::Vector2 own = FromB2(body->GetLinearVelocity());
            record.moving = true;
            record.restoreVelocity = own * (1.0f / (1.0f + dt * body->GetLinearDamping()));
            body->SetLinearVelocity(ToB2(own + delta / dt));
            body->SetAwake(true);
        } else {
            const bool isStatic = body->GetType() == b2_staticBody;
            if (isStatic) {
                // Whatever it leaves must notice too.
                WakeAround(*body);
            }
            body->SetTransform(ToB2(position), rotation * DEG_TO_RAD);
            WakeAround(*body);
            record.bodyPosition = position;
            record.bodyAngle = body->GetAngle();
        }
    }

    if (rb && rb->hasMoveTarget && dt > 0.0f) {
        rb->hasMoveTarget = false;
        // Measured from the body and not from the transform. The velocity below replaces the
        // body's own instead of adding to it, so half a unit in 0.02 s makes 25 units per second
        // and the body ends on the target unless stopped.
        const Core::Vector2 delta = rb->moveTarget - FromB2(body->GetPosition());
        if (logical != RigidbodyType2D::Static && delta.Magnitude() < MAX_SWEEP) {
            const Core::Vector2 own = FromB2(body->GetLinearVelocity());
            const float damping = logical == RigidbodyType2D::Dynamic ? body->GetLinearDamping() : 0.0f;
            record.moving = true;
            record.restoreVelocity = own * (1.0f / (1.0f + dt * damping));
            body->SetLinearVelocity(ToB2(delta / dt));
            body->SetAwake(true);
        } else {
            // Static bodies and long ways jump. The transform is written here at once, then read
            // back, so that the stored position is the one the next comparison will see.
            Core::Transform& mt = *object.GetTransform();
            mt.SetPosition({rb->moveTarget.x, rb->moveTarget.y, mt.Position().z});
            const Core::Vector3 moved = mt.Position();
            record.lastPosition = {moved.x, moved.y};
            WakeAround(*body);
            body->SetTransform(ToB2(record.lastPosition), body->GetAngle());
            WakeAround(*body);
            record.bodyPosition = record.lastPosition;
        }
    }

    if (b2Body* sensor = record.sensorBody) {
        const b2Vec2 target = ToB2(record.lastPosition);
        const float angle = record.lastRotation * DEG_TO_RAD;
        // Compared first, so that a sensor body at rest is neither moved nor woken every step.
        if (sensor->GetPosition() != target || sensor->GetAngle() != angle) {
            sensor->SetTransform(target, angle);
            sensor->SetAwake(true);
        }
        // It travels with a kinematic body through the step.
        const b2Vec2 v = body->GetLinearVelocity();
        const float w = body->GetAngularVelocity();
        if (sensor->GetLinearVelocity() != v || sensor->GetAngularVelocity() != w) {
            sensor->SetLinearVelocity(v);
            sensor->SetAngularVelocity(w);
        }
    }
}

// The crowd's counterpart to SyncIn. Apart from shapes the bodies are left alone, and the position
// and rotation stored at the end are what CrowdContacts2D::Gather places the shapes by.
void PhysicsWorld2D::SyncCrowd(BodyRecord2D& record)
{
    Core::GameObject& object = *record.object;
    Core::Transform& t = *object.GetTransform();
    const int layer = LayerSettings2D::Clamp(object.Layer());
    if (layer != record.layer) {
        // Stored even when the new layer is a crowd layer too, because the crowd search reads the
        // layer from the record and not from the fixture filter.
        record.layer = layer;
        if (!layers.IsCrowd(layer)) {
            Rebuild(record);
            return;
        }
    }
    const Core::Vector2 scale = ScaleOf(t);
    if (!(scale == record.lastScale)) {
        record.lastScale = scale;
        for (Collider2D* c : record.colliders) {
            RewriteShape(record, *c);
        }
    }
    if (Rigidbody2D* rb = record.rigidbody; rb && rb->hasMoveTarget) {
        // Nothing can stop a crowd member on its way: it is simply there.
        rb->hasMoveTarget = false;
        t.SetPosition({rb->moveTarget.x, rb->moveTarget.y, t.Position().z});
    }
    const Core::Vector3 p = t.Position();
    record.lastPosition = {p.x, p.y};
    record.lastRotation = t.Rotation();
}

// The crowd's pairs go first, as the tracker's part may run callbacks and these should find the
// collider already out of that list.
void PhysicsWorld2D::EndContacts(Collider2D& collider, bool tellOwnSide, bool tellOtherSide)
{
    crowdContacts.Forget(collider);
    tracker.RemoveCollider(collider, tellOwnSide, tellOtherSide);
}

void PhysicsWorld2D::SetCrowdLayer(int layer, bool crowd)
{
    if (layers.IsCrowd(layer) == crowd) {
        return;
    }
    layers.SetCrowd(layer, crowd);
    // Records are not touched yet. The next Step sees the mark and lets RefilterAll rebuild the
    // ones concerned.
    layersDirty = true;
}

void PhysicsWorld2D::SyncOut(BodyRecord2D& record)
{
    b2Body* body = record.body;
    if (!body || !record.rigidbody || record.rebuildPending || !body->IsEnabled() ||
        LogicalType(record) == RigidbodyType2D::Static) {
        return;
    }
    const bool moved = record.moving;
    if (record.moving) {
        record.moving = false;
        // The velocity used for the sweep belonged to this step alone; left in place, it would
        // carry the body on.
        body->SetLinearVelocity(ToB2(record.restoreVelocity));
    }
    Core::Transform& t = *record.object->GetTransform();
    const Core::Vector2 position = FromB2(body->GetPosition());
    // After a sweep the transform goes where the body got, even if it was stopped.
    if (moved || !(position == record.bodyPosition)) {
        record.bodyPosition = position;
        t.SetPosition({position.x, position.y, t.Position().z});
        // Read back because the transform may not return exactly what was set. Storing the
        // returned value keeps the next SyncIn from taking this write for a move by the game.
        const Core::Vector3 p = t.Position();
        record.lastPosition = {p.x, p.y};
    }
    const float angle = body->GetAngle();
    if (angle != record.bodyAngle) {
        record.bodyAngle = angle;
        t.SetRotation(angle * RAD_TO_DEG);
        record.lastRotation = t.Rotation();
    }
}

void PhysicsWorld2D::SyncTransforms()
{
    FlushRebuilds();
    for (auto& r : records) {
        if (r) {
            SyncIn(*r, 0.0f);
        }
    }
}

// The order matters: pending rebuilds and layer changes first, then transforms in, the Box2D step,
// transforms out, the crowd search, and callbacks last, so that listeners see the positions this
// step produced.
void PhysicsWorld2D::Step(float dt)
{
    if (!world) {
        return;
    }
    ++stepDepth;
    // The one place where emptied slots are closed up; the indices are renumbered straight after,
    // since RemoveRecord finds the slot by index.
    std::erase(records, nullptr);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i]->index = i;
    }
    FlushRebuilds();
    if (layersDirty) {
        layersDirty = false;
        RefilterAll();
    }
    // A crowd's records, objects and transforms lie scattered on the heap and
    // each is met once a step: each link of the chain is asked for a little
    // ahead, once the link before it has had time to arrive.
    const std::size_t count = records.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 16 < count) {
            __builtin_prefetch(records[i + 16].get());
        }
        if (i + 8 < count) {
            // The object is known from the record asked for earlier, and its transform in turn
            // from the object, so the distance shrinks from 16 to 8 to 4.
            __builtin_prefetch(records[i + 8]->object);
        }
        if (i + 4 < count && records[i + 4]->object != nullptr) {
            __builtin_prefetch(records[i + 4]->object->GetTransform());
        }
        SyncIn(*records[i], dt);
    }
    // Suspect contacts need an awake body for the step to test them again.
    tracker.ForEachSuspect([](Collider2D& a, Collider2D& b) {
        for (Collider2D* c : {&a, &b}) {
            if (c->fixture) {
                Wake(c->fixture->GetBody());
            }
        }
    });

    // While this is set, the relay reports ended contacts as final; those dropped by rebuilds
    // outside the bracket stay suspect.
    relay.SetStepping(true);
    world->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    relay.SetStepping(false);

    for (auto& r : records) {
        if (r) {
            SyncOut(*r);
        }
    }
    // Runs after SyncOut, so colliders outside the crowd are tested where the step left them, and
    // before Deliver, so crowd contacts go out with Box2D's in one sorted order.
    crowdContacts.Find(records, layers, tracker);
    tracker.Deliver();
    // Lowered only after the callbacks. If they removed the last record, the shutdown that was
    // refused meanwhile happens now.
    --stepDepth;
    MaybeShutDown();
}

// Returns the colliders on the masked layers that overlap a shape given in world space. Pending
// rebuilds are done first so their colliders can be found, but transforms moved since the last
// sync are not carried into the bodies here.
std::vector<Collider2D*> PhysicsWorld2D::Overlap(const b2Shape& probe, std::uint32_t layerMask)
{
    std::vector<Collider2D*> found;
    if (!world) {
        return found;
    }
    FlushRebuilds();
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    probe.ComputeAABB(&box, identity, 0);

    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> fixtures;
        bool ReportFixture(b2Fixture* fixture) override
        {
            fixtures.push_back(fixture);
            return true;
        }
    } query;
    world->QueryAABB(&query, box);

    // The query compares broad-phase boxes only, so each candidate still has to pass the exact
    // shape test.
    for (b2Fixture* f : query.fixtures) {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if (!c) {
            continue;
        }
        const int layer = LayerSettings2D::Clamp(c->GetGameObject()->Layer());
        if (((layerMask >> layer) & 1u) == 0) {
            continue;
        }
        if (b2TestOverlap(&probe, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) {
            found.push_back(c);
        }
    }
    crowdContacts.Overlap(records, probe, layerMask, found);
    // Sorting by id makes the order independent of Box2D's tree and of the crowd records, and puts
    // equal entries side by side as unique needs.
    std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) { return a->Id() < b->Id(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace Engine::Physics2D
