#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/jobs/JobHandle.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/drops/DropBehavior.h"
#include "game/gameplay/drops/DropDatabase.h"
#include "game/gameplay/drops/InsideMagnetJob.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Core {
class Transform;
}

namespace Fernhollow::Drops {

// Keeps the pickups of a run: one pool per kind, a cooldown per kind, and
// every frame the drops that lie inside the player's magnet radius fly into
// the player. The radius test runs as a parallel job between the frame step
// and the late step over flat arrays kept beside the list of drops; while it
// runs, new drops wait in a side list and join in the late step.
class DropManager : public Engine::Core::Component {
public:
    static constexpr int POOL_SIZE = 100;
    static constexpr std::size_t INITIAL_CAPACITY = 500;
    static constexpr std::size_t JOB_BATCH_SIZE = 64;
    static constexpr float PULL_DURATION = 0.25f;
    // Stagger between the flights of one pass, so arrivals come one by one.
    static constexpr float PULL_DELAY_STEP = 0.002f;
    static constexpr float PICK_UP_ALL_DELAY_STEP = 0.001f;
    static constexpr const char* POOL_NAME_FORMAT = "Drop_{0}";

    // Authored.
    std::shared_ptr<const DropDatabase> database;

    // Rewire to: StageController::DropManager().

    // Stage start: the pools, and every kind free to drop at once.
    virtual void Init();
    virtual void MoveWaitingDropToActive();
    // Pulls in every magnet-affected drop: now, or once this frame's job is done.
    virtual void PickUpAllDrop();
    virtual void PickUpAll();
    virtual bool CheckDropCooldown(DropType dropType) const;
    // A drop of that kind at the position; none when the kind has no pool.
    virtual DropBehavior* Drop(DropType dropType, Engine::Core::Vector3 position);
    virtual void AddDropToList(DropBehavior* drop);

    // The pool's name for a kind: "Drop_SmallGem", ...
    static std::string PoolName(DropType dropType);
    // Where drops fly: the character's centre, else the player's centre point.
    static Engine::Core::Transform* PlayerCenterTransform();

    std::size_t DropCount() const { return dropList.size(); }
    std::size_t WaitingCount() const { return waitingDrop.size(); }
    const std::vector<Engine::Core::Ref<DropBehavior>>& Drops() const { return dropList; }
    bool IsJobRunning() const { return isJobRunning; }
    Pool::PoolComponent<DropBehavior>* PoolOf(DropType dropType) const;
    float LastTimeDropped(DropType dropType) const;

protected:
    // The magnet test of the frame.
    void Update() override;
    // The pull: completes the job and sends the drops inside on their way.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Flies every listed drop that `take` picks into the player; swap-back removal.
    template <class Take>
    void PullDrops(Take take, float delayStep);
    void RemoveAt(std::size_t index);
    void CompleteJob();

    std::map<DropType, std::unique_ptr<Pool::PoolComponent<DropBehavior>>> dropPools;
    std::map<DropType, float> lastTimeDropped;
    std::vector<Engine::Core::Ref<DropBehavior>> dropList;
    std::vector<Engine::Core::Ref<DropBehavior>> waitingDrop;
    std::vector<Engine::Core::Vector2> dropPositions;
    // Bytes, not vector<bool>: workers write neighbouring flags at once.
    std::vector<std::uint8_t> isInside;
    InsideMagnetJob insideMagnetJob;
    Engine::Jobs::JobHandle insideMagnetJobHandle;
    bool isJobRunning = false;
    bool pickUpAllWhenFinished = false;
};

} // namespace Fernhollow::Drops
