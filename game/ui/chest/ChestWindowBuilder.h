#pragma once

namespace Engine::Core {
class Transform;
}

namespace Fernhollow::UI {

class ChestWindowBehavior;

// Builds the chest window in the in-game screen's look: the panel with the
// chest, five slot-machine lines, the coin counter, the full-window skip
// button and the take button. Inactive until a chest opens it.
class ChestWindowBuilder {
public:
    static constexpr int LINES = 5;
    static constexpr const char* HEADING = "宝箱！";
    static constexpr const char* TAKE_LABEL = "收下";

    static ChestWindowBehavior* Build(Engine::Core::Transform* parent);
};

} // namespace Fernhollow::UI
