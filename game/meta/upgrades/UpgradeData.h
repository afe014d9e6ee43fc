#pragma once

#include "game/meta/UpgradeType.h"
#include "game/meta/upgrades/UpgradeLevel.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render {
struct Sprite;
}

namespace Fernhollow::Upgrades {

// One permanent upgrade as authored, e.g. content/upgrades/armor.json:
//   { "upgradeType": "Armor", "icon": "upgrades/armor", "title": "护甲",
//     "description": "受到的伤害降低", "devStartLevel": -1,
//     "levels": [ { "cost": 100, "value": 0.95 }, ... ] }
// Levels are bought in order, index 0 first. devStartLevel raises a saved
// level that is lower at start-up (-1: never), for trying content out.
class UpgradeData {
public:
    static constexpr std::size_t MAX_LEVELS = 32;

    UpgradeData() = default;
    UpgradeData(Upgrades::UpgradeType type, std::string iconSprite, std::string title, std::string description,
                std::int32_t devStartLevel, std::vector<UpgradeLevel> levels);

    // Throw Engine::Core::LoadError naming the file and the field.
    static UpgradeData Load(const std::filesystem::path& file);
    static UpgradeData Parse(std::string_view jsonText, const std::string& origin);

    Upgrades::UpgradeType UpgradeType() const { return upgradeType; }
    // The icon sprite; none (logged) when it is not loaded.
    const Engine::Render::Sprite* Icon() const;
    const std::string& IconName() const { return iconSprite; }
    const std::string& Title() const { return title; }
    // One short line on what the upgrade does, shown under the title.
    const std::string& Description() const { return description; }
    std::int32_t DevStartLevel() const { return devStartLevel; }
    int LevelsCount() const { return static_cast<int>(levels.size()); }
    // The index must be valid.
    const UpgradeLevel& GetLevel(int id) const { return levels.at(static_cast<std::size_t>(id)); }

    // "Armor" -> Armor; none for a name that is no upgrade.
    static std::optional<Upgrades::UpgradeType> TypeFromName(std::string_view name);
    static const char* TypeName(Upgrades::UpgradeType type);

private:
    static UpgradeData FromJson(const nlohmann::json& root, const std::string& origin);

    Upgrades::UpgradeType upgradeType = Upgrades::UpgradeType::Armor;
    std::string iconSprite;
    std::string title;
    std::string description;
    std::int32_t devStartLevel = -1;
    std::vector<UpgradeLevel> levels;
};

} // namespace Fernhollow::Upgrades
