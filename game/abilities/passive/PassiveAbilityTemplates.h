#pragma once

namespace Fernhollow::Abilities {

// The object templates of the stat passives, the regeneration and the two
// endgame rewards: a bare object with the behaviour, nothing to draw.
class PassiveAbilityTemplates {
public:
    // Registers every template with Engine::Core::Templates (again is harmless).
    static void Register();
};

} // namespace Fernhollow::Abilities
