#pragma once

#include "engine/anim/AnimatorParameterType.h"

#include <string>

namespace Engine::Anim {

// An authored parameter of a state machine and the value it starts with.
struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

} // namespace Engine::Anim
