#pragma once

#include "game/localization/Strings.h"
#include "game/ui/meta/GridItemBehavior.h"

#include <cstdint>

namespace Engine::Core {
class GameObject;
}
namespace Engine::Render {
struct Sprite;
}
namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI
namespace Fernhollow {
class CharactersSave;
class CurrencySave;
} // namespace Fernhollow
namespace Fernhollow::Abilities {
class AbilitiesDatabase;
}
namespace Fernhollow::Gameplay {
class CharacterData;
}

namespace Fernhollow::UI {

class ScalingLabelBehavior;

// One character card: portrait, name, base HP and damage, the starting
// ability's icon when it has one, and a button that buys the character (with
// its price) or selects an owned one.
class CharacterItemBehavior : public GridItemBehavior {
public:
    static constexpr const char* SELECTED_TEXT_KEY = "character.selected";
    static constexpr const char* SELECT_TEXT_KEY = "character.select";

    // Authored.
    Engine::UI::Image* iconImage = nullptr;
    Engine::UI::Text* titleLabel = nullptr;
    Engine::Core::GameObject* startingAbilityObject = nullptr;
    Engine::UI::Image* startingAbilityImage = nullptr;
    const Engine::Render::Sprite* enabledButtonSprite = nullptr;
    const Engine::Render::Sprite* disabledButtonSprite = nullptr;
    const Engine::Render::Sprite* selectedButtonSprite = nullptr;
    Engine::UI::Text* hpText = nullptr;
    Engine::UI::Text* damageText = nullptr;
    ScalingLabelBehavior* costLabel = nullptr;
    Engine::UI::Text* buttonText = nullptr;

    // The first call fetches the "Characters" and "gold" records and follows
    // their changes. The data must outlive the card.
    void Init(std::int32_t id, const Gameplay::CharacterData* characterData,
              const Abilities::AbilitiesDatabase* abilitiesDatabase);
    void RedrawVisuals();
    void RedrawButton() override;
    void SelectButtonClick();
    void OnGoldAmountChanged(std::int32_t amount);
    void Clear() override;

    const Gameplay::CharacterData* Data() const { return data; }
    std::int32_t CharacterId() const { return characterId; }
    CurrencySave* GoldCurrency() const { return goldCurrency; }
    CharactersSave* Characters() const { return charactersSave; }

protected:
    void OnDestroy() override;
    void OnButtonClicked() override { SelectButtonClick(); }

private:
    const Gameplay::CharacterData* data = nullptr;
    std::int32_t characterId = 0;
    CurrencySave* goldCurrency = nullptr;
    CharactersSave* charactersSave = nullptr;
    Engine::Core::EventToken goldToken = 0;
    Localization::LanguageListener language;
    Engine::Core::EventToken selectionToken = 0;
    bool initialised = false;
};

} // namespace Fernhollow::UI
