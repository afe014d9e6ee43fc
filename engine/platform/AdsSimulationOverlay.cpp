/*
 * Draws the simulated video from the simulation's current values, keeping no state of its own.
 * Compute turns the screen size into rectangles, and the simulation's input handling uses the same
 * ones, so the button seen is the button pressed. Draw adds its shapes from back to front on a
 * single layer, with a rising order number deciding what covers what. Its text goes through a
 * helper that shrinks long lines and adds nothing while the text system is not running.
 */
#include "engine/platform/AdsSimulationOverlay.h"

#include "engine/core/Color.h"
#include "engine/platform/AdsSimulation.h"
#include "engine/render/DrawList.h"
#include "engine/text/TextSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine::Platform {

namespace {

// Partly transparent, so the game stays faintly visible; the other colours here are opaque.
constexpr Core::Color DIM{0.0f, 0.0f, 0.0f, 0.75f};
constexpr Core::Color PANEL{0.11f, 0.12f, 0.16f, 1.0f};
constexpr Core::Color PICTURE{0.20f, 0.45f, 0.85f, 1.0f};
constexpr Core::Color SWEEP{0.95f, 0.75f, 0.25f, 1.0f};
constexpr Core::Color BAR_BACK{0.25f, 0.25f, 0.30f, 1.0f};
constexpr Core::Color BAR{0.95f, 0.95f, 0.95f, 1.0f};
// The skip button: light on the dark panel, a ring in the focus colour
// (it always has the focus: it is the video's only control).
constexpr Core::Color SKIP{0.93f, 0.91f, 0.87f, 1.0f};
constexpr Core::Color SKIP_HOVER{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Core::Color SKIP_RING{0.50f, 0.89f, 0.94f, 1.0f};
constexpr Core::Color INK{0.11f, 0.10f, 0.18f, 1.0f};
constexpr Core::Color HINT{0.78f, 0.80f, 0.88f, 1.0f};

// A thick line from a to b as a quad.
void AddLine(Render::DrawList& list, int order, Core::Vector2 a, Core::Vector2 b, float width, Core::Color color)
{
    Core::Vector2 d{b.x - a.x, b.y - a.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Two equal points have no direction, and the division below would be by zero.
    if (length <= 0.0f) {
        return;
    }
    // At right angles to the line and half its width long. From (0, 0) to (10, 0) with width 4
    // this is (0, 2), so the corners lie 2 above and 2 below the line.
    const Core::Vector2 n{-d.y / length * width * 0.5f, d.x / length * width * 0.5f};
    const Render::VertexColor c = Render::DrawList::ToVertexColor(color);
    const Render::Vertex corners[4] = {
        {{a.x + n.x, a.y + n.y}, c, {0.0f, 0.0f}},
        {{b.x + n.x, b.y + n.y}, c, {1.0f, 0.0f}},
        {{b.x - n.x, b.y - n.y}, c, {1.0f, 1.0f}},
        {{a.x - n.x, a.y - n.y}, c, {0.0f, 1.0f}},
    };
    list.AddQuad(AdsSimulationOverlay::LAYER, order, nullptr, Render::BlendMode::Alpha, corners);
}

void AddText(Render::DrawList& list, int order, const std::string& text, const Core::Rect& rect, int size,
             Core::Color color, Text::HorizontalAlignment horizontal)
{
    if (text.empty() || !Text::TextSystem::IsRunning()) {
        return;
    }
    Text::TextStyle style;
    style.size = std::max(size, 8);
    style.color = color;
    style.horizontal = horizontal;
    style.vertical = Text::VerticalAlignment::Middle;
    // One line: a longer text (another language, more pips) is drawn smaller.
    if (const float width = Text::TextSystem::Measure(text, style).x; width > rect.width && rect.width > 0.0f) {
        // At size 20, a text 300 wide in a box of 200 is drawn at 13. The size stops at 8, so a
        // very long text can still be wider than its box.
        style.size = std::max(static_cast<int>(static_cast<float>(style.size) * rect.width / width), 8);
    }
    Text::TextDrawOptions options;
    options.layer = AdsSimulationOverlay::LAYER;
    options.order = order;
    Text::TextSystem::Draw(list, text, style, rect, options);
}

} // namespace

AdsSimulationOverlay::Layout AdsSimulationOverlay::Compute(int screenWidth, int screenHeight)
{
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    Layout l;
    // A 16:9 panel filling most of the shorter side.
    const float panelW = std::min(w * 0.8f, h * 0.8f * 16.0f / 9.0f);
    // The smaller of the two limits keeps the panel on screen in both directions. At 1920 by 1080
    // both give 1536, so the panel is 1536 by 864 at (192, 108); at 1080 by 1920 the width
    // decides, giving 864 by 486.
    const float panelH = panelW * 9.0f / 16.0f;
    l.panel = {(w - panelW) * 0.5f, (h - panelH) * 0.5f, panelW, panelH};
    l.pad = panelH * 0.06f;
    // The picture ends at 70% of the panel's height. The bar then takes 76% to 82% and Draw's pips
    // 88% to 97%, so changing one of these shares means checking the others.
    l.picture = {l.panel.x + l.pad, l.panel.y + l.pad, panelW - 2.0f * l.pad, panelH * 0.7f - l.pad};
    l.bar = {l.picture.x, l.picture.YMax() + l.pad, l.picture.width, panelH * 0.06f};
    // Top right, over the picture's corner, large enough for a thumb.
    const float skipH = std::max(panelH * 0.13f, 24.0f);
    const float skipW = skipH * 3.4f;
    l.skip = {l.picture.XMax() - skipW - l.pad * 0.5f, l.picture.y + l.pad * 0.5f, skipW, skipH};
    return l;
}

void AdsSimulationOverlay::Draw(const AdsSimulation& ads, Render::DrawList& list, int screenWidth, int screenHeight)
{
    // An empty screen would give a layout without area, so nothing is added.
    if (!ads.IsShowing() || screenWidth <= 0 || screenHeight <= 0) {
        return;
    }
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    const Layout l = Compute(screenWidth, screenHeight);
    // The floor keeps the bar's division away from zero, and keeps the clamp's upper bound above
    // its lower one, when the video length is zero or negative.
    const float total = std::max(ads.VideoSeconds(), 1e-3f);
    // The seconds left can exceed the total when the settings were changed to a shorter video
    // during the show.
    const float left = std::clamp(ads.SecondsLeft(), 0.0f, total);
    const float elapsed = total - left;

    int order = 0;
    list.AddRect(LAYER, order++, {0.0f, 0.0f, w, h}, DIM);
    list.AddRect(LAYER, order++, l.panel, PANEL);
    list.AddRect(LAYER, order++, l.picture, PICTURE);
    // Something moves, so a frozen video is visible as one.
    const float sweepW = l.picture.width * 0.12f;
    // The strip crosses once in about 1.67 seconds and then starts again at the left. After 2
    // seconds the product is 1.2, which puts it a fifth of the way across. The travel is the
    // picture's width less the strip's own, so it stays inside.
    const float phase = std::fmod(elapsed * 0.6f, 1.0f);
    list.AddRect(LAYER, order++,
                 {l.picture.x + (l.picture.width - sweepW) * phase, l.picture.y, sweepW, l.picture.height}, SWEEP);

    // Countdown bar: full at the start, empty at the end.
    list.AddRect(LAYER, order++, l.bar, BAR_BACK);
    list.AddRect(LAYER, order++, {l.bar.x, l.bar.y, l.bar.width * (left / total), l.bar.height}, BAR);

    // One pip per whole second still to watch, and what waiting earns.
    const int seconds = static_cast<int>(std::ceil(left - 1e-4f));
    const float pipSize = l.bar.height * 1.5f;
    const float pipY = l.bar.YMax() + l.pad;
    // The cap limits how many shapes a long video adds; the hint still names the full number of
    // seconds.
    for (int i = 0; i < seconds && i < 60; ++i) {
        list.AddRect(LAYER, order++, {l.picture.x + i * pipSize * 1.6f, pipY, pipSize, pipSize}, BAR);
    }
    const AdsSimulation::Settings& settings = ads.CurrentSettings();
    std::string hint = settings.rewardHint;
    // Replaces the first "{0}"; a text without one is drawn as it stands.
    if (const auto at = hint.find("{0}"); at != std::string::npos) {
        hint.replace(at, 3, std::to_string(seconds));
    }
    // Starts the hint after the last pip, with the same cap of 60 as the loop. The box is half a
    // pip taller than the pips and begins a quarter higher, so both share a centre line.
    const float hintLeft = l.picture.x + std::min(seconds, 60) * pipSize * 1.6f + l.pad * 0.5f;
    AddText(list, order++, hint, {hintLeft, pipY - pipSize * 0.25f, l.picture.XMax() - hintLeft, pipSize * 1.5f},
            static_cast<int>(pipSize * 0.75f), HINT, Text::HorizontalAlignment::Right);

    // The skip button: a ring, the face, a cross at its right end and the label.
    const Core::Rect& s = l.skip;
    const float ring = std::max(s.height * 0.08f, 2.0f);
    // A larger rectangle beneath the face; the face covers its middle and leaves the border
    // visible as the ring.
    list.AddRect(LAYER, order++, {s.x - ring, s.y - ring, s.width + 2.0f * ring, s.height + 2.0f * ring}, SKIP_RING);
    list.AddRect(LAYER, order++, s, ads.IsSkipHovered() ? SKIP_HOVER : SKIP);
    const float cross = s.height * 0.36f;
    const Core::Vector2 centre{s.XMax() - s.height * 0.5f, s.y + s.height * 0.5f};
    const float stroke = std::max(s.height * 0.1f, 2.0f);
    // Both strokes share one order number, as they have the same colour and it does not matter
    // which lies on top.
    AddLine(list, order, {centre.x - cross * 0.5f, centre.y - cross * 0.5f},
            {centre.x + cross * 0.5f, centre.y + cross * 0.5f}, stroke, INK);
    AddLine(list, order++, {centre.x - cross * 0.5f, centre.y + cross * 0.5f},
            {centre.x + cross * 0.5f, centre.y - cross * 0.5f}, stroke, INK);
    // The label's box stops 0.8 of the height short of the right end. The cross reaches to about
    // 0.7, so the two do not overlap while the label fits its box.
    AddText(list, order++, settings.skipLabel, {s.x, s.y, s.width - s.height * 0.8f, s.height},
            static_cast<int>(s.height * 0.5f), INK, Text::HorizontalAlignment::Center);
}

} // namespace Engine::Platform
