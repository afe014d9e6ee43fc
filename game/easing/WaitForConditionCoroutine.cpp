/*
 * Polls a condition once per frame and completes the handle when it holds.
 */
#include "game/easing/WaitForConditionCoroutine.h"

namespace Fernhollow::Easing {

std::shared_ptr<WaitForConditionCoroutine> WaitForConditionCoroutine::Create(std::function<bool()> condition)
{
    std::shared_ptr<WaitForConditionCoroutine> handle(new WaitForConditionCoroutine(std::move(condition)));
    handle->Launch(Run(handle));
    return handle;
}

Engine::Routines::Routine WaitForConditionCoroutine::Run(std::shared_ptr<WaitForConditionCoroutine> self)
{
    RunScope scope(*self);
    while (true) {
        co_await Engine::Routines::NextFrame{};
        // A missing condition counts as met.
        const bool met = !self->condition || self->condition();
        // The condition may itself call Stop on this handle. Checking here, before met, ends the
        // routine without the finish callback even if the condition returned true.
        if (self->Stopped()) {
            co_return;
        }
        if (met) {
            break;
        }
    }
    self->Complete();
}

} // namespace Fernhollow::Easing
