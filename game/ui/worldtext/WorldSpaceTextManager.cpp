/*
 * Spawns floating numbers, animates them through a parallel job and retires them when their life
 * ends. SpawnText first tries to add a number to a recent label nearby, and otherwise takes one
 * from the pool. Update hands the flat arrays to the job; LateUpdate waits for it, applies the
 * results, removes finished labels and then admits those that waited. Between these two steps the
 * arrays must not grow or shrink, because the job holds raw pointers into them. The indicator list
 * and the five arrays share one index per label.
 */
#include "game/ui/worldtext/WorldSpaceTextManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/jobs/JobSystem.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "game/save/DisplaySave.h"
#include "game/ui/worldtext/WorldTextTemplates.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Fernhollow::UI {

using Engine::Core::Vector2;
using Engine::Render::Vector4;

namespace {
float GameTime() { return static_cast<float>(Engine::Time::Clock::Now()); }
} // namespace

void WorldSpaceTextManager::Start() { Initialise(); }

void WorldSpaceTextManager::Initialise()
{
    // SpawnText also calls this, so a number can be shown before Start has run; whichever comes
    // first does the setup.
    if (initialised) {
        return;
    }
    initialised = true;
    if (labelTemplate.IsEmpty()) {
        labelTemplate = WorldTextTemplates::DamageLabelTemplate();
    }
    indicatorsPool = std::make_unique<Pool::PoolComponent<TextIndicatorBehavior>>(
        POOL_NAME, labelTemplate, POOL_SIZE,
        canvasRect != nullptr ? static_cast<Engine::Core::Transform*>(canvasRect) : GetTransform());
    MainCamera();
    // The duration must be above zero. It is read once here, as are the curves, maxScale and maxY
    // for the job, so later changes to them do not reach it.
    invertedDuration = 1.0f / duration;

    for (int i = 0; i < CURVE_SAMPLES; ++i) {
        // Dividing by one less than the count puts samples on both ends: index 0 is t = 0 and
        // index 49 is t = 1.
        const float t = static_cast<float>(i) / static_cast<float>(CURVE_SAMPLES - 1);
        scalePositionCurve[static_cast<std::size_t>(i)] = {scaleCurve.Evaluate(t), positionCurve.Evaluate(t)};
        alphaSamples[static_cast<std::size_t>(i)] = alphaCurve.Evaluate(t);
    }

    spawnTimes.reserve(INITIAL_CAPACITY);
    worldPositions.reserve(INITIAL_CAPACITY);
    scalePosition.reserve(INITIAL_CAPACITY);
    alphas.reserve(INITIAL_CAPACITY);
    isFinished.reserve(INITIAL_CAPACITY);
    indicatorJob.scalePositionCurve = scalePositionCurve.data();
    indicatorJob.alphaCurve = alphaSamples.data();
    indicatorJob.invertedDuration = invertedDuration;
    indicatorJob.time = 0.0f;
    indicatorJob.maxScale = maxScale;
    indicatorJob.maxY = maxY;
    RefreshJobViews();
}

Engine::Render::Camera* WorldSpaceTextManager::MainCamera()
{
    // The camera is looked up again once the held reference is empty, for example after the old
    // camera is destroyed.
    if (!mainCamera) {
        if (Engine::Render::Camera* camera = Engine::Render::Camera::Main()) {
            mainCamera = camera->SelfRef<Engine::Render::Camera>();
        }
    }
    return mainCamera.Get();
}

void WorldSpaceTextManager::RefreshJobViews()
{
    // These pointers go stale whenever a vector reallocates, so this must run again before the
    // next job is scheduled.
    indicatorJob.spawnTimes = spawnTimes.data();
    indicatorJob.worldPositions = worldPositions.data();
    indicatorJob.scalePosition = scalePosition.data();
    indicatorJob.alphas = alphas.data();
    indicatorJob.isFinished = isFinished.data();
    capacityCache = spawnTimes.capacity();
}

bool WorldSpaceTextManager::MergeInto(std::vector<IndicatorData>& list, Vector2 worldPos, float value, float now,
                                      bool heavy)
{
    if (mergeDistance <= 0.0f) {
        return false;
    }
    // Compared with the squared distance below, which spares a square root per label.
    const float reach = mergeDistance * mergeDistance;
    // The newest labels sit at the end (swap-back only moves old ones forward).
    const std::size_t first = list.size() > MERGE_LOOKBACK ? list.size() - MERGE_LOOKBACK : 0;
    // Runs from newest to oldest: with 100 labels it visits indices 99 down to 36. The decrement
    // inside the test keeps the unsigned index from wrapping at zero.
    for (std::size_t i = list.size(); i-- > first;) {
        IndicatorData& data = list[i];
        // Text that is not a number has NaN here and cannot be summed. The window counts from the
        // label's first appearance and joining does not renew it, so a steady stream of hits
        // starts a new label in time.
        if (std::isnan(data.value) || data.heavy != heavy || now - data.spawnTime > mergeWindow) {
            continue;
        }
        const Vector2 d = data.worldPosition - worldPos;
        if (d.x * d.x + d.y * d.y > reach) {
            continue;
        }
        data.value += value;
        char text[24];
        // Only the display is rounded; the stored sum keeps its fraction, so 12.4 and 12.4 show as
        // 25 and later hits add to 24.8.
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(data.value));
        data.indicator->SetText(text);
        return true;
    }
    return false;
}

void WorldSpaceTextManager::SpawnText(Vector2 worldPos, std::string text, bool heavy)
{
    if (const Save::DisplaySave* display = Save::DisplaySave::Current();
        display != nullptr && !display->DamageNumbers()) {
        return;
    }
    Initialise();
    float value = std::numeric_limits<float>::quiet_NaN();
    {
        const char* begin = text.data();
        const char* end = begin + text.size();
        float parsed = 0.0f;
        // The whole text must parse: "12" becomes a value that can merge, while "12%" or an empty
        // text stays NaN and gets its own label.
        if (const auto [ptr, ec] = std::from_chars(begin, end, parsed); ec == std::errc() && ptr == end) {
            value = parsed;
        }
    }
    const float now = GameTime();
    // The waiting list holds the newest labels, so it is tried first. Merging changes only the
    // list entry and the label's text, which the job does not use, so it may happen while the job
    // runs.
    if (!std::isnan(value) &&
        (MergeInto(waitingIndicators, worldPos, value, now, heavy) ||
         MergeInto(indicators, worldPos, value, now, heavy))) {
        return;
    }
    const Engine::Render::Camera* camera = MainCamera();
    // Checked before the pool is asked, so no label is taken that could not be placed.
    if (camera == nullptr) {
        Engine::Core::Log::Warning("No main camera for the floating text");
        return;
    }
    const Engine::Core::Vector3 v = camera->WorldToViewportPoint({worldPos.x, worldPos.y, 0.0f});
    TextIndicatorBehavior* label = indicatorsPool->GetEntity();
    if (label == nullptr) {
        return;
    }
    const float scale = heavy ? heavyScale : 1.0f;
    label->SetText(std::move(text));
    // Pooled labels are reused by either kind.
    label->SetColors(heavy ? heavyColor : normalColor, heavy ? heavyOutline : normalOutline);
    label->SetAnchors({v.x, v.y});
    label->SetPosition({0.0f, 0.0f});
    // Looks as it will at the start of its life until the first layout reaches it.
    label->SetScale(scalePositionCurve[0].x * maxScale * scale);
    label->SetAlpha(v.y > hudTopViewport ? 0.0f : alphaSamples[0]);

    const IndicatorData data{label, now, worldPos, value, heavy, scale};
    // Adding now could reallocate arrays the running job is using; LateUpdate moves the entry over
    // once the job is done.
    if (isJobRunning) {
        waitingIndicators.push_back(data);
    } else {
        AddIndicatorData(data);
    }
}

void WorldSpaceTextManager::AddIndicatorData(const IndicatorData& data)
{
    indicators.push_back(data);
    spawnTimes.push_back(data.spawnTime);
    worldPositions.push_back(data.worldPosition);
    // This and the next two are placeholders that keep the indices aligned; the next job fills
    // them.
    scalePosition.push_back(Vector4{});
    alphas.push_back(0.0f);
    isFinished.push_back(0);
    // The arrays grow together, so one capacity tells when their storage moved.
    if (spawnTimes.capacity() != capacityCache || worldPositions.data() != indicatorJob.worldPositions ||
        scalePosition.data() != indicatorJob.scalePosition || alphas.data() != indicatorJob.alphas ||
        isFinished.data() != indicatorJob.isFinished) {
        RefreshJobViews();
    }
}

void WorldSpaceTextManager::Update()
{
    if (indicators.empty()) {
        return;
    }
    const Engine::Render::Camera* camera = MainCamera();
    // With no camera no job is scheduled, so LateUpdate leaves the labels as they stand.
    if (camera == nullptr) {
        return;
    }
    // The product applies the camera transform first and the projection second; swapping the
    // factors would give wrong viewport points.
    indicatorJob.viewProjMatrix = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    indicatorJob.time = GameTime();
    indicatorJobHandle = Engine::Jobs::JobSystem::Schedule(indicatorJob, indicators.size(), BATCH_SIZE);
    isJobRunning = true;
}

void WorldSpaceTextManager::RemoveAt(std::size_t i)
{
    // Fills the gap with the last entry instead of shifting the rest, so removal costs the same at
    // each index but does not keep the order. All six containers must make the same move, or
    // labels would take on each other's results. The list must not be empty.
    const std::size_t last = indicators.size() - 1;
    if (i != last) {
        indicators[i] = indicators[last];
        spawnTimes[i] = spawnTimes[last];
        worldPositions[i] = worldPositions[last];
        scalePosition[i] = scalePosition[last];
        alphas[i] = alphas[last];
        isFinished[i] = isFinished[last];
    }
    indicators.pop_back();
    spawnTimes.pop_back();
    worldPositions.pop_back();
    scalePosition.pop_back();
    alphas.pop_back();
    isFinished.pop_back();
}

void WorldSpaceTextManager::LateUpdate()
{
    if (isJobRunning) {
        isJobRunning = false;
        // The results may be read, and the arrays resized, only after this wait.
        indicatorJobHandle.Complete();
        for (std::size_t i = 0; i < indicators.size();) {
            TextIndicatorBehavior* label = indicators[i].indicator;
            if (isFinished[i] != 0) {
                label->GetGameObject()->SetActive(false);
                RemoveAt(i);
                // The index stays put because the former last label now sits in this slot and has
                // not been looked at yet.
                continue;
            }
            // A copy, so the heavy factor enlarges the label while the stored job result stays
            // unscaled.
            Vector4 layout = scalePosition[i];
            layout.x *= indicators[i].scale;
            label->SetAnimationParameters(layout);
            label->SetAlpha(scalePosition[i].w > hudTopViewport ? 0.0f : alphas[i]);
            ++i;
        }
    }
    // Admitted after the loop on purpose: their layout slots still hold zeros, and applying those
    // would shrink the new labels to nothing for a frame.
    for (const IndicatorData& data : waitingIndicators) {
        AddIndicatorData(data);
    }
    waitingIndicators.clear();
}

void WorldSpaceTextManager::OnDestroy()
{
    if (isJobRunning) {
        isJobRunning = false;
        // The job may still be writing into the arrays, so it has to end before they are emptied.
        indicatorJobHandle.Complete();
    }
    indicators.clear();
    waitingIndicators.clear();
    spawnTimes = {};
    worldPositions = {};
    scalePosition = {};
    alphas = {};
    isFinished = {};
}

} // namespace Fernhollow::UI
