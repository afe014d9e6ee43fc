#pragma once

namespace Fernhollow::Abilities {

// The object templates of the projectile abilities and their projectiles.
// Their sprites are in content/sprites/abilities/ranged.
class RangedAbilityTemplates {
public:
    static constexpr const char* FIREBALL = "Ability Fireball";
    static constexpr const char* METEOR = "Ability Meteor";
    static constexpr const char* BOOMERANG = "Ability Boomerang";
    static constexpr const char* FLYING_DAGGER = "Ability Flying Dagger";
    static constexpr const char* TWIN_DAGGER = "Ability Twin Dagger";
    static constexpr const char* RECOILER = "Ability Recoiler";
    static constexpr const char* ICE_SHARD = "Ability Ice Shard";
    static constexpr const char* SILVER_STAKES = "Ability Silver Stakes";

    // Registers every template with Engine::Core::Templates (again is harmless).
    static void Register();
};

} // namespace Fernhollow::Abilities
