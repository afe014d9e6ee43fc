#pragma once

#include "engine/core/Event.h"
#include "game/abilities/AbilityLevel.h"
#include "game/abilities/AbilityType.h"
#include "game/abilities/EvolutionRequirement.h"
#include "game/common/pools/ObjectTemplate.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Render {
struct Sprite;
}

namespace Fernhollow::Abilities {

// One ability as authored: card texts and icon, the object template its
// behaviour runs on, its kind and evolution requirements, and its levels
// (in the concrete GenericAbilityData<Level>). Records are shared: every
// holder of an ability sees the same object, and an upgrade is raised on it.
class AbilityData : public std::enable_shared_from_this<AbilityData> {
public:
    using Json = nlohmann::json;

    virtual ~AbilityData() = default;
    AbilityData(const AbilityData&) = delete;
    AbilityData& operator=(const AbilityData&) = delete;

    // Fixed by the concrete class, so an asset cannot carry a wrong value.
    AbilityType Type() const { return type; }
    bool IsWeaponAbility() const { return isWeaponAbility; }

    // Authored.
    std::string title;
    std::string description;
    // Sprite name in the render system's library.
    std::string icon;
    // Built on acquisition; its root carries the IAbilityBehavior.
    Pool::ObjectTemplate abilityTemplate;
    // Counts against the active capacity; otherwise the ability is passive.
    bool isActiveAbility = false;
    // Offered only when nothing else is left.
    bool isEndgameAbility = false;
    // Offered once its requirements are held at their levels.
    bool isEvolution = false;
    std::vector<EvolutionRequirement> evolutionRequirements;

    // Raised by Upgrade with the new level index; held behaviours follow it.
    Engine::Core::Event<int> onAbilityUpgraded;

    // The icon sprite; none (logged once per call) when it is not loaded.
    const Engine::Render::Sprite* Icon() const;

    // Whether this ability can run: a behaviour template is registered under
    // its template name. Abilities without one are never offered or added.
    bool HasBehavior() const;

    // The level records, first level first.
    std::vector<const AbilityLevel*> Levels() const;
    virtual int LevelsCount() const = 0;
    // The record at index, clamped into the level array (a damaged save must
    // not read past it).
    virtual const AbilityLevel& GetLevel(int index) const = 0;

    // The authored numbers of the level at index (clamped), by field name, in
    // the order the level lists them: what the cards tell the player.
    using LevelValues = std::vector<std::pair<std::string, float>>;
    virtual LevelValues GetLevelValues(int index) const = 0;

    // Raises onAbilityUpgraded(level) when level < LevelsCount; else nothing.
    void Upgrade(int level);

    // Loader: replaces the levels with the records of a JSON array. Throws
    // Engine::Core::LoadError naming the file and the field.
    virtual void ReadLevels(const Json& levels, const std::string& origin, const std::string& path) = 0;

protected:
    AbilityData(AbilityType type, bool isWeaponAbility) : type(type), isWeaponAbility(isWeaponAbility) {}

private:
    AbilityType type;
    bool isWeaponAbility;
};

} // namespace Fernhollow::Abilities
