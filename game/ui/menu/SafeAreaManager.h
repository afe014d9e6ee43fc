#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine::UI {
class RectTransform;
}

namespace Fernhollow::Menu {

// Fits the listed screen rectangles between the top and bottom insets of the
// screen's safe area (notches, system bars) when created. Only the vertical
// insets apply: the rectangles always span the full width.
class SafeAreaManager : public Engine::Core::Component {
public:
    // Authored.
    std::vector<Engine::Core::Ref<Engine::UI::RectTransform>> screens;

    // Applies the safe area now (also what creation does).
    void Apply();

protected:
    void Awake() override;
};

} // namespace Fernhollow::Menu
