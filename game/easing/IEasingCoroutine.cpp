/*
 * Wraps a copy of a keyframed curve in a callable, so the caller's curve need not outlive the
 * tween.
 */
#include "game/easing/IEasingCoroutine.h"

#include "engine/anim/AnimationCurve.h"

namespace Fernhollow::Easing {

std::shared_ptr<IEasingCoroutine> IEasingCoroutine::SetEasingCurve(const Engine::Anim::AnimationCurve& curve)
{
    return SetEasingCurve(EasingCurve([curve](float t) { return curve.Evaluate(t); }));
}

} // namespace Fernhollow::Easing
