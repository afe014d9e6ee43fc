#pragma once

#include "engine/core/Event.h"
#include "game/save/ISave.h"

#include <cstdint>

namespace Fernhollow {

// Stage progress and the state of the current or interrupted run ("Stage").
class StageSave : public Save::ISave {
public:
    std::int32_t MaxReachedStageId() const { return maxReachedStageId; }
    std::int32_t SelectedStageId() const { return selectedStageId; }
    bool IsPlaying() const { return isPlaying; }
    void SetIsPlaying(bool value) { isPlaying = value; }
    float Time() const { return time; }
    void SetTime(float value) { time = value; }
    // True when the run being started is a new run, false for a continued one.
    bool ResetStageData() const { return resetAbilities; }
    void SetResetStageData(bool value) { resetAbilities = value; }
    std::int32_t XPLEVEL() const { return xpLevel; }
    void SetXPLEVEL(std::int32_t value) { xpLevel = value; }
    float XP() const { return xp; }
    void SetXP(float value) { xp = value; }
    std::int32_t EnemiesKilled() const { return enemiesKilled; }
    void SetEnemiesKilled(std::int32_t value) { enemiesKilled = value; }

    bool IsFirstStageSelected() const { return selectedStageId == 0; }
    bool IsMaxReachedStageSelected() const { return maxReachedStageId == selectedStageId; }

    void SetSelectedStageId(std::int32_t id);
    // No event: used by the lobby's unlock.
    void SetMaxReachedStageId(std::int32_t id) { maxReachedStageId = id; }

    void Flush() override {}
    Json ToJson() const override;
    void FromJson(const Json& object) override;

    Engine::Core::Event<std::int32_t> onSelectedStageChanged;

    // Set by the game controller on its first frame; nothing reads it.
    bool loadedBefore = false;

private:
    std::int32_t maxReachedStageId = 0;
    std::int32_t selectedStageId = 0;
    bool isPlaying = false;
    float time = 0.0f;
    bool resetAbilities = false;
    std::int32_t xpLevel = 0;
    float xp = 0.0f;
    std::int32_t enemiesKilled = 0;
};

} // namespace Fernhollow
