#pragma once

#include <string>

namespace Engine::Anim {

// At `time` seconds into its clip, calls the operation `functionName` on the
// components of the animated object (GameObject::SendMessage).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

} // namespace Engine::Anim
