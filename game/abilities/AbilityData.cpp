/*
 * Holds the parts of an ability record that do not depend on its level class, reaching the levels
 * only through the virtual LevelsCount and GetLevel.
 */
#include "game/abilities/AbilityData.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderSystem.h"
#include "game/abilities/AbilityTypes.h"

namespace Fernhollow::Abilities {

const Engine::Render::Sprite* AbilityData::Icon() const
{
    const Engine::Render::Sprite* sprite = Engine::Render::RenderSystem::Sprites().Find(icon);
    if (sprite == nullptr) {
        Engine::Core::Log::Warning("Icon " + icon + " of ability " + AbilityTypes::Name(type) + " is not loaded");
    }
    return sprite;
}

bool AbilityData::HasBehavior() const
{
    return !abilityTemplate.Name().empty() && Engine::Core::Templates::Exists(abilityTemplate.Name());
}

// The pointers refer to the record's own levels, so a list taken before ReadLevels must not be
// used after it.
std::vector<const AbilityLevel*> AbilityData::Levels() const
{
    std::vector<const AbilityLevel*> levels;
    const int count = LevelsCount();
    levels.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        levels.push_back(&GetLevel(i));
    }
    return levels;
}

void AbilityData::Upgrade(int level)
{
    // With five levels, 4 is raised and 5 is dropped without a message.
    if (level < LevelsCount()) {
        onAbilityUpgraded.Invoke(level);
    }
}

} // namespace Fernhollow::Abilities
