#pragma once

#include "engine/core/Vector2.h"
#include "engine/jobs/IJobParallelFor.h"
#include "engine/jobs/JobHandle.h"
#include "game/easing/EasingFunctions.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Fernhollow::Easing {

class PositionEasingJobAnimation;

// Moves many objects onto their targets with one parallel batch per frame
// instead of one routine each. The frame step refreshes the targets and
// schedules the batch; workers compute every eased position while the frame
// goes on; the late step completes the batch and writes the positions back.
// The main thread leaves the parallel lists alone while a batch is in flight:
// animations added meanwhile wait for the next frame step.
class EasingPositionJobRunner {
public:
    struct TimeRange {
        float start;
        float end;
    };

    // Views of the parallel lists and the two clock readings of this frame.
    struct DoPosition2DJob : Engine::Jobs::IJobParallelFor {
        const TimeRange* timeData = nullptr;
        const float* useUnscaledTime = nullptr;
        const EasingFunction* easingFunctions = nullptr;
        const Engine::Core::Vector2* startPositions = nullptr;
        const Engine::Core::Vector2* targets = nullptr;
        Engine::Core::Vector2* positions = nullptr;
        float scaledNow = 0.0f;
        float unscaledNow = 0.0f;

        void Execute(std::size_t index) const override;
    };

    static constexpr std::size_t BATCH_SIZE = 16;
    static constexpr std::size_t INITIAL_WAITING_CAPACITY = 10;
    static constexpr std::size_t INITIAL_ACTIVE_CAPACITY = 50;

    EasingPositionJobRunner();
    ~EasingPositionJobRunner();
    EasingPositionJobRunner(const EasingPositionJobRunner&) = delete;
    EasingPositionJobRunner& operator=(const EasingPositionJobRunner&) = delete;

    // Active at once when it has started and no batch is in flight; waits otherwise.
    void AddJobAnimaiton(std::shared_ptr<PositionEasingJobAnimation> jobAnimation);
    // Frame step: activate started animations, refresh targets, schedule the batch.
    void Update();
    void ReinitializeJob();
    void AddActiveAnimation(std::shared_ptr<PositionEasingJobAnimation> jobAnimation);
    // Late frame step: complete the batch, write positions, finish and drop ended ones.
    void LateUpdate();
    void RemoveActiveAnimation(std::size_t index);
    // Waits for a batch in flight and releases every list.
    void Clear();

    std::size_t ActiveCount() const { return activeAnimations.size(); }
    std::size_t WaitingCount() const { return waitingAnimations.size(); }
    bool IsJobRunning() const { return isJobRunning; }

private:
    void EnsureCapacity(std::size_t capacity);

    std::vector<std::shared_ptr<PositionEasingJobAnimation>> waitingAnimations;
    std::vector<std::shared_ptr<PositionEasingJobAnimation>> activeAnimations;
    std::vector<TimeRange> timeData;
    std::vector<float> useUnscaledTime;
    std::vector<EasingFunction> easingFunctions;
    std::vector<Engine::Core::Vector2> startPositions;
    std::vector<Engine::Core::Vector2> targets;
    std::vector<Engine::Core::Vector2> positions;
    bool isJobRunning = false;
    DoPosition2DJob doPosition2DJob;
    Engine::Jobs::JobHandle doPosition2DJobHandle;
    std::size_t capacityCache = 0;

    // Ended animations of the late step; their callbacks run after the walk.
    std::vector<std::shared_ptr<PositionEasingJobAnimation>> finished;
};

} // namespace Fernhollow::Easing
