#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Fernhollow::Menu {

// Keeps a layout made for the reference width whole on a narrower view (4:3,
// a tablet), where the canvas matches height and would cut its sides off:
// the rectangle keeps the reference width, fills the parent's height and is
// scaled down until it fits across. As wide as the reference or wider, it
// simply fills the parent. Follows the window when it is resized.
class ReferenceWidthFit : public Engine::Core::Component {
public:
    float referenceWidth = 1920.0f;

    void Apply();
    float Scale() const { return scale; }

protected:
    void Awake() override { Apply(); }
    void LateUpdate() override;

private:
    Engine::Core::Vector2 fittedTo{};
    float scale = 1.0f;
};

} // namespace Fernhollow::Menu
