#pragma once

#include "game/easing/EmptyCoroutine.h"

#include <functional>

namespace Fernhollow::Easing {

// Completes on the first frame after creation on which the condition holds.
// The condition is never asked during creation.
class WaitForConditionCoroutine : public EmptyCoroutine {
public:
    static std::shared_ptr<WaitForConditionCoroutine> Create(std::function<bool()> condition);

private:
    explicit WaitForConditionCoroutine(std::function<bool()> condition) : condition(std::move(condition)) {}
    static Engine::Routines::Routine Run(std::shared_ptr<WaitForConditionCoroutine> self);
    void ReleaseCallbacks() override { condition = nullptr; }

    std::function<bool()> condition;
};

} // namespace Fernhollow::Easing
