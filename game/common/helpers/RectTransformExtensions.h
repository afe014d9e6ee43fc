#pragma once

namespace Engine::UI {
class Graphic;
class RectTransform;
} // namespace Engine::UI

namespace Fernhollow::Extensions {

// Single-coordinate setters for UI rectangles. The graphic forms act on the
// graphic's own rectangle.
class RectTransformExtensions {
public:
    static Engine::UI::RectTransform& SetAnchoredPositionX(Engine::UI::RectTransform& rect, float x);
    static Engine::UI::RectTransform& SetAnchoredPositionY(Engine::UI::RectTransform& rect, float y);
    // Return the graphic's rectangle.
    static Engine::UI::RectTransform& SetAnchoredPositionX(Engine::UI::Graphic& graphic, float x);
    static Engine::UI::RectTransform& SetAnchoredPositionY(Engine::UI::Graphic& graphic, float y);

    static Engine::UI::RectTransform& SetSizeDeltaX(Engine::UI::RectTransform& rect, float x);
    static Engine::UI::RectTransform& SetSizeDeltaY(Engine::UI::RectTransform& rect, float y);
    // Return the graphic.
    static Engine::UI::Graphic& SetSizeDeltaX(Engine::UI::Graphic& graphic, float x);
    static Engine::UI::Graphic& SetSizeDeltaY(Engine::UI::Graphic& graphic, float y);
};

} // namespace Fernhollow::Extensions
