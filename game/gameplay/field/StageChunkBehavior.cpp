/*
 * Measures one ground tile against the camera's bounds and keeps track of the borders and props
 * that came with it. The tile's rectangle comes from its transform and sprite size, and
 * visibility, the gap tests and prop placement are all worked out from it. Borders and props are
 * held as references that may go dead, so each use checks them first. Props leave the list when a
 * boss fence covers them, or all at once in Clear.
 */
#include "game/gameplay/field/StageChunkBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/field/IBossFenceBehavior.h"
#include "game/gameplay/field/PropBehavior.h"
#include "game/gameplay/player/CameraManager.h"

namespace Fernhollow::Field {

using Engine::Core::Random;
using Engine::Core::Rect;
using Engine::Core::Vector2;
using Gameplay::CameraManager;

namespace {

Rect ViewRect()
{
    return Rect::MinMax(CameraManager::LeftBound(), CameraManager::BottomBound(), CameraManager::RightBound(),
                        CameraManager::TopBound());
}

} // namespace

// Without a sprite the size is zero and all four bounds fall on the transform's position.
Vector2 StageChunkBehavior::Size() const { return sprite != nullptr ? sprite->Size() : Vector2{}; }

// The position is the tile's centre: at x = 10 with a width of 4, the left bound is 8 and the
// right bound 12.
float StageChunkBehavior::LeftBound() const { return GetTransform()->Position().x - Size().x * 0.5f; }
float StageChunkBehavior::RightBound() const { return GetTransform()->Position().x + Size().x * 0.5f; }
float StageChunkBehavior::BottomBound() const { return GetTransform()->Position().y - Size().y * 0.5f; }
float StageChunkBehavior::TopBound() const { return GetTransform()->Position().y + Size().y * 0.5f; }

Rect StageChunkBehavior::Bounds() const { return Rect::MinMax(LeftBound(), BottomBound(), RightBound(), TopBound()); }

// The camera rectangle rather than the renderer's last draw: the answer is
// the same with or without a render backend, and right on the frame the
// camera moved. A tile that only touches the view's edge is not seen.
bool StageChunkBehavior::IsVisible() const
{
    return GetGameObject()->ActiveInHierarchy() && ViewRect().Overlaps(Bounds());
}

// The comparisons are strict, so an edge lying exactly on the view's edge leaves no gap. With the
// view's left at 6, a tile starting at 8 has an empty left and one starting at 6 has not.
bool StageChunkBehavior::HasEmptyLeft() const { return LeftBound() > CameraManager::LeftBound(); }
bool StageChunkBehavior::HasEmptyRight() const { return RightBound() < CameraManager::RightBound(); }
bool StageChunkBehavior::HasEmptyTop() const { return TopBound() < CameraManager::TopBound(); }
bool StageChunkBehavior::HasEmptyBottom() const { return BottomBound() > CameraManager::BottomBound(); }

void StageChunkBehavior::AddProp(PropBehavior* p)
{
    if (p == nullptr) {
        return;
    }
    prop.push_back(p->SelfRef<PropBehavior>());
    // The point is drawn from the bounds as they are now, so the chunk must already be in place
    // when its props are added.
    const float x = Random::Range(LeftBound(), RightBound());
    const float y = Random::Range(BottomBound(), TopBound());
    p->GetTransform()->SetPosition({x, y, 0.0f});
}

void StageChunkBehavior::AddBorder(Engine::Core::Transform* border)
{
    if (border != nullptr) {
        borders.push_back(border->SelfRef<Engine::Core::Transform>());
    }
}

void StageChunkBehavior::RemovePropFromBossFence(const IBossFenceBehavior& fence)
{
    // The index moves on only when a prop stays: erasing entry 0 slides the old entry 1 into its
    // place, and that one must be tested next.
    for (std::size_t i = 0; i < prop.size();) {
        PropBehavior* p = prop[i].Get();
        if (p == nullptr) {
            prop.erase(prop.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A zero margin makes the whole arena count, up to its edge. Once erased, the prop is out
        // of Clear's reach; its own dissolve switches the object off at the end.
        if (fence.ValidatePosition(p->GetTransform()->Position().XY(), Vector2{0.0f, 0.0f})) {
            p->Dissolve();
            prop.erase(prop.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void StageChunkBehavior::Clear()
{
    for (const auto& border : borders) {
        if (Engine::Core::Transform* t = border.Get()) {
            t->GetGameObject()->SetActive(false);
        }
    }
    for (const auto& p : prop) {
        if (PropBehavior* behavior = p.Get()) {
            behavior->GetGameObject()->SetActive(false);
        }
    }
    // The lists are emptied so that a chunk taken into use again does not hold on to pieces that
    // may by then belong to another.
    borders.clear();
    prop.clear();
    GetGameObject()->SetActive(false);
}

// Dead references are skipped, so the result can be shorter than PropCount, which counts them too.
std::vector<PropBehavior*> StageChunkBehavior::Props() const
{
    std::vector<PropBehavior*> result;
    for (const auto& p : prop) {
        if (PropBehavior* behavior = p.Get()) {
            result.push_back(behavior);
        }
    }
    return result;
}

} // namespace Fernhollow::Field
