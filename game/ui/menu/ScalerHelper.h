#pragma once

#include "engine/core/Component.h"

namespace Fernhollow::Menu {

// Placed beside a canvas scaler: when created, picks what the layout scales
// with from the view's shape. A view wider than half its height matches the
// reference height, a narrower one the reference width.
class ScalerHelper : public Engine::Core::Component {
public:
    static constexpr float MATCH_HEIGHT_ABOVE_ASPECT = 0.5f;

    // The view's width / height: the main camera's, else the screen's.
    static float ViewAspect();
    void Apply();

protected:
    void Awake() override;
};

} // namespace Fernhollow::Menu
