#pragma once

namespace Fernhollow::Enemy {

// The red ground marker that announces where something lands or appears,
// registered as the template "Warning Circle" (the pools manager's pool of
// that name clones it). Sprite "enemies/warning_circle", a flat ellipse drawn
// under the actors.
class WarningCircleTemplate {
public:
    static constexpr const char* NAME = "Warning Circle";
    static constexpr const char* SPRITE = "enemies/warning_circle";
    // Under the enemies' shadows: the marker lies on the ground.
    static constexpr int SORTING_ORDER = -6;

    static void Register();
};

} // namespace Fernhollow::Enemy
