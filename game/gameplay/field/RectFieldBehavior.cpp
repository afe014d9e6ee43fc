/*
 * Builds one walled arena from a ground chunk and up to eight surrounding pieces, then answers
 * position questions from that chunk's bounds. Init has to come first, since it fills the chunk
 * reference the queries read; while that reference is empty, validation accepts each point and
 * clamping changes nothing. A boss fence is fitted by shifting its centre and never by resizing
 * it. Clear takes the scene objects away and empties the references.
 */
#include "game/gameplay/field/RectFieldBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "game/common/helpers/EnumerableExtensions.h"
#include "game/gameplay/field/FenceShapes.h"
#include "game/gameplay/field/IBossFenceBehavior.h"
#include "game/gameplay/field/StageChunkBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"

#include <algorithm>
#include <cmath>

namespace Fernhollow::Field {

using Engine::Core::GameObject;
using Engine::Core::Random;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Core::Vector3;

namespace {

// Keeps a fence of half extent `half` inside [-field / 2, field / 2] on one
// axis; a fence wider than the field on both sides is centred instead.
float KeepInside(float c, float half, float field)
{
    // With a field of 20 and a half extent of 4, c = 8 would reach 12, past the edge at 10, and
    // comes back as 10 - 4 = 6; c = -9 comes back as 4 - 10 = -6.
    const bool overLeft = c - half < -field * 0.5f;
    const bool overRight = c + half > field * 0.5f;
    if (overLeft && overRight) {
        return 0.0f;
    }
    if (overLeft) {
        return half - field * 0.5f;
    }
    if (overRight) {
        return field * 0.5f - half;
    }
    return c;
}

} // namespace

// Defined where StageChunkBehavior.h is included; the class header only forward-declares the chunk
// type.
RectFieldBehavior::~RectFieldBehavior() = default;

void RectFieldBehavior::Init(const StageFieldData& value, bool spawn)
{
    AbstractFieldBehavior::Init(value, spawn);
    // The list is returned by value and kept in a local, because `ground` may refer to one of its
    // elements and is still read for the error text below.
    const std::vector<Pool::ObjectTemplate> backgrounds = data.EffectiveBackgrounds();
    const Pool::ObjectTemplate& ground = Extensions::EnumerableExtensions::Random(backgrounds);
    GameObject* object = ground.IsEmpty() ? nullptr : ground.Instantiate(nullptr);
    StageChunkBehavior* arena = object != nullptr ? object->GetComponent<StageChunkBehavior>() : nullptr;
    if (arena == nullptr) {
        Engine::Core::Log::Error("The arena's ground template \"" + ground.Name() +
                                 "\" builds no chunk; the arena has no ground");
        // An object without a chunk component is of no use here and would stay in the scene. The
        // return also skips borders and props and leaves `chunk` unassigned.
        if (object != nullptr) {
            Engine::Core::DestroyImmediate(object);
        }
        return;
    }
    Transform* t = arena->GetTransform();
    t->SetRotation(0.0f);
    t->SetLocalScale(Vector3::One());
    // KeepInside measures the field from -size / 2 to size / 2, so the chunk has to sit at the
    // origin for fence placement to match its walls.
    t->SetPosition({0.0f, 0.0f, 0.0f});
    chunk = arena->SelfRef<StageChunkBehavior>();

    const float w = arena->Size().x;
    const float h = arena->Size().y;
    // Offsets are whole chunk sizes, centre to centre. With w = 20 the chunk ends at x = 10, and a
    // right piece of the same width, centred at x = 20, covers 10 to 30 and leaves no gap.
    const std::pair<const Pool::ObjectTemplate*, Vector2> pieces[] = {
        {&data.topBorder, {0.0f, h}},       {&data.bottomBorder, {0.0f, -h}},   {&data.leftBorder, {-w, 0.0f}},
        {&data.rightBorder, {w, 0.0f}},     {&data.topLeftCorner, {-w, h}},     {&data.topRightCorner, {w, h}},
        {&data.bottomLeftCorner, {-w, -h}}, {&data.bottomRightCorner, {w, -h}},
    };
    for (const auto& [piece, at] : pieces) {
        if (piece->IsEmpty()) {
            continue;
        }
        if (GameObject* instance = piece->Instantiate(nullptr)) {
            instance->GetTransform()->SetPosition({at.x, at.y, 0.0f});
            borders.push_back(instance->GetTransform()->SelfRef<Transform>());
        }
    }
    // Comes after the chunk has its final position, because props are given points on the tile.
    SpawnProp(*arena);
}

void RectFieldBehavior::Clear()
{
    if (StageChunkBehavior* arena = chunk.Get()) {
        // Props are pooled, so they are switched off instead of destroyed. Their list lives on the
        // chunk, so this has to precede the chunk's destruction.
        for (PropBehavior* prop : arena->Props()) {
            prop->GetGameObject()->SetActive(false);
        }
        Engine::Core::Destroy(arena->GetGameObject());
    }
    // Emptied at once, so the queries take their no-arena path from here on, whenever Destroy
    // actually removes the object.
    chunk.Reset();
    for (const auto& border : borders) {
        if (Transform* t = border.Get()) {
            Engine::Core::Destroy(t->GetGameObject());
        }
    }
    borders.clear();
    AbstractFieldBehavior::Clear();
}

StageChunkBehavior* RectFieldBehavior::Chunk() const { return chunk.Get(); }

std::vector<Transform*> RectFieldBehavior::Borders() const
{
    // Pieces that no longer exist are left out, so the result can be shorter than the stored list.
    std::vector<Transform*> result;
    for (const auto& border : borders) {
        if (Transform* t = border.Get()) {
            result.push_back(t);
        }
    }
    return result;
}

Vector2 RectFieldBehavior::Size() const
{
    const StageChunkBehavior* arena = chunk.Get();
    return arena != nullptr ? arena->Size() : Vector2{};
}

Vector2 RectFieldBehavior::Center() const
{
    const StageChunkBehavior* arena = chunk.Get();
    return arena != nullptr ? arena->GetTransform()->Position().XY() : Vector2{};
}

bool RectFieldBehavior::ValidatePosition(Vector2 position) const
{
    const StageChunkBehavior* arena = chunk.Get();
    if (arena == nullptr) {
        return true; // no arena, no walls
    }
    // The edges themselves count as inside, which agrees with the strict comparisons of the
    // IsPointOutside methods: a point exactly on a wall is valid and not outside.
    return arena->LeftBound() <= position.x && position.x <= arena->RightBound() &&
        arena->BottomBound() <= position.y && position.y <= arena->TopBound();
}

Vector2 RectFieldBehavior::ClampPosition(Vector2 position, float margin) const
{
    const StageChunkBehavior* arena = chunk.Get();
    if (arena == nullptr) {
        return position;
    }
    // For bounds -10 to 10 and margin 2, room is 8 and a value of 9.5 becomes 8. With margin 12
    // the max holds room at 0, so the value lands on the middle and std::clamp never gets a low
    // limit above its high one.
    auto keep = [margin](float value, float low, float high) {
        const float room = std::max((high - low) * 0.5f - margin, 0.0f);
        const float middle = (low + high) * 0.5f;
        return std::clamp(value, middle - room, middle + room);
    };
    return {keep(position.x, arena->LeftBound(), arena->RightBound()),
            keep(position.y, arena->BottomBound(), arena->TopBound())};
}

// Stretches a random direction past the rectangle and clamps it back. The larger side is long
// enough for at least one axis to reach its edge: for 20 x 10, direction (0.6, 0.8) gives (12,
// 16), clamped to the corner (10, 5).
Vector2 RectFieldBehavior::GetRandomPositionOnBorder()
{
    const Vector2 size = Size();
    Vector2 d = Random::InsideUnitCircle();
    // A draw this close to zero has no usable direction; v then stays zero and the result is the
    // arena's centre.
    d = d.Magnitude() < 1e-5f ? Vector2{} : d.Normalized();
    Vector2 v = d * std::max(size.x, size.y);
    v.x = std::clamp(v.x, -size.x * 0.5f, size.x * 0.5f);
    v.y = std::clamp(v.y, -size.y * 0.5f, size.y * 0.5f);
    return Center() + v;
}

Vector2 RectFieldBehavior::GetIntersectionPoint(Vector2 start, Vector2 end, Vector2 offset)
{
    (void)start;
    (void)offset;
    return end;
}

bool RectFieldBehavior::IsPointOutsideRight(Vector2 point, float& distance) const
{
    const StageChunkBehavior* arena = chunk.Get();
    // Without an arena the edge is the point itself, so nothing is outside and distance is 0. With
    // the edge at 10, x = 12.5 gives 2.5.
    const float edge = arena != nullptr ? arena->RightBound() : point.x;
    distance = point.x > edge ? point.x - edge : 0.0f;
    return point.x > edge;
}

bool RectFieldBehavior::IsPointOutsideLeft(Vector2 point, float& distance) const
{
    const StageChunkBehavior* arena = chunk.Get();
    // The subtraction is turned round for the left and bottom edges to keep the distance positive.
    const float edge = arena != nullptr ? arena->LeftBound() : point.x;
    distance = point.x < edge ? edge - point.x : 0.0f;
    return point.x < edge;
}

bool RectFieldBehavior::IsPointOutsideTop(Vector2 point, float& distance) const
{
    const StageChunkBehavior* arena = chunk.Get();
    const float edge = arena != nullptr ? arena->TopBound() : point.y;
    distance = point.y > edge ? point.y - edge : 0.0f;
    return point.y > edge;
}

bool RectFieldBehavior::IsPointOutsideBottom(Vector2 point, float& distance) const
{
    const StageChunkBehavior* arena = chunk.Get();
    const float edge = arena != nullptr ? arena->BottomBound() : point.y;
    distance = point.y < edge ? edge - point.y : 0.0f;
    return point.y < edge;
}

Vector2 RectFieldBehavior::GetBossSpawnPosition(IBossFenceBehavior* fence, Vector2 offset)
{
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    Vector2 c = (player != nullptr ? player->GetTransform()->Position().XY() : Vector2{}) + offset;
    const Vector2 size = Size();
    // dynamic_cast of a null fence yields null, so no fence, like one of neither shape, falls
    // through to the unshifted point at the end. The radius serves as half extent on both axes.
    if (const auto* circle = dynamic_cast<const ICircleFence*>(fence)) {
        const float r = circle->Radius();
        return {KeepInside(c.x, r, size.x), KeepInside(c.y, r, size.y)};
    }
    if (const auto* rect = dynamic_cast<const IRectFence*>(fence)) {
        // KeepInside wants half extents, hence the halved width and height.
        return {KeepInside(c.x, rect->Width() * 0.5f, size.x), KeepInside(c.y, rect->Height() * 0.5f, size.y)};
    }
    return c;
}

void RectFieldBehavior::RemovePropFromBossFence(const IBossFenceBehavior& fence)
{
    if (StageChunkBehavior* arena = chunk.Get()) {
        arena->RemovePropFromBossFence(fence);
    }
}

} // namespace Fernhollow::Field
