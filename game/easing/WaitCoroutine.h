#pragma once

#include "game/easing/EmptyCoroutine.h"

namespace Fernhollow::Easing {

// Completes once `duration` seconds have passed on the clock chosen at
// creation. The delay loop and the clock are decided in the first step, so
// SetDelay and SetUnscaledTime chained after creation change nothing.
class WaitCoroutine : public EmptyCoroutine {
public:
    static std::shared_ptr<WaitCoroutine> Create(float duration, bool unscaledTime);

    float Duration() const { return duration; }

private:
    explicit WaitCoroutine(float duration) : duration(duration) {}
    static Engine::Routines::Routine Run(std::shared_ptr<WaitCoroutine> self);

    float duration;
};

} // namespace Fernhollow::Easing
