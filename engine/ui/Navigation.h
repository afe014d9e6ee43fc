#pragma once

#include "engine/core/Ref.h"

namespace Engine::UI {

class Selectable;

// How a selectable hands the selection on when a move arrives.
//   None        never; it cannot be reached by moves either
//   Horizontal  left/right only, to the nearest selectable that way
//   Vertical    up/down only
//   Automatic   all four directions, to the nearest selectable that way
//   Explicit    to the selectable named for each direction (none: stay)
// With wrapAround, a horizontal or vertical move past the last one comes back
// round to the farthest one on the other side.
struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

    Mode mode = Mode::Automatic;
    bool wrapAround = false;
    Core::Ref<Selectable> selectOnUp;
    Core::Ref<Selectable> selectOnDown;
    Core::Ref<Selectable> selectOnLeft;
    Core::Ref<Selectable> selectOnRight;

    bool AllowsHorizontal() const { return mode == Mode::Horizontal || mode == Mode::Automatic; }
    bool AllowsVertical() const { return mode == Mode::Vertical || mode == Mode::Automatic; }
};

} // namespace Engine::UI
