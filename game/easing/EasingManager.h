#pragma once

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "game/easing/IEasingCoroutine.h"

#include <functional>
#include <memory>

namespace Fernhollow::Easing {

class EasingPositionJobRunner;

// The one service for delayed calls and eased values. Every routine of every
// handle runs on this component, so destroying its object ends them all
// without their completion callbacks. It also drives the job-based position
// tweens: batches are scheduled in its Update and applied in its LateUpdate.
class EasingManager : public Engine::Core::Component {
public:
    EasingManager();
    ~EasingManager() override;

    // The live service, or null.
    static EasingManager* Instance() { return instance; }

    static std::shared_ptr<IEasingCoroutine> DoFloat(float from, float to, float duration,
                                                     std::function<void(float)> action, float delay = 0.0f);
    // Calls action once `seconds` have passed: real time when unscaledTime,
    // else scaled game time (which stands still at time scale 0).
    static std::shared_ptr<IEasingCoroutine> DoAfter(float seconds, std::function<void()> action,
                                                     bool unscaledTime = false);
    // Completes on the first frame after this call on which condition holds;
    // give the completion callback with SetOnFinish.
    static std::shared_ptr<IEasingCoroutine> DoAfter(std::function<bool()> condition);
    static std::shared_ptr<IEasingCoroutine> DoNextFrame();
    static std::shared_ptr<IEasingCoroutine> DoNextFrame(std::function<void()> action);
    // Completes after the next physics step.
    static std::shared_ptr<IEasingCoroutine> DoNextFixedFrame();

    // Any frame routine, run on the service. Empty handle when there is none.
    static Engine::Routines::RoutineHandle StartCustomCoroutine(Engine::Routines::Routine routine);
    // Does nothing when no service exists.
    static void StopCustomCoroutine(const Engine::Routines::RoutineHandle& routine);

    // Null when no service exists.
    static EasingPositionJobRunner* PositionJobRunner();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline EasingManager* instance = nullptr;

    std::unique_ptr<EasingPositionJobRunner> positionJobRunner;
};

} // namespace Fernhollow::Easing
