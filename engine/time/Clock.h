#pragma once

#include <cstdint>

namespace Engine::Time {

// Frame clock: scaled game time (stops at time scale 0) and real time.
class Clock {
public:
    static float DeltaTime() { return deltaTime; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime; }
    // Seconds of scaled game time since start.
    static double Now() { return now; }
    // Seconds of real time since start.
    static double UnscaledNow() { return unscaledNow; }
    static float TimeScale() { return timeScale; }
    static void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
    // Number of the frame being run (1 in the first frame, 0 before any).
    static std::uint64_t FrameCount() { return frameCount; }
    static float FixedDeltaTime() { return fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { fixedDeltaTime = dt > 1e-4f ? dt : 1e-4f; }
    // Real frame deltas above this are clamped (a stall must not teleport the game).
    static float MaximumDeltaTime() { return maximumDeltaTime; }
    static void SetMaximumDeltaTime(float dt) { maximumDeltaTime = dt; }
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    // True while the fixed (physics) steps of a frame run.
    static bool InFixedStep() { return inFixedStep; }

    // Frame loop only.
    static void BeginFrame(float realDelta);
    static void EndFrame() {}
    static void SetInFixedStep(bool v) { inFixedStep = v; }
    static void Reset();

private:
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double now = 0.0;
    static inline double unscaledNow = 0.0;
    static inline float timeScale = 1.0f;
    static inline std::uint64_t frameCount = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 0.1f;
    static inline int targetFrameRate = -1;
    static inline bool inFixedStep = false;
};

} // namespace Engine::Time
