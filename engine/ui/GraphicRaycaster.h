#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace Engine::UI {

// Finds the raycast-target graphics under a screen point across every canvas
// that receives events, topmost first: later canvases (see Canvas) above
// earlier ones, and within a canvas what draws later above what draws
// earlier. Canvas groups that do not block raycasts and masks that clip the
// point away hide graphics from it.
class GraphicRaycaster {
public:
    static std::vector<RaycastResult> RaycastAll(Core::Vector2 screenPoint);
};

} // namespace Engine::UI
