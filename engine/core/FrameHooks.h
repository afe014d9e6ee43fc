#pragma once

#include <cstdint>
#include <functional>

namespace Engine::Core {

// Points in the frame where engine modules plug in their work:
//   Input       devices poll, actions fire their events
//   FixedStep   once per fixed step: physics step and trigger callbacks
//   Animate     after the frame routines: animators, particles
//   LateUpdate  after the components' LateUpdate
//   Render      world first (order < 100), then UI (order >= 100)
//   EndOfFrame  after end-of-frame routines, before deferred destroys
enum class FramePhase { Input, FixedStep, Animate, LateUpdate, Render, EndOfFrame, Count };

using FrameHookId = std::uint64_t;

class FrameHooks {
public:
    // Lower order runs first within a phase.
    static FrameHookId Add(FramePhase phase, std::function<void()> hook, int order = 0);
    static void Remove(FrameHookId id);
    static void Run(FramePhase phase);
    static void Clear();
};

} // namespace Engine::Core
