/*
 * Fills the grid with a counting sort: one pass hashes the points and counts each bucket, a
 * running sum turns the counts into start positions, and a second pass drops the indices into
 * place, keeping input order within a bucket.
 */
#include "engine/physics2d/SpatialHash2D.h"

#include <algorithm>

namespace Engine::Physics2D {

void SpatialHash2D::Build(std::span<const Core::Vector2> points, float cellSize)
{
    const std::size_t n = points.size();
    cell = cellSize > 0.0f && std::isfinite(cellSize) ? cellSize : 0.0f;
    // Four buckets a point: few cells share one, so a query seldom walks past strangers.
    buckets = 16;
    // Doubling from 16 keeps the count a power of two, which the mask in Hash needs: 10 points
    // give 64 buckets.
    while (buckets < 4 * n) {
        buckets <<= 1;
    }
    none = buckets;
    bucketOf.assign(n, none);
    bucketStart.assign(static_cast<std::size_t>(buckets) + 1, 0);
    if (bucketStamp.size() != buckets) {
        bucketStamp.assign(buckets, 0);
        stamp = 0;
    }
    order.clear();
    if (cell == 0.0f) {
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float gx = std::floor(points[i].x / cell);
        const float gy = std::floor(points[i].y / cell);
        // Written as a negated less-than so that NaN is skipped too, before the integer casts.
        if (!(std::fabs(gx) < LIMIT) || !(std::fabs(gy) < LIMIT)) {
            continue;
        }
        bucketOf[i] = Hash(static_cast<std::int64_t>(gx), static_cast<std::int64_t>(gy));
        // Counting one slot ahead makes the sums below come out as starts: counts 2, 0, 3 give 0,
        // 2, 2, 5.
        ++bucketStart[bucketOf[i] + 1];
    }
    for (std::uint32_t b = 0; b < buckets; ++b) {
        bucketStart[b + 1] += bucketStart[b];
    }
    order.resize(bucketStart[buckets]);
    fill.assign(bucketStart.begin(), bucketStart.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        if (bucketOf[i] != none) {
            order[fill[bucketOf[i]]++] = static_cast<std::uint32_t>(i);
        }
    }
}

} // namespace Engine::Physics2D
