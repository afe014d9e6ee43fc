/*
 * Translates ability identifiers to and from their content names by a linear search over one
 * constexpr table. The list of all identifiers is derived from the same table at compile time, so
 * a new enumerator needs a row here to be listed, parsed or named.
 */
#include "game/abilities/AbilityTypes.h"

#include <array>
#include <utility>

namespace Fernhollow::Abilities {

namespace {

// The size is written by hand and has to match the rows: a 39th row does not compile, while a
// missing one leaves a trailing entry with value 0 (ShootingStar) and an empty name. Row order is
// the order All() reports, so rows stay ascending by value.
constexpr std::array<std::pair<AbilityType, std::string_view>, 38> NAMES{{
    {AbilityType::ShootingStar, "ShootingStar"},
    {AbilityType::GuardianEye, "GuardianEye"},
    {AbilityType::LightningAmulet, "LightningAmulet"},
    {AbilityType::RollingStone, "RollingStone"},
    {AbilityType::IceShard, "IceShard"},
    {AbilityType::MagicRune, "MagicRune"},
    {AbilityType::Fireball, "Fireball"},
    {AbilityType::Boomerang, "Boomerang"},
    {AbilityType::FlyingDagger, "FlyingDagger"},
    {AbilityType::SolarMagnifier, "SolarMagnifier"},
    {AbilityType::Magnet, "Magnet"},
    {AbilityType::MoveSpeed, "MoveSpeed"},
    {AbilityType::Damage, "Damage"},
    {AbilityType::MaxHP, "MaxHP"},
    {AbilityType::XP, "XP"},
    {AbilityType::Cooldown, "Cooldown"},
    {AbilityType::RestoreHP, "RestoreHP"},
    {AbilityType::DamageReduction, "DamageReduction"},
    {AbilityType::ProjectileSpeed, "ProjectileSpeed"},
    {AbilityType::Size, "Size"},
    {AbilityType::Duration, "Duration"},
    {AbilityType::IncreasedGold, "IncreasedGold"},
    {AbilityType::VoidStar, "VoidStar"},
    {AbilityType::TimeGazer, "TimeGazer"},
    {AbilityType::ThunderRing, "ThunderRing"},
    {AbilityType::MaceBall, "MaceBall"},
    {AbilityType::SilverStakes, "SilverStakes"},
    {AbilityType::SpikyTrap, "SpikyTrap"},
    {AbilityType::Meteor, "Meteor"},
    {AbilityType::Recoiler, "Recoiler"},
    {AbilityType::TwinDagger, "TwinDagger"},
    {AbilityType::LunarProjector, "LunarProjector"},
    {AbilityType::WoodenWand, "WoodenWand"},
    {AbilityType::SteelSword, "SteelSword"},
    {AbilityType::AncientScepter, "AncientScepter"},
    {AbilityType::SacredBlade, "SacredBlade"},
    {AbilityType::HealEndgame, "HealEndgame"},
    {AbilityType::GoldEndgame, "GoldEndgame"},
}};

constexpr std::array<AbilityType, NAMES.size()> ALL = [] {
    std::array<AbilityType, NAMES.size()> types{};
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        types[i] = NAMES[i].first;
    }
    return types;
}();

} // namespace

// The span views static storage, so callers may keep it for the whole run.
std::span<const AbilityType> AbilityTypes::All() { return ALL; }

// The match is exact and case-sensitive: "Fireball" gives Fireball, while "fireball" and "6" give
// nullopt. The decimal text Name falls back to therefore does not parse back.
std::optional<AbilityType> AbilityTypes::Parse(std::string_view name)
{
    for (const auto& [type, text] : NAMES) {
        if (text == name) {
            return type;
        }
    }
    return std::nullopt;
}

std::string AbilityTypes::Name(AbilityType type)
{
    for (const auto& [value, text] : NAMES) {
        if (value == type) {
            return std::string(text);
        }
    }
    // An enum with a fixed underlying type can hold unlisted numbers after a cast; 42, for
    // example, comes out as "42".
    return std::to_string(static_cast<int>(type));
}

} // namespace Fernhollow::Abilities
