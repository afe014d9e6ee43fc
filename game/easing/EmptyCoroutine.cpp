/*
 * Holds what the easing handles share: chained settings, start, stop and completion. Launch hands
 * the routine body to EasingManager and keeps the returned handle for Stop. A routine that reaches
 * its end calls Complete, which fires the finish callback. OnRoutineGone runs from RunScope's
 * destructor and drops the remaining callbacks, so a stopped routine ends without that call.
 */
#include "game/easing/EmptyCoroutine.h"

#include "engine/time/Clock.h"
#include "game/easing/EasingFunctions.h"
#include "game/easing/EasingManager.h"

namespace Fernhollow::Easing {

EmptyCoroutine::~EmptyCoroutine() = default;

std::shared_ptr<IEasingCoroutine> EmptyCoroutine::SetEasing(EasingType value)
{
    easingType = value;
    useCurve = false;
    easingCurve = nullptr;
    return shared_from_this();
}

std::shared_ptr<IEasingCoroutine> EmptyCoroutine::SetEasingCurve(EasingCurve curve)
{
    // Tested before the move, which leaves curve in an unspecified state. An empty curve falls
    // back to the named easing.
    useCurve = static_cast<bool>(curve);
    easingCurve = std::move(curve);
    return shared_from_this();
}

std::shared_ptr<IEasingCoroutine> EmptyCoroutine::SetOnFinish(std::function<void()> callback)
{
    finishCallback = std::move(callback);
    return shared_from_this();
}

std::shared_ptr<IEasingCoroutine> EmptyCoroutine::SetUnscaledTime(bool value)
{
    unscaledTime = value;
    return shared_from_this();
}

std::shared_ptr<IEasingCoroutine> EmptyCoroutine::SetDelay(float value)
{
    delay = value;
    return shared_from_this();
}

void EmptyCoroutine::Stop()
{
    // The routine's frame may hold the last reference to this handle.
    const auto keepAlive = shared_from_this();
    isActive = false;
    stopped = true;
    if (routine) {
        routine.Stop();
    }
}

void EmptyCoroutine::Launch(Engine::Routines::Routine body)
{
    // The first step runs inside this call, before routine is assigned, so a Stop made during that
    // step can only set the stopped flag.
    routine = EasingManager::StartCustomCoroutine(std::move(body));
}

float EmptyCoroutine::FrameDelta() const
{
    return unscaledTime ? Engine::Time::Clock::UnscaledDeltaTime() : Engine::Time::Clock::DeltaTime();
}

float EmptyCoroutine::Evaluate(float progress) const
{
    if (useCurve && easingCurve) {
        return easingCurve(progress);
    }
    return EasingFunctions::ApplyEasing(progress, easingType);
}

void EmptyCoroutine::Complete()
{
    // Moved out first: the callback may set a new one on this very handle.
    if (auto callback = std::move(finishCallback)) {
        // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
        finishCallback = nullptr;
        callback();
    }
    isActive = false;
}

void EmptyCoroutine::OnRoutineGone()
{
    isActive = false;
    finishCallback = nullptr;
    easingCurve = nullptr;
    ReleaseCallbacks();
}

} // namespace Fernhollow::Easing
