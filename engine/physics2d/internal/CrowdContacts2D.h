#pragma once

#include "engine/physics2d/SpatialHash2D.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Physics2D {

class BodyRecord2D;
class Collider2D;
class LayerSettings2D;
class TriggerTracker2D;

// Trigger contacts of the colliders on crowd layers. Their bodies stay out
// of Box2D's broad phase (thousands of walkers moving every step would spend
// it on pairs among themselves that the matrix forbids anyway); instead,
// after each step, their shapes are hashed into a grid at the transforms'
// positions and every other collider whose layer meets a crowd layer looks
// up what it overlaps. What began or ended since the last step goes to the
// tracker, which delivers it with the step's other callbacks.
class CrowdContacts2D {
public:
    // From this many crowd records on, reading them into entries runs as job
    // batches (in record order, so the entries are the same either way).
    static constexpr std::size_t PARALLEL_FROM = 16384;
    static constexpr std::size_t BATCH = 2048;

    void Find(const std::vector<std::unique_ptr<BodyRecord2D>>& records, const LayerSettings2D& layers,
              TriggerTracker2D& tracker);
    // Forgets the collider's pairs (it left the world; the tracker has ended them).
    void Forget(const Collider2D& collider);
    // Hands the collider's pairs back to the tracker as suspect: it is moving
    // between the crowd and Box2D, and the next step decides whether they last.
    void Release(const Collider2D& collider, TriggerTracker2D& tracker);
    void Clear();
    // Crowd colliders of the masked layers that overlap the probe (in world space), at their transforms now.
    void Overlap(const std::vector<std::unique_ptr<BodyRecord2D>>& records, const b2Shape& probe,
                 std::uint32_t layerMask, std::vector<Collider2D*>& found) const;

    std::size_t PairCount() const { return pairs.size(); }

private:
    struct Entry {
        Collider2D* collider = nullptr;
        const BodyRecord2D* record = nullptr;
        const b2Shape* shape = nullptr;
        b2Transform xf;
        b2AABB box;
        // The box's larger side.
        float extent = 0.0f;
        int layer = 0;
        bool trigger = false;
    };
    struct Pair {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool operator<(const Pair& o) const { return low != o.low ? low < o.low : high < o.high; }
        bool operator==(const Pair& o) const { return low == o.low && high == o.high; }
    };

    static Entry MakeEntry(Collider2D& collider, const BodyRecord2D& record, const b2Shape& shape,
                           const b2Transform& xf);
    void Gather(const std::vector<std::unique_ptr<BodyRecord2D>>& records);
    void Probe(const Entry& probe, bool probeIsCrowd, std::size_t probeIndex, const LayerSettings2D& layers);
    void Report(std::vector<Pair>& found, TriggerTracker2D& tracker);
    static bool Meets(const Entry& a, const Entry& b, const LayerSettings2D& layers);

    std::vector<Entry> crowd;
    // Per record, where its entries start in `crowd` (one past the last: the total).
    std::vector<std::uint32_t> firstEntry;
    std::vector<std::size_t> oversized;
    std::vector<Core::Vector2> centers;
    float halfExtent = 0.0f;
    SpatialHash2D grid;
    std::vector<Pair> pairs;
    std::vector<Pair> current;
};

} // namespace Engine::Physics2D
