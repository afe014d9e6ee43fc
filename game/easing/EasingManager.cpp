/*
 * Publishes one component as the easing service and gives static entry points to it. Awake sets
 * the shared instance and creates the position job runner, which Update and LateUpdate then drive
 * in turn. The delay and value helpers create a coroutine object and return its handle, while
 * custom routines and runner access go through the instance and need it to exist.
 */
#include "game/easing/EasingManager.h"

#include "engine/core/Log.h"
#include "game/easing/EasingPositionJobRunner.h"
#include "game/easing/FloatEasingCoroutine.h"
#include "game/easing/NextFixedFrameCoroutine.h"
#include "game/easing/NextFrameCoroutine.h"
#include "game/easing/WaitCoroutine.h"
#include "game/easing/WaitForConditionCoroutine.h"

namespace Fernhollow::Easing {

EasingManager::EasingManager() = default;

// Defined here because the unique_ptr member needs the complete runner type to delete it.
EasingManager::~EasingManager()
{
    // The check keeps an older manager from clearing the pointer after a newer one has taken over
    // in Awake.
    if (instance == this) {
        instance = nullptr;
    }
}

void EasingManager::Awake()
{
    instance = this;
    positionJobRunner = std::make_unique<EasingPositionJobRunner>();
}

void EasingManager::Update()
{
    if (positionJobRunner) {
        positionJobRunner->Update();
    }
}

void EasingManager::LateUpdate()
{
    if (positionJobRunner) {
        positionJobRunner->LateUpdate();
    }
}

void EasingManager::OnDestroy()
{
    // Clear waits for a batch in flight and drops pending animations without calling their finish
    // callbacks.
    if (positionJobRunner) {
        positionJobRunner->Clear();
    }
    if (instance == this) {
        instance = nullptr;
    }
}

std::shared_ptr<IEasingCoroutine> EasingManager::DoFloat(float from, float to, float duration,
                                                         std::function<void(float)> action, float delay)
{
    return FloatEasingCoroutine::Create(from, to, duration, std::move(action), delay);
}

std::shared_ptr<IEasingCoroutine> EasingManager::DoAfter(float seconds, std::function<void()> action, bool unscaledTime)
{
    auto handle = WaitCoroutine::Create(seconds, unscaledTime);
    // The action is attached after creation as the completion callback, so it replaces nothing but
    // is itself replaced if the caller sets another.
    handle->SetOnFinish(std::move(action));
    return handle;
}

std::shared_ptr<IEasingCoroutine> EasingManager::DoAfter(std::function<bool()> condition)
{
    return WaitForConditionCoroutine::Create(std::move(condition));
}

std::shared_ptr<IEasingCoroutine> EasingManager::DoNextFrame() { return NextFrameCoroutine::Create(); }

std::shared_ptr<IEasingCoroutine> EasingManager::DoNextFrame(std::function<void()> action)
{
    auto handle = NextFrameCoroutine::Create();
    handle->SetOnFinish(std::move(action));
    return handle;
}

std::shared_ptr<IEasingCoroutine> EasingManager::DoNextFixedFrame() { return NextFixedFrameCoroutine::Create(); }

Engine::Routines::RoutineHandle EasingManager::StartCustomCoroutine(Engine::Routines::Routine routine)
{
    // Without a service the routine is dropped here, and the caller gets an empty handle.
    if (!instance) {
        Engine::Core::Log::Warning("EasingManager does not exist; the routine cannot run");
        return {};
    }
    return instance->StartRoutine(std::move(routine));
}

void EasingManager::StopCustomCoroutine(const Engine::Routines::RoutineHandle& routine)
{
    if (!instance) {
        return;
    }
    instance->StopRoutine(routine);
}

EasingPositionJobRunner* EasingManager::PositionJobRunner()
{
    // The manager keeps ownership, so fetch the pointer when needed and do not store it beyond the
    // manager's life.
    return instance ? instance->positionJobRunner.get() : nullptr;
}

} // namespace Fernhollow::Easing
