#pragma once

#include "game/abilities/AbilityManagerSettings.h"

#include <memory>
#include <string>

namespace Engine::Core {
class Transform;
}

namespace Fernhollow::Abilities {

class AbilitiesDatabase;
class AbilityManager;

// Builders the game scene uses for the abilities.
//
// An ability is offered, granted or restored only when a template is
// registered under its data's "template" name; RegisterAll registers one for
// every ability of the catalog (AbilityCatalog) that has a behaviour.
class AbilityTemplates {
public:
    static constexpr const char* ABILITY_MANAGER_OBJECT_NAME = "Ability Manager";
    static constexpr const char* ABILITIES_FOLDER = "abilities";

    // The templates of every catalogued ability with a behaviour: a root
    // object carrying the behaviour and its parts (again is harmless).
    static void RegisterAll();

    // The game scene's ability manager on its own object under `parent`,
    // with the content folder's database (content/abilities/database.json
    // and its ability files, loaded once per process) and chest chances
    // (content/abilities/ability_manager.json). Registers the ability
    // templates. Throws Engine::Core::LoadError on broken content. The
    // stage controller then calls Init(testingPreset, characterData); the
    // in-game screen calls SetWindows to receive the cards and chests.
    static AbilityManager* CreateAbilityManager(Engine::Core::Transform* parent, const std::string& contentDir);
    // The same with a database and settings of the caller's.
    static AbilityManager* CreateAbilityManager(Engine::Core::Transform* parent,
                                                std::shared_ptr<AbilitiesDatabase> database,
                                                const AbilityManagerSettings& settings = {});

    // The content folder's abilities database, loaded and checked once per
    // process (icons too, when sprites are loaded).
    static std::shared_ptr<AbilitiesDatabase> Database(const std::string& contentDir);
    static void ClearCache();
};

} // namespace Fernhollow::Abilities
