#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextLayout.h"

#include <string>

namespace Engine::Text {

// Text placed in the world at its object's position, drawn by every camera
// like a sprite (sorting layer and order apply). Sizes are world units, so
// the text grows and shrinks with the camera's zoom.
class TextRenderer : public Render::Renderer {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    // Font size (the em, about the height of a Chinese character) in world units.
    float FontSize() const { return fontSize; }
    void SetFontSize(float size) { fontSize = size; }
    Core::Color GetColor() const { return color; }
    void SetColor(Core::Color c) { color = c; }
    HorizontalAlignment Horizontal() const { return horizontal; }
    void SetHorizontal(HorizontalAlignment a) { horizontal = a; }
    VerticalAlignment Vertical() const { return vertical; }
    void SetVertical(VerticalAlignment a) { vertical = a; }
    // Outline thickness in world units; 0 = none.
    float OutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(float w) { outlineWidth = w; }
    Core::Color OutlineColor() const { return outlineColor; }
    void SetOutlineColor(Core::Color c) { outlineColor = c; }
    // Wrap width in world units; 0 = no wrapping.
    float WrapWidth() const { return wrapWidth; }
    void SetWrapWidth(float w) { wrapWidth = w; }

    bool Submit(Render::RenderContext& context) override;

private:
    std::string text;
    float fontSize = 0.5f;
    Core::Color color = Core::Color::White();
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    float outlineWidth = 0.0f;
    Core::Color outlineColor = Core::Color::Black();
    float wrapWidth = 0.0f;

    // The last layout, redone when what it depends on changes.
    TextLayout layout;
    bool layoutValid = false;
    int layoutPixelSize = 0;
    int layoutOutline = 0;
    float layoutWrap = 0.0f;
};

} // namespace Engine::Text
