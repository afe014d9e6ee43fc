/*
 * Runs a timer of a given length on scaled or real time, then completes the handle.
 */
#include "game/easing/WaitCoroutine.h"

namespace Fernhollow::Easing {

std::shared_ptr<WaitCoroutine> WaitCoroutine::Create(float duration, bool unscaledTime)
{
    std::shared_ptr<WaitCoroutine> handle(new WaitCoroutine(duration));
    // Must be set before Launch, whose first step already picks the clock.
    handle->unscaledTime = unscaledTime;
    handle->Launch(Run(handle));
    return handle;
}

Engine::Routines::Routine WaitCoroutine::Run(std::shared_ptr<WaitCoroutine> self)
{
    RunScope scope(*self);
    // The default delay of -1 skips this loop, so the timed wait starts in the first step.
    while (self->delay > 0.0f) {
        co_await Engine::Routines::NextFrame{};
        self->delay -= self->FrameDelta();
    }
    if (self->unscaledTime) {
        co_await Engine::Routines::RealSeconds{self->duration};
    } else {
        // Scaled seconds stand still while the time scale is 0.
        co_await Engine::Routines::Seconds{self->duration};
    }
    self->Complete();
}

} // namespace Fernhollow::Easing
