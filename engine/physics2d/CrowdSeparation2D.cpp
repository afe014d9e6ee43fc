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

// Pushes two overlapping members apart, each by its share of the overlap;
// false when they do not overlap (or both are pinned).
template <class Body>
bool PushApart(Body& a, Body& c, float share, std::size_t idA, std::size_t idC)
{
    const Vector2 d = c.position - a.position;
    const float reach = a.radius + c.radius;
    const float distanceSquared = d.x * d.x + d.y * d.y;
    if (distanceSquared >= reach * reach || (a.pinned && c.pinned)) {
        return false;
    }
    const float distance = std::sqrt(distanceSquared);
    const Vector2 direction = distance > COINCIDENT ? d * (1.0f / distance) : TieBreak(idA, idC);
    const float amount = (reach - distance) * share;
    const float firstShare = a.pinned ? 0.0f : c.pinned ? 1.0f : CrowdSeparation2D::FirstShare(a.priority - c.priority);
    a.position -= direction * (amount * firstShare);
    c.position += direction * (amount * (1.0f - firstShare));
    return true;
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
    Vector2 low{INFINITY, INFINITY};
    Vector2 high{-INFINITY, -INFINITY};
    for (std::size_t i = 0; i < n; ++i) {
        const Member& m = members[i];
        if (Usable(m)) {
            maxRadius = std::max(maxRadius, m.radius);
            low = {std::min(low.x, m.position.x), std::min(low.y, m.position.y)};
            high = {std::max(high.x, m.position.x), std::max(high.y, m.position.y)};
        }
    }
    if (!(maxRadius > 0.0f)) {
        return;
    }
    // One diameter per cell: every partner lies in the 3 x 3 cells around.
    const float cell = 2.0f * maxRadius;
    const float columns = std::floor((high.x - low.x) / cell) + 1.0f;
    const float rows = std::floor((high.y - low.y) / cell) + 1.0f;
    if (columns * rows <= static_cast<float>(DENSE_CELLS_PER_MEMBER * n)) {
        SeparateDense(members, share, cell, low, static_cast<std::uint32_t>(columns), static_cast<std::uint32_t>(rows));
    } else {
        SeparateHashed(members, share, cell);
    }
}

template <class Slot>
void CrowdSeparation2D::WriteBack(std::span<Member> members, const std::vector<std::uint32_t>& sorted,
                                  const std::vector<Slot>& slots)
{
    ForEachIndex(sorted.size(), [members, &sorted, &slots](std::size_t k) {
        Member& member = members[sorted[k]];
        if (member.pinned) {
            return;
        }
        // However crowded, nobody jumps further than its own radius in one pass.
        Vector2 p = slots[k].position - member.position;
        const float length = p.Magnitude();
        if (length > member.radius) {
            p = p * (member.radius / length);
        }
        member.position += p;
    });
}

void CrowdSeparation2D::SeparateDense(std::span<Member> members, float share, float cell, Vector2 low,
                                      std::uint32_t columns, std::uint32_t rows)
{
    const std::size_t n = members.size();
    constexpr std::uint32_t NONE = 0xFFFFFFFFu;
    const std::uint32_t cells = columns * rows;
    cellStart.assign(static_cast<std::size_t>(cells) + 1, 0);
    cellOf.resize(n);
    // Row by row: a cell's neighbours to the right and in the row above follow it in this order.
    for (std::size_t i = 0; i < n; ++i) {
        const Member& m = members[i];
        if (!Usable(m)) {
            cellOf[i] = NONE;
            continue;
        }
        const auto cx = std::min(columns - 1, static_cast<std::uint32_t>((m.position.x - low.x) / cell));
        const auto cy = std::min(rows - 1, static_cast<std::uint32_t>((m.position.y - low.y) / cell));
        cellOf[i] = cy * columns + cx;
        ++cellStart[cellOf[i] + 1];
    }
    for (std::uint32_t c = 0; c < cells; ++c) {
        cellStart[c + 1] += cellStart[c];
    }
    const std::size_t m = cellStart[cells];
    denseOrder.resize(m);
    cellFill.assign(cellStart.begin(), cellStart.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        if (cellOf[i] != NONE) {
            denseOrder[cellFill[cellOf[i]]++] = static_cast<std::uint32_t>(i);
        }
    }
    dense.resize(m);
    ForEachIndex(m, [this, members](std::size_t k) {
        const std::uint32_t i = denseOrder[k];
        const Member& member = members[i];
        dense[k] = {member.position, member.radius, member.priority, cellOf[i], member.pinned};
    });

    // Gauss-Seidel as in the hashed grid, and the cells ahead in the same
    // order: the rest of its own cell and the one to its right (one run),
    // then the three cells of the row above (another).
    std::uint32_t runCell = NONE;
    std::uint32_t ownEnd = 0;
    std::uint32_t aboveBegin = 0;
    std::uint32_t aboveEnd = 0;
    for (std::size_t k = 0; k < m; ++k) {
        Dense& a = dense[k];
        if (a.cell != runCell) {
            runCell = a.cell;
            const std::uint32_t cx = runCell % columns;
            const std::uint32_t cy = runCell / columns;
            ownEnd = cellStart[runCell + (cx + 1 < columns ? 2 : 1)];
            if (cy + 1 < rows) {
                const std::uint32_t row = (cy + 1) * columns;
                aboveBegin = cellStart[row + (cx > 0 ? cx - 1 : 0)];
                aboveEnd = cellStart[row + std::min(cx + 1, columns - 1) + 1];
            } else {
                aboveBegin = aboveEnd = 0;
            }
        }
        int looked = 0;
        const auto meet = [&](std::uint32_t begin, std::uint32_t end) {
            for (std::uint32_t kk = begin; kk < end; ++kk) {
                if (++looked > MAX_NEIGHBOURS) {
                    return;
                }
                Dense& c = dense[kk];
                if (PushApart(a, c, share, denseOrder[k], denseOrder[kk])) {
                    ++lastPairs;
                }
            }
        };
        meet(static_cast<std::uint32_t>(k + 1), ownEnd);
        meet(aboveBegin, aboveEnd);
    }
    WriteBack(members, denseOrder, dense);
}

void CrowdSeparation2D::SeparateHashed(std::span<Member> members, float share, float cell)
{
    const std::size_t n = members.size();
    centers.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Member& m = members[i];
        // Broken members are left out of the grid.
        centers[i] = Usable(m) ? m.position : Vector2{INFINITY, INFINITY};
    }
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
                if (PushApart(a, c, share, sorted[k], sorted[kk])) {
                    ++lastPairs;
                }
            }
        }
    }

    WriteBack(members, sorted, packed);
}

} // namespace Engine::Physics2D
