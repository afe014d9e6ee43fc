#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Engine::UI {

// Sets its canvas' scale factor from the screen size. With a reference
// resolution, a layout authored for that resolution keeps its proportions:
// matching width (0) scales by screen width / reference width, matching height
// (1) by the heights, values between blend the two on a log scale (so 0.5 on a
// screen twice as wide and equally tall gives sqrt 2). Expand and shrink pick
// the smaller or larger of the two ratios instead.
class CanvasScaler : public Core::Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return scaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    Core::Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Core::Vector2 resolution);
    ScreenMatchMode MatchMode() const { return matchMode; }
    void SetMatchMode(ScreenMatchMode mode);
    // 0 = match width, 1 = match height.
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value);
    // Scale for ConstantPixelSize.
    float ScaleFactor() const { return constantScale; }
    void SetScaleFactor(float value);

    float ComputeScaleFactor(Core::Vector2 screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    Core::Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float match = 0.0f;
    float constantScale = 1.0f;
};

} // namespace Engine::UI
