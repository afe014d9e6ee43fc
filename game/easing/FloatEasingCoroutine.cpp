/*
 * Creates float tweens and supplies their interpolation step. Create puts the handle under a
 * shared_ptr before Begin receives it.
 */
#include "game/easing/FloatEasingCoroutine.h"

namespace Fernhollow::Easing {

std::shared_ptr<FloatEasingCoroutine> FloatEasingCoroutine::Create(float from, float to, float duration,
                                                                   Callback callback, float delay)
{
    std::shared_ptr<FloatEasingCoroutine> handle(
        new FloatEasingCoroutine(from, to, duration, std::move(callback), delay));
    Begin(handle);
    return handle;
}

// t is not clamped, so a curve that passes 1 overshoots: from 2 to 6, t = 1.1 gives 6.4.
float FloatEasingCoroutine::Lerp(const float& a, const float& b, float t) const { return a + (b - a) * t; }

} // namespace Fernhollow::Easing
