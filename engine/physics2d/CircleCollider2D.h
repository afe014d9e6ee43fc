#pragma once

#include "engine/physics2d/Collider2D.h"

namespace Engine::Physics2D {

// A circle around the offset; the radius grows with the larger scale axis.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);

    ShapeKind2D Kind() const override { return ShapeKind2D::Circle; }
    void WriteShape(b2Shape& shape, Core::Vector2 scale) const override;

private:
    float radius = 0.5f;
};

} // namespace Engine::Physics2D
