#pragma once

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationCurve.h"

namespace Engine::Anim {

// One animated property of a clip and the curve it follows over clip time.
struct PropertyCurve {
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
};

} // namespace Engine::Anim
