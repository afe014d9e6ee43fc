#pragma once

#include "game/common/pools/ObjectTemplate.h"
#include "game/ui/meta/GridWindowBehavior.h"

#include <functional>
#include <memory>
#include <vector>

namespace Fernhollow::Abilities {
class AbilitiesDatabase;
}
namespace Fernhollow::Gameplay {
class CharactersDatabase;
}

namespace Fernhollow::UI {

class CharacterItemBehavior;

// The main menu's characters window: one card per playable character, in the
// database's order (a character's id is its index there).
class CharactersWindowBehavior : public GridWindowBehavior {
public:
    // Authored.
    std::shared_ptr<const Gameplay::CharactersDatabase> database;
    std::shared_ptr<const Abilities::AbilitiesDatabase> abilitiesDatabase;
    // Builds one card; its root carries a CharacterItemBehavior.
    Pool::ObjectTemplate itemTemplate;

    // Once, by the menu: the back button runs the callback; one card per character.
    void Init(std::function<void()> onBackButtonClicked) override;

    const std::vector<CharacterItemBehavior*>& Items() const { return characterItems; }

private:
    std::vector<CharacterItemBehavior*> characterItems;
};

} // namespace Fernhollow::UI
