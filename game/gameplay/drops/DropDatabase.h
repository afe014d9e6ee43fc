#pragma once

#include "game/gameplay/drops/DropData.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Fernhollow::Drops {

// Every pickup kind of the game, gems and others alike.
//
// content/drops/drops.json:
//   { "gems": [ { "dropType": "SmallGem", "template": "Drop Small Gem",
//                 "affectedByMagnet": true, "dropCooldown": 0 }, ... ] }
// Each kind at most once.
class DropDatabase {
public:
    static constexpr std::size_t MAX_ENTRIES = 64;
    static constexpr double MAX_COOLDOWN = 3600.0;

    DropDatabase() = default;
    explicit DropDatabase(std::vector<DropData> gems) : gems(std::move(gems)) {}

    std::size_t GemsCount() const { return gems.size(); }
    // The index must be valid.
    const DropData& GetGemData(std::size_t index) const { return gems.at(index); }
    // The first entry of that kind, or none.
    const DropData* GetGemData(DropType dropType) const;
    const std::vector<DropData>& Gems() const { return gems; }

    // Throws Engine::Core::LoadError naming the file and the field.
    static DropDatabase Load(const std::filesystem::path& file);
    static DropDatabase Parse(std::string_view jsonText, const std::string& origin);
    // Every template named is registered; throws Engine::Core::LoadError naming the first that is not.
    void CheckTemplates(const std::string& origin) const;

private:
    std::vector<DropData> gems;
};

} // namespace Fernhollow::Drops
