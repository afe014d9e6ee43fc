/*
 * Eases one colour into another on the shared easing loop, adding just the colour blend and a
 * factory.
 */
#pragma once

#include "engine/core/Color.h"
#include "game/easing/EasingCoroutine.h"

namespace Fernhollow::Easing {

class ColorEasingCoroutine final : public EasingCoroutine<Engine::Core::Color> {
public:
    static std::shared_ptr<ColorEasingCoroutine> Create(Engine::Core::Color from, Engine::Core::Color to,
                                                        float duration, Callback callback, float delay = 0.0f);

    Engine::Core::Color Lerp(const Engine::Core::Color& a, const Engine::Core::Color& b, float t) const override;

private:
    // Private because Begin needs a shared handle to the finished object, which does not exist yet
    // during construction; Create is the way in.
    ColorEasingCoroutine(Engine::Core::Color from, Engine::Core::Color to, float duration, Callback callback,
                         float delay)
        : EasingCoroutine(from, to, duration, std::move(callback), delay)
    {}
};

} // namespace Fernhollow::Easing
