#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Engine::Render {
class Camera;
}

namespace Engine::UI {

class Canvas;
class DrawContext;
class RectTransform;

// Something a canvas draws inside a rectangle: an image, a text. It has a
// colour, and a tint that selectables' transitions cross-fade (the two
// multiply). A raycast target takes pointer hits inside its rectangle;
// whether the graphic is see-through (alpha 0) does not matter, only canvas
// groups and masks let hits pass.
class Graphic : public Core::Component {
public:
    Core::Color GetColor() const { return color; }
    void SetColor(Core::Color value) { color = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    RectTransform* GetRectTransform() const;
    // The nearest canvas up the hierarchy; null outside any canvas.
    Canvas* GetCanvas() const;

    Core::Color TintColor() const { return tint; }
    // Fades the tint to `target` over `duration` seconds (0: at once), on real
    // time when ignoreTimeScale. Without useAlpha the tint keeps its alpha.
    void CrossFadeColor(Core::Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool IsFading() const { return fading; }

    // Whether a screen point (origin bottom-left) lands on the graphic; the
    // rectangle by default. `camera` is the canvas' event camera.
    virtual bool Raycast(Core::Vector2 screenPoint, const Render::Camera* camera) const;
    // Adds this frame's geometry.
    virtual void Draw(DrawContext& context) const = 0;

protected:
    // Colour times tint: what the geometry is drawn in.
    Core::Color DrawColor() const { return color * tint; }
    void Update() override;

private:
    Core::Color color = Core::Color::White();
    bool raycastTarget = true;
    Core::Color tint = Core::Color::White();
    Core::Color fadeFrom = Core::Color::White();
    Core::Color fadeTo = Core::Color::White();
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    bool fadeUnscaled = true;
    bool fading = false;
};

} // namespace Engine::UI
