/*
 * Owns the current field and the boss fences and answers position questions from both. Init swaps
 * the field and then makes the fences. For a fight, SpawnFence picks the fence of a boss kind,
 * registers it with the boss fight service and raises it where the field says; RemoveFence undoes
 * this. The active fence is not stored here but read back from the service, so the fence checks
 * depend on that registration. Without a field, no point counts as outside.
 */
#include "game/gameplay/field/StageFieldManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/bossfight/BossfightManager.h"
#include "game/gameplay/field/EndlessFieldBehavior.h"
#include "game/gameplay/field/HorizontalFieldBehavior.h"
#include "game/gameplay/field/IBossFenceBehavior.h"
#include "game/gameplay/field/RectFieldBehavior.h"
#include "game/gameplay/field/StageFieldDatabase.h"
#include "game/gameplay/field/VerticalFieldBehavior.h"
#include "game/run/StageController.h"

#include <string>

namespace Fernhollow::Field {

using Engine::Core::Log;
using Engine::Core::Vector2;

std::unique_ptr<IFieldBehavior> StageFieldManager::CreateField(StageType stageType)
{
    switch (stageType) {
    case StageType::Endless:
        // Endless shares the final return with any value outside the listed cases, so the result
        // is never null.
        break;
    case StageType::VerticalEndless:
        return std::make_unique<VerticalFieldBehavior>();
    case StageType::HorizontalEndless:
        return std::make_unique<HorizontalFieldBehavior>();
    case StageType::Rect:
        return std::make_unique<RectFieldBehavior>();
    }
    return std::make_unique<EndlessFieldBehavior>();
}

void StageFieldManager::Init(StageType stageType, const StageFieldData& fieldData, bool spawnProp,
                             const Engine::Timeline::TimelineDirector* director)
{
    // Replacing the pointer alone would leave old chunks in the scene: RectFieldBehavior, for one,
    // removes them in Clear and not in its destructor.
    if (field) {
        field->Clear();
    }
    field = CreateField(stageType);
    field->Init(fieldData, spawnProp);
    // The boss fights list one fence per boss kind of the director's timeline.
    (void)director;
    CreateFences();
}

void StageFieldManager::Init(StageType stageType, std::string_view fieldDataName, bool spawnProp,
                             const Engine::Timeline::TimelineDirector* director)
{
    std::shared_ptr<const StageFieldData> data = StageFieldDatabase::Find(fieldDataName);
    if (!data) {
        Log::Error("No field data named \"" + std::string(fieldDataName) + "\"; the stage has no ground");
        // The stage still gets a field object of the right kind, built from empty data and without
        // props, so later calls have something to ask.
        Init(stageType, StageFieldData{}, false, director);
        return;
    }
    Init(stageType, *data, spawnProp, director);
}

// Adds to the map without emptying it, so a repeated Init keeps the fences already made. A
// template that fails costs only its own boss kind, for which FenceOf then returns null.
void StageFieldManager::CreateFences()
{
    const Bossfight::BossfightManager* bossfights = StageController::BossfightManager();
    if (bossfights == nullptr) {
        Log::Error("StageFieldManager: no boss fight service; the stage's bosses get no fences");
        return;
    }
    for (const auto& entry : bossfights->fenceTemplates) {
        if (fences.contains(entry.bossType)) {
            continue; // one fence serves every fight with the same boss
        }
        Engine::Core::GameObject* object = entry.fenceTemplate.Instantiate(nullptr);
        if (object == nullptr) {
            continue;
        }
        auto* fence = object->GetComponent<IBossFenceBehavior>();
        if (fence == nullptr) {
            Log::Error("Fence template " + entry.fenceTemplate.Name() + " has no fence behaviour");
            Engine::Core::DestroyImmediate(object);
            continue;
        }
        // Switched off before Init, as the interface expects an inactive fence there; it waits in
        // this state until a fight raises it.
        object->SetActive(false);
        fence->Init();
        fences[entry.bossType] = StoredFence{object->SelfRef(), fence};
    }
}

// Does not call Init on the new field, so the caller has to hand over one that is ready. Null is
// accepted and leaves the manager without a field.
void StageFieldManager::SetField(std::unique_ptr<IFieldBehavior> value)
{
    if (field) {
        field->Clear();
    }
    field = std::move(value);
}

void StageFieldManager::Update()
{
    if (field) {
        field->Update();
    }
}

void StageFieldManager::OnDestroy()
{
    if (field) {
        field->Clear();
        field.reset();
    }
}

bool StageFieldManager::ValidatePosition(Vector2 position, Vector2 offset, bool withFence) const
{
    // The field never applies the margin; only the fence does.
    const bool fieldAccepts = field ? field->ValidatePosition(position) : true;
    const IBossFenceBehavior* fence = Fence();
    // A missing fence accepts the point, so asking with withFence outside a fight gives the
    // field's answer alone.
    const bool fenceAccepts = withFence && fence != nullptr ? fence->ValidatePosition(position, offset) : true;
    return fieldAccepts && fenceAccepts;
}

// Lets something caught outside the fence walk back in. For a round fence of radius 10 about the
// origin, a step from (12, 0) to (11, 0) passes since 121 < 144, while one to (12, 1) is refused
// since 145 is not.
bool StageFieldManager::AcceptsStep(Vector2 from, Vector2 to, Vector2 offset) const
{
    if (ValidatePosition(to, offset, true)) {
        return true;
    }
    const IBossFenceBehavior* fence = Fence();
    // Three refusals: with no fence it was the field that said no; from a valid start the step
    // would leave the arena; and a target off the field stays forbidden even when it lies nearer
    // the centre.
    if (fence == nullptr || fence->ValidatePosition(from, offset) || (field && !field->ValidatePosition(to))) {
        return false;
    }
    const Vector2 center = fence->Center();
    return (to - center).SqrMagnitude() < (from - center).SqrMagnitude();
}

IBossFenceBehavior* StageFieldManager::Fence() const
{
    const Bossfight::BossfightManager* bossfights = StageController::BossfightManager();
    return bossfights != nullptr ? bossfights->Fence() : nullptr;
}

IBossFenceBehavior* StageFieldManager::FenceOf(std::int32_t bossType) const
{
    const auto it = fences.find(bossType);
    return it != fences.end() ? it->second.Get() : nullptr;
}

Vector2 StageFieldManager::SpawnFence(std::int32_t bossType, Vector2 offset)
{
    IBossFenceBehavior* fence = FenceOf(bossType);
    if (fence == nullptr) {
        Log::Error("No fence was made for boss kind " + std::to_string(bossType) + "; the fight has no arena");
    }
    if (Bossfight::BossfightManager* bossfights = StageController::BossfightManager()) {
        // Set even when null, so the fence of an earlier fight does not stay active for this one.
        bossfights->SetFence(fence);
    }
    // The field gets the fence before it is raised, because it may resize it to fit. Without a
    // field, the offset itself serves as the centre.
    const Vector2 center = field ? field->GetBossSpawnPosition(fence, offset) : offset;
    if (fence != nullptr) {
        fence->SpawnFence(center);
    }
    return center;
}

void StageFieldManager::RemoveFence()
{
    // The fence has to be fetched before the service is told to forget it, since Fence() reads it
    // from there.
    if (IBossFenceBehavior* fence = Fence()) {
        fence->RemoveFence();
    }
    if (Bossfight::BossfightManager* bossfights = StageController::BossfightManager()) {
        bossfights->SetFence(nullptr);
    }
}

void StageFieldManager::RemovePropFromFence()
{
    // Works only between SpawnFence and RemoveFence; at other times there is no active fence and
    // nothing happens.
    const IBossFenceBehavior* fence = Fence();
    if (field && fence != nullptr) {
        field->RemovePropFromBossFence(*fence);
    }
}

Vector2 StageFieldManager::GetRandomPositionOnBorder() const
{
    return field ? field->GetRandomPositionOnBorder() : Vector2{};
}

bool StageFieldManager::IsPointOutsideFieldRight(Vector2 point, float& distance) const
{
    // Zeroed first because && skips the call when there is no field, which would leave the
    // caller's variable unset. The other three sides do the same.
    distance = 0.0f;
    return field && field->IsPointOutsideRight(point, distance);
}

bool StageFieldManager::IsPointOutsideFieldLeft(Vector2 point, float& distance) const
{
    distance = 0.0f;
    return field && field->IsPointOutsideLeft(point, distance);
}

bool StageFieldManager::IsPointOutsideFieldTop(Vector2 point, float& distance) const
{
    distance = 0.0f;
    return field && field->IsPointOutsideTop(point, distance);
}

bool StageFieldManager::IsPointOutsideFieldBottom(Vector2 point, float& distance) const
{
    distance = 0.0f;
    return field && field->IsPointOutsideBottom(point, distance);
}

} // namespace Fernhollow::Field
