/*
 * Supplies the Vector2 blend for the shared EasingCoroutine, which receives the endpoints,
 * duration, callback and delay unchanged.
 */
#pragma once

#include "engine/core/Vector2.h"
#include "game/easing/EasingCoroutine.h"

namespace Fernhollow::Easing {

class VectorEasingCoroutine2 final : public EasingCoroutine<Engine::Core::Vector2> {
public:
    static std::shared_ptr<VectorEasingCoroutine2> Create(Engine::Core::Vector2 from, Engine::Core::Vector2 to,
                                                          float duration, Callback callback, float delay = 0.0f);

    Engine::Core::Vector2 Lerp(const Engine::Core::Vector2& a, const Engine::Core::Vector2& b, float t) const override;

private:
    // Private, so outside code gets instances through Create, already owned by a shared_ptr;
    // std::make_shared cannot reach this constructor either.
    VectorEasingCoroutine2(Engine::Core::Vector2 from, Engine::Core::Vector2 to, float duration, Callback callback,
                           float delay)
        : EasingCoroutine(from, to, duration, std::move(callback), delay)
    {}
};

} // namespace Fernhollow::Easing
