/*
 * Finds trigger overlaps for crowd layers without Box2D's broad phase. Find gathers the crowd's
 * shapes into entries, hashes their centres into a grid, probes that grid with outside colliders
 * and with crowd members that may meet each other, and then compares the pairs with those of the
 * step before. Only the differences reach the tracker. The entries point into records and
 * fixtures, so they are good just for the Find that built them; the pairs last from step to step
 * and must be cleaned through Forget or Release when a collider leaves.
 */
#include "engine/physics2d/internal/CrowdContacts2D.h"

#include "engine/core/GameObject.h"
#include "engine/jobs/JobSystem.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/LayerSettings2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TriggerTracker2D.h"
#include "engine/physics2d/internal/BodyRecord2D.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace Engine::Physics2D {

namespace {

// A crowd member this many times wider than the average (a boss among its
// minions) is checked by every probe instead of widening every grid cell.
constexpr float OVERSIZE = 2.0f;

bool Simulated(const BodyRecord2D& record) { return !record.rigidbody || record.rigidbody->Simulated(); }

b2Transform TransformOf(const Core::GameObject& object)
{
    const Core::Transform& t = *object.GetTransform();
    const Core::Vector3 p = t.Position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(t.Rotation() * Core::Mathf::DEG_TO_RAD));
}

} // namespace

// Works out once what each test needs: placement, world box and layer. The extent is the longer
// side, so a box 2 wide and 1 high counts as 2.
CrowdContacts2D::Entry CrowdContacts2D::MakeEntry(Collider2D& collider, const BodyRecord2D& record,
                                                  const b2Shape& shape, const b2Transform& xf)
{
    Entry e;
    e.collider = &collider;
    e.record = &record;
    e.shape = &shape;
    e.xf = xf;
    shape.ComputeAABB(&e.box, xf, 0);
    const b2Vec2 size = e.box.upperBound - e.box.lowerBound;
    e.extent = std::max(size.x, size.y);
    e.layer = LayerSettings2D::Clamp(record.layer);
    e.trigger = collider.IsTrigger();
    return e;
}

// The tests run from cheap to dear: flags and layers first, then boxes, then the exact shapes.
// Colliders of one record never meet.
bool CrowdContacts2D::Meets(const Entry& a, const Entry& b, const LayerSettings2D& layers)
{
    // Solid against solid is the solver's business, and crowds never enter it.
    return (a.trigger || b.trigger) && a.record != b.record && layers.Collide(a.layer, b.layer) &&
        b2TestOverlap(a.box, b.box) && b2TestOverlap(a.shape, 0, b.shape, 0, a.xf, b.xf);
}

void CrowdContacts2D::Gather(const std::vector<std::unique_ptr<BodyRecord2D>>& records)
{
    oversized.clear();
    // Counted first, then filled at their places, so batches can share the work.
    const std::size_t n = records.size();
    // Running totals with one slot to spare: records with 2, 0 and 1 usable colliders give 0, 2,
    // 2, 3, so record i fills crowd from firstEntry[i] up to firstEntry[i + 1].
    firstEntry.resize(n + 1);
    const auto entriesOf = [](const BodyRecord2D* r) -> std::uint32_t {
        // Records awaiting a rebuild or not simulated add no entries. Both passes over a record
        // must agree on the count, or its entries would run into the next record's range.
        if (!r || !r->crowd || !r->body || r->rebuildPending || !Simulated(*r)) {
            return 0;
        }
        std::uint32_t count = 0;
        for (const Collider2D* c : r->colliders) {
            count += c->fixture ? 1u : 0u;
        }
        return count;
    };
    const auto fill = [this, &records](std::size_t i) {
        const BodyRecord2D& r = *records[i];
        std::uint32_t at = firstEntry[i];
        if (at == firstEntry[i + 1]) {
            return;
        }
        // Where this step's sync found the transform; nothing has moved it since.
        b2Rot rotation;
        // The bits are compared because -0 equals +0 as a float; -0 takes the general path.
        if (std::bit_cast<std::uint32_t>(r.lastRotation) == 0u) {
            // The sine and cosine of +0 are exactly 0 and 1.
            rotation.SetIdentity();
        } else {
            rotation.Set(r.lastRotation * Core::Mathf::DEG_TO_RAD);
        }
        const b2Transform xf(b2Vec2(r.lastPosition.x, r.lastPosition.y), rotation);
        for (Collider2D* c : r.colliders) {
            if (c->fixture) {
                crowd[at++] = MakeEntry(*c, r, *c->fixture->GetShape(), xf);
            }
        }
    };
    // Batches may share the work because item i writes only firstEntry[i + 1] in the first run and
    // its own range of crowd in the second. The sums between them need every count, hence the
    // wait.
    if (n >= PARALLEL_FROM) {
        Jobs::JobSystem::ScheduleFor(n, BATCH, [this, &records, &entriesOf](std::size_t i) {
            firstEntry[i + 1] = entriesOf(records[i].get());
        }).Complete();
        firstEntry[0] = 0;
        for (std::size_t i = 0; i < n; ++i) {
            firstEntry[i + 1] += firstEntry[i];
        }
        crowd.resize(firstEntry[n]);
        Jobs::JobSystem::ScheduleFor(n, BATCH, fill).Complete();
    } else {
        // One pass: each record is read once while it is at hand.
        firstEntry[0] = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Records and their collider lists lie scattered: asked for ahead, link by link.
            if (i + 16 < n) {
                __builtin_prefetch(records[i + 16].get());
            }
            if (i + 8 < n && records[i + 8]) {
                __builtin_prefetch(records[i + 8]->colliders.data());
            }
            if (i + 4 < n && records[i + 4] && !records[i + 4]->colliders.empty()) {
                __builtin_prefetch(records[i + 4]->colliders.front());
            }
            const std::uint32_t count = entriesOf(records[i].get());
            firstEntry[i + 1] = firstEntry[i] + count;
            if (count != 0) {
                // Grows the list just far enough for this record; entries left from the last step
                // are overwritten.
                crowd.resize(firstEntry[i + 1]);
                fill(i);
            }
        }
        // When no record had an entry, nothing above resized the list, and this drops the entries
        // of the last step.
        crowd.resize(firstEntry[n]);
    }
    float total = 0.0f;
    for (const Entry& e : crowd) {
        total += e.extent;
    }
    const float average = crowd.empty() ? 0.0f : total / static_cast<float>(crowd.size());
    float cell = 0.0f;
    centers.resize(crowd.size());
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        const Entry& e = crowd[i];
        // Nine members of extent 1 and one of extent 10 average 1.9, so the limit is 3.8: the big
        // one goes to the oversized list and the cell size stays 1.
        if (e.extent > OVERSIZE * average) {
            oversized.push_back(i);
            // The slot is kept so that an index in centers is also the index in crowd.
            centers[i] = {INFINITY, INFINITY};
        } else {
            cell = std::max(cell, e.extent);
            const b2Vec2 center = e.box.GetCenter();
            centers[i] = {center.x, center.y};
        }
    }
    // The grid knows centres only. A probe's box is widened by half the largest ordinary extent,
    // so a member that overlaps it at the edge is still found: with extent 1, a probe ending at x
    // = 2 searches up to 2.5 and reaches a member centred at 2.4, whose box starts at 1.9.
    halfExtent = 0.5f * cell;
    grid.Build(centers, cell);
}

// Tests one entry against the grid's candidates and all oversized members, and adds each hit to
// current with the lower id first. probeIndex matters only when the probe is itself in the crowd.
void CrowdContacts2D::Probe(const Entry& probe, bool probeIsCrowd, std::size_t probeIndex,
                            const LayerSettings2D& layers)
{
    const auto consider = [&](std::size_t j) {
        // A pair inside the crowd is looked at from its lower member only.
        if (probeIsCrowd && j <= probeIndex) {
            return;
        }
        const Entry& other = crowd[j];
        if (Meets(probe, other, layers)) {
            const bool probeLow = probe.collider->Id() < other.collider->Id();
            Collider2D* low = probeLow ? probe.collider : other.collider;
            Collider2D* high = probeLow ? other.collider : probe.collider;
            current.push_back({low->Id(), high->Id(), low, high});
        }
    };
    const Core::Vector2 low{probe.box.lowerBound.x - halfExtent, probe.box.lowerBound.y - halfExtent};
    const Core::Vector2 high{probe.box.upperBound.x + halfExtent, probe.box.upperBound.y + halfExtent};
    grid.Query(low, high, [&](std::size_t j) {
        consider(j);
        return true;
    });
    for (std::size_t j : oversized) {
        consider(j);
    }
}

void CrowdContacts2D::Find(const std::vector<std::unique_ptr<BodyRecord2D>>& records, const LayerSettings2D& layers,
                           TriggerTracker2D& tracker)
{
    current.clear();
    const std::uint32_t crowdMask = layers.CrowdMask();
    // With no crowd layer there is nothing to gather, but Report still runs on the empty result so
    // that pairs of the last step end.
    if (crowdMask != 0) {
        Gather(records);
    } else {
        crowd.clear();
        oversized.clear();
    }
    if (!crowd.empty()) {
        // Everything else that may meet a crowd looks itself up in the grid.
        for (const auto& r : records) {
            if (!r || r->crowd || !r->body || r->rebuildPending) {
                continue;
            }
            // A record whose layer meets no crowd layer is dropped before any of its shapes is
            // measured.
            if ((layers.Row(r->layer) & crowdMask) == 0) {
                continue;
            }
            for (Collider2D* c : r->colliders) {
                b2Fixture* f = c->fixture;
                if (!f || !f->GetBody()->IsEnabled()) {
                    continue;
                }
                Probe(MakeEntry(*c, *r, *f->GetShape(), f->GetBody()->GetTransform()), false, 0, layers);
            }
        }
        // Members of crowds that meet each other.
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            // Layers that do not meet any crowd skip this, which spares a crowd that ignores
            // itself the whole search.
            if ((layers.Row(crowd[i].layer) & crowdMask) != 0) {
                Probe(crowd[i], true, i, layers);
            }
        }
    }
    Report(current, tracker);
}

// Walks the new and the old pairs side by side in key order. With (1,2) and (3,4) before and (3,4)
// and (5,6) now, (1,2) ends, (3,4) passes silently and (5,6) begins. Both lists must be sorted and
// free of repeats.
void CrowdContacts2D::Report(std::vector<Pair>& found, TriggerTracker2D& tracker)
{
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < found.size() || j < pairs.size()) {
        if (j == pairs.size() || (i < found.size() && found[i] < pairs[j])) {
            tracker.Began(*found[i].a, *found[i].b);
            ++i;
        } else if (i == found.size() || pairs[j] < found[i]) {
            // Passed as found during the step, so the tracker ends the pair now instead of holding
            // it as suspect.
            tracker.Ended(*pairs[j].a, *pairs[j].b, true);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    // The new list, already sorted, becomes the old one for the next step.
    pairs.swap(found);
}

// Says nothing to the tracker, which the caller informs itself. A pair left behind would make a
// later Report use the collider's pointer after it has gone.
void CrowdContacts2D::Forget(const Collider2D& collider)
{
    std::erase_if(pairs, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
}

void CrowdContacts2D::Release(const Collider2D& collider, TriggerTracker2D& tracker)
{
    std::erase_if(pairs, [&](const Pair& p) {
        if (p.a != &collider && p.b != &collider) {
            return false;
        }
        tracker.Ended(*p.a, *p.b, false);
        return true;
    });
}

void CrowdContacts2D::Clear()
{
    pairs.clear();
    current.clear();
    crowd.clear();
    oversized.clear();
}

// Reads the transforms directly and goes through every record instead of the grid, which shows
// only where things stood at the last Find. Hits are appended to found, in no promised order.
void CrowdContacts2D::Overlap(const std::vector<std::unique_ptr<BodyRecord2D>>& records, const b2Shape& probe,
                              std::uint32_t layerMask, std::vector<Collider2D*>& found) const
{
    b2Transform identity;
    identity.SetIdentity();
    b2AABB probeBox;
    probe.ComputeAABB(&probeBox, identity, 0);
    for (const auto& r : records) {
        // Bit n of the mask stands for layer n, so a mask of 8 admits layer 3 alone.
        if (!r || !r->crowd || !r->body || !Simulated(*r) ||
            ((layerMask >> LayerSettings2D::Clamp(r->layer)) & 1u) == 0) {
            continue;
        }
        const b2Transform xf = TransformOf(*r->object);
        for (Collider2D* c : r->colliders) {
            if (!c->fixture) {
                continue;
            }
            b2AABB box;
            c->fixture->GetShape()->ComputeAABB(&box, xf, 0);
            if (b2TestOverlap(probeBox, box) && b2TestOverlap(&probe, 0, c->fixture->GetShape(), 0, identity, xf)) {
                found.push_back(c);
            }
        }
    }
}

} // namespace Engine::Physics2D
