#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Fernhollow::Abilities {

// The authored numbers of the game scene's ability manager.
//
// content/abilities/ability_manager.json:
//   { "chestChanceTier5": 0.1, "chestChanceTier3": 0.3 }   (chances 0..1)
struct AbilityManagerSettings {
    static constexpr const char* FILE_NAME = "ability_manager.json";

    float chestChanceTier5 = 0.1f;
    float chestChanceTier3 = 0.3f;

    // Throws Engine::Core::LoadError naming the file and the field.
    static AbilityManagerSettings Load(const std::filesystem::path& file);
    static AbilityManagerSettings Parse(std::string_view jsonText, const std::string& origin);
};

} // namespace Fernhollow::Abilities
