#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/common/PresetData.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Fernhollow {
class StageSave;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Drops {

class ExperienceData;
class ExperienceUI;

// The run's experience and level. Gems add XP; each time the XP of the
// current level reaches its requirement the level goes up (the surplus
// carries over) and onXpLevelChanged tells the ability manager. Several
// levels won at once are raised one after another, each only once game time
// runs again, so their level-up windows open one after the other. Level and
// XP are mirrored into the "Stage" save record as they change.
class ExperienceManager : public Engine::Core::Component {
public:
    static constexpr std::int32_t LEVEL_UP_HASH = Save::NameHash("Level Up");
    // Game time between two queued levels.
    static constexpr float QUEUED_LEVEL_WAIT = 0.001f;

    // Authored.
    std::shared_ptr<const ExperienceData> experienceData;
    ExperienceUI* experienceUI = nullptr;

    // Stage start: level and XP from the testing preset (level only), from
    // the saved run when it continues, or zero for a new run.
    void Init(const PresetData* testingPreset);
    void Init(const std::optional<PresetData>& testingPreset);

    // A gem's XP; the player's XP multiplier applies.
    void AddXP(float xp);

    float XP() const { return xp; }
    float TargetXP() const { return targetXP; }
    std::int32_t Level() const { return level; }
    bool IsLevelUpQueued() const { return levelUpRoutine.IsRunning(); }

    // Raised once per level gained, with the new level.
    Engine::Core::Event<std::int32_t> onXpLevelChanged;

protected:
    void OnDestroy() override;

private:
    void IncreaseLevel();
    float GetXP(std::int32_t levelId) const;
    void ShowProgress();
    Engine::Routines::Routine LevelUpRoutine();

    StageSave* stageSave = nullptr;
    float xp = 0.0f;
    float targetXP = 0.0f;
    std::int32_t level = 0;
    Engine::Routines::RoutineHandle levelUpRoutine;
    std::shared_ptr<Easing::IEasingCoroutine> progressTimer;
};

} // namespace Fernhollow::Drops
