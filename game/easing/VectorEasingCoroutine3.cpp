/*
 * Creates 3D vector tweens and supplies their interpolation step, with the handle owned by a
 * shared_ptr before Begin runs.
 */
#include "game/easing/VectorEasingCoroutine3.h"

namespace Fernhollow::Easing {

using Engine::Core::Vector3;

std::shared_ptr<VectorEasingCoroutine3> VectorEasingCoroutine3::Create(Vector3 from, Vector3 to, float duration,
                                                                       Callback callback, float delay)
{
    std::shared_ptr<VectorEasingCoroutine3> handle(
        new VectorEasingCoroutine3(from, to, duration, std::move(callback), delay));
    Begin(handle);
    return handle;
}

// t may leave 0 to 1 and is used as it is: z from 0 to 10 at t = 1.2 gives 12.
Vector3 VectorEasingCoroutine3::Lerp(const Vector3& a, const Vector3& b, float t) const
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

} // namespace Fernhollow::Easing
