/*
 * Computes one label's layout for a frame from its age, writing only to its own slots.
 */
#include "game/ui/worldtext/IndicatorJob.h"

#include <algorithm>
#include <cmath>

namespace Fernhollow::UI {

void IndicatorJob::Execute(std::size_t i) const
{
    const float t = (time - spawnTimes[i]) * invertedDuration;
    isFinished[i] = t >= 1.0f ? 1 : 0;

    // A zero duration can give 0 * infinity, a NaN that clamp would let through to the int cast.
    const float clamped = std::isnan(t) ? 1.0f : std::clamp(t, 0.0f, 1.0f);
    // For t = 0.5, d is 24.5: halfway between samples 24 and 25. At t = 1 both indices are 49.
    const float d = clamped * static_cast<float>(CURVE_SAMPLES - 1);
    const int k = static_cast<int>(std::floor(d));
    const int next = std::min(k + 1, CURVE_SAMPLES - 1);
    const float f = d - static_cast<float>(k);
    const Engine::Core::Vector2 sample =
        Engine::Core::Vector2::Lerp(scalePositionCurve[k], scalePositionCurve[next], f);
    alphas[i] = alphaCurve[k] + (alphaCurve[next] - alphaCurve[k]) * f;

    const Engine::Core::Vector2 p = worldPositions[i];
    const Engine::Render::Vector4 clip = viewProjMatrix * Engine::Render::Vector4{p.x, p.y, 0.0f, 1.0f};
    // Maps -1..1 after the divide to 0..1.
    const float vx = clip.x / clip.w * 0.5f + 0.5f;
    const float vy = clip.y / clip.w * 0.5f + 0.5f;
    scalePosition[i] = {sample.x * maxScale, sample.y * maxY, vx, vy};
}

} // namespace Fernhollow::UI
