#pragma once

#include "engine/routines/Routine.h"
#include "game/easing/IEasingCoroutine.h"

#include <functional>
#include <memory>

namespace Fernhollow::Easing {

// Shared state and settings of every handle. Subclasses write the routine;
// creation goes through their static Create, which starts it at once.
class EmptyCoroutine : public IEasingCoroutine {
public:
    ~EmptyCoroutine() override;

    using IEasingCoroutine::SetEasingCurve;

    bool IsActive() const override { return isActive; }
    std::shared_ptr<IEasingCoroutine> SetEasing(EasingType value) override;
    std::shared_ptr<IEasingCoroutine> SetEasingCurve(EasingCurve curve) override;
    std::shared_ptr<IEasingCoroutine> SetOnFinish(std::function<void()> callback) override;
    std::shared_ptr<IEasingCoroutine> SetUnscaledTime(bool value) override;
    std::shared_ptr<IEasingCoroutine> SetDelay(float value) override;
    void Stop() override;

protected:
    EmptyCoroutine() = default;

    // Lives in the routine's frame: marks the handle active in the first step
    // and inactive when the frame goes, however it ends (finished, stopped,
    // or its service destroyed). Drops the callbacks then, so a callback that
    // captures its own handle does not keep it alive.
    class RunScope {
    public:
        explicit RunScope(EmptyCoroutine& owner) : owner(owner) { owner.isActive = true; }
        ~RunScope() { owner.OnRoutineGone(); }
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        EmptyCoroutine& owner;
    };

    // Runs the routine on the easing service.
    void Launch(Engine::Routines::Routine routine);
    // Frame delta on this handle's clock, read at each step.
    float FrameDelta() const;
    // The authored curve when one is set, else the named curve.
    float Evaluate(float progress) const;
    // Calls the completion callback once and clears IsActive.
    void Complete();
    // A stop (from any callback) since the last check.
    bool Stopped() const { return stopped; }
    virtual void ReleaseCallbacks() {}

    bool isActive = false;
    std::function<void()> finishCallback;
    EasingType easingType = EasingType::Linear;
    float delay = -1.0f;
    bool unscaledTime = false;
    bool useCurve = false;
    EasingCurve easingCurve;

private:
    void OnRoutineGone();

    Engine::Routines::RoutineHandle routine;
    bool stopped = false;
};

} // namespace Fernhollow::Easing
