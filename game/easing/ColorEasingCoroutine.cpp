/*
 * Creates and starts colour tweens, and supplies the blend they use for each step.
 */
#include "game/easing/ColorEasingCoroutine.h"

namespace Fernhollow::Easing {

using Engine::Core::Color;

std::shared_ptr<ColorEasingCoroutine> ColorEasingCoroutine::Create(Color from, Color to, float duration,
                                                                   Callback callback, float delay)
{
    std::shared_ptr<ColorEasingCoroutine> handle(
        new ColorEasingCoroutine(from, to, duration, std::move(callback), delay));
    // The handle must own the object first, because the routine keeps a shared copy of it.
    Begin(handle);
    return handle;
}

Color ColorEasingCoroutine::Lerp(const Color& a, const Color& b, float t) const
{
    // Red from 0.2 to 0.6 gives 0.4 at t = 0.5 and 0.8 at t = 1.5.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace Fernhollow::Easing
