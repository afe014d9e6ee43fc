#pragma once

#include "engine/core/Rect.h"

#include <functional>
#include <optional>

namespace Engine::Core {
class Transform;
}

namespace Engine::UI {

class Canvas;
class Graphic;

// Visits the graphics of one sorting canvas in draw order (depth first,
// parents before children, siblings in order, an object's graphics in
// component order), with what the canvas groups and masks above each one add
// up to. Inactive objects, disabled graphics and nested canvases that sort
// on their own are skipped.
class CanvasWalker {
public:
    struct State {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        // Screen pixels, origin bottom-left; none when unmasked.
        std::optional<Core::Rect> clip;
    };
    using Visitor = std::function<void(Graphic& graphic, const State& state)>;

    static void Walk(Canvas& canvas, const Visitor& visit);

private:
    static void Visit(Core::Transform& node, State state, bool isStart, const Visitor& visit);
};

} // namespace Engine::UI
