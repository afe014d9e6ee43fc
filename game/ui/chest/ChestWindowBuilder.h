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
    // String-table keys.
    static constexpr const char* HEADING = "chest.heading";
    static constexpr const char* TAKE_LABEL = "chest.take";

    static ChestWindowBehavior* Build(Engine::Core::Transform* parent);
};

} // namespace Fernhollow::UI
