#pragma once

#include "engine/core/Vector2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Physics2D {

// Points sorted into square cells of a hashed grid, rebuilt whole each time
// (a counting sort: no allocation once the buffers have grown). Queries visit
// every bucket whose cells touch a box once, so callers still check the
// distance of what they are given.
class SpatialHash2D {
public:
    // Points that are not finite, or too far out to hash, are left out.
    void Build(std::span<const Core::Vector2> points, float cellSize);

    float CellSize() const { return cell; }
    bool Contains(std::size_t index) const { return index < bucketOf.size() && bucketOf[index] != none; }

    // Calls visit(index) for the points hashed into cells that touch the box
    // [low, high], in bucket order, each bucket once; visit returns false to
    // stop the query.
    template <class Visit>
    void Query(Core::Vector2 low, Core::Vector2 high, Visit visit)
    {
        if (order.empty() || !(cell > 0.0f)) {
            return;
        }
        const auto run = [&](std::uint32_t begin, std::uint32_t end) {
            for (std::uint32_t k = begin; k < end; ++k) {
                if (!visit(static_cast<std::size_t>(order[k]))) {
                    return false;
                }
            }
            return true;
        };
        ++stamp;
        if (stamp == 0) {
            std::fill(bucketStamp.begin(), bucketStamp.end(), 0u);
            stamp = 1;
        }
        const float x0 = std::floor(low.x / cell);
        const float y0 = std::floor(low.y / cell);
        const float x1 = std::floor(high.x / cell);
        const float y1 = std::floor(high.y / cell);
        // A box wider than the table covers every bucket anyway.
        if (!(x1 - x0 < static_cast<float>(buckets)) || !(y1 - y0 < static_cast<float>(buckets)) ||
            (x1 - x0 + 1.0f) * (y1 - y0 + 1.0f) > static_cast<float>(buckets) || !(std::fabs(x0) < LIMIT) ||
            !(std::fabs(y0) < LIMIT) || !(std::fabs(x1) < LIMIT) || !(std::fabs(y1) < LIMIT)) {
            run(0, static_cast<std::uint32_t>(order.size()));
            return;
        }
        for (auto cy = static_cast<std::int64_t>(y0); cy <= static_cast<std::int64_t>(y1); ++cy) {
            for (auto cx = static_cast<std::int64_t>(x0); cx <= static_cast<std::int64_t>(x1); ++cx) {
                const std::uint32_t b = Hash(cx, cy);
                if (bucketStamp[b] == stamp || bucketStart[b] == bucketStart[b + 1]) {
                    continue;
                }
                bucketStamp[b] = stamp;
                if (!run(bucketStart[b], bucketStart[b + 1])) {
                    return;
                }
            }
        }
    }

    // The cell coordinate a point coordinate falls in (finite, hashable input).
    std::int64_t Cell(float coordinate) const { return static_cast<std::int64_t>(std::floor(coordinate / cell)); }
    // The bucket of a cell, and the SortedPoints() positions [begin, end) it holds.
    std::uint32_t Bucket(std::int64_t cx, std::int64_t cy) const { return Hash(cx, cy); }
    std::uint32_t BucketBegin(std::uint32_t bucket) const { return bucketStart[bucket]; }
    std::uint32_t BucketEnd(std::uint32_t bucket) const { return bucketStart[bucket + 1]; }

    // The hashed points' indices, bucket by bucket: neighbours in space sit
    // near each other here, so a caller can copy its data into this order.
    const std::vector<std::uint32_t>& SortedPoints() const { return order; }

private:
    // Cell coordinates beyond this are not hashed.
    static constexpr float LIMIT = 1.0e9f;

    std::uint32_t Hash(std::int64_t cx, std::int64_t cy) const
    {
        const auto x = static_cast<std::uint32_t>(cx);
        const auto y = static_cast<std::uint32_t>(cy);
        std::uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u;
        h ^= h >> 15;
        return h & (buckets - 1);
    }

    float cell = 0.0f;
    std::uint32_t buckets = 0;
    std::uint32_t none = 0;
    std::uint32_t stamp = 0;
    std::vector<std::uint32_t> bucketOf;
    std::vector<std::uint32_t> bucketStart;
    std::vector<std::uint32_t> bucketStamp;
    std::vector<std::uint32_t> fill;
    std::vector<std::uint32_t> order;
};

} // namespace Engine::Physics2D
