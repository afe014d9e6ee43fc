#include "engine/physics2d/CapsuleCollider2D.h"

#include "engine/core/Mathf.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine::Physics2D {

namespace {

constexpr float MIN_RADIUS = 1e-3f;

struct CapsuleParts {
    float radius;
    float halfLength; // of the straight part, along the long axis
    bool vertical;
};

CapsuleParts PartsOf(Core::Vector2 size, CapsuleDirection2D direction, Core::Vector2 scale)
{
    const float w = size.x * std::fabs(scale.x);
    const float h = size.y * std::fabs(scale.y);
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    const float across = vertical ? w : h;
    const float along = vertical ? h : w;
    const float radius = std::max(across * 0.5f, MIN_RADIUS);
    return {radius, std::max(along * 0.5f - radius, 0.0f), vertical};
}

} // namespace

void CapsuleCollider2D::SetSize(Core::Vector2 value)
{
    size = {std::max(value.x, 0.0f), std::max(value.y, 0.0f)};
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value)
{
    direction = value;
    ShapeChanged();
}

void CapsuleCollider2D::WriteShape(b2Shape& shape, Core::Vector2 scale) const
{
    // A rounded polygon: a very thin core box on the long axis, inflated by
    // the radius, is exactly a capsule for Box2D's collision and overlap tests.
    auto& polygon = static_cast<b2PolygonShape&>(shape);
    const CapsuleParts parts = PartsOf(size, direction, scale);
    const float core = std::min(b2_linearSlop, parts.radius * 0.5f);
    const float hx = parts.vertical ? core : parts.halfLength + core;
    const float hy = parts.vertical ? parts.halfLength + core : core;
    const Core::Vector2 o = Offset();
    polygon.SetAsBox(hx, hy, b2Vec2(o.x * scale.x, o.y * scale.y), 0.0f);
    polygon.m_radius = parts.radius - core;
}

float CapsuleCollider2D::TrueArea(Core::Vector2 scale) const
{
    const CapsuleParts parts = PartsOf(size, direction, scale);
    return Core::Mathf::PI * parts.radius * parts.radius + 4.0f * parts.radius * parts.halfLength;
}

} // namespace Engine::Physics2D
