#pragma once

namespace Engine::Core {

// One frame of the engine, in the documented order:
//  1 time  2 input  3 fixed steps (physics, fixed routines)  4 Start + Update
//  5 frame routines  6 animators, particles  7 LateUpdate  8 render
//  9 end-of-frame routines, deferred destroys
class FrameLoop {
public:
    static void RunFrame(float realDelta);
    // Fixed steps are capped per frame so a long frame cannot snowball.
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;
    static void Reset();
};

} // namespace Engine::Core
