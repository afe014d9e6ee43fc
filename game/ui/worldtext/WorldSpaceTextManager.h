#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/jobs/JobHandle.h"
#include "engine/render/Vector4.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/PoolComponent.h"
#include "game/ui/worldtext/HitWeight.h"
#include "game/ui/worldtext/IndicatorData.h"
#include "game/ui/worldtext/IndicatorJob.h"
#include "game/ui/worldtext/TextIndicatorBehavior.h"
#include "game/ui/worldtext/WorldTextTemplates.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Render {
class Camera;
}
namespace Engine::UI {
class RectTransform;
}

namespace Fernhollow::UI {

// Floating damage numbers over the world. Per-label data lives in flat
// arrays; one job per frame computes every label's size, rise, fade and
// viewport anchor (scheduled in Update, completed in LateUpdate), and the
// main thread only applies the results to pooled labels. Labels spawned
// while the job runs wait in a side list until the late step.
class WorldSpaceTextManager : public Engine::Core::Component {
public:
    static constexpr int POOL_SIZE = 500;
    // How many of the newest labels a number looks through for one to join.
    static constexpr std::size_t MERGE_LOOKBACK = 64;
    static constexpr std::size_t INITIAL_CAPACITY = 100;
    static constexpr std::size_t BATCH_SIZE = 32;
    static constexpr int CURVE_SAMPLES = IndicatorJob::CURVE_SAMPLES;
    static constexpr const char* POOL_NAME = "Text Indicator";

    // Authored.
    Engine::UI::RectTransform* canvasRect = nullptr;
    Pool::ObjectTemplate labelTemplate;
    // Over a label's life t in [0, 1]: size factor, rise factor, opacity.
    Engine::Anim::AnimationCurve scaleCurve;
    Engine::Anim::AnimationCurve positionCurve;
    Engine::Anim::AnimationCurve alphaCurve = Engine::Anim::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float maxScale = 1.0f;
    // Peak rise, canvas units.
    float maxY = 60.0f;
    // Life of a label, seconds of game time.
    float duration = 0.8f;
    // A number landing within this world distance of a number that appeared
    // less than mergeWindow seconds ago adds to it, so a crowd shows a few
    // growing sums rather than a clump of labels (0: every number its own label).
    float mergeDistance = 0.0f;
    float mergeWindow = 0.25f;
    // Labels above this viewport height are not drawn: the HUD's top band
    // (experience bar, timer, counters, pause button) stays clear. Above 1: all drawn.
    float hudTopViewport = 2.0f;
    // A heavy hit's number: larger, in its own colours, so it stands out of a crowd's.
    float heavyScale = WorldTextTemplates::HEAVY_SCALE;
    Engine::Core::Color normalColor = WorldTextTemplates::NORMAL_COLOR;
    Engine::Core::Color normalOutline = WorldTextTemplates::NORMAL_OUTLINE;
    Engine::Core::Color heavyColor = WorldTextTemplates::HEAVY_COLOR;
    Engine::Core::Color heavyOutline = WorldTextTemplates::HEAVY_OUTLINE;

    // Shows text over a world point, from this frame on; `heavy` for a hit
    // well above the usual (Hits() tells). Heavy and ordinary numbers merge
    // only with their own kind.
    // Nothing when the player turned damage numbers off.
    virtual void SpawnText(Engine::Core::Vector2 worldPos, std::string text, bool heavy = false);
    virtual void AddIndicatorData(const IndicatorData& data);
    // The run's hits so far, which tell a heavy one.
    HitWeight& Hits() { return hitWeight; }

    const std::vector<IndicatorData>& Indicators() const { return indicators; }
    const std::vector<IndicatorData>& WaitingIndicators() const { return waitingIndicators; }
    // Index-aligned with Indicators(); the last job's results.
    const Engine::Render::Vector4& ScalePosition(std::size_t index) const { return scalePosition[index]; }
    float Alpha(std::size_t index) const { return alphas[index]; }
    bool IsJobRunning() const { return isJobRunning; }
    const Pool::PoolComponent<TextIndicatorBehavior>* IndicatorsPool() const { return indicatorsPool.get(); }
    // The pre-sampled curves: (scale, rise) at t = i / (CURVE_SAMPLES - 1).
    const std::array<Engine::Core::Vector2, CURVE_SAMPLES>& ScalePositionCurve() const { return scalePositionCurve; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Initialise();
    void RefreshJobViews();
    void RemoveAt(std::size_t index);
    bool MergeInto(std::vector<IndicatorData>& list, Engine::Core::Vector2 worldPos, float value, float now,
                   bool heavy);
    Engine::Render::Camera* MainCamera();

    bool initialised = false;
    HitWeight hitWeight;
    std::unique_ptr<Pool::PoolComponent<TextIndicatorBehavior>> indicatorsPool;
    std::vector<IndicatorData> indicators;
    std::vector<IndicatorData> waitingIndicators;
    Engine::Core::Ref<Engine::Render::Camera> mainCamera;
    float invertedDuration = 1.0f;
    std::array<Engine::Core::Vector2, CURVE_SAMPLES> scalePositionCurve{};
    std::array<float, CURVE_SAMPLES> alphaSamples{};

    std::vector<float> spawnTimes;
    std::vector<Engine::Core::Vector2> worldPositions;
    std::vector<Engine::Render::Vector4> scalePosition;
    std::vector<float> alphas;
    std::vector<std::uint8_t> isFinished;
    std::size_t capacityCache = 0;
    bool isJobRunning = false;
    IndicatorJob indicatorJob;
    Engine::Jobs::JobHandle indicatorJobHandle;
};

} // namespace Fernhollow::UI
