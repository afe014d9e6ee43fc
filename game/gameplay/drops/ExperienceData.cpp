/*
 * Turns the authored JSON into a checked XP curve and answers lookups on it. Load and Parse differ
 * only in where the JSON comes from. Both end in FromJson, which reads the entries, has
 * ApplyAuthoringRule fill in the XP of the levels after the first, and then checks the finished
 * curve.
 */
#include "game/gameplay/drops/ExperienceData.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Fernhollow::Drops {

using Engine::Core::JsonReader;
using Engine::Core::LoadError;

namespace {

ExperienceData FromJson(const JsonReader::Json& json, const std::string& origin)
{
    JsonReader root(json, origin, "", {"levels"});
    const JsonReader::Json& list = root.Array("levels", ExperienceData::MAX_LEVELS);
    if (list.empty()) {
        root.Fail("levels", "needs at least one level");
    }
    std::vector<ExperienceDataLevel> levels;
    levels.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = "levels[" + std::to_string(i) + "]";
        if (i == 0) {
            JsonReader level(list[i], origin, path, {"multiplier", "xp"});
            // Level 0 seeds the curve, so its factor must be one a later 0 can fall back on.
            const float multiplier = level.Number("multiplier", 1.0e-6, ExperienceData::MAX_MULTIPLIER);
            const float xp = level.Number("xp", 1.0e-6, ExperienceData::MAX_XP);
            levels.push_back({multiplier, xp});
        } else {
            // Later levels' XP is derived; an entered one would silently disagree with the rule.
            JsonReader level(list[i], origin, path, {"multiplier"});
            // The 0 is a placeholder that ApplyAuthoringRule overwrites. A multiplier of 0 is
            // accepted here because it means "keep the last factor".
            levels.push_back(
                {static_cast<float>(level.Number("multiplier", 0.0, ExperienceData::MAX_MULTIPLIER)), 0.0f});
        }
    }
    ExperienceData data(std::move(levels));
    data.ApplyAuthoringRule();
    const auto& built = data.Levels();
    // Factors that are each in range can still multiply past the limit, so the derived XP is
    // checked too. From 10 XP with a factor of 100, level 4 lands on 1e9 and passes, while level 5
    // throws.
    for (std::size_t i = 0; i < built.size(); ++i) {
        if (!std::isfinite(built[i].xp) || built[i].xp > ExperienceData::MAX_XP) {
            throw Engine::Core::LoadError(origin, "levels[" + std::to_string(i) + "]",
                                          "the curve grows past " +
                                              std::to_string(static_cast<long long>(ExperienceData::MAX_XP)) +
                                              " XP at this level");
        }
    }
    return data;
}

} // namespace

float ExperienceData::GetXP(std::int32_t levelId) const
{
    if (levels.empty()) {
        Engine::Core::Log::Error("The experience curve has no levels; no level can be reached");
        // Infinity keeps a test such as xp >= target false for any finite XP.
        return std::numeric_limits<float>::infinity();
    }
    const std::size_t last = levels.size() - 1;
    // The sign is tested before the cast, since -1 as an unsigned size would be huge and pick the
    // last level. With three levels, -1 reads entry 0 and 7 reads entry 2.
    const std::size_t index = levelId < 0 ? 0 : std::min(static_cast<std::size_t>(levelId), last);
    return levels[index].xp;
}

void ExperienceData::ApplyAuthoringRule()
{
    if (levels.empty()) {
        return;
    }
    // Holds the factor in force. With 10 XP and multipliers 1, 1.3, 0 the levels need 10, 13 and
    // about 16.9, the last one reusing 1.3.
    float last = levels[0].multiplier;
    for (std::size_t i = 1; i < levels.size(); ++i) {
        if (levels[i].multiplier > 0.0f) {
            last = levels[i].multiplier;
        }
        levels[i].xp = levels[i - 1].xp * last;
    }
}

ExperienceData ExperienceData::Load(const std::filesystem::path& file)
{
    return FromJson(JsonReader::ParseFile(file), file.string());
}

ExperienceData ExperienceData::Parse(std::string_view jsonText, const std::string& origin)
{
    return FromJson(JsonReader::ParseText(jsonText, origin), origin);
}

} // namespace Fernhollow::Drops
