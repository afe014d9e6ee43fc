#pragma once

#include <string>

namespace Engine::Anim {

// A state plays one clip (or none) at `speed`, times the float parameter
// `speedParameter` when one is set (an index into the controller's parameters, or -1).
struct AnimatorState {
    std::string name;
    int hash = 0;
    int clip = -1;
    float speed = 1.0f;
    int speedParameter = -1;
};

} // namespace Engine::Anim
