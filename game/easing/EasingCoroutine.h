#pragma once

#include "game/easing/EmptyCoroutine.h"

#include <functional>
#include <memory>
#include <utility>

namespace Fernhollow::Easing {

// A value moved from `from` to `to` over `duration` seconds along a curve;
// each value goes to `callback`. The first value arrives one frame after
// creation; the last step may use progress above 1 and is followed by `to`
// itself, so the final value is always exact. A duration of 0 or less writes
// `to` and ends during creation.
template <class T>
class EasingCoroutine : public EmptyCoroutine {
public:
    using Callback = std::function<void(T)>;

    const T& From() const { return from; }
    const T& To() const { return to; }
    float Duration() const { return duration; }

    // Unclamped, so curves that leave 0..1 overshoot the target.
    virtual T Lerp(const T& a, const T& b, float t) const = 0;

protected:
    EasingCoroutine(T from, T to, float duration, Callback callback, float delay)
        : from(std::move(from)), to(std::move(to)), duration(duration), callback(std::move(callback))
    {
        this->delay = delay;
    }

    // Call from the subclass's Create, once the handle is owned.
    template <class Self>
    static void Begin(const std::shared_ptr<Self>& handle)
    {
        handle->Launch(Run(handle));
    }

    void ReleaseCallbacks() override { callback = nullptr; }

    T from;
    T to;
    float duration;
    Callback callback;

private:
    static Engine::Routines::Routine Run(std::shared_ptr<EasingCoroutine> self);
    void Write(const T& value) const
    {
        if (callback) {
            callback(value);
        }
    }
};

template <class T>
Engine::Routines::Routine EasingCoroutine<T>::Run(std::shared_ptr<EasingCoroutine> self)
{
    RunScope scope(*self);
    if (self->duration > 0.0f) {
        float elapsed = 0.0f;
        co_await Engine::Routines::NextFrame{};
        while (true) {
            if (self->delay > 0.0f) {
                self->delay -= self->FrameDelta();
                if (self->delay > 0.0f) {
                    co_await Engine::Routines::NextFrame{};
                    continue;
                }
            }
            // The frame in which the delay runs out counts in full.
            elapsed += self->FrameDelta();
            const float progress = elapsed / self->duration;
            self->Write(self->Lerp(self->from, self->to, self->Evaluate(progress)));
            if (self->Stopped()) {
                co_return;
            }
            if (!(elapsed < self->duration)) {
                break;
            }
            co_await Engine::Routines::NextFrame{};
        }
    }
    self->Write(self->to);
    if (self->Stopped()) {
        co_return;
    }
    self->Complete();
}

} // namespace Fernhollow::Easing
