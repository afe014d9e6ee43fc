/*
 * Waits for one fixed step and then completes the handle.
 */
#include "game/easing/NextFixedFrameCoroutine.h"

namespace Fernhollow::Easing {

std::shared_ptr<NextFixedFrameCoroutine> NextFixedFrameCoroutine::Create()
{
    std::shared_ptr<NextFixedFrameCoroutine> handle(new NextFixedFrameCoroutine());
    handle->Launch(Run(handle));
    return handle;
}

Engine::Routines::Routine NextFixedFrameCoroutine::Run(std::shared_ptr<NextFixedFrameCoroutine> self)
{
    // Destroyed before the frame's copy of self, so the handle still exists when the scope's
    // destructor calls OnRoutineGone.
    RunScope scope(*self);
    co_await Engine::Routines::NextFixedStep{};
    self->Complete();
}

} // namespace Fernhollow::Easing
