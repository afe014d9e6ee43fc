#pragma once

#include "engine/core/FrameHooks.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/LayerSettings2D.h"
#include "engine/physics2d/RigidbodyType2D.h"
#include "engine/physics2d/TriggerTracker2D.h"
#include "engine/physics2d/internal/ContactRelay2D.h"
#include "engine/physics2d/internal/CrowdContacts2D.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine::Core {
class GameObject;
}

namespace Engine::Physics2D {

class BodyRecord2D;
class Collider2D;
class Rigidbody2D;

// The Box2D world behind Physics2D and the components. It exists while
// anything is registered and hooks itself into the frame's fixed step.
// Settings (gravity, layers) outlive it.
class PhysicsWorld2D {
public:
    static PhysicsWorld2D& Instance();

    // Fewer solver passes than Box2D suggests: crowds of circles only need to
    // push apart, and at 2,000 bodies this saves a third of the step.
    static constexpr int VELOCITY_ITERATIONS = 4;
    static constexpr int POSITION_ITERATIONS = 2;
    static constexpr float FRICTION = 0.4f;

    LayerSettings2D& Layers() { return layers; }
    void LayersChanged() { layersDirty = true; }
    void SetCrowdLayer(int layer, bool crowd);
    Core::Vector2 Gravity() const { return gravity; }
    void SetGravity(Core::Vector2 value);

    // Component life.
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // Without callbacks: for a collider being torn down without its hooks.
    void ForgetCollider(Collider2D& collider);
    void AddRigidbody(Rigidbody2D& rigidbody);
    void RemoveRigidbody(Rigidbody2D& rigidbody);
    // Component changes.
    void ColliderShapeChanged(Collider2D& collider);
    void ColliderTriggerChanged(Collider2D& collider);
    void BodyTypeChanged(Rigidbody2D& rigidbody);
    void SimulatedChanged(Rigidbody2D& rigidbody);
    void MassChanged(Rigidbody2D& rigidbody);

    void Step(float dt);
    void SyncTransforms();
    std::vector<Collider2D*> Overlap(const b2Shape& probe, std::uint32_t layerMask);

    bool IsLocked() const { return world && world->IsLocked(); }
    std::size_t BodyCount() const { return recordsByObject.size(); }
    std::size_t TriggerPairCount() const { return tracker.PairCount(); }

private:
    PhysicsWorld2D();

    BodyRecord2D& FindOrCreate(Core::GameObject& object);
    void RemoveRecord(BodyRecord2D& record);
    void EnsureWorld();
    void MaybeShutDown();

    void CreateBodies(BodyRecord2D& record);
    void DestroyBodies(BodyRecord2D& record);
    void Rebuild(BodyRecord2D& record);
    void FlushRebuilds();
    void Attach(BodyRecord2D& record, Collider2D& collider);
    void Detach(BodyRecord2D& record, Collider2D& collider);
    b2Body* SensorBody(BodyRecord2D& record);
    void ApplyMass(BodyRecord2D& record);
    void RewriteShape(BodyRecord2D& record, Collider2D& collider);
    static RigidbodyType2D LogicalType(const BodyRecord2D& record);
    static bool WantsCarrier(const BodyRecord2D& record);
    // Box2D only re-tests contacts of awake bodies: after a change to a static
    // body, wake whatever lies around it.
    void WakeAround(b2Body& body);
    void CaptureMotion(BodyRecord2D& record);

    void SyncIn(BodyRecord2D& record, float dt);
    void SyncOut(BodyRecord2D& record);
    // A crowd record's part of the step: layer and scale changes, a pending move.
    void SyncCrowd(BodyRecord2D& record);
    // The collider's contacts end now (its own side told or not), crowd ones too.
    void EndContacts(Collider2D& collider, bool tellOwnSide, bool tellOtherSide);
    void RefilterAll();

    LayerSettings2D layers;
    Core::Vector2 gravity{};
    bool layersDirty = false;

    TriggerTracker2D tracker;
    ContactRelay2D relay;
    CrowdContacts2D crowdContacts;
    std::unique_ptr<b2World> world;
    Core::FrameHookId hook = 0;
    // Creation order, so steps do the same work in the same order every run;
    // removed records leave a null until the next step compacts.
    std::vector<std::unique_ptr<BodyRecord2D>> records;
    std::unordered_map<const Core::GameObject*, BodyRecord2D*> recordsByObject;
    std::vector<BodyRecord2D*> pendingRebuilds;
    std::uint64_t lastSerial = 0;
    int stepDepth = 0;
};

} // namespace Engine::Physics2D
