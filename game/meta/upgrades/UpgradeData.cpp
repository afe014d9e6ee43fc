/*
 * Turns the JSON of one upgrade into a checked UpgradeData. Load and Parse differ only in where
 * the text comes from; both pass the parsed root to FromJson. That reads the type first, because
 * the range allowed for level values depends on it, then the levels, and then devStartLevel, whose
 * upper limit follows from the level count. Sprites are not consulted while loading: Icon looks
 * the name up on each call and logs a warning when it finds none.
 */
#include "game/meta/upgrades/UpgradeData.h"

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

#include <array>
#include <utility>

namespace Fernhollow::Upgrades {

using Engine::Core::JsonReader;

namespace {

// Read in both directions, by TypeFromName and by TypeName. A new UpgradeType needs a row here and
// a larger array size; without one its name is refused on load and TypeName gives "?".
constexpr std::array<std::pair<UpgradeType, const char*>, 5> TYPE_NAMES{{
    {UpgradeType::Armor, "Armor"},
    {UpgradeType::Health, "Health"},
    {UpgradeType::Healing, "Healing"},
    {UpgradeType::Damage, "Damage"},
    {UpgradeType::Revive, "Revive"},
}};

// Prices stay far below what a 32-bit balance can hold.
constexpr std::int64_t MAX_COST = 100000000;
constexpr double MAX_VALUE = 1000000.0;

} // namespace

UpgradeData::UpgradeData(Upgrades::UpgradeType type, std::string iconSprite, std::string title, std::string description,
                         std::int32_t devStartLevel, std::vector<UpgradeLevel> levels)
    : upgradeType(type), iconSprite(std::move(iconSprite)), title(std::move(title)),
      description(std::move(description)), devStartLevel(devStartLevel), levels(std::move(levels))
{}

std::optional<UpgradeType> UpgradeData::TypeFromName(std::string_view name)
{
    for (const auto& [type, typeName] : TYPE_NAMES) {
        // The match is exact and case-sensitive: "Armor" is found, "armor" is not.
        if (name == typeName) {
            return type;
        }
    }
    return std::nullopt;
}

const char* UpgradeData::TypeName(Upgrades::UpgradeType type)
{
    for (const auto& [known, typeName] : TYPE_NAMES) {
        if (known == type) {
            return typeName;
        }
    }
    return "?";
}

UpgradeData UpgradeData::Load(const std::filesystem::path& file)
{
    return FromJson(JsonReader::ParseFile(file), file.string());
}

UpgradeData UpgradeData::Parse(std::string_view jsonText, const std::string& origin)
{
    return FromJson(JsonReader::ParseText(jsonText, origin), origin);
}

UpgradeData UpgradeData::FromJson(const nlohmann::json& root, const std::string& origin)
{
    const JsonReader fields(root, origin, "",
                            {"upgradeType", "icon", "title", "description", "devStartLevel", "levels"});

    const std::string typeName = fields.NonEmptyString("upgradeType");
    const std::optional<Upgrades::UpgradeType> type = TypeFromName(typeName);
    if (!type) {
        fields.Fail("upgradeType", "\"" + typeName + "\" is not an upgrade (Armor, Health, Healing, Damage, Revive)");
    }

    const JsonReader::Json& list = fields.Array("levels", MAX_LEVELS);
    if (list.empty()) {
        fields.Fail("levels", "must list at least one level");
    }
    std::vector<UpgradeLevel> levels;
    levels.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = "levels[" + std::to_string(i) + "]";
        // Tested before the entry gets its own reader, so that a bare number in the list is
        // answered with a message saying what a level consists of.
        if (!list[i].is_object()) {
            fields.Fail(path, "must be an object with cost and value");
        }
        const JsonReader level(list[i], origin, path, {"cost", "value"});
        const std::int32_t cost = level.Integer("cost", 0, MAX_COST);
        // Armor and Damage multiply a statistic: zero or less would erase it.
        const bool factor = *type == UpgradeType::Armor || *type == UpgradeType::Damage;
        // For Armor and Damage the value must lie between 0.01 and 1000000, so 0.95 passes and 0
        // is refused. The other types also take zero and negative values, down to -1000000.
        const float value = level.Number("value", factor ? 0.01 : -MAX_VALUE, MAX_VALUE);
        levels.emplace_back(cost, value);
    }

    // The limit is the last level index: with three levels, -1 to 2 is accepted, so the result is
    // either -1 or an index that exists. This has to be read before levels is moved into the
    // result.
    const std::int32_t devStart = fields.Integer("devStartLevel", -1, static_cast<std::int64_t>(levels.size()) - 1);
    return UpgradeData(*type, fields.NonEmptyString("icon"), fields.NonEmptyString("title"),
                       fields.String("description"), devStart, std::move(levels));
}

const Engine::Render::Sprite* UpgradeData::Icon() const
{
    const Engine::Render::Sprite* sprite = Engine::Render::RenderSystem::Sprites().Find(iconSprite);
    if (sprite == nullptr) {
        Engine::Core::Log::Warning(std::string("Upgrade ") + TypeName(upgradeType) + ": icon sprite " + iconSprite +
                                   " is not loaded");
    }
    return sprite;
}

} // namespace Fernhollow::Upgrades
