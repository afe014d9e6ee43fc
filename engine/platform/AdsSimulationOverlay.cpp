/*
 * Turns the state of a running simulated video into flat rectangles on one layer of a draw list.
 * Nothing is kept between frames: the total and remaining seconds are read afresh on each call,
 * and the moving parts follow from them alone. Each rectangle takes the next order number, from
 * the dimmed backdrop up to the pips.
 */
#include "engine/platform/AdsSimulationOverlay.h"

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/platform/AdsSimulation.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine::Platform {

namespace {

constexpr Core::Color DIM{0.0f, 0.0f, 0.0f, 0.75f};
constexpr Core::Color PANEL{0.11f, 0.12f, 0.16f, 1.0f};
constexpr Core::Color PICTURE{0.20f, 0.45f, 0.85f, 1.0f};
constexpr Core::Color SWEEP{0.95f, 0.75f, 0.25f, 1.0f};
constexpr Core::Color BAR_BACK{0.25f, 0.25f, 0.30f, 1.0f};
constexpr Core::Color BAR{0.95f, 0.95f, 0.95f, 1.0f};

} // namespace

void AdsSimulationOverlay::Draw(const AdsSimulation& ads, Render::DrawList& list, int screenWidth, int screenHeight)
{
    if (!ads.IsShowing() || screenWidth <= 0 || screenHeight <= 0) {
        return;
    }
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    // The floor keeps the division by total further down finite when the video length is zero, and
    // gives the clamp on the next line a valid upper bound.
    const float total = std::max(ads.VideoSeconds(), 1e-3f);
    const float left = std::clamp(ads.SecondsLeft(), 0.0f, total);
    const float elapsed = total - left;

    int order = 0;
    list.AddRect(LAYER, order++, {0.0f, 0.0f, w, h}, DIM);

    // A 16:9 panel filling most of the shorter side.
    const float panelW = std::min(w * 0.8f, h * 0.8f * 16.0f / 9.0f);
    // A 1000 by 2000 screen is limited by its width and gets an 800 by 450 panel.
    const float panelH = panelW * 9.0f / 16.0f;
    const Core::Rect panel{(w - panelW) * 0.5f, (h - panelH) * 0.5f, panelW, panelH};
    list.AddRect(LAYER, order++, panel, PANEL);

    const float pad = panelH * 0.06f;
    const Core::Rect picture{panel.x + pad, panel.y + pad, panelW - 2.0f * pad, panelH * 0.7f - pad};
    list.AddRect(LAYER, order++, picture, PICTURE);
    // Something moves, so a frozen video is visible as one.
    const float sweepW = picture.width * 0.12f;
    // The phase runs from 0 to 1 at 0.6 per second, then starts over: 2 seconds in, 1.2 wraps to
    // 0.2. Scaling it by the picture width less the strip width keeps the strip inside the
    // picture.
    const float phase = std::fmod(elapsed * 0.6f, 1.0f);
    list.AddRect(LAYER, order++, {picture.x + (picture.width - sweepW) * phase, picture.y, sweepW, picture.height},
                 SWEEP);

    // Countdown bar: full at the start, empty at the end.
    const float barY = picture.YMax() + pad;
    const float barH = panelH * 0.06f;
    const Core::Rect bar{picture.x, barY, picture.width, barH};
    list.AddRect(LAYER, order++, bar, BAR_BACK);
    list.AddRect(LAYER, order++, {bar.x, bar.y, bar.width * (left / total), barH}, BAR);

    // One pip per whole second still to watch.
    const int pips = static_cast<int>(std::ceil(left - 1e-4f));
    const float pipSize = barH * 1.5f;
    const float pipY = bar.YMax() + pad;
    // With 2.5 seconds left there are 3 pips. The small amount taken off before rounding up stops
    // a float error just above 3 from showing a fourth, and the cap of 60 bounds the row for long
    // videos.
    for (int i = 0; i < pips && i < 60; ++i) {
        list.AddRect(LAYER, order++, {picture.x + i * pipSize * 1.6f, pipY, pipSize, pipSize}, BAR);
    }
}

} // namespace Engine::Platform
