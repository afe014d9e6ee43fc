/*
 * Creates 2D vector tweens and supplies their interpolation step. Create needs the owning
 * shared_ptr in place before it calls Begin.
 */
#include "game/easing/VectorEasingCoroutine2.h"

namespace Fernhollow::Easing {

using Engine::Core::Vector2;

std::shared_ptr<VectorEasingCoroutine2> VectorEasingCoroutine2::Create(Vector2 from, Vector2 to, float duration,
                                                                       Callback callback, float delay)
{
    std::shared_ptr<VectorEasingCoroutine2> handle(
        new VectorEasingCoroutine2(from, to, duration, std::move(callback), delay));
    Begin(handle);
    return handle;
}

// Both components use the same t, so the path is straight: (0, 10) to (4, 20) at 0.5 gives (2,
// 15).
Vector2 VectorEasingCoroutine2::Lerp(const Vector2& a, const Vector2& b, float t) const
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace Fernhollow::Easing
