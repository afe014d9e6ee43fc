/*
 * Builds the characters window by instantiating a card per database entry and handing each to the
 * grid base class, which lays it out. Navigation is linked once at the end, when the cards are all
 * known.
 */
#include "game/ui/meta/CharactersWindowBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/ui/meta/CharacterItemBehavior.h"

namespace Fernhollow::UI {

void CharactersWindowBehavior::Init(std::function<void()> onBackButtonClicked)
{
    BindBackButton(std::move(onBackButtonClicked));
    if (!database) {
        Engine::Core::Log::Error("Characters window has no characters database");
        // Even without cards, the base class is left to settle its navigation.
        ResetNavigation();
        return;
    }
    for (int i = 0; i < database->CharactersCount(); ++i) {
        Engine::Core::GameObject* object = itemTemplate.Instantiate(itemsParent);
        CharacterItemBehavior* item = object ? object->GetComponent<CharacterItemBehavior>() : nullptr;
        if (!item) {
            Engine::Core::Log::Error("Character card template " + itemTemplate.Name() + " has no character card");
            continue;
        }
        // The id is the database index, not the position in characterItems: if card 1 fails to
        // build, the next card still gets id 2.
        item->Init(i, &database->GetCharacterData(i), abilitiesDatabase.get());
        characterItems.push_back(item);
        AddItem(item);
    }
    ResetNavigation();
}

} // namespace Fernhollow::UI
