/*
 * Ties template names to factories that build the passive abilities' objects. Register calls
 * RegisterBare once per behaviour class, and each call hands Templates a lambda; the object, its
 * parent link and its behaviour component are made when that lambda runs.
 */
#include "game/abilities/passive/PassiveAbilityTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/abilities/passive/CooldownAbilityBehavior.h"
#include "game/abilities/passive/DamageAbilityBehavior.h"
#include "game/abilities/passive/DamageReductionAbilityBehavior.h"
#include "game/abilities/passive/DurationAbilityBehavior.h"
#include "game/abilities/passive/GoldAbilityBehavior.h"
#include "game/abilities/passive/GoldEndgameAbilityBehavior.h"
#include "game/abilities/passive/HealEndgameAbilityBehavior.h"
#include "game/abilities/passive/MagnetAbilityBehavior.h"
#include "game/abilities/passive/MaxHPAbilityBehavior.h"
#include "game/abilities/passive/ProjectileSpeedAbilityBehavior.h"
#include "game/abilities/passive/RestoreHPAbilityBehavior.h"
#include "game/abilities/passive/SizeAbilityBehavior.h"
#include "game/abilities/passive/SportShoesAbilityBehavior.h"
#include "game/abilities/passive/XPAbilityBehavior.h"

#include <string>

namespace Fernhollow::Abilities {

namespace {

// The template argument fixes the behaviour at compile time, while name serves both as the
// registration key and as the name of the created object.
template <class TBehavior>
void RegisterBare(const std::string& name)
{
    // Captures name by value: the factory can run after RegisterBare has returned, when a
    // reference to the caller's temporary string would dangle.
    Engine::Core::Templates::Register(name, [name](Engine::Core::Transform* parent) {
        // The new object joins its parent's scene; without a parent the scene argument is null and
        // the parenting step is skipped.
        auto* root = Engine::Core::GameObject::Create(
            name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
        if (parent != nullptr) {
            root->GetTransform()->SetParent(parent, false);
        }
        root->AddComponent<TBehavior>();
        return root;
    });
}

} // namespace

void PassiveAbilityTemplates::Register()
{
    // These strings are lookup keys, so changing one breaks any lookup that still uses the old
    // text.
    RegisterBare<MagnetAbilityBehavior>("Ability Magnet");
    // Move speed is handled by SportShoesAbilityBehavior, which reads MoveSpeedAbilityLevel.
    RegisterBare<SportShoesAbilityBehavior>("Ability Move Speed");
    RegisterBare<DamageAbilityBehavior>("Ability Damage");
    RegisterBare<MaxHPAbilityBehavior>("Ability Max HP");
    RegisterBare<XPAbilityBehavior>("Ability XP");
    RegisterBare<CooldownAbilityBehavior>("Ability Cooldown");
    RegisterBare<RestoreHPAbilityBehavior>("Ability Restore HP");
    RegisterBare<DamageReductionAbilityBehavior>("Ability Damage Reduction");
    RegisterBare<ProjectileSpeedAbilityBehavior>("Ability Projectile Speed");
    RegisterBare<SizeAbilityBehavior>("Ability Size");
    RegisterBare<DurationAbilityBehavior>("Ability Duration");
    RegisterBare<GoldAbilityBehavior>("Ability Increased Gold");
    RegisterBare<HealEndgameAbilityBehavior>("Ability Heal Endgame");
    RegisterBare<GoldEndgameAbilityBehavior>("Ability Gold Endgame");
}

} // namespace Fernhollow::Abilities
