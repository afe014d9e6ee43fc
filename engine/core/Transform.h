#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine::Core {

// Position, rotation (degrees about the view axis) and scale, with parenting.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 p);
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // Product of the scales up the chain (ignores skew from rotated parents).
    Vector3 LossyScale() const;

    // Unit axes of this transform in world space.
    Vector2 Right() const;
    Vector2 Up() const;

    Vector3 TransformPoint(Vector3 local) const;
    // The 2D part of the local-to-world matrix: world = [a c; b d] * local + (tx, ty).
    struct Linear2D {
        float a, b, c, d, tx, ty;
    };
    Linear2D WorldLinear2D() const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 TransformDirection(Vector2 local) const;

    Transform* Parent() const { return parent; }
    // Keeps the world placement when worldPositionStays, like a re-parent in an editor.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children.size(); }
    Transform* GetChild(std::size_t index) const { return children.at(index); }
    const std::vector<Transform*>& Children() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Root();
    bool IsChildOf(const Transform* other) const;
    Transform* Find(std::string_view childName) const;

protected:
    // Subclasses (UI rectangles) can react to placement changes.
    virtual void OnTransformChanged() {}
    // After a new parent (worldPositionStays as the caller asked) or a new
    // place among the siblings (false: nothing was re-expressed).
    virtual void OnParentChanged(bool worldPositionStays) { (void)worldPositionStays; }

private:
    friend class GameObject;
    friend class World;

    struct Affine {
        // world = [a c; b d] * local + (tx, ty)
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        float z = 0;
        float rotation = 0;
        float sx = 1, sy = 1, sz = 1;
    };

    const Affine& World() const;
    void MarkDirty();
    void DetachFromParent();

    Vector3 localPosition{};
    float localRotation = 0.0f;
    Vector3 localScale = Vector3::One();
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    mutable Affine world;
    // Own placement changed since `world` was worked out. A change is not
    // pushed down to the children (a walker moved every frame would touch
    // each of its parts twice): a child compares the stamp its parent had
    // when it last looked with the parent's stamp now.
    mutable bool dirty = true;
    // Counts the times `world` was worked out anew.
    mutable std::uint64_t worldStamp = 0;
    mutable std::uint64_t seenParentStamp = 0;
    // cos and sin of the local rotation they were taken for: a walker that
    // moves without turning costs no trigonometry.
    mutable float trigRotation = 0.0f;
    mutable float trigCos = 1.0f;
    mutable float trigSin = 0.0f;
};

} // namespace Engine::Core
