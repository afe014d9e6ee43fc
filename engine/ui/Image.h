#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Insets.h"

#include <optional>
#include <string_view>

namespace Engine::Render {
struct Sprite;
}

namespace Engine::UI {

// A sprite (or, without one, a flat colour) filling the rectangle.
//   Simple  the sprite stretched over the rectangle (optionally keeping its aspect)
//   Sliced  nine-patch: corners keep their size, edges stretch one way, the centre both
//   Filled  a part of the sprite: a bar filling from one side, or a radial wipe
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins, by method: Horizontal Left/Right, Vertical Bottom/Top,
    // Radial360 the side the wipe starts from.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    const Render::Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Render::Sprite* value) { sprite = value; }
    // By library name; an unknown name logs an error and clears the sprite.
    void SetSprite(std::string_view name);
    // Shown instead of the sprite while set (sprite-swap transitions use it).
    const Render::Sprite* OverrideSprite() const { return overrideSprite; }
    void SetOverrideSprite(const Render::Sprite* value) { overrideSprite = value; }
    const Render::Sprite* ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }

    Type GetType() const { return type; }
    void SetType(Type value) { type = value; }
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }
    bool FillCenter() const { return fillCenter; }
    void SetFillCenter(bool value) { fillCenter = value; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { fillOrigin = value; }

    // Slice borders in sprite pixels: the explicit ones, else the sprite's own
    // (from the sprite manifest's "border").
    Insets Border() const;
    void SetBorder(const Insets& border) { borderOverride = border; }
    void ClearBorder() { borderOverride.reset(); }
    // Larger values make the sliced borders thinner on screen.
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) { pixelsPerUnitMultiplier = value > 0.01f ? value : 0.01f; }

    // Canvas units per sprite pixel.
    float UnitsPerSpritePixel() const;
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    void Draw(DrawContext& context) const override;

private:
    void DrawSimple(DrawContext& context, const Render::Sprite& sprite) const;
    void DrawSliced(DrawContext& context, const Render::Sprite& sprite) const;
    void DrawFilled(DrawContext& context, const Render::Sprite* sprite) const;
    void DrawRadial(DrawContext& context, const Render::Sprite* sprite, const Core::Rect& rect) const;
    Core::Rect DrawRect(const Render::Sprite* sprite) const;

    const Render::Sprite* sprite = nullptr;
    const Render::Sprite* overrideSprite = nullptr;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    int fillOrigin = 0;
    std::optional<Insets> borderOverride;
    float pixelsPerUnitMultiplier = 1.0f;
};

} // namespace Engine::UI
