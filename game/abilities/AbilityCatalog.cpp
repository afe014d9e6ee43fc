/*
 * Holds the constant table that ties each ability type to its content name, a maker for its data
 * record, its template name and a function that adds its behaviour. The small templates above the
 * table produce those function pointers, and Ability takes the data class from the behaviour
 * class, so a line cannot pair a behaviour with another ability's data. Both lookups scan the
 * table and return pointers into it. AbilitiesDatabase.cpp goes by name: it turns the "type" text
 * into an entry, has the entry make an empty record and then fills it.
 */
#include "game/abilities/AbilityCatalog.h"

#include "engine/core/GameObject.h"
#include "game/abilities/area/GuardianEyeAbility.h"
#include "game/abilities/area/LightningAmuletAbility.h"
#include "game/abilities/area/MagicRuneAbility.h"
#include "game/abilities/area/SpikyTrapAbility.h"
#include "game/abilities/area/ThunderRingAbility.h"
#include "game/abilities/area/TimeGazerAbility.h"
#include "game/abilities/orbiting/LunarProjectorAbility.h"
#include "game/abilities/orbiting/MaceBallAbility.h"
#include "game/abilities/orbiting/RollingStoneAbility.h"
#include "game/abilities/orbiting/ShootingStarAbility.h"
#include "game/abilities/orbiting/SolarMagnifierAbility.h"
#include "game/abilities/orbiting/VoidStarAbility.h"
#include "game/abilities/passive/CooldownAbility.h"
#include "game/abilities/passive/DamageAbility.h"
#include "game/abilities/passive/DamageReductionAbility.h"
#include "game/abilities/passive/DurationAbility.h"
#include "game/abilities/passive/GoldEndgameAbility.h"
#include "game/abilities/passive/HealEndgameAbility.h"
#include "game/abilities/passive/IncreasedGoldAbility.h"
#include "game/abilities/passive/MagnetAbility.h"
#include "game/abilities/passive/MaxHPAbility.h"
#include "game/abilities/passive/MoveSpeedAbility.h"
#include "game/abilities/passive/ProjectileSpeedAbility.h"
#include "game/abilities/passive/RestoreHPAbility.h"
#include "game/abilities/passive/SizeAbility.h"
#include "game/abilities/passive/XPAbility.h"
#include "game/abilities/ranged/BoomerangAbility.h"
#include "game/abilities/ranged/FireballAbility.h"
#include "game/abilities/ranged/FlyingDaggerAbility.h"
#include "game/abilities/ranged/IceShardAbility.h"
#include "game/abilities/ranged/MeteorAbility.h"
#include "game/abilities/ranged/RecoilerAbility.h"
#include "game/abilities/ranged/SilverStakesAbility.h"
#include "game/abilities/ranged/TwinDaggerAbility.h"
#include "game/abilities/weapons/AncientScepterAbility.h"
#include "game/abilities/weapons/SacredBladeAbility.h"
#include "game/abilities/weapons/SteelSwordAbility.h"
#include "game/abilities/weapons/WoodenWandAbility.h"

#include <array>
#include <type_traits>

namespace Fernhollow::Abilities {

namespace {

// Each instance has the same signature whatever its data class, which lets all of them fit the
// createData pointer. The conversion to the base pointer happens on return.
template <class TData>
std::shared_ptr<AbilityData> CreateData()
{
    // Every call makes a new record, so two loads never write into the same one. It must be owned
    // by a shared_ptr, because AbilityBehavior::Init calls shared_from_this on it.
    return std::make_shared<TData>();
}

// Becomes the entry's addBehavior pointer. It works on the root of an object template, so it
// belongs to building the template and not to each acquisition or upgrade.
template <class TBehavior>
void AddBehavior(Engine::Core::GameObject& root)
{
    // The component is attached before BuildParts runs, so an override can already reach the root
    // object to hang child parts on. A behaviour that overrides nothing gets the empty version
    // from AbilityBehavior.
    root.AddComponent<TBehavior>()->BuildParts();
}

// An ability that runs: TBehavior is its behaviour class, whose data class
// the entry creates; `templateName` is the "template" of its content file.
template <class TBehavior>
constexpr AbilityEntry Ability(AbilityType type, std::string_view name, std::string_view templateName)
{
    using Data = typename TBehavior::DataType;
    // A behaviour whose DataType is not an ability record stops the build here, with a clearer
    // message than the failed pointer conversion in CreateData would give.
    static_assert(std::is_base_of_v<AbilityData, Data>);
    // The values follow the member order of AbilityEntry. The name and the template name have the
    // same type, so swapping them would still compile, and lookups by name would then miss.
    return {type, name, &CreateData<Data>, templateName, &AddBehavior<TBehavior>};
}

// An ability whose levels are authored and checked with the rest but that has
// no behaviour to run them: it is never offered or added.
template <class TData>
constexpr AbilityEntry DataOnly(AbilityType type, std::string_view name)
{
    // The empty template name and the null function belong together, but HasBehavior tests only
    // the function. The data maker is still filled in, so such an ability's content file can be
    // read like the others.
    return {type, name, &CreateData<TData>, {}, nullptr};
}

using T = AbilityType;

// Every ability, one line each, in type value order: the one place that lists
// abilities. Adding an ability is its header/source pair (level, data and
// behaviour classes, e.g. ranged/FireballAbility.h/.cpp) and its line here,
// Ability<ItsBehavior>(its type, the type's content name, the "template" its
// content file names); an ability that gets its behaviour turns its DataOnly
// line into such a line. Type values and content names are stored in saves
// and content, so they never change.
constexpr std::array ENTRIES{
    Ability<ShootingStarsAbilityBehavior>(T::ShootingStar, "ShootingStar", "Ability Shooting Star"),
    Ability<GuardianEyeAbilityBehavior>(T::GuardianEye, "GuardianEye", "Ability Guardian Eye"),
    Ability<LightningAmuletAbilityBehavior>(T::LightningAmulet, "LightningAmulet", "Ability Lightning Amulet"),
    Ability<RollingStoneAbilityBehavior>(T::RollingStone, "RollingStone", "Ability Rolling Stone"),
    Ability<IceShardAbilityBehavior>(T::IceShard, "IceShard", "Ability Ice Shard"),
    Ability<MagicRuneAbilityBehavior>(T::MagicRune, "MagicRune", "Ability Magic Rune"),
    Ability<FireballAbilityBehavior>(T::Fireball, "Fireball", "Ability Fireball"),
    Ability<BoomerangAbilityBehavior>(T::Boomerang, "Boomerang", "Ability Boomerang"),
    Ability<FlyingDaggerAbilityBehavior>(T::FlyingDagger, "FlyingDagger", "Ability Flying Dagger"),
    Ability<SolarMagnifierAbilityBehavior>(T::SolarMagnifier, "SolarMagnifier", "Ability Solar Magnifier"),

    Ability<MagnetAbilityBehavior>(T::Magnet, "Magnet", "Ability Magnet"),
    Ability<SportShoesAbilityBehavior>(T::MoveSpeed, "MoveSpeed", "Ability Move Speed"),
    Ability<DamageAbilityBehavior>(T::Damage, "Damage", "Ability Damage"),
    Ability<MaxHPAbilityBehavior>(T::MaxHP, "MaxHP", "Ability Max HP"),
    Ability<XPAbilityBehavior>(T::XP, "XP", "Ability XP"),
    Ability<CooldownAbilityBehavior>(T::Cooldown, "Cooldown", "Ability Cooldown"),
    Ability<RestoreHPAbilityBehavior>(T::RestoreHP, "RestoreHP", "Ability Restore HP"),
    Ability<DamageReductionAbilityBehavior>(T::DamageReduction, "DamageReduction", "Ability Damage Reduction"),
    Ability<ProjectileSpeedAbilityBehavior>(T::ProjectileSpeed, "ProjectileSpeed", "Ability Projectile Speed"),
    Ability<SizeAbilityBehavior>(T::Size, "Size", "Ability Size"),
    Ability<DurationAbilityBehavior>(T::Duration, "Duration", "Ability Duration"),
    Ability<GoldAbilityBehavior>(T::IncreasedGold, "IncreasedGold", "Ability Increased Gold"),

    Ability<VoidStarAbilityBehavior>(T::VoidStar, "VoidStar", "Ability Void Star"),
    Ability<TimeZoneAbilityBehavior>(T::TimeGazer, "TimeGazer", "Ability Time Gazer"),
    Ability<ThunderRingAbilityBehavior>(T::ThunderRing, "ThunderRing", "Ability Thunder Ring"),
    Ability<MaceBallAbilityBehavior>(T::MaceBall, "MaceBall", "Ability Mace Ball"),
    Ability<SilverStakesAbilityBehavior>(T::SilverStakes, "SilverStakes", "Ability Silver Stakes"),
    Ability<SpikyTrapAbilityBehavior>(T::SpikyTrap, "SpikyTrap", "Ability Spiky Trap"),
    Ability<MeteorAbilityBehavior>(T::Meteor, "Meteor", "Ability Meteor"),
    Ability<RecoilerAbilityBehavior>(T::Recoiler, "Recoiler", "Ability Recoiler"),
    Ability<TwinDaggerAbilityBehavior>(T::TwinDagger, "TwinDagger", "Ability Twin Dagger"),
    Ability<LunarProjectorAbilityBehavior>(T::LunarProjector, "LunarProjector", "Ability Lunar Projector"),

    Ability<WandWeaponAbilityBehavior>(T::WoodenWand, "WoodenWand", "Ability Wooden Wand"),
    Ability<SwordWeaponAbilityBehavior>(T::SteelSword, "SteelSword", "Ability Steel Sword"),

    Ability<ScepterWeaponAbilityBehavior>(T::AncientScepter, "AncientScepter", "Ability Ancient Scepter"),
    Ability<SacredBladeAbilityBehavior>(T::SacredBlade, "SacredBlade", "Ability Sacred Blade"),

    Ability<HealEndgameAbilityBehavior>(T::HealEndgame, "HealEndgame", "Ability Heal Endgame"),
    Ability<GoldEndgameAbilityBehavior>(T::GoldEndgame, "GoldEndgame", "Ability Gold Endgame"),
};

} // namespace

// The span takes its length from the table, so a new line there needs no count changed here. It
// views static storage and stays valid for the whole run.
std::span<const AbilityEntry> AbilityCatalog::Entries() { return ENTRIES; }

// Compares types instead of using the value as an index, so gaps in the type values do no harm.
// Find(T::Fireball) passes six entries and returns the seventh.
const AbilityEntry* AbilityCatalog::Find(AbilityType type)
{
    // Iterating by reference matters: the address returned must be that of the table's entry, as a
    // copy would be gone after the return.
    for (const AbilityEntry& entry : ENTRIES) {
        if (entry.type == type) {
            return &entry;
        }
    }
    // Reached for a number cast to AbilityType that no line uses, so callers must test the result
    // before using it.
    return nullptr;
}

// The match is exact, including case and spaces: "WoodenWand" is found, while "woodenwand" and
// "Wooden Wand" are not. The template name is never compared.
const AbilityEntry* AbilityCatalog::Find(std::string_view name)
{
    // The first match wins, so a content name must stand on one line only; a second type with that
    // name could not be reached from content.
    for (const AbilityEntry& entry : ENTRIES) {
        if (entry.name == name) {
            return &entry;
        }
    }
    // An unknown name is ordinary bad input here, since the text comes from content files. The
    // null lets ReadEntry in AbilitiesDatabase.cpp report it with the file and field, which this
    // function does not know.
    return nullptr;
}

} // namespace Fernhollow::Abilities
