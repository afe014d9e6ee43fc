#pragma once

#include "game/abilities/AbilityType.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/gameplay/player/CharacterVisualData.h"

#include <cstdint>
#include <string>

namespace Engine::Render {
struct Sprite;
}

namespace Fernhollow::Gameplay {

// One playable character as authored in content/characters/characters.json.
class CharacterData {
public:
    CharacterData() = default;
    CharacterData(std::string name, std::int32_t cost, std::string iconSprite, Pool::ObjectTemplate objectTemplate,
                  bool hasStartingAbility, Abilities::AbilityType startingAbility, float baseHP, float baseDamage,
                  CharacterVisualData visual);

    const std::string& Name() const { return name; }
    std::int32_t Cost() const { return cost; }
    // Portrait for the character window; none (logged) when the sprite is not loaded.
    const Engine::Render::Sprite* Icon() const;
    const std::string& IconName() const { return iconSprite; }
    // Builds the visual character; its root carries an ICharacterBehavior.
    const Pool::ObjectTemplate& Template() const { return objectTemplate; }
    bool HasStartingAbility() const { return hasStartingAbility; }
    // Granted at level 0 when HasStartingAbility.
    Abilities::AbilityType StartingAbility() const { return startingAbility; }
    float BaseHP() const { return baseHP; }
    float BaseDamage() const { return baseDamage; }
    const CharacterVisualData& Visual() const { return visual; }
    // Base movement speed, world units a second; 0 leaves the player's own default.
    float MoveSpeed() const { return moveSpeed; }
    void SetMoveSpeed(float value) { moveSpeed = value; }

private:
    std::string name;
    std::int32_t cost = 0;
    std::string iconSprite;
    Pool::ObjectTemplate objectTemplate;
    bool hasStartingAbility = false;
    Abilities::AbilityType startingAbility = Abilities::AbilityType::WoodenWand;
    float baseHP = 100.0f;
    float baseDamage = 1.0f;
    float moveSpeed = 0.0f;
    CharacterVisualData visual;
};

} // namespace Fernhollow::Gameplay
