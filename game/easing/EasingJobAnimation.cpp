/*
 * Fixes the time window on the chosen clock at construction and answers later queries against that
 * same clock.
 */
#include "game/easing/EasingJobAnimation.h"

#include "engine/time/Clock.h"

namespace Fernhollow::Easing {

EasingJobAnimation::EasingJobAnimation(float duration, float delay, bool useUnscaledTime, Easing::EasingType easingType)
    : useUnscaledTime(useUnscaledTime), easingType(easingType)
{
    startTime = Now() + delay;
    endTime = startTime + duration;
}

EasingJobAnimation::~EasingJobAnimation() = default;

float EasingJobAnimation::Now() const
{
    using Engine::Time::Clock;
    return static_cast<float>(useUnscaledTime ? Clock::UnscaledNow() : Clock::Now());
}

bool EasingJobAnimation::IsStarted() const { return startTime <= Now(); }

// Ignores the start, so an animation still in its delay counts as active too; at exactly the end
// time it no longer does.
bool EasingJobAnimation::IsActive() const { return Now() < endTime; }

EasingJobAnimation& EasingJobAnimation::SetOnFinish(std::function<void()> callback)
{
    finishCallback = std::move(callback);
    return *this;
}

void EasingJobAnimation::Finish()
{
    if (auto callback = std::move(finishCallback)) {
        // Emptied before the call, so a callback that calls Finish does not run again and one that
        // it sets is kept.
        finishCallback = nullptr;
        callback();
    }
}

} // namespace Fernhollow::Easing
