#pragma once

#include "engine/core/Component.h"

namespace Fernhollow::Menu {

// Turns its object on real time while active: a waiting ring.
class SpinnerBehavior : public Engine::Core::Component {
public:
    // Degrees per second, clockwise.
    float speed = 300.0f;

protected:
    void Update() override;
};

} // namespace Fernhollow::Menu
