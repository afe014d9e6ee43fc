#pragma once

#include "engine/core/Vector2.h"
#include "game/common/pools/ObjectTemplate.h"

#include <filesystem>
#include <memory>

namespace Engine::Core {
class GameObject;
class Transform;
} // namespace Engine::Core
namespace Fernhollow::Abilities {
class AbilitiesDatabase;
}
namespace Fernhollow::Gameplay {
class CharactersDatabase;
}
namespace Fernhollow::Upgrades {
class UpgradesDatabase;
}

namespace Fernhollow::UI {

class CharactersWindowBehavior;
class UpgradesWindowBehavior;

// Builders of the main menu's upgrades and characters windows and of their
// cards, laid out on the 1920 x 1080 reference canvas. The sprites come from
// content/sprites/upgrades and content/ui and must be in the render system's
// library.
//
// The main menu takes the windows as the object templates it names
// (Menu::MenuWindows): Register puts both in place. The game registers them
// once at start, before the main menu is built, and hands the same upgrades
// database to the upgrades service on the game controller's object:
//   upgrades = UI::MetaWindowTemplates::RegisterAll(content);          // at start
//   if (!GameController::GetUpgradesManager())                                   // building the main menu
//       controller->upgradesManager = UpgradesManager::CreateService(controllerObject, upgrades);
class MetaWindowTemplates {
public:
    static constexpr const char* UPGRADE_ITEM_TEMPLATE = "Upgrade Item";
    static constexpr const char* CHARACTER_ITEM_TEMPLATE = "Character Item";

    // String-table keys of the windows' fixed texts.
    static constexpr const char* UPGRADES_TITLE = "lobby.upgrades";
    static constexpr const char* CHARACTERS_TITLE = "lobby.characters";
    static constexpr const char* BACK_TEXT = "common.back";
    static constexpr const char* BOUGHT_TEXT = "upgrade.bought";
    static constexpr const char* HP_CAPTION = "character.hp";
    static constexpr const char* DAMAGE_CAPTION = "character.damage";
    static constexpr const char* STARTING_ABILITY_CAPTION = "character.startingAbility";

    static constexpr const char* SPRITE_BUTTON_ENABLED = "upgrades/button_enabled";
    static constexpr const char* SPRITE_BUTTON_DISABLED = "upgrades/button_disabled";
    static constexpr const char* SPRITE_BUTTON_SELECTED = "upgrades/button_selected";
    static constexpr const char* SPRITE_HP = "upgrades/health";
    static constexpr const char* SPRITE_DAMAGE = "upgrades/damage";
    // The price icon when the currencies registry has no gold icon.
    static constexpr const char* SPRITE_GOLD_FALLBACK = "menu/gold";
    // Nine-slice corners of the card button sprites, in sprite pixels.
    static constexpr float BUTTON_BORDER = 30.0f;

    static constexpr Engine::Core::Vector2 PANEL_SIZE{1640.0f, 1010.0f};
    static constexpr Engine::Core::Vector2 VIEW_SIZE{1500.0f, 720.0f};
    static constexpr Engine::Core::Vector2 UPGRADE_CELL{720.0f, 200.0f};
    static constexpr Engine::Core::Vector2 CHARACTER_CELL{720.0f, 330.0f};
    static constexpr float COLUMN_GAP = 40.0f;
    static constexpr float GRID_PADDING = 10.0f;

    // One card each; the root carries the card component.
    static Engine::Core::GameObject* BuildUpgradeItem(Engine::Core::Transform* parent);
    static Engine::Core::GameObject* BuildCharacterItem(Engine::Core::Transform* parent);
    static Pool::ObjectTemplate UpgradeItemTemplate();
    static Pool::ObjectTemplate CharacterItemTemplate();

    // The window stretched over `parent`, active; the menu deactivates it and
    // calls Init. The cards are made by Init.
    static UpgradesWindowBehavior* BuildUpgradesWindow(Engine::Core::Transform* parent,
                                                       std::shared_ptr<const Upgrades::UpgradesDatabase> database);
    static CharactersWindowBehavior*
    BuildCharactersWindow(Engine::Core::Transform* parent, std::shared_ptr<const Gameplay::CharactersDatabase> database,
                          std::shared_ptr<const Abilities::AbilitiesDatabase> abilitiesDatabase);

    // Registers both windows under the main menu's template names.
    static void Register(std::shared_ptr<const Upgrades::UpgradesDatabase> upgrades,
                         std::shared_ptr<const Gameplay::CharactersDatabase> characters,
                         std::shared_ptr<const Abilities::AbilitiesDatabase> abilities);
    // The same with the content folder's databases, the upgrade icons checked
    // against the sprite library; throws the loaders' content errors, so
    // broken data stops the game at start. Returns the upgrades database.
    static std::shared_ptr<const Upgrades::UpgradesDatabase> RegisterAll(const std::filesystem::path& contentRoot);
};

} // namespace Fernhollow::UI
