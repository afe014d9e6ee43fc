#include "engine/physics2d/CrowdSeparation2D.h"

#include "engine/jobs/JobSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::Physics2D {

namespace {

using Core::Vector2;

constexpr float COINCIDENT = 1.0e-6f;

// Two members on the same spot still need a way apart; any fixed direction
// per pair will do, as long as it is the same every run.
Vector2 TieBreak(std::size_t i, std::size_t j)
{
    const float turn = std::fmod(static_cast<float>(i) * 0.618034f + static_cast<float>(j) * 0.414214f, 1.0f);
    const float angle = turn * 6.2831853f;
    return {std::cos(angle), std::sin(angle)};
}

// Batches on the jobs module for a large crowd, one inline sweep otherwise;
// each index writes only its own slots, so both give the same result.
template <class Body>
void ForEachIndex(std::size_t count, Body body)
{
    if (count >= CrowdSeparation2D::PARALLEL_FROM) {
        Jobs::JobSystem::ScheduleFor(count, CrowdSeparation2D::BATCH, body).Complete();
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            body(i);
        }
    }
}

bool Usable(const CrowdSeparation2D::Member& m)
{
    return m.radius > 0.0f && std::isfinite(m.radius) && std::isfinite(m.position.x) && std::isfinite(m.position.y);
}

} // namespace

void CrowdSeparation2D::Separate(std::span<Member> members, float share)
{
    lastPairs = 0;
    const std::size_t n = members.size();
    if (n < 2 || !(share > 0.0f)) {
        return;
    }
    share = std::min(share, 1.0f);
    float maxRadius = 0.0f;
    centers.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Member& m = members[i];
        if (Usable(m)) {
            maxRadius = std::max(maxRadius, m.radius);
            centers[i] = m.position;
        } else {
            // Left out of the grid.
            centers[i] = {INFINITY, INFINITY};
        }
    }
    if (!(maxRadius > 0.0f)) {
        return;
    }
    // One diameter per cell: every partner lies in the 3 x 3 cells around.
    const float cell = 2.0f * maxRadius;
    grid.Build(centers, cell);

    // Work in the grid's order: a member's neighbours then lie close by in memory.
    const std::vector<std::uint32_t>& sorted = grid.SortedPoints();
    const std::size_t m = sorted.size();
    packed.resize(m);
    ForEachIndex(m, [this, members, &sorted](std::size_t k) {
        const Member& member = members[sorted[k]];
        packed[k] = {member.position,
                     member.radius,
                     member.priority,
                     static_cast<std::int32_t>(grid.Cell(member.position.x)),
                     static_cast<std::int32_t>(grid.Cell(member.position.y)),
                     member.pinned};
    });
    // Each pair of neighbouring cells is met once, from the cell whose
    // "forward" half of the 3 x 3 block holds the other: its own cell and
    // the four cells ahead of it. Members of other cells that share a
    // bucket are skipped by their cell, so no pair is met twice or missed.
    constexpr std::array<std::array<std::int64_t, 2>, 5> FORWARD = {{{0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

    // Gauss-Seidel: each pair is moved apart at once, so the next pair sees
    // where it went. Pushes that all waited for the end of the pass would let
    // a crowd chasing one point slowly collapse onto it.
    // Members of one cell follow each other in the grid's order, so the
    // buckets of the cells ahead are looked up once per run of them.
    std::array<std::uint32_t, FORWARD.size()> runBegin{};
    std::array<std::uint32_t, FORWARD.size()> runEnd{};
    std::int64_t runX = 0;
    std::int64_t runY = 0;
    bool haveRun = false;
    for (std::size_t k = 0; k < m; ++k) {
        Packed& a = packed[k];
        if (!haveRun || a.cellX != runX || a.cellY != runY) {
            runX = a.cellX;
            runY = a.cellY;
            haveRun = true;
            for (std::size_t f = 0; f < FORWARD.size(); ++f) {
                const std::uint32_t b = grid.Bucket(runX + FORWARD[f][0], runY + FORWARD[f][1]);
                runBegin[f] = grid.BucketBegin(b);
                runEnd[f] = grid.BucketEnd(b);
            }
        }
        int looked = 0;
        for (std::size_t f = 0; f < FORWARD.size(); ++f) {
            if (looked > MAX_NEIGHBOURS) {
                break;
            }
            const std::int64_t tx = runX + FORWARD[f][0];
            const std::int64_t ty = runY + FORWARD[f][1];
            // In its own cell, a member meets only those after it.
            const std::uint32_t begin =
                f == 0 ? std::max<std::uint32_t>(runBegin[f], static_cast<std::uint32_t>(k + 1)) : runBegin[f];
            const std::uint32_t end = runEnd[f];
            for (std::uint32_t kk = begin; kk < end; ++kk) {
                Packed& c = packed[kk];
                if (c.cellX != tx || c.cellY != ty) {
                    continue;
                }
                if (++looked > MAX_NEIGHBOURS) {
                    break;
                }
                const Vector2 d = c.position - a.position;
                const float reach = a.radius + c.radius;
                const float distanceSquared = d.x * d.x + d.y * d.y;
                if (distanceSquared >= reach * reach || (a.pinned && c.pinned)) {
                    continue;
                }
                const float distance = std::sqrt(distanceSquared);
                const Vector2 direction =
                    distance > COINCIDENT ? d * (1.0f / distance) : TieBreak(sorted[k], sorted[kk]);
                const float amount = (reach - distance) * share;
                const float firstShare = a.pinned ? 0.0f : c.pinned ? 1.0f : FirstShare(a.priority - c.priority);
                a.position -= direction * (amount * firstShare);
                c.position += direction * (amount * (1.0f - firstShare));
                ++lastPairs;
            }
        }
    }

    ForEachIndex(m, [this, members, &sorted](std::size_t k) {
        Member& member = members[sorted[k]];
        if (member.pinned) {
            return;
        }
        // However crowded, nobody jumps further than its own radius in one pass.
        Vector2 p = packed[k].position - member.position;
        const float length = p.Magnitude();
        if (length > member.radius) {
            p = p * (member.radius / length);
        }
        member.position += p;
    });
}

} // namespace Engine::Physics2D
