/*
 * Lays ground chunks in a single line along one axis, with walls on the two long sides, and lets
 * the line follow the view. `chunks` is ordered along the axis: the front is the rightmost or
 * topmost chunk, the back the leftmost or bottommost. Init fills the pools and lays the first
 * chunk at the origin; from the next frame on, Update drops ends that are out of sight and adds
 * chunks where an end shows a gap. Every chunk shares the same position across the corridor, and
 * the wall checks measure from it.
 */
#include "game/gameplay/field/CorridorFieldBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/common/helpers/EnumerableExtensions.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/PlayerBehavior.h"

#include <algorithm>

namespace Fernhollow::Field {

using Engine::Core::Random;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Core::Vector3;

CorridorFieldBehavior::CorridorFieldBehavior(Axis axis_) : axis(axis_) {}

// The timer's callback captures `this`, so it must not outlive the object.
CorridorFieldBehavior::~CorridorFieldBehavior() { Easing::EasingExtensions::StopIfExists(readyTimer); }

void CorridorFieldBehavior::Init(const StageFieldData& value, bool spawn)
{
    AbstractFieldBehavior::Init(value, spawn);
    backgroundPools.clear();
    chunks.clear();
    for (const Pool::ObjectTemplate& background : data.EffectiveBackgrounds()) {
        // An empty entry does not stop the others. With no usable entry at all, NewChunk finds no
        // pool and returns null.
        if (background.IsEmpty()) {
            Engine::Core::Log::Error("The corridor has no ground template; no chunks are laid");
            continue;
        }
        backgroundPools.push_back(
            std::make_unique<Pool::PoolComponent<StageChunkBehavior>>(background, CHUNK_POOL_SIZE, nullptr));
    }
    const bool horizontal = axis == Axis::Horizontal;
    const Pool::ObjectTemplate& a = horizontal ? data.topBorder : data.leftBorder;
    const Pool::ObjectTemplate& b = horizontal ? data.bottomBorder : data.rightBorder;
    // Side A is the top or left wall, side B the bottom or right. The steps are unit vectors that
    // AddBorders scales by the chunk size.
    sideAStep = horizontal ? Vector2{0.0f, 1.0f} : Vector2{-1.0f, 0.0f};
    sideBStep = horizontal ? Vector2{0.0f, -1.0f} : Vector2{1.0f, 0.0f};
    // A stage without a side's template simply has no pieces on that side.
    sideA = a.IsEmpty() ? nullptr
                        : std::make_unique<Pool::PoolComponent<Transform>>(horizontal ? TOP_POOL_NAME : LEFT_POOL_NAME,
                                                                           a, BORDER_POOL_SIZE, nullptr);
    sideB = b.IsEmpty() ? nullptr
                        : std::make_unique<Pool::PoolComponent<Transform>>(
                              horizontal ? BOTTOM_POOL_NAME : RIGHT_POOL_NAME, b, BORDER_POOL_SIZE, nullptr);
    // The first chunk carries no props. A null chunk is not stored, here or in Update, so the
    // loops over `chunks` need no null check.
    if (StageChunkBehavior* first = NewChunk({0.0f, 0.0f}, false)) {
        chunks.push_back(first);
    }
    ready = false;
    // A timer left from an earlier Init could otherwise set `ready` too soon.
    Easing::EasingExtensions::StopIfExists(readyTimer);
    // The camera settles on the player during the first frame; grow from then on.
    readyTimer = Easing::EasingManager::DoNextFrame([this] { ready = true; });
}

StageChunkBehavior* CorridorFieldBehavior::NewChunk(Vector2 position, bool withProps)
{
    if (backgroundPools.empty()) {
        return nullptr;
    }
    StageChunkBehavior* chunk = Extensions::EnumerableExtensions::Random(backgroundPools)->GetEntity();
    if (chunk == nullptr) {
        return nullptr;
    }
    Transform* t = chunk->GetTransform();
    // A pooled chunk may still carry the pose of its last use, so rotation and scale are reset.
    // The position must be set before AddBorders, which reads it back from the transform.
    t->SetRotation(0.0f);
    t->SetLocalScale(Vector3::One());
    t->SetPosition({position.x, position.y, 0.0f});
    AddBorders(*chunk);
    if (withProps) {
        SpawnProp(*chunk);
    }
    return chunk;
}

// Places one piece a full chunk size from the chunk's position on each side. In a horizontal
// corridor a 10 by 8 chunk at (20, 0) gets pieces at (20, 8) and (20, -8). A side without a pool,
// or whose pool gives nothing, is left open.
void CorridorFieldBehavior::AddBorders(StageChunkBehavior& chunk)
{
    const Vector2 size = chunk.Size();
    const Vector2 at = chunk.GetTransform()->Position().XY();
    auto place = [&chunk](Pool::PoolComponent<Transform>* pool, Vector2 position) {
        if (pool == nullptr) {
            return;
        }
        if (Transform* piece = pool->GetEntity()) {
            piece->SetRotation(0.0f);
            piece->SetPosition({position.x, position.y, 0.0f});
            chunk.AddBorder(piece);
        }
    };
    place(sideA.get(), at + Vector2{sideAStep.x * size.x, sideAStep.y * size.y});
    place(sideB.get(), at + Vector2{sideBStep.x * size.x, sideBStep.y * size.y});
}

Vector2 CorridorFieldBehavior::PlayerPosition()
{
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    return player != nullptr ? player->GetTransform()->Position().XY() : Vector2{};
}

// Replaces only the coordinate across the corridor: y when it is horizontal, x when it is
// vertical.
Vector2 CorridorFieldBehavior::WithAcross(Vector2 v, float across) const
{
    (axis == Axis::Horizontal ? v.y : v.x) = across;
    return v;
}

Vector2 CorridorFieldBehavior::ForwardStep(Vector2 size) const
{
    return axis == Axis::Horizontal ? Vector2{size.x, 0.0f} : Vector2{0.0f, size.y};
}

bool CorridorFieldBehavior::FrontNeedsChunk(const StageChunkBehavior& front) const
{
    return axis == Axis::Horizontal ? front.HasEmptyRight() : front.HasEmptyTop();
}

bool CorridorFieldBehavior::BackNeedsChunk(const StageChunkBehavior& back) const
{
    return axis == Axis::Horizontal ? back.HasEmptyLeft() : back.HasEmptyBottom();
}

// Only the coordinate across counts, so any place along the corridor passes. A point exactly on a
// wall is still valid.
bool CorridorFieldBehavior::ValidatePosition(Vector2 position) const
{
    const float middle = Across(FirstChunkPosition());
    const float half = HalfAcross();
    return middle - half <= Across(position) && Across(position) <= middle + half;
}

// Kept between the walls, `margin` inside them when the corridor is wide enough.
Vector2 CorridorFieldBehavior::ClampPosition(Vector2 position, float margin) const
{
    const float middle = Across(FirstChunkPosition());
    // Half 5 and margin 1 leave 4 to each side of the middle. A margin above the half width gives
    // 0, which pins the position to the middle; a negative room would put std::clamp's lower bound
    // above its upper one, which is undefined.
    const float room = std::max(HalfAcross() - margin, 0.0f);
    return WithAcross(position, std::clamp(Across(position), middle - room, middle + room));
}

// Across: anywhere between the walls; along: just beyond one end of the view.
Vector2 CorridorFieldBehavior::GetRandomPositionOnBorder()
{
    const float half = HalfAcross();
    const float across = Across(FirstChunkPosition()) + Random::Range(-half, half);
    const bool horizontal = axis == Axis::Horizontal;
    // The camera supplies only the extent of the view; the distance is laid off from the player's
    // position, to one end or the other.
    const float reach = (horizontal ? Gameplay::CameraManager::HalfWidth() : Gameplay::CameraManager::HalfHeight()) *
        BORDER_SPAWN_FACTOR;
    const Vector2 player = PlayerPosition();
    const float along = (horizontal ? player.x : player.y) + (Random::Range(0, 2) == 0 ? -reach : reach);
    return horizontal ? Vector2{along, across} : Vector2{across, along};
}

// `sign` picks the wall, 1 for top or right and -1 for bottom or left, and makes `beyond` positive
// outside either one. With the middle at 0 and half 5, value -7 and sign -1 give wall -5 and
// distance 2. A point on the wall counts as inside, and `distance` is 0 whenever the result is
// false.
bool CorridorFieldBehavior::OutsideWall(Axis runs, float value, float sign, float& distance) const
{
    distance = 0.0f;
    if (axis != runs) {
        return false;
    }
    const float wall = Across(FirstChunkPosition()) + sign * HalfAcross();
    const float beyond = (value - wall) * sign;
    if (beyond > 0.0f) {
        distance = beyond;
        return true;
    }
    return false;
}

// Can be true only in a horizontal corridor, as a vertical one has no wall at the top; the same
// holds for the bottom.
bool CorridorFieldBehavior::IsPointOutsideTop(Vector2 point, float& distance) const
{
    return OutsideWall(Axis::Horizontal, point.y, 1.0f, distance);
}

bool CorridorFieldBehavior::IsPointOutsideBottom(Vector2 point, float& distance) const
{
    return OutsideWall(Axis::Horizontal, point.y, -1.0f, distance);
}

// Right and left are the reverse case: only a vertical corridor has walls there.
bool CorridorFieldBehavior::IsPointOutsideRight(Vector2 point, float& distance) const
{
    return OutsideWall(Axis::Vertical, point.x, 1.0f, distance);
}

bool CorridorFieldBehavior::IsPointOutsideLeft(Vector2 point, float& distance) const
{
    return OutsideWall(Axis::Vertical, point.x, -1.0f, distance);
}

void CorridorFieldBehavior::Update()
{
    if (!ready) {
        return;
    }
    // At most one chunk leaves each end per frame. A lone chunk is both front and back, so
    // emptiness is tested again before the second check.
    if (!chunks.empty() && !chunks.front()->IsVisible()) {
        chunks.front()->Clear();
        chunks.erase(chunks.begin());
    }
    if (!chunks.empty() && !chunks.back()->IsVisible()) {
        chunks.back()->Clear();
        chunks.pop_back();
    }
    if (chunks.empty()) {
        // Only a jump of the camera empties the line: lay it again under the player.
        const Vector2 under = WithAcross(PlayerPosition(), Across(FirstChunkPosition()));
        if (StageChunkBehavior* chunk = NewChunk(under, true)) {
            chunks.push_back(chunk);
        }
        return;
    }
    // Each end grows by at most one chunk per frame, so a wider gap closes over several frames. In
    // a horizontal corridor a front chunk 10 wide at x 20 puts the next at x 30.
    if (FrontNeedsChunk(*chunks.front())) {
        const StageChunkBehavior& front = *chunks.front();
        const Vector2 at = front.GetTransform()->Position().XY() + ForwardStep(front.Size());
        if (StageChunkBehavior* chunk = NewChunk(at, true)) {
            chunks.insert(chunks.begin(), chunk);
        }
    }
    // The insert above leaves the back chunk in place, so even a lone chunk can gain a neighbour
    // on both ends in one frame.
    if (BackNeedsChunk(*chunks.back())) {
        const StageChunkBehavior& back = *chunks.back();
        const Vector2 at = back.GetTransform()->Position().XY() - ForwardStep(back.Size());
        if (StageChunkBehavior* chunk = NewChunk(at, true)) {
            chunks.push_back(chunk);
        }
    }
}

Vector2 CorridorFieldBehavior::ChunkSize() const { return chunks.empty() ? Vector2{} : chunks.front()->Size(); }

// Across the corridor any chunk would give the same value, but the coordinate along it changes
// whenever the front chunk is replaced.
Vector2 CorridorFieldBehavior::FirstChunkPosition() const
{
    return chunks.empty() ? Vector2{} : chunks.front()->GetTransform()->Position().XY();
}

void CorridorFieldBehavior::Clear()
{
    // Stopped first, since a pending callback would set `ready` again after the field is cleared.
    Easing::EasingExtensions::StopIfExists(readyTimer);
    readyTimer.reset();
    ready = false;
    // The chunk pointers come from the pools, so they are dropped before those are destroyed.
    chunks.clear();
    for (auto& pool : backgroundPools) {
        pool->Destroy();
    }
    backgroundPools.clear();
    for (auto* pool : {&sideA, &sideB}) {
        if (*pool) {
            (*pool)->Destroy();
            pool->reset();
        }
    }
    AbstractFieldBehavior::Clear();
}

Vector2 CorridorFieldBehavior::GetIntersectionPoint(Vector2 start, Vector2 end, Vector2 offset)
{
    (void)start;
    (void)offset;
    return end;
}

// Reaches only the chunks laid at the time of the call; those Update adds later are not covered by
// it.
void CorridorFieldBehavior::RemovePropFromBossFence(const IBossFenceBehavior& fence)
{
    for (StageChunkBehavior* chunk : chunks) {
        chunk->RemovePropFromBossFence(fence);
    }
}

} // namespace Fernhollow::Field
