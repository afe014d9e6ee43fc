#include "engine/physics2d/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine::Physics2D {

namespace {
constexpr float MIN_HALF_EXTENT = 1e-3f;
}

void BoxCollider2D::SetSize(Core::Vector2 value)
{
    size = {std::max(value.x, 0.0f), std::max(value.y, 0.0f)};
    ShapeChanged();
}

void BoxCollider2D::WriteShape(b2Shape& shape, Core::Vector2 scale) const
{
    auto& polygon = static_cast<b2PolygonShape&>(shape);
    const float hx = std::max(size.x * std::fabs(scale.x) * 0.5f, MIN_HALF_EXTENT);
    const float hy = std::max(size.y * std::fabs(scale.y) * 0.5f, MIN_HALF_EXTENT);
    // Box2D rounds polygons by a skin; the core shrinks by it so the outline
    // is the authored size.
    const float skin = std::min(b2_polygonRadius, 0.5f * std::min(hx, hy));
    const Core::Vector2 o = Offset();
    polygon.SetAsBox(hx - skin, hy - skin, b2Vec2(o.x * scale.x, o.y * scale.y), 0.0f);
    polygon.m_radius = skin;
}

} // namespace Engine::Physics2D
