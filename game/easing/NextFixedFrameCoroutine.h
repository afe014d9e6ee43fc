#pragma once

#include "game/easing/EmptyCoroutine.h"

namespace Fernhollow::Easing {

// Completes at the end of the next physics step.
class NextFixedFrameCoroutine : public EmptyCoroutine {
public:
    static std::shared_ptr<NextFixedFrameCoroutine> Create();

private:
    NextFixedFrameCoroutine() = default;
    static Engine::Routines::Routine Run(std::shared_ptr<NextFixedFrameCoroutine> self);
};

} // namespace Fernhollow::Easing
