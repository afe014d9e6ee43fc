/*
 * Holds one character's authored values and resolves its icon by name on request.
 */
#include "game/gameplay/player/CharacterData.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace Fernhollow::Gameplay {

// Move speed is not a parameter, so it stays 0 until SetMoveSpeed is called.
CharacterData::CharacterData(std::string name, std::int32_t cost, std::string iconSprite,
                             Pool::ObjectTemplate objectTemplate, bool hasStartingAbility,
                             Abilities::AbilityType startingAbility, float baseHP, float baseDamage,
                             CharacterVisualData visual)
    : name(std::move(name)), cost(cost), iconSprite(std::move(iconSprite)), objectTemplate(std::move(objectTemplate)),
      hasStartingAbility(hasStartingAbility), startingAbility(startingAbility), baseHP(baseHP), baseDamage(baseDamage),
      visual(std::move(visual))
{}

const Engine::Render::Sprite* CharacterData::Icon() const
{
    // Looked up on each call instead of being cached, so a sprite loaded later is found, and each
    // failed call logs again.
    const Engine::Render::Sprite* sprite = Engine::Render::RenderSystem::Sprites().Find(iconSprite);
    if (sprite == nullptr) {
        Engine::Core::Log::Warning("Character " + name + ": icon sprite " + iconSprite + " is not loaded");
    }
    return sprite;
}

} // namespace Fernhollow::Gameplay
