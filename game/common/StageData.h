#pragma once

#include "engine/core/Color.h"
#include "game/common/StageType.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine::Timeline {
class TimelineAsset;
}

namespace Fernhollow {

// One stage as authored in content/stages/<name>.json:
//   { "icon": sprite name, "displayName": text shown to players,
//     "timeline": path of the stage timeline, relative to this file,
//     "stageType": "Endless" | "VerticalEndless" | "HorizontalEndless" | "Rect",
//     "stageFieldData": name of the field data asset,
//     "spawnProp": bool, "removePropFromBossfight": bool,
//     "spotlightColor": [r, g, b, a], "spotlightShadowColor": [r, g, b, a],
//     "enemyDamage": multiplier, "enemyHP": multiplier,
//     "useCustomMusic": bool, "musicName": sound name (required text; may be
//     empty only when useCustomMusic is false) }
// Every field is required and checked; unknown fields are errors.
class StageData {
public:
    // Throws Engine::Core::LoadError naming the file and the field; a timeline
    // that does not load is reported under the "timeline" field with the
    // timeline's own message.
    static std::shared_ptr<const StageData> Load(const std::filesystem::path& file);

    const std::string& Icon() const { return icon; }
    const std::string& DisplayName() const { return displayName; }
    const std::shared_ptr<Engine::Timeline::TimelineAsset>& Timeline() const { return timeline; }
    ::Fernhollow::StageType StageType() const { return stageType; }
    // Name of the field data asset the field manager builds the field from.
    const std::string& StageFieldData() const { return stageFieldData; }
    bool SpawnProp() const { return spawnProp; }
    bool RemovePropFromBossfight() const { return removePropFromBossfight; }
    Engine::Core::Color SpotlightColor() const { return spotlightColor; }
    Engine::Core::Color SpotlightShadowColor() const { return spotlightShadowColor; }
    float EnemyDamage() const { return enemyDamage; }
    float EnemyHP() const { return enemyHP; }
    bool UseCustomMusic() const { return useCustomMusic; }
    const std::string& MusicName() const { return musicName; }

    // The file it was read from (for messages).
    const std::string& Origin() const { return origin; }

    static constexpr double MIN_MULTIPLIER = 0.01;
    static constexpr double MAX_MULTIPLIER = 1000.0;

private:
    std::string icon;
    std::string displayName;
    std::shared_ptr<Engine::Timeline::TimelineAsset> timeline;
    ::Fernhollow::StageType stageType = ::Fernhollow::StageType::Endless;
    std::string stageFieldData;
    bool spawnProp = false;
    bool removePropFromBossfight = false;
    Engine::Core::Color spotlightColor;
    Engine::Core::Color spotlightShadowColor;
    float enemyDamage = 1.0f;
    float enemyHP = 1.0f;
    bool useCustomMusic = false;
    std::string musicName;
    std::string origin;
};

} // namespace Fernhollow
