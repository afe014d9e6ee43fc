#pragma once

namespace Engine::Input {

// Thresholds shared by every device and action of one input system.
struct InputSettings {
    // Actuation at which a button counts as pressed.
    float defaultButtonPressPoint = 0.5f;
    // A pressed button is released below pressPoint × this (keeps a trigger held near the
    // press point from chattering).
    float buttonReleaseThreshold = 0.75f;
    // Stick and trigger dead zones: below min reads 0, above max reads full.
    float defaultDeadzoneMin = 0.125f;
    float defaultDeadzoneMax = 0.925f;
};

} // namespace Engine::Input
