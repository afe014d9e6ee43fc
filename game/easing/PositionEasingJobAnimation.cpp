/*
 * Ties a timed flight to the object that moves and the object it follows, handling positions as 2D
 * values. Check IsValid before using a position: once an object is gone its getter returns (0, 0),
 * which cannot be told from a real place.
 */
#include "game/easing/PositionEasingJobAnimation.h"

namespace Fernhollow::Easing {

using Engine::Core::Transform;
using Engine::Core::Vector2;

namespace {

Engine::Core::Ref<Transform> RefTo(Transform* t) { return t ? t->SelfRef<Transform>() : nullptr; }

} // namespace

PositionEasingJobAnimation::PositionEasingJobAnimation(Transform* transform, Transform* targetTransform, float duration,
                                                       float delay, bool useUnscaledTime, Easing::EasingType easingType)
    : EasingJobAnimation(duration, delay, useUnscaledTime, easingType), transform(RefTo(transform)),
      targetTransform(RefTo(targetTransform))
{}

bool PositionEasingJobAnimation::IsValid() const
{
    // A destroyed object cannot be moved or followed; the flight is dropped.
    return isValid && transform && targetTransform;
}

Vector2 PositionEasingJobAnimation::Position() const
{
    const Transform* t = transform.Get();
    return t ? t->Position().XY() : Vector2{};
}

void PositionEasingJobAnimation::SetPosition(Vector2 position)
{
    if (Transform* t = transform.Get()) {
        // Writes z as 0 each time: an object at (1, 2, 7) loses its 7 with the first write.
        t->SetPosition({position.x, position.y, 0.0f});
    }
}

Vector2 PositionEasingJobAnimation::Target() const
{
    const Transform* t = targetTransform.Get();
    return t ? t->Position().XY() : Vector2{};
}

} // namespace Fernhollow::Easing
