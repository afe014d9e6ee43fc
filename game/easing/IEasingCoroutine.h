#pragma once

#include "game/easing/EasingType.h"

#include <functional>
#include <memory>

namespace Engine::Anim {
class AnimationCurve;
}

namespace Fernhollow::Easing {

// An authored curve evaluated at the tween's progress. Plain callables so the
// keyframed curves of the animation module (or any other) can be passed in.
using EasingCurve = std::function<float(float)>;

// Handle of a running tween or timer. Every setter stores its value and
// returns the same handle, so calls chain:
//   EasingManager::DoFloat(0, 1, 0.3f, set)->SetEasing(EasingType::BackOut)->SetOnFinish(done);
// The first step of the routine runs inside the creation call, so a setting
// chained afterwards only affects the steps of later frames.
class IEasingCoroutine : public std::enable_shared_from_this<IEasingCoroutine> {
public:
    virtual ~IEasingCoroutine() = default;

    // True from creation until the routine ends or is stopped.
    virtual bool IsActive() const = 0;
    // Named curve; drops any authored curve.
    virtual std::shared_ptr<IEasingCoroutine> SetEasing(EasingType easingType) = 0;
    virtual std::shared_ptr<IEasingCoroutine> SetEasingCurve(EasingCurve easingCurve) = 0;
    // A keyframed curve of the animation module, copied into the handle.
    std::shared_ptr<IEasingCoroutine> SetEasingCurve(const Engine::Anim::AnimationCurve& curve);
    virtual std::shared_ptr<IEasingCoroutine> SetOnFinish(std::function<void()> callback) = 0;
    virtual std::shared_ptr<IEasingCoroutine> SetUnscaledTime(bool unscaledTime) = 0;
    virtual std::shared_ptr<IEasingCoroutine> SetDelay(float delay) = 0;
    // Ends the routine now; the completion callback is not called.
    virtual void Stop() = 0;
};

} // namespace Fernhollow::Easing
