/*
 * Turns preset JSON into a PresetData, from a file or from text. Both entry points parse and then
 * hand the root to one reader, which checks the values as it goes and builds the result last. A
 * bad field ends the load with an error that carries the origin and the field, so no half-filled
 * preset comes back.
 */
#include "game/common/PresetData.h"

#include "engine/core/JsonReader.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace Fernhollow {

using Abilities::AbilityType;
using Engine::Core::JsonReader;

namespace {

// The spellings a preset may use. An ability without a row here cannot be named in one.
constexpr std::pair<std::string_view, AbilityType> ABILITY_NAMES[] = {
    {"ShootingStar", AbilityType::ShootingStar},
    {"GuardianEye", AbilityType::GuardianEye},
    {"LightningAmulet", AbilityType::LightningAmulet},
    {"RollingStone", AbilityType::RollingStone},
    {"IceShard", AbilityType::IceShard},
    {"MagicRune", AbilityType::MagicRune},
    {"Fireball", AbilityType::Fireball},
    {"Boomerang", AbilityType::Boomerang},
    {"FlyingDagger", AbilityType::FlyingDagger},
    {"SolarMagnifier", AbilityType::SolarMagnifier},
    {"Magnet", AbilityType::Magnet},
    {"MoveSpeed", AbilityType::MoveSpeed},
    {"Damage", AbilityType::Damage},
    {"MaxHP", AbilityType::MaxHP},
    {"XP", AbilityType::XP},
    {"Cooldown", AbilityType::Cooldown},
    {"RestoreHP", AbilityType::RestoreHP},
    {"DamageReduction", AbilityType::DamageReduction},
    {"ProjectileSpeed", AbilityType::ProjectileSpeed},
    {"Size", AbilityType::Size},
    {"Duration", AbilityType::Duration},
    {"IncreasedGold", AbilityType::IncreasedGold},
    {"VoidStar", AbilityType::VoidStar},
    {"TimeGazer", AbilityType::TimeGazer},
    {"ThunderRing", AbilityType::ThunderRing},
    {"MaceBall", AbilityType::MaceBall},
    {"SilverStakes", AbilityType::SilverStakes},
    {"SpikyTrap", AbilityType::SpikyTrap},
    {"Meteor", AbilityType::Meteor},
    {"Recoiler", AbilityType::Recoiler},
    {"TwinDagger", AbilityType::TwinDagger},
    {"LunarProjector", AbilityType::LunarProjector},
    {"WoodenWand", AbilityType::WoodenWand},
    {"SteelSword", AbilityType::SteelSword},
    {"AncientScepter", AbilityType::AncientScepter},
    {"SacredBlade", AbilityType::SacredBlade},
    {"HealEndgame", AbilityType::HealEndgame},
    {"GoldEndgame", AbilityType::GoldEndgame},
};

// Compares the whole name with case, so "Fireball" is found and "fireball" is not. The scan is
// linear, which is enough for a list read once per load.
std::optional<AbilityType> AbilityFromName(std::string_view name)
{
    for (const auto& [n, type] : ABILITY_NAMES) {
        if (n == name) {
            return type;
        }
    }
    return std::nullopt;
}

PresetData Read(const JsonReader::Json& root, const std::string& origin)
{
    const JsonReader fields(root, origin, "", {"startTime", "xpLevel", "abilities", "chests"});
    // Up to 24 × 3600 = 86400 seconds, one day.
    const float startTime = fields.Number("startTime", 0.0, 24.0 * 3600.0);
    const std::int32_t xpLevel = fields.Integer("xpLevel", 0, PresetData::MAX_LEVEL);
    std::vector<PresetData::AbilityDev> abilities;
    const auto& list = fields.Array("abilities", PresetData::MAX_ABILITIES);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Each entry gets its own reader with an indexed name, so a mistake in the third one is
        // reported under "abilities[2]".
        const JsonReader entry(list[i], origin, fields.Name("abilities") + "[" + std::to_string(i) + "]",
                               {"abilityType", "level"});
        const std::string name = entry.String("abilityType");
        const auto type = AbilityFromName(name);
        if (!type) {
            // Fail throws, and the dereference of the type below depends on that.
            entry.Fail("abilityType", "unknown ability '" + name + "'");
        }
        // Entries keep their order in the file, and an ability listed twice is kept twice.
        abilities.push_back({*type, static_cast<std::int32_t>(entry.Integer("level", 0, PresetData::MAX_LEVEL))});
    }
    PresetData preset(startTime, xpLevel, std::move(abilities));
    // A preset without this key keeps an empty chest list.
    if (fields.Has("chests")) {
        std::vector<Engine::Core::Vector2> chests;
        const auto& offsets = fields.Array("chests", PresetData::MAX_CHESTS);
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            const auto& offset = offsets[i];
            // The array and size tests come first, since the elements may be indexed only once
            // both hold.
            const bool pair = offset.is_array() && offset.size() == 2 && offset[0].is_number() && offset[1].is_number();
            if (!pair) {
                fields.Fail("chests", "entry " + std::to_string(i) + " must be [x, y]");
            }
            const Engine::Core::Vector2 at{offset[0].get<float>(), offset[1].get<float>()};
            // Each axis is limited on its own: [100, -100] passes and [100.5, 0] fails. Written as
            // a negated "within range" so that a value that is not a number is refused too, as
            // every comparison with it is false.
            if (!(std::abs(at.x) <= PresetData::MAX_CHEST_OFFSET && std::abs(at.y) <= PresetData::MAX_CHEST_OFFSET)) {
                fields.Fail("chests", "entry " + std::to_string(i) + " lies too far from the player");
            }
            chests.push_back(at);
        }
        preset.SetChests(std::move(chests));
    }
    return preset;
}

} // namespace

// The path doubles as the origin shown in error messages.
PresetData PresetData::Load(const std::filesystem::path& file)
{
    return Read(JsonReader::ParseFile(file), file.string());
}

// Text has no path of its own, so the caller supplies the name that errors will show.
PresetData PresetData::Parse(std::string_view jsonText, const std::string& origin)
{
    return Read(JsonReader::ParseText(jsonText, origin), origin);
}

} // namespace Fernhollow
