/*
 * Advances the shared frame times once per frame and restores their defaults.
 */
#include "engine/time/Clock.h"

#include <algorithm>

namespace Engine::Time {

void Clock::BeginFrame(float realDelta)
{
    ++frameCount;
    // Unscaled time is clamped too, so after a long stall it falls behind real time.
    unscaledDeltaTime = std::clamp(realDelta, 0.0f, maximumDeltaTime);
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledNow += unscaledDeltaTime;
    now += deltaTime;
}

void Clock::Reset()
{
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    now = 0.0;
    unscaledNow = 0.0;
    timeScale = 1.0f;
    frameCount = 0;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 0.1f;
    targetFrameRate = -1;
    inFixedStep = false;
}

} // namespace Engine::Time
