#pragma once

#include "game/meta/UpgradeType.h"
#include "game/meta/upgrades/UpgradeData.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Render {
class SpriteLibrary;
}

namespace Fernhollow::Upgrades {

// Every permanent upgrade in display order, from content/upgrades/database.json:
//   { "upgrades": [ "armor.json", "health.json", ... ] }   (paths relative to that file)
// Each type appears at most once.
class UpgradesDatabase {
public:
    static constexpr std::size_t MAX_UPGRADES = 32;
    static constexpr const char* DATABASE_FILE = "upgrades/database.json";

    UpgradesDatabase() = default;
    // Throws Engine::Core::LoadError when a type appears twice (origin names the source).
    UpgradesDatabase(std::vector<UpgradeData> upgrades, const std::string& origin = "upgrades");

    // Throws Engine::Core::LoadError naming the file and the field.
    static std::shared_ptr<const UpgradesDatabase> Load(const std::filesystem::path& file);

    int UpgradesCount() const { return static_cast<int>(upgrades.size()); }
    // None for an index outside the list.
    const UpgradeData* GetUpgrade(int index) const;
    // The first entry of that type, or none.
    const UpgradeData* GetUpgrade(UpgradeType upgradeType) const;
    const std::vector<UpgradeData>& Upgrades() const { return upgrades; }

    // Every icon is in the library; throws Engine::Core::LoadError naming the upgrade otherwise.
    void CheckContent(const Engine::Render::SpriteLibrary& sprites, const std::string& origin) const;

private:
    std::vector<UpgradeData> upgrades;
};

} // namespace Fernhollow::Upgrades
