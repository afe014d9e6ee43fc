#pragma once

#include "engine/anim/AnimatorConditionMode.h"

namespace Engine::Anim {

// One test of a transition on a parameter (an index into the controller's parameters).
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;
    float threshold = 0.0f;
};

} // namespace Engine::Anim
