/*
 * Declares a one-frame wait that can be chained and stopped like other easing handles.
 */
#pragma once

#include "game/easing/EmptyCoroutine.h"

namespace Fernhollow::Easing {

// Completes on the next frame.
class NextFrameCoroutine : public EmptyCoroutine {
public:
    static std::shared_ptr<NextFrameCoroutine> Create();

private:
    // Private, so outside callers get handles from Create, already launched.
    NextFrameCoroutine() = default;
    static Engine::Routines::Routine Run(std::shared_ptr<NextFrameCoroutine> self);
};

} // namespace Fernhollow::Easing
