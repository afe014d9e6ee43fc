#pragma once

namespace Engine::Render {
class DrawList;
}

namespace Engine::Platform {

class AdsSimulation;

// What the simulated video looks like: the game dimmed behind a panel with a
// sweeping "picture", a bar that empties as the countdown runs and one pip per
// second left. Flat shapes only, so it needs no art and no font.
class AdsSimulationOverlay {
public:
    // Adds the overlay for a screen of the given size; nothing while no video shows.
    static void Draw(const AdsSimulation& ads, Render::DrawList& list, int screenWidth, int screenHeight);

    // Over everything the game draws.
    static constexpr int LAYER = 32000;
};

} // namespace Engine::Platform
