/*
 * Works out world placement on demand from local position, rotation and scale. Setters only mark
 * the transform dirty; World() refreshes the chain from the root down and rebuilds a cached matrix
 * when the local values or the parent's stamp have changed. World-space setters convert through
 * the parent and then use the local ones. Hierarchy edits keep the parent pointer and the parent's
 * child list in step, and SetParent also passes scene and active state down.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace Engine::Core {

Transform::~Transform() = default;

void Transform::SetLocalPosition(Vector3 p)
{
    localPosition = p;
    MarkDirty();
    // Called after the dirty mark, so an override that reads Position() gets the new placement.
    // Children get no call of their own.
    OnTransformChanged();
}

void Transform::SetLocalRotation(float degrees)
{
    localRotation = degrees;
    MarkDirty();
    OnTransformChanged();
}

void Transform::SetLocalScale(Vector3 s)
{
    localScale = s;
    MarkDirty();
    OnTransformChanged();
}

void Transform::MarkDirty()
{
    // The children see the parent's new stamp when they next look.
    dirty = true;
}

const Transform::Affine& Transform::World() const
{
    const Affine* up = nullptr;
    if (parent) {
        // The parent is refreshed before the stamps are compared, since a change higher up raises
        // its stamp only during this call. Even a clean read therefore walks up to the root.
        up = &parent->World();
        if (!dirty && seenParentStamp == parent->worldStamp) {
            return world;
        }
    } else if (!dirty) {
        return world;
    }
    // Bitwise, so a -0 or a NaN is taken afresh like any other new angle.
    if (std::bit_cast<std::uint32_t>(localRotation) != std::bit_cast<std::uint32_t>(trigRotation)) {
        const float rad = localRotation * Mathf::DEG_TO_RAD;
        trigCos = std::cos(rad);
        trigSin = std::sin(rad);
        trigRotation = localRotation;
    }
    const float cs = trigCos;
    const float sn = trigSin;
    Affine local;
    // Scale first, then rotation: at 90 degrees with scale (2, 3) the columns are about (0, 2) and
    // (-3, 0).
    local.a = cs * localScale.x;
    local.b = sn * localScale.x;
    local.c = -sn * localScale.y;
    local.d = cs * localScale.y;
    local.tx = localPosition.x;
    local.ty = localPosition.y;
    local.z = localPosition.z;
    local.rotation = localRotation;
    local.sx = localScale.x;
    local.sy = localScale.y;
    local.sz = localScale.z;
    if (up) {
        const Affine& p = *up;
        world.a = p.a * local.a + p.c * local.b;
        world.b = p.b * local.a + p.d * local.b;
        world.c = p.a * local.c + p.c * local.d;
        world.d = p.b * local.c + p.d * local.d;
        // A parent at (10, 0), turned 90 degrees with scale 2, puts a child at local (1, 0) at
        // world (10, 2).
        world.tx = p.a * local.tx + p.c * local.ty + p.tx;
        world.ty = p.b * local.tx + p.d * local.ty + p.ty;
        // Depth only adds up; parent scale does not stretch it. Rotation adds up too and is not
        // wrapped: 350 + 20 gives 370.
        world.z = p.z + local.z;
        world.rotation = p.rotation + local.rotation;
        world.sx = p.sx * local.sx;
        world.sy = p.sy * local.sy;
        world.sz = p.sz * local.sz;
        seenParentStamp = parent->worldStamp;
    } else {
        world = local;
    }
    dirty = false;
    // The new stamp makes each child rebuild the next time it is read.
    ++worldStamp;
    return world;
}

Vector3 Transform::Position() const
{
    const Affine& w = World();
    return {w.tx, w.ty, w.z};
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p); }

float Transform::Rotation() const { return World().rotation; }

void Transform::SetRotation(float worldDegrees)
{
    SetLocalRotation(parent ? worldDegrees - parent->Rotation() : worldDegrees);
}

Vector3 Transform::LossyScale() const
{
    const Affine& w = World();
    return {w.sx, w.sy, w.sz};
}

Vector2 Transform::Right() const
{
    // Taken from the summed rotation, not the matrix, so the axis keeps unit length and a negative
    // scale does not flip it.
    const float rad = Rotation() * Mathf::DEG_TO_RAD;
    return {std::cos(rad), std::sin(rad)};
}

Vector2 Transform::Up() const
{
    const float rad = Rotation() * Mathf::DEG_TO_RAD;
    return {-std::sin(rad), std::cos(rad)};
}

Vector3 Transform::TransformPoint(Vector3 p) const
{
    const Affine& w = World();
    return {w.a * p.x + w.c * p.y + w.tx, w.b * p.x + w.d * p.y + w.ty, w.z + p.z};
}

Transform::Linear2D Transform::WorldLinear2D() const
{
    const Affine& w = World();
    return {w.a, w.b, w.c, w.d, w.tx, w.ty};
}

// Rotates only: scale and position are left out, so the vector keeps its length.
Vector2 Transform::TransformDirection(Vector2 v) const
{
    const float rad = Rotation() * Mathf::DEG_TO_RAD;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const
{
    const Affine& w = World();
    const float det = w.a * w.d - w.b * w.c;
    // A parent flattened on an axis, such as scale (0, 1), has no inverse; x and y then become 0,
    // while depth is still converted.
    if (std::fabs(det) < 1e-12f) {
        return {0.0f, 0.0f, p.z - w.z};
    }
    const float x = p.x - w.tx;
    const float y = p.y - w.ty;
    // Inverse of the 2x2 part. With a = 0, b = 2, c = -2, d = 0 and origin (10, 0), det is 4 and
    // world (10, 2) comes back as (1, 0).
    return {(w.d * x - w.c * y) / det, (-w.b * x + w.a * y) / det, p.z - w.z};
}

// Leaves the dirty mark and the hooks to the caller; SetParent does both afterwards.
void Transform::DetachFromParent()
{
    if (!parent) {
        return;
    }
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

// A transform counts as a child of itself, which lets SetParent refuse self-parenting with the
// same test.
bool Transform::IsChildOf(const Transform* other) const
{
    for (const Transform* t = this; t; t = t->parent) {
        if (t == other) {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent) {
        return;
    }
    // A cycle would make World() recurse and Root() loop without end.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent a transform to itself or to one of its children");
        return;
    }
    // Read before the detach, while the old parent still takes part in the result.
    const Vector3 worldPos = Position();
    const float worldRot = Rotation();
    const Vector3 worldScale = LossyScale();

    DetachFromParent();
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
        // A transform moved to no parent stays in its current scene.
        if (GetGameObject()->GetScene() != parent->GetGameObject()->GetScene()) {
            GetGameObject()->SetSceneRecursive(parent->GetGameObject()->GetScene());
        }
    }
    // Needed even when the local values stay: the new parent's stamp may happen to equal the one
    // last seen, and the old matrix would then pass as current.
    MarkDirty();
    if (worldPositionStays) {
        localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        localRotation = parent ? worldRot - parent->Rotation() : worldRot;
        if (parent) {
            const Vector3 ps = parent->LossyScale();
            // World scale 6 under a parent scale of 3 becomes local 2; an axis the parent scales
            // to 0 gets 0 instead of a division by zero.
            localScale = {ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                          ps.z != 0 ? worldScale.z / ps.z : 0.0f};
        } else {
            localScale = worldScale;
        }
        MarkDirty();
    }
    OnParentChanged(worldPositionStays);
    // Having no parent counts as having an active one.
    GetGameObject()->RefreshActiveInHierarchy(parent ? parent->GetGameObject()->ActiveInHierarchy() : true);
}

int Transform::SiblingIndex() const
{
    if (!parent) {
        return 0;
    }
    const auto& s = parent->children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!parent) {
        return;
    }
    auto& s = parent->children;
    // Removed first, so index counts places among the others: moving A to 1 in A, B, C gives B, A,
    // C.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    OnParentChanged(false);
}

// The count still includes this transform, so it is one too high after the removal; the clamp in
// SetSiblingIndex brings it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(parent ? static_cast<int>(parent->children.size()) : 0); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Root()
{
    Transform* t = this;
    while (t->parent) {
        t = t->parent;
    }
    return t;
}

// Matches direct children one path step at a time: "Arm/Hand" looks for "Arm" here, then "Hand"
// below it. If that branch fails, later siblings also named "Arm" are tried.
Transform* Transform::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->GetGameObject()->Name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace Engine::Core
