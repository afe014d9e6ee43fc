#pragma once

#include "game/easing/EasingType.h"

#include <functional>

namespace Fernhollow::Easing {

// One animation of the job runner: a time window on its own clock (scaled
// game time, or real time) and a curve.
class EasingJobAnimation {
public:
    // Start = the clock now + delay; end = start + duration.
    EasingJobAnimation(float duration, float delay, bool useUnscaledTime, Easing::EasingType easingType);
    virtual ~EasingJobAnimation();

    float StartTime() const { return startTime; }
    float EndTime() const { return endTime; }
    bool UseUnscaledTime() const { return useUnscaledTime; }
    Easing::EasingType EasingType() const { return easingType; }
    // Both read the animation's own clock.
    bool IsStarted() const;
    bool IsActive() const;

    EasingJobAnimation& SetOnFinish(std::function<void()> callback);
    // Calls the callback if set (once).
    void Finish();

protected:
    // The animation's clock, in the precision the runner works in.
    float Now() const;

private:
    float startTime = 0.0f;
    float endTime = 0.0f;
    bool useUnscaledTime = false;
    Easing::EasingType easingType = Easing::EasingType::Linear;
    std::function<void()> finishCallback;
};

} // namespace Fernhollow::Easing
