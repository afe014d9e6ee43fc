#pragma once

#include "engine/text/TextAlignment.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine::UI {

// A label drawn with the game's font (engine/text) inside its rectangle.
// Sizes are canvas units; the glyphs are rasterised at the size they appear
// on screen, so text stays sharp under any canvas scale. Lines wrap at the
// rectangle's width when wrap is on, else only at "\n"; text that does not
// fit runs over the rectangle's edges.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { fontSize = value > 0.0f ? value : 0.0f; }
    Engine::Text::HorizontalAlignment Horizontal() const { return horizontal; }
    void SetHorizontal(Engine::Text::HorizontalAlignment value) { horizontal = value; }
    Engine::Text::VerticalAlignment Vertical() const { return vertical; }
    void SetVertical(Engine::Text::VerticalAlignment value) { vertical = value; }
    void SetAlignment(Engine::Text::HorizontalAlignment h, Engine::Text::VerticalAlignment v);
    bool Wrap() const { return wrap; }
    void SetWrap(bool value) { wrap = value; }
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value) { lineSpacing = value; }
    // Outline thickness in canvas units; 0 = none.
    float OutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(float value) { outlineWidth = value > 0.0f ? value : 0.0f; }
    Core::Color OutlineColor() const { return outlineColor; }
    void SetOutlineColor(Core::Color value) { outlineColor = value; }

    // The size the text wants, in canvas units: the widest line unwrapped,
    // and the height with lines wrapped at the rectangle's width (when
    // wrapping). Zero when the text system is not running.
    float PreferredWidth() const;
    float PreferredHeight() const;

    void Draw(DrawContext& context) const override;

private:
    struct CacheKey {
        int raster = 0;
        int outline = 0;
        float wrapWidth = 0.0f;
        float lineSpacing = 1.0f;
        std::uint32_t generation = 0;
        std::uint64_t textVersion = 0;
        bool operator==(const CacheKey&) const = default;
    };
    const Engine::Text::TextLayout& LayoutFor(const CacheKey& key) const;

    std::string text;
    std::uint64_t textVersion = 1;
    float fontSize = 32.0f;
    Engine::Text::HorizontalAlignment horizontal = Engine::Text::HorizontalAlignment::Center;
    Engine::Text::VerticalAlignment vertical = Engine::Text::VerticalAlignment::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f;
    float outlineWidth = 0.0f;
    Core::Color outlineColor{0.08f, 0.07f, 0.12f, 1.0f};

    mutable Engine::Text::TextLayout layout;
    mutable CacheKey cached;
    mutable bool layoutValid = false;
};

} // namespace Engine::UI
