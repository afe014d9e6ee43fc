/*
 * Supplies the Vector3 blend for the shared EasingCoroutine; the endpoints, timing and callback go
 * straight to that base.
 */
#pragma once

#include "engine/core/Vector3.h"
#include "game/easing/EasingCoroutine.h"

namespace Fernhollow::Easing {

class VectorEasingCoroutine3 final : public EasingCoroutine<Engine::Core::Vector3> {
public:
    static std::shared_ptr<VectorEasingCoroutine3> Create(Engine::Core::Vector3 from, Engine::Core::Vector3 to,
                                                          float duration, Callback callback, float delay = 0.0f);

    Engine::Core::Vector3 Lerp(const Engine::Core::Vector3& a, const Engine::Core::Vector3& b, float t) const override;

private:
    // The callback is taken by value and moved into the base, so code added to this body must not
    // use the parameter afterwards.
    VectorEasingCoroutine3(Engine::Core::Vector3 from, Engine::Core::Vector3 to, float duration, Callback callback,
                           float delay)
        : EasingCoroutine(from, to, duration, std::move(callback), delay)
    {}
};

} // namespace Fernhollow::Easing
