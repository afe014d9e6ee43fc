#pragma once

#include "engine/physics2d/Collider2D.h"

namespace Engine::Physics2D {

// A rectangle centred on the offset, aligned with the object's axes.
class BoxCollider2D : public Collider2D {
public:
    Core::Vector2 Size() const { return size; }
    void SetSize(Core::Vector2 value);

    ShapeKind2D Kind() const override { return ShapeKind2D::Polygon; }
    void WriteShape(b2Shape& shape, Core::Vector2 scale) const override;

private:
    Core::Vector2 size{1.0f, 1.0f};
};

} // namespace Engine::Physics2D
