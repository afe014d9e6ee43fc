/*
 * Runs the tint fades of drawable UI components and supplies their default hit test.
 * CrossFadeColor records a start, an end and a duration, and Update moves the tint along them
 * until it lands on the target. A new fade overwrites the record and starts from the tint of that
 * moment.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine::UI {

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(GetGameObject()); }

void Graphic::CrossFadeColor(Core::Color target, float duration, bool ignoreTimeScale, bool useAlpha)
{
    if (!useAlpha) {
        target.a = tint.a;
    }
    // Applied at once, which also stops a running fade and keeps Update from dividing by zero.
    if (duration <= 0.0f) {
        tint = target;
        fading = false;
        return;
    }
    fadeFrom = tint;
    fadeTo = target;
    fadeElapsed = 0.0f;
    fadeDuration = duration;
    fadeUnscaled = ignoreTimeScale;
    fading = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    CrossFadeColor(tint.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

void Graphic::Update()
{
    if (!fading) {
        return;
    }
    fadeElapsed += fadeUnscaled ? Time::Clock::UnscaledDeltaTime() : Time::Clock::DeltaTime();
    const float t = fadeElapsed / fadeDuration;
    // Lands exactly on the target when a frame overshoots: 0.3 of 0.25 seconds gives t = 1.2.
    if (t >= 1.0f) {
        tint = fadeTo;
        fading = false;
        return;
    }
    tint = Core::Color::Lerp(fadeFrom, fadeTo, t);
}

bool Graphic::Raycast(Core::Vector2 screenPoint, const Render::Camera* camera) const
{
    const RectTransform* rect = GetRectTransform();
    return rect && RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}

} // namespace Engine::UI
