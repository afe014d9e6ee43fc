/*
 * Declares the easing coroutine for a single float, which supplies its own blend by overriding
 * Lerp.
 */
#pragma once

#include "game/easing/EasingCoroutine.h"

namespace Fernhollow::Easing {

class FloatEasingCoroutine final : public EasingCoroutine<float> {
public:
    static std::shared_ptr<FloatEasingCoroutine> Create(float from, float to, float duration, Callback callback,
                                                        float delay = 0.0f);

    float Lerp(const float& a, const float& b, float t) const override;

private:
    // Private, so outside code has to go through Create; std::make_shared cannot reach this
    // constructor either.
    FloatEasingCoroutine(float from, float to, float duration, Callback callback, float delay)
        : EasingCoroutine(from, to, duration, std::move(callback), delay)
    {}
};

} // namespace Fernhollow::Easing
