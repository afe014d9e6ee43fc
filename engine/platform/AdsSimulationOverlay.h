#pragma once

#include "engine/core/Rect.h"

namespace Engine::Render {
class DrawList;
}

namespace Engine::Platform {

class AdsSimulation;

// What the simulated video looks like: the game dimmed behind a panel with a
// sweeping "picture", a bar that empties as the countdown runs, one pip per
// second left, and a skip button in the panel's top right corner (labelled
// when the text system runs; a cross is drawn either way).
class AdsSimulationOverlay {
public:
    // Where everything stands on a screen of the given size, in screen
    // pixels with y down.
    struct Layout {
        Core::Rect panel;
        Core::Rect picture;
        Core::Rect bar;
        Core::Rect skip;
        float pad = 0.0f;
    };
    static Layout Compute(int screenWidth, int screenHeight);

    // Adds the overlay for a screen of the given size; nothing while no video shows.
    static void Draw(const AdsSimulation& ads, Render::DrawList& list, int screenWidth, int screenHeight);

    // Over everything the game draws.
    static constexpr int LAYER = 32000;
};

} // namespace Engine::Platform
