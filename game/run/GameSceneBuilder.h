#pragma once

#include "game/common/PresetData.h"
#include "game/common/StagesDatabase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Fernhollow::Bossfight {
class BossfightDatabase;
}

namespace Fernhollow {

class StageController;

// Lays out the "Game" scene: the "Stage" root carrying the stage controller
// and the timeline director that plays the selected stage's timeline.
class GameSceneBuilder {
public:
    static constexpr const char* STAGE_OBJECT_NAME = "Stage";
    static constexpr const char* STAGES_DATABASE_FILE = "stages/database.json";
    // A test and measurement switch: the player of every game scene built takes no damage.
    static inline bool invinciblePlayer = false;

    // With the stage database of the content folder (loaded on first use).
    static StageController* Build(const std::string& contentDir,
                                  std::optional<PresetData> testingPreset = std::nullopt);
    static StageController* Build(std::shared_ptr<const StagesDatabase> database,
                                  std::optional<PresetData> testingPreset = std::nullopt);

    // The content folder's stage database, loaded once per process. Throws
    // Engine::Core::LoadError on broken content, so calling this at start-up
    // refuses to run rather than failing when the first stage loads.
    static std::shared_ptr<const StagesDatabase> Stages(const std::string& contentDir);
    // The boss fights (their templates registered), loaded once per content folder.
    static std::shared_ptr<const Bossfight::BossfightDatabase> Bosses(const std::string& contentDir);
    // Forgets the loaded databases (tests).
    static void ClearCache();

    // The names of the registry slots left empty: the stage controller's
    // (on `controller`) and the game controller's process-wide ones.
    static std::vector<std::string> MissingServices(const StageController& controller);

    // Adds the in-run services (player, camera, pools, enemies, field,
    // experience, drops, abilities, floating text, UI) under the stage root
    // and hands them to the controller.
    static void AddServices(StageController& controller, const std::string& contentDir);
};

} // namespace Fernhollow
