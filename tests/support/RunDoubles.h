#pragma once

// Doubles of in-run services that tests register in a stage registry, and a
// stage record with the enemy multipliers a test wants.
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/abilities/AbilityManager.h"
#include "game/common/StageData.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/ui/worldtext/WorldSpaceTextManager.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TestSupport {

// Remembers every drop asked for; kinds in `blocked` are on cooldown.
class RecordingDrops : public Fernhollow::Drops::DropManager {
public:
    struct Dropped {
        Fernhollow::Drops::DropType type;
        Engine::Core::Vector3 position;
    };
    std::set<Fernhollow::Drops::DropType> blocked;
    std::vector<Dropped> dropped;

    bool CheckDropCooldown(Fernhollow::Drops::DropType type) const override { return !blocked.contains(type); }
    Fernhollow::Drops::DropBehavior* Drop(Fernhollow::Drops::DropType type, Engine::Core::Vector3 position) override
    {
        dropped.push_back({type, position});
        return nullptr;
    }
};

// Remembers every floating number instead of showing it.
class RecordingTexts : public Fernhollow::UI::WorldSpaceTextManager {
public:
    struct Shown {
        Engine::Core::Vector2 position;
        std::string text;
        bool heavy = false;
    };
    std::vector<Shown> shown;
    void SpawnText(Engine::Core::Vector2 position, std::string text, bool heavy = false) override
    {
        shown.push_back({position, std::move(text), heavy});
    }

protected:
    void Start() override {}
};

// An ability manager that says whether anything is left to offer.
class AvailabilityAbilities : public Fernhollow::Abilities::AbilityManager {
public:
    bool available = false;
    bool HasAvailableAbilities() const override { return available; }
};

// A stage whose enemies have these multipliers of hit points and damage
// (loaded from a scratch file like any stage).
inline std::shared_ptr<const Fernhollow::StageData> StageWithMultipliers(float enemyHP, float enemyDamage)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fh-stage-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "timeline.json") << R"({"duration": 600, "tracks": []})";
    std::ofstream(dir / "stage.json") << R"({"icon": "stages/tiny", "displayName": "试炼", "timeline": "timeline.json",
        "stageType": "Endless", "stageFieldData": "tiny", "spawnProp": false, "removePropFromBossfight": false,
        "spotlightColor": [1, 1, 1, 0.5], "spotlightShadowColor": [0, 0, 0, 0.5],
        "enemyDamage": )" << enemyDamage
                                      << R"(, "enemyHP": )" << enemyHP
                                      << R"(, "useCustomMusic": false, "musicName": ""})";
    auto stage = Fernhollow::StageData::Load(dir / "stage.json");
    std::filesystem::remove_all(dir);
    return stage;
}

} // namespace TestSupport
