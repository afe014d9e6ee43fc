#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/common/StageType.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/gameplay/field/IFieldBehavior.h"
#include "game/gameplay/field/StageFieldData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine::Timeline {
class TimelineDirector;
}

namespace Fernhollow::Field {

class IBossFenceBehavior;

// The playing field of the game scene: builds the stage's field kind at stage
// start, steps it every frame, and is the one rule for where anything may
// stand (the field, and the boss fence while one is up). Owns one fence per
// boss kind the boss fights list; the boss fights hold which one is up.
class StageFieldManager : public Engine::Core::Component {
public:
    // Any stage record with StageType(), SpawnProp() and StageFieldData(),
    // the latter either the field data itself or the name of a field data
    // asset of the StageFieldDatabase.
    template <class TStage>
    void Init(const TStage& stage, const Engine::Timeline::TimelineDirector* director)
    {
        if constexpr (std::is_convertible_v<decltype(stage.StageFieldData()), std::string_view>) {
            Init(stage.StageType(), std::string_view(stage.StageFieldData()), stage.SpawnProp(), director);
        } else {
            Init(stage.StageType(), stage.StageFieldData(), stage.SpawnProp(), director);
        }
    }
    // Builds the field of that kind and the fences of the stage's bosses.
    void Init(StageType stageType, const StageFieldData& fieldData, bool spawnProp,
              const Engine::Timeline::TimelineDirector* director);
    // The same with a field data asset by name; an unknown name is logged and
    // leaves the stage without ground.
    void Init(StageType stageType, std::string_view fieldDataName, bool spawnProp,
              const Engine::Timeline::TimelineDirector* director);

    // The field accepts the point and, with withFence while a fence is up,
    // the fence does too with the caller's margin. Both are always asked.
    bool ValidatePosition(Engine::Core::Vector2 position, Engine::Core::Vector2 offset, bool withFence) const;
    // Whether a walker with that fence margin may step from `from` to `to`:
    // where ValidatePosition allows it, and also, for one caught outside a
    // fence that rose beside him, any step on the field towards its centre.
    bool AcceptsStep(Engine::Core::Vector2 from, Engine::Core::Vector2 to, Engine::Core::Vector2 offset) const;
    // The nearest point the field (not the fence) accepts, `margin` inside its
    // walls; cheap enough for every enemy every frame.
    Engine::Core::Vector2 ClampToField(Engine::Core::Vector2 position, float margin = 0.0f) const
    {
        return field ? field->ClampPosition(position, margin) : position;
    }

    // Raises the fence of that boss kind around the centre the field picks
    // `offset` from the player, and returns the centre.
    Engine::Core::Vector2 SpawnFence(std::int32_t bossType, Engine::Core::Vector2 offset);
    void RemoveFence();
    // Dissolves the props inside the current fence.
    void RemovePropFromFence();

    Engine::Core::Vector2 GetRandomPositionOnBorder() const;
    bool IsPointOutsideFieldRight(Engine::Core::Vector2 point, float& distance) const;
    bool IsPointOutsideFieldLeft(Engine::Core::Vector2 point, float& distance) const;
    bool IsPointOutsideFieldTop(Engine::Core::Vector2 point, float& distance) const;
    bool IsPointOutsideFieldBottom(Engine::Core::Vector2 point, float& distance) const;

    // The fence of the fight in progress (the boss fights'), or none.
    IBossFenceBehavior* Fence() const;
    // The stored fence of a boss kind, or none.
    IBossFenceBehavior* FenceOf(std::int32_t bossType) const;
    std::size_t FenceCount() const { return fences.size(); }
    IFieldBehavior* Field() const { return field.get(); }
    // Plays on this field from now on (Init makes one from the stage type).
    void SetField(std::unique_ptr<IFieldBehavior> value);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct StoredFence {
        Engine::Core::Ref<Engine::Core::GameObject> object;
        IBossFenceBehavior* fence = nullptr;
        IBossFenceBehavior* Get() const { return object ? fence : nullptr; }
    };

    static std::unique_ptr<IFieldBehavior> CreateField(StageType stageType);
    void CreateFences();

    std::unique_ptr<IFieldBehavior> field;
    std::map<std::int32_t, StoredFence> fences;
};

} // namespace Fernhollow::Field
