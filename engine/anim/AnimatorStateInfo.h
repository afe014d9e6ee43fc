#pragma once

#include <string_view>

namespace Engine::Anim {

// Where an animator is: its state, and how far into it (normalised: 1 = one
// pass of the clip; looping states keep counting up).
struct AnimatorStateInfo {
    int nameHash = 0;
    std::string_view name;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
    float speed = 1.0f;
};

} // namespace Engine::Anim
