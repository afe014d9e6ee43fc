/*
 * Tweens UI values by pairing a start value read at the call with a write-back lambda for DoWrite.
 * The lambda captures a Ref instead of the raw pointer, because it also runs on later frames, when
 * the target may be gone; the false it then returns makes DoWrite stop the tween. A null argument
 * takes the same path, with a zero start and an empty Ref. DoWrite stores its handle only after
 * creation, so a write that fails inside the creation call stops nothing and the next one does.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/FloatEasingCoroutine.h"
#include "game/easing/VectorEasingCoroutine2.h"
#include "game/easing/VectorEasingCoroutine3.h"

namespace Fernhollow::Easing {

using Engine::Core::Ref;
using Engine::UI::CanvasGroup;
using Engine::UI::Graphic;
using Engine::UI::RectTransform;

std::shared_ptr<IEasingCoroutine> EasingExtensions::DoAlpha(Graphic* graphic, float targetAlpha, float duration,
                                                            float delay)
{
    Ref<Graphic> ref = graphic ? graphic->SelfRef<Graphic>() : nullptr;
    const float from = graphic ? graphic->GetColor().a : 0.0f;
    return DoWrite<FloatEasingCoroutine>(from, targetAlpha, duration, delay, [ref](float value) {
        Graphic* g = ref.Get();
        if (!g) {
            return false;
        }
        // Reads the colour again at each step, so a tint set by other code during the fade
        // survives and only the alpha is overwritten.
        g->SetColor(g->GetColor().WithAlpha(value));
        return true;
    });
}

std::shared_ptr<IEasingCoroutine> EasingExtensions::DoAlpha(CanvasGroup* canvasGroup, float targetAlpha, float duration,
                                                            float delay)
{
    Ref<CanvasGroup> ref = canvasGroup ? canvasGroup->SelfRef<CanvasGroup>() : nullptr;
    const float from = canvasGroup ? canvasGroup->Alpha() : 0.0f;
    return DoWrite<FloatEasingCoroutine>(from, targetAlpha, duration, delay, [ref](float value) {
        CanvasGroup* g = ref.Get();
        if (!g) {
            return false;
        }
        g->SetAlpha(value);
        return true;
    });
}

std::shared_ptr<IEasingCoroutine> EasingExtensions::DoAnchorPosition(RectTransform* rect, Vector3 targetPosition,
                                                                     float duration, float delay)
{
    Ref<RectTransform> ref = rect ? rect->SelfRef<RectTransform>() : nullptr;
    const Vector3 from = rect ? rect->AnchoredPosition3D() : Vector3{};
    // Takes z from the start value: from (0, 0, 5) with a target of (100, 50, 9) the tween ends at
    // (100, 50, 5).
    const Vector3 to{targetPosition.x, targetPosition.y, from.z};
    return DoWrite<VectorEasingCoroutine3>(from, to, duration, delay, [ref](Vector3 value) {
        RectTransform* r = ref.Get();
        if (!r) {
            return false;
        }
        // Writes all three components, so a z set elsewhere during the tween is replaced.
        r->SetAnchoredPosition3D(value);
        return true;
    });
}

std::shared_ptr<IEasingCoroutine> EasingExtensions::DoSizeDelta(RectTransform* rect, Vector2 targetSizeDelta,
                                                                float duration, float delay)
{
    Ref<RectTransform> ref = rect ? rect->SelfRef<RectTransform>() : nullptr;
    const Vector2 from = rect ? rect->SizeDelta() : Vector2{};
    return DoWrite<VectorEasingCoroutine2>(from, targetSizeDelta, duration, delay, [ref](Vector2 value) {
        RectTransform* r = ref.Get();
        if (!r) {
            return false;
        }
        r->SetSizeDelta(value);
        return true;
    });
}

} // namespace Fernhollow::Easing
