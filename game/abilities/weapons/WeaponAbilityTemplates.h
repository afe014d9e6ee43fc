#pragma once

namespace Fernhollow::Abilities {

// The object templates of the starting weapons and their evolutions, with
// their shots, slashes and waves. Their sprites are in content/sprites/abilities.
class WeaponAbilityTemplates {
public:
    static constexpr const char* WOODEN_WAND = "Ability Wooden Wand";
    static constexpr const char* ANCIENT_SCEPTER = "Ability Ancient Scepter";
    static constexpr const char* STEEL_SWORD = "Ability Steel Sword";
    static constexpr const char* SACRED_BLADE = "Ability Sacred Blade";
    // Turns of the slashes of a burst from the look direction, in degrees:
    // front, back, then the sides and the diagonals.
    static constexpr float SLASH_DIRECTIONS[] = {0.0f, 180.0f, 90.0f, -90.0f, 45.0f, -135.0f, -45.0f, 135.0f};
    static constexpr float SLASH_DURATION = 0.25f;

    // Registers every template with Engine::Core::Templates (again is harmless).
    static void Register();
};

} // namespace Fernhollow::Abilities
