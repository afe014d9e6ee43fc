/*
 * Computes a scale factor from the screen size and has the canvas on the same object apply it.
 * Setters store their value and call Apply, which runs the canvas' UpdateRootRect, and that calls
 * back into ComputeScaleFactor. While the scaler is inactive, setters only store; enabling it
 * applies the result.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Mathf.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

void CanvasScaler::SetUiScaleMode(ScaleMode mode)
{
    scaleMode = mode;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Core::Vector2 resolution)
{
    // Kept above zero because ComputeScaleFactor divides by both sides.
    referenceResolution = {std::max(resolution.x, 1e-3f), std::max(resolution.y, 1e-3f)};
    Apply();
}

void CanvasScaler::SetMatchMode(ScreenMatchMode mode)
{
    matchMode = mode;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float value)
{
    match = Core::Mathf::Clamp01(value);
    Apply();
}

void CanvasScaler::SetScaleFactor(float value)
{
    constantScale = std::max(value, 1e-3f);
    Apply();
}

float CanvasScaler::ComputeScaleFactor(Core::Vector2 screen) const
{
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        return constantScale;
    }
    // Zero or negative sizes have no usable logarithm.
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    const float rw = screen.x / referenceResolution.x;
    const float rh = screen.y / referenceResolution.y;
    switch (matchMode) {
    case ScreenMatchMode::Expand:
        return std::min(rw, rh);
    case ScreenMatchMode::Shrink:
        return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Ratios 4 and 1 at match 0.5 average to 1 in log space, giving scale 2; a plain average would
    // give 2.5.
    const float logAverage = Core::Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), match);
    return std::exp2(logAverage);
}

void CanvasScaler::Apply()
{
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->UpdateRootRect();
    }
}

void CanvasScaler::OnEnable() { Apply(); }

void CanvasScaler::OnDisable()
{
    if (Canvas* canvas = GetComponent<Canvas>()) {
        // The canvas would otherwise keep the last computed scale.
        canvas->SetScaleFactor(1.0f);
    }
}

} // namespace Engine::UI
