#pragma once

#include <cstddef>

namespace Engine::Anim {

class Animator;

// Advances every enabled animator once per frame in the animate phase (on
// the first registration it hooks itself in; particles run after it, so
// they emit from animated positions). Main thread only.
class AnimatorSystem {
public:
    static constexpr int ANIMATE_ORDER = 0;

    static void Register(Animator* animator);
    static void Unregister(Animator* animator);
    // Steps every registered animator with the frame's scaled or real delta.
    static void AdvanceAll();
    static std::size_t Count();
};

} // namespace Engine::Anim
