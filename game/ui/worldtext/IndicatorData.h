#pragma once

#include "engine/core/Vector2.h"

namespace Fernhollow::UI {

class TextIndicatorBehavior;

// A live floating number: its label, when it appeared (game time) and the
// world point it hangs over.
struct IndicatorData {
    TextIndicatorBehavior* indicator = nullptr;
    float spawnTime = 0.0f;
    Engine::Core::Vector2 worldPosition{};
};

} // namespace Fernhollow::UI
