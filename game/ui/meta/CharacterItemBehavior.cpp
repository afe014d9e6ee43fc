/*
 * Shows one character as a shop card and lets the player buy or select it. The first Init
 * subscribes to language, selection and gold changes, and each Init then stores the character and
 * redraws. RedrawVisuals fills in the name, icon and stats and ends in RedrawButton, which works
 * out the button's state afresh from the save records. A click goes through CharacterShop, and the
 * card is updated by the selection event. Clear drops the save subscriptions and OnDestroy also
 * stops the language listener.
 */
#include "game/ui/meta/CharacterItemBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityData.h"
#include "game/gameplay/player/CharacterData.h"
#include "game/localization/ContentNames.h"
#include "game/meta/characters/CharacterShop.h"
#include "game/run/GameController.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/ISaveManager.h"
#include "game/ui/TextFit.h"

#include <sstream>
#include <string>

namespace Fernhollow::UI {

namespace {

// Plain decimal: 100 stays "100", 12.5 reads "12.5".
std::string Number(float value)
{
    // The stream's default format drops trailing zeros, where std::to_string would give
    // "12.500000".
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

void CharacterItemBehavior::Init(std::int32_t id, const Gameplay::CharacterData* characterData,
                                 const Abilities::AbilitiesDatabase* abilitiesDatabase)
{
    // Later calls only swap the character shown; subscribing again would overwrite the tokens and
    // leave the earlier handlers attached.
    if (!initialised) {
        initialised = true;
        language.Listen([this] { RedrawVisuals(); });
        Save::ISaveManager* saves = GameController::SaveManager();
        // The save handlers hold this reference instead of `this`, so an event arriving after the
        // card is gone does nothing.
        auto self = SelfRef<CharacterItemBehavior>();
        charactersSave = saves ? saves->GetSave<CharactersSave>("Characters") : nullptr;
        if (charactersSave) {
            selectionToken = charactersSave->onSelectedCharacterChanged.Subscribe([self] {
                if (CharacterItemBehavior* item = self.Get()) {
                    item->RedrawVisuals();
                }
            });
        }
        goldCurrency = saves ? saves->GetSave<CurrencySave>("gold") : nullptr;
        if (goldCurrency) {
            goldToken = goldCurrency->onGoldAmountChanged.Subscribe([self](std::int32_t amount) {
                if (CharacterItemBehavior* item = self.Get()) {
                    item->OnGoldAmountChanged(amount);
                }
            });
        }
        if (!charactersSave || !goldCurrency) {
            Engine::Core::Log::Warning("Character card: the save records are missing; nothing can be bought");
        }
    }
    const bool hasAbility = characterData && characterData->HasStartingAbility();
    if (startingAbilityObject) {
        startingAbilityObject->SetActive(hasAbility);
    }
    if (hasAbility && startingAbilityImage) {
        const Abilities::AbilityData* ability =
            abilitiesDatabase ? abilitiesDatabase->GetAbility(characterData->StartingAbility()) : nullptr;
        // An ability that can't be found clears the sprite, so a reused card doesn't keep the
        // previous character's icon.
        startingAbilityImage->SetSprite(ability ? ability->Icon() : nullptr);
    }
    // Stored before the redraw, which reads both fields.
    data = characterData;
    characterId = id;
    RedrawVisuals();
}

void CharacterItemBehavior::RedrawVisuals()
{
    // The language listener is attached before `data` is set, and Init accepts a null character,
    // so a redraw may find nothing to show.
    if (!data) {
        return;
    }
    if (titleLabel) {
        TextFit::Show(titleLabel, Localization::ContentNames::CharacterName(*data));
    }
    if (iconImage) {
        iconImage->SetSprite(data->Icon());
    }
    if (hpText) {
        hpText->SetText(Number(data->BaseHP()));
    }
    if (damageText) {
        damageText->SetText(Number(data->BaseDamage()));
    }
    RedrawButton();
}

void CharacterItemBehavior::RedrawButton()
{
    if (!data || !upgradeButton) {
        return;
    }
    const bool owned = charactersSave && charactersSave->HasCharacterBeenBought(characterId);
    // Testing `owned` first also guards the pointer, since it is false when the record is missing.
    const bool selected = owned && charactersSave->SelectedCharacterId() == characterId;
    const bool affordable = goldCurrency && goldCurrency->Amount() >= data->Cost();

    ShowPrice(costLabel, !owned, data->Cost());
    if (buttonText) {
        buttonText->GetGameObject()->SetActive(owned);
        TextFit::Show(buttonText, Localization::Text(selected ? SELECTED_TEXT_KEY : SELECT_TEXT_KEY));
    }
    // At cost 100 an unowned character is clickable with 120 gold but not with 80; an owned one is
    // clickable at any amount unless already selected.
    const bool interactable = owned ? !selected : affordable;
    upgradeButton->SetInteractable(interactable);
    if (auto* background = dynamic_cast<Engine::UI::Image*>(upgradeButton->TargetGraphic())) {
        // Selected is tested first because a selected card is not interactable either and would
        // otherwise get the disabled sprite.
        background->SetSprite(selected           ? selectedButtonSprite
                                  : interactable ? enabledButtonSprite
                                                 : disabledButtonSprite);
    }
}

void CharacterItemBehavior::SelectButtonClick()
{
    if (!data || !charactersSave || !goldCurrency) {
        Engine::Core::Log::Warning("Character card: the save records are missing");
        return;
    }
    // Every card redraws through the save's selection event; the click sound
    // comes from the engine's click hook.
    Characters::CharacterShop shop(*charactersSave, *goldCurrency);
    // On refusal the button alone is refreshed and the card does not take the selection.
    if (!shop.BuyOrSelect(characterId, data->Cost())) {
        RedrawButton();
        return;
    }
    Select();
}

void CharacterItemBehavior::OnGoldAmountChanged(std::int32_t amount)
{
    (void)amount;
    // Gold affects only whether the price can be met, so the name, icon and stats stay as they
    // are. The amount is read again from the record.
    RedrawButton();
}

void CharacterItemBehavior::Clear()
{
    // Records die with the save service; once it has gone there is nothing to leave.
    if (GameController::SaveManager()) {
        if (goldCurrency && goldToken != 0) {
            goldCurrency->onGoldAmountChanged.Unsubscribe(goldToken);
        }
        if (charactersSave && selectionToken != 0) {
            charactersSave->onSelectedCharacterChanged.Unsubscribe(selectionToken);
        }
    }
    // Zero marks "not subscribed", so another Clear, such as the one from OnDestroy, skips the
    // unsubscribing.
    goldToken = 0;
    selectionToken = 0;
}

void CharacterItemBehavior::OnDestroy()
{
    language.Stop();
    Clear();
    GridItemBehavior::OnDestroy();
}

} // namespace Fernhollow::UI
