#pragma once

#include "engine/core/Vector2.h"

#include <limits>

namespace Fernhollow::UI {

class TextIndicatorBehavior;

// A live floating number: its label, when it appeared (game time) and the
// world point it hangs over.
struct IndicatorData {
    TextIndicatorBehavior* indicator = nullptr;
    float spawnTime = 0.0f;
    Engine::Core::Vector2 worldPosition{};
    // The number shown, when the text is one (NaN otherwise): hits landing
    // close by add to it instead of stacking labels.
    float value = std::numeric_limits<float>::quiet_NaN();
    // A heavy hit's number, drawn this much larger.
    bool heavy = false;
    float scale = 1.0f;
};

} // namespace Fernhollow::UI
