/*
 * Hands out drops from per-kind pools and sends them flying to the player once they are in reach.
 * Update starts a job that fills isInside from dropPositions; LateUpdate waits for it, pulls the
 * flagged drops and then lets the waiting ones in. dropList, dropPositions and isInside are
 * parallel: one index means the same drop in all three, so they grow and shrink together. While
 * isJobRunning is set, none of them may be resized, because the job holds raw pointers into them.
 */
#include "game/gameplay/drops/DropManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobSystem.h"
#include "engine/time/Clock.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/PositionEasingJobAnimation.h"
#include "game/gameplay/player/ICharacterBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Drops {

using Engine::Core::Log;
using Engine::Core::Ref;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Gameplay::PlayerBehavior;

std::string DropManager::PoolName(DropType dropType)
{
    std::string name = POOL_NAME_FORMAT;
    // The placeholder must be present in the format: otherwise find gives npos and replace throws
    // std::out_of_range.
    name.replace(name.find("{0}"), 3, std::string(DropTypeName(dropType)));
    return name;
}

// Gives none only when there is no player; the player's own transform is the last resort.
Transform* DropManager::PlayerCenterTransform()
{
    PlayerBehavior* player = PlayerBehavior::Player();
    if (player == nullptr) {
        return nullptr;
    }
    if (const Gameplay::ICharacterBehavior* character = player->Character()) {
        if (Transform* center = character->CenterTransform()) {
            return center;
        }
    }
    if (Transform* center = PlayerBehavior::CenterTransform()) {
        return center;
    }
    return player->GetTransform();
}

void DropManager::Init()
{
    // A job from the previous stage may still be using the arrays cleared below, so it has to end
    // first.
    CompleteJob();
    for (auto& [type, pool] : dropPools) {
        pool->Destroy();
    }
    dropPools.clear();
    lastTimeDropped.clear();
    dropList.clear();
    waitingDrop.clear();
    dropPositions.clear();
    isInside.clear();
    pickUpAllWhenFinished = false;
    if (!database) {
        Log::Error("Drop manager has no drop database; nothing can drop");
        // The maps stay empty, so Drop then logs an error and returns none for any kind.
        return;
    }
    for (const DropData& data : database->Gems()) {
        dropPools[data.dropType] = std::make_unique<Pool::PoolComponent<DropBehavior>>(
            PoolName(data.dropType), data.objectTemplate, POOL_SIZE, nullptr, false);
        lastTimeDropped[data.dropType] = 0.0f;
    }
    dropList.reserve(INITIAL_CAPACITY);
    dropPositions.reserve(INITIAL_CAPACITY);
    isInside.reserve(INITIAL_CAPACITY);
}

Pool::PoolComponent<DropBehavior>* DropManager::PoolOf(DropType dropType) const
{
    const auto it = dropPools.find(dropType);
    return it != dropPools.end() ? it->second.get() : nullptr;
}

float DropManager::LastTimeDropped(DropType dropType) const
{
    const auto it = lastTimeDropped.find(dropType);
    return it != lastTimeDropped.end() ? it->second : 0.0f;
}

// A query only: Drop does not consult it, so callers that want the cooldown must ask first. With a
// cooldown of 5 and a last drop at 12, the answer is no at 16 and yes from 17 on. An unlisted kind
// gets no.
bool DropManager::CheckDropCooldown(DropType dropType) const
{
    const DropData* data = database ? database->GetGemData(dropType) : nullptr;
    if (data == nullptr) {
        return false;
    }
    const double since = Engine::Time::Clock::Now() - static_cast<double>(LastTimeDropped(dropType));
    return since >= static_cast<double>(data->dropCooldown);
}

DropBehavior* DropManager::Drop(DropType dropType, Vector3 position)
{
    Pool::PoolComponent<DropBehavior>* pool = PoolOf(dropType);
    const DropData* data = database ? database->GetGemData(dropType) : nullptr;
    if (pool == nullptr || data == nullptr) {
        Log::Error("No drop of kind " + std::string(DropTypeName(dropType)) + " is authored; nothing dropped");
        return nullptr;
    }
    DropBehavior* drop = pool->GetEntity();
    if (drop == nullptr) {
        return nullptr;
    }
    drop->Init(*data);
    // The position must be set before the drop is listed, because AddDropToList copies it for the
    // magnet test.
    drop->GetTransform()->SetPosition(position);
    lastTimeDropped[dropType] = static_cast<float>(Engine::Time::Clock::Now());
    if (isJobRunning) {
        // The job is reading the arrays; this one joins in the late step.
        waitingDrop.push_back(drop->SelfRef<DropBehavior>());
    } else {
        AddDropToList(drop);
    }
    return drop;
}

// Takes a snapshot of the position: moving a listed drop afterwards does not change where the
// magnet test sees it. Null is accepted because a waiting drop may be gone by the time it is let
// in.
void DropManager::AddDropToList(DropBehavior* drop)
{
    if (drop == nullptr) {
        return;
    }
    dropList.push_back(drop->SelfRef<DropBehavior>());
    dropPositions.push_back(drop->GetTransform()->Position().XY());
    isInside.push_back(0);
}

void DropManager::MoveWaitingDropToActive()
{
    for (const Ref<DropBehavior>& waiting : waitingDrop) {
        AddDropToList(waiting.Get());
    }
    waitingDrop.clear();
}

void DropManager::Update()
{
    const PlayerBehavior* player = PlayerBehavior::Player();
    // With no job started, the late step pulls nothing and just lets the waiting drops in.
    if (dropList.empty() || player == nullptr) {
        return;
    }
    insideMagnetJob.positions = dropPositions.data();
    insideMagnetJob.playerPosition = PlayerBehavior::CenterPosition();
    insideMagnetJob.magnetDistanceSqr = player->MagnetRadiusSqr();
    insideMagnetJob.isInside = isInside.data();
    insideMagnetJobHandle = Engine::Jobs::JobSystem::Schedule(insideMagnetJob, dropList.size(), JOB_BATCH_SIZE);
    isJobRunning = true;
}

void DropManager::CompleteJob()
{
    if (isJobRunning) {
        isJobRunning = false;
        insideMagnetJobHandle.Complete();
    }
}

void DropManager::LateUpdate()
{
    // The flags can be read only after the job is complete. A postponed pick-up-all takes the
    // place of this frame's radius pass.
    if (isJobRunning) {
        CompleteJob();
        if (pickUpAllWhenFinished) {
            pickUpAllWhenFinished = false;
            PickUpAll();
        } else {
            // affectedByMagnet is not looked at here: a drop inside the radius is pulled whatever
            // its kind.
            PullDrops([this](std::size_t i) { return isInside[i] != 0; }, PULL_DELAY_STEP);
        }
    } else {
        pickUpAllWhenFinished = false;
    }
    // Comes after the pull, so drops made during the job miss this pass and are first tested in
    // the next Update.
    MoveWaitingDropToActive();
}

void DropManager::PickUpAllDrop()
{
    if (isJobRunning) {
        pickUpAllWhenFinished = true;
        return;
    }
    PickUpAll();
}

// Must not run during the job, since it removes entries from the arrays; PickUpAllDrop is the
// entry that checks this.
void DropManager::PickUpAll()
{
    PullDrops(
        [this](std::size_t i) {
            const DropBehavior* drop = dropList[i].Get();
            return drop != nullptr && drop->Data().affectedByMagnet;
        },
        PICK_UP_ALL_DELAY_STEP);
}

// Moves the last entry into the gap, so removal is cheap but order is lost: removing index 1 of 5
// puts entry 4 at index 1. The index must be valid, which also rules out an empty list.
void DropManager::RemoveAt(std::size_t index)
{
    const std::size_t last = dropList.size() - 1;
    if (index != last) {
        dropList[index] = std::move(dropList[last]);
        dropPositions[index] = dropPositions[last];
        isInside[index] = isInside[last];
    }
    dropList.pop_back();
    dropPositions.pop_back();
    isInside.pop_back();
}

template <class Take>
void DropManager::PullDrops(Take take, float delayStep)
{
    Transform* target = PlayerCenterTransform();
    if (target == nullptr) {
        return;
    }
    float delay = 0.0f;
    std::vector<Ref<DropBehavior>> arrivedAtOnce;
    // The index advances only past drops that stay. After a removal the same index holds the
    // former last entry, which has not been looked at yet.
    for (std::size_t i = 0; i < dropList.size();) {
        DropBehavior* drop = dropList[i].Get();
        if (drop == nullptr) {
            RemoveAt(i);
            continue;
        }
        if (!take(i)) {
            ++i;
            continue;
        }
        Ref<DropBehavior> ref = drop->SelfRef<DropBehavior>();
        auto flight = Easing::EasingExtensions::DoPositionJob(drop->GetTransform(), target, PULL_DURATION, delay, false,
                                                              Easing::EasingType::BackIn);
        if (flight) {
            // The drop may be destroyed in flight, so arrival goes through the Ref.
            flight->SetOnFinish([ref] {
                if (DropBehavior* arrived = ref.Get()) {
                    arrived->OnPickedUp();
                }
            });
        } else {
            arrivedAtOnce.push_back(ref); // no easing service: no flight either
        }
        // In a radius pass the first three drops start at delays 0, 0.002 and 0.004.
        delay += delayStep;
        // Listed no longer, so it is pulled only once.
        RemoveAt(i);
    }
    // After the walk: a magnet among them starts a pass of its own.
    for (const Ref<DropBehavior>& ref : arrivedAtOnce) {
        if (DropBehavior* drop = ref.Get()) {
            drop->OnPickedUp();
        }
    }
}

void DropManager::OnDestroy()
{
    // The workers must be done before the arrays they use are emptied.
    CompleteJob();
    dropList.clear();
    waitingDrop.clear();
    dropPositions = {};
    isInside = {};
}

} // namespace Fernhollow::Drops
