#include "engine/physics2d/CrowdSeparation2D.h"

#include <algorithm>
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

    push.assign(n, Vector2{});
    for (std::size_t i = 0; i < n; ++i) {
        if (!grid.Contains(i)) {
            continue;
        }
        const Member& a = members[i];
        int looked = 0;
        const Vector2 reachBox{cell, cell};
        grid.Query(a.position - reachBox, a.position + reachBox, [&](std::size_t j) {
            // Each pair once, from its lower member.
            if (j <= i) {
                return true;
            }
            if (++looked > MAX_NEIGHBOURS) {
                return false;
            }
            const Member& c = members[j];
            if (a.pinned && c.pinned) {
                return true;
            }
            const Vector2 d = c.position - a.position;
            const float reach = a.radius + c.radius;
            const float distanceSquared = d.x * d.x + d.y * d.y;
            if (distanceSquared >= reach * reach) {
                return true;
            }
            const float distance = std::sqrt(distanceSquared);
            const Vector2 direction = distance > COINCIDENT ? d * (1.0f / distance) : TieBreak(i, j);
            const float amount = (reach - distance) * share;
            ++lastPairs;
            if (a.pinned) {
                push[j] += direction * amount;
            } else if (c.pinned) {
                push[i] -= direction * amount;
            } else {
                push[i] -= direction * (amount * 0.5f);
                push[j] += direction * (amount * 0.5f);
            }
            return true;
        });
    }

    for (std::size_t i = 0; i < n; ++i) {
        Member& m = members[i];
        if (m.pinned || !grid.Contains(i)) {
            continue;
        }
        Vector2 p = push[i];
        const float length = p.Magnitude();
        if (length > m.radius) {
            p = p * (m.radius / length);
        }
        m.position += p;
    }
}

} // namespace Engine::Physics2D
