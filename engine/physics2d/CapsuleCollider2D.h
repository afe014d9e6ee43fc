#pragma once

#include "engine/physics2d/CapsuleDirection2D.h"
#include "engine/physics2d/Collider2D.h"

namespace Engine::Physics2D {

// A rectangle of `size` with fully rounded ends on its long axis; when the
// long side is not longer than the short one it is a circle.
class CapsuleCollider2D : public Collider2D {
public:
    Core::Vector2 Size() const { return size; }
    void SetSize(Core::Vector2 value);
    CapsuleDirection2D Direction() const { return direction; }
    void SetDirection(CapsuleDirection2D value);

    ShapeKind2D Kind() const override { return ShapeKind2D::Polygon; }
    void WriteShape(b2Shape& shape, Core::Vector2 scale) const override;
    float TrueArea(Core::Vector2 scale) const override;

private:
    Core::Vector2 size{0.5f, 1.0f};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
};

} // namespace Engine::Physics2D
