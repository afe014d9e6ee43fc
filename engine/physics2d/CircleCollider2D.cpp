/*
 * Shapes a circle for Box2D: the offset keeps the sign of the scale, while the radius takes the
 * larger magnitude, so radius 0.5 at scale (-2, 1) becomes 1.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine::Physics2D {

namespace {
constexpr float MIN_RADIUS = 1e-4f;
}

void CircleCollider2D::SetRadius(float value)
{
    radius = value < 0.0f ? 0.0f : value;
    ShapeChanged();
}

void CircleCollider2D::WriteShape(b2Shape& shape, Core::Vector2 scale) const
{
    auto& circle = static_cast<b2CircleShape&>(shape);
    const Core::Vector2 o = Offset();
    circle.m_p = b2Vec2(o.x * scale.x, o.y * scale.y);
    // The floor keeps a zero radius or zero scale from writing a circle of no size.
    circle.m_radius = std::max(radius * std::max(std::fabs(scale.x), std::fabs(scale.y)), MIN_RADIUS);
}

} // namespace Engine::Physics2D
