/*
 * Waits for one frame and then completes the handle.
 */
#include "game/easing/NextFrameCoroutine.h"

namespace Fernhollow::Easing {

std::shared_ptr<NextFrameCoroutine> NextFrameCoroutine::Create()
{
    std::shared_ptr<NextFrameCoroutine> handle(new NextFrameCoroutine());
    handle->Launch(Run(handle));
    return handle;
}

// Taking self by value puts a shared_ptr in the coroutine frame, so a discarded handle still
// completes.
Engine::Routines::Routine NextFrameCoroutine::Run(std::shared_ptr<NextFrameCoroutine> self)
{
    RunScope scope(*self);
    co_await Engine::Routines::NextFrame{};
    self->Complete();
}

} // namespace Fernhollow::Easing
