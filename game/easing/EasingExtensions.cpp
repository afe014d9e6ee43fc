/*
 * Starts eases that move or scale a transform and returns a handle for each. The coroutine
 * versions pass DoWrite a callback that puts each eased value on the transform, while the job
 * version gives an animation to the manager's runner. The callbacks hold references that are
 * checked at each write, because a transform can be destroyed while its ease is still running.
 */
#include "game/easing/EasingExtensions.h"

#include "engine/core/Log.h"
#include "game/easing/EasingManager.h"
#include "game/easing/EasingPositionJobRunner.h"
#include "game/easing/FloatEasingCoroutine.h"
#include "game/easing/PositionEasingJobAnimation.h"
#include "game/easing/VectorEasingCoroutine3.h"

namespace Fernhollow::Easing {

using Engine::Core::Ref;

std::shared_ptr<IEasingCoroutine> EasingExtensions::DoPosition(Transform* transform, Vector3 targetPosition,
                                                               float duration, float delay)
{
    Ref<Transform> ref = transform ? transform->SelfRef<Transform>() : nullptr;
    // Read at the call, not when the delay ends: an object at x 0 that is moved to x 5 during the
    // delay still starts its ease from x 0.
    const Vector3 from = transform ? transform->Position() : Vector3{};
    return DoWrite<VectorEasingCoroutine3>(from, targetPosition, duration, delay, [ref](Vector3 value) {
        Transform* t = ref.Get();
        if (!t) {
            // False tells DoWrite that there is no transform left to write to.
            return false;
        }
        t->SetPosition(value);
        return true;
    });
}

// Eases a fraction instead of a position, so that the end point can be read anew for each value.
// From x 0, a value of 0.5 gives x 5 while the target is at x 10, and x 10 once it has moved to x
// 20.
std::shared_ptr<IEasingCoroutine> EasingExtensions::DoPosition(Transform* transform, Transform* targetTransform,
                                                               float duration, float delay)
{
    Ref<Transform> ref = transform ? transform->SelfRef<Transform>() : nullptr;
    Ref<Transform> target = targetTransform ? targetTransform->SelfRef<Transform>() : nullptr;
    const Vector3 start = transform ? transform->Position() : Vector3{};
    return DoWrite<FloatEasingCoroutine>(0.0f, 1.0f, duration, delay, [ref, target, start](float value) {
        Transform* t = ref.Get();
        const Transform* goal = target.Get();
        if (!t || !goal) {
            return false;
        }
        const Vector3 end = goal->Position();
        // The last value is exactly 1: land on the target, not a rounding off it.
        t->SetPosition(value == 1.0f ? end : start + (end - start) * value);
        return true;
    });
}

std::shared_ptr<IEasingCoroutine> EasingExtensions::DoLocalScale(Transform* transform, Vector3 targetScale,
                                                                 float duration, float delay)
{
    Ref<Transform> ref = transform ? transform->SelfRef<Transform>() : nullptr;
    // The fallback scale never reaches an object: with a null transform the callback returns
    // before it writes.
    const Vector3 from = transform ? transform->LocalScale() : Vector3::One();
    return DoWrite<VectorEasingCoroutine3>(from, targetScale, duration, delay, [ref](Vector3 value) {
        Transform* t = ref.Get();
        if (!t) {
            return false;
        }
        t->SetLocalScale(value);
        return true;
    });
}

std::shared_ptr<PositionEasingJobAnimation> EasingExtensions::DoPositionJob(Transform* transform,
                                                                            Transform* targetTransform, float duration,
                                                                            float delay, bool useUnscaledTime,
                                                                            EasingType easingType)
{
    // Looked up before the animation is made, so without a runner nothing is created and the
    // caller gets null.
    EasingPositionJobRunner* runner = EasingManager::PositionJobRunner();
    if (!runner) {
        Engine::Core::Log::Warning("EasingManager does not exist; the position job cannot run");
        return nullptr;
    }
    auto animation = std::make_shared<PositionEasingJobAnimation>(transform, targetTransform, duration, delay,
                                                                  useUnscaledTime, easingType);
    runner->AddJobAnimaiton(animation);
    return animation;
}

// Accepts null, so a caller can pass a handle that was never set; one that is no longer active is
// left alone.
void EasingExtensions::StopIfExists(const std::shared_ptr<IEasingCoroutine>& handle)
{
    if (handle && handle->IsActive()) {
        handle->Stop();
    }
}

bool EasingExtensions::ExistsAndActive(const std::shared_ptr<IEasingCoroutine>& handle)
{
    return handle && handle->IsActive();
}

} // namespace Fernhollow::Easing
