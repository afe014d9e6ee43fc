#pragma once

#include "engine/core/Vector2.h"
#include "engine/jobs/IJobParallelFor.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Vector4.h"

#include <cstddef>
#include <cstdint>

namespace Fernhollow::UI {

// Lays out every floating number in one data-parallel pass: where it is in
// its life, its size and rise from the pre-sampled curves, and the viewport
// point of its world position. Reads and writes flat arrays only; item i
// touches only slot i.
class IndicatorJob : public Engine::Jobs::IJobParallelFor {
public:
    static constexpr int CURVE_SAMPLES = 50;

    // Read: CURVE_SAMPLES (scale, rise) pairs and CURVE_SAMPLES alphas.
    const Engine::Core::Vector2* scalePositionCurve = nullptr;
    const float* alphaCurve = nullptr;
    const float* spawnTimes = nullptr;
    const Engine::Core::Vector2* worldPositions = nullptr;
    // Written: (scale, rise, viewport x, viewport y), alpha, finished.
    Engine::Render::Vector4* scalePosition = nullptr;
    float* alphas = nullptr;
    std::uint8_t* isFinished = nullptr;

    Engine::Render::Matrix4x4 viewProjMatrix = Engine::Render::Matrix4x4::Identity();
    float invertedDuration = 1.0f;
    float time = 0.0f;
    float maxY = 0.0f;
    float maxScale = 1.0f;

    void Execute(std::size_t index) const override;
};

} // namespace Fernhollow::UI
