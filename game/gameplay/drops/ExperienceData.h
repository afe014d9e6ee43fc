#pragma once

#include "game/gameplay/drops/ExperienceDataLevel.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Fernhollow::Drops {

// The XP curve: what each level needs. Only the first level's XP and the
// multipliers are authored; every later level's XP follows from them.
//
// content/experience/experience.json:
//   { "levels": [ { "multiplier": 1.0, "xp": 10 },   level 0: both entered
//                 { "multiplier": 1.3 },             xp = previous xp × 1.3
//                 { "multiplier": 0 }, ... ] }       0: keep the last multiplier above 0
class ExperienceData {
public:
    static constexpr std::size_t MAX_LEVELS = 1000;
    static constexpr double MAX_MULTIPLIER = 100.0;
    static constexpr double MAX_XP = 1.0e9;

    ExperienceData() = default;
    explicit ExperienceData(std::vector<ExperienceDataLevel> levels) : levels(std::move(levels)) {}

    // XP needed to leave the level; levels past the end need the last entry's.
    float GetXP(std::int32_t levelId) const;
    std::size_t LevelsCount() const { return levels.size(); }
    const std::vector<ExperienceDataLevel>& Levels() const { return levels; }

    // The authoring rule: xp[i] = xp[i-1] × m, m being multiplier[i] when it is
    // above 0, else the last multiplier above 0 so far (from multiplier[0]).
    // Multipliers stay as entered; an empty curve is left alone.
    void ApplyAuthoringRule();

    // Reads the authored curve and applies the rule. Throws
    // Engine::Core::LoadError naming the file and the field.
    static ExperienceData Load(const std::filesystem::path& file);
    static ExperienceData Parse(std::string_view jsonText, const std::string& origin);

private:
    std::vector<ExperienceDataLevel> levels;
};

} // namespace Fernhollow::Drops
