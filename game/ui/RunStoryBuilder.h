#pragma once

namespace Engine::UI {
class RectTransform;
}

namespace Fernhollow::UI {

class RunStoryPanel;

// Lays out a run's story inside an end screen's panel: the numbers in a
// column on the left, the held abilities in rows on the right.
class RunStoryBuilder {
public:
    // Room for a full hand: every active and every passive slot.
    static constexpr int ABILITY_ROWS = 10;

    static RunStoryPanel* Build(Engine::UI::RectTransform* panel, float top);
};

} // namespace Fernhollow::UI
