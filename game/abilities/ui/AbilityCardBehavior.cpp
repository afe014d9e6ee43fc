/*
 * Fills one level-up card from an ability and its saved level, and reports the click on it. Init
 * stores the callback, Awake subscribes to the button, SetData writes the widgets, and a click
 * passes the ability held in `data` to the callback. Show only moves the light streak, from the
 * position that Awake recorded. Widgets left null are skipped, so a card may be built without some
 * of them.
 */
#include "game/abilities/ui/AbilityCardBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityManager.h"
#include "game/abilities/ui/AbilityCardText.h"
#include "game/easing/EasingExtensions.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/localization/ContentNames.h"
#include "game/localization/Strings.h"
#include "game/run/StageController.h"
#include "game/ui/TextFit.h"

namespace Fernhollow::Abilities {

using Easing::EasingExtensions;

// Resolved on each call rather than stored, and the result can still be null, so callers check it.
AbilityManager* AbilityCardBehavior::Manager() const
{
    return abilityManager ? abilityManager : StageController::AbilityManager();
}

void AbilityCardBehavior::Awake()
{
    if (shineRect) {
        // Read once, before any sweep has moved the rect. Show both resets to this position and
        // mirrors it to get its target.
        shineStartPosition = shineRect->AnchoredPosition();
    }
    if (button) {
        // Kept beside the token so that OnDestroy unsubscribes from the button used here, even if
        // `button` has been reassigned, and skips the step if that button is gone.
        subscribedButton = button->SelfRef<Engine::UI::Button>();
        clickToken = button->OnClick().Subscribe([this] { OnClicked(); });
    }
}

void AbilityCardBehavior::OnDestroy()
{
    EasingExtensions::StopIfExists(shineTween);
    if (Engine::UI::Button* b = subscribedButton.Get(); b && clickToken != 0) {
        b->OnClick().Unsubscribe(clickToken);
    }
    clickToken = 0;
}

void AbilityCardBehavior::Init(SelectedCallback callback) { onAbilitySelected = std::move(callback); }

Engine::UI::Selectable* AbilityCardBehavior::Selectable() const { return button; }

std::string AbilityCardBehavior::BadgeText(const AbilityData& abilityData, int level)
{
    // Tested before the level, so an evolution that is not held yet reads as an evolution and not
    // as new.
    if (abilityData.isEvolution) {
        return Localization::Text(EVOLUTION_TEXT);
    }
    if (level == -1 || abilityData.isEndgameAbility) {
        return Localization::Text(NEW_TEXT);
    }
    // The number of the level the pick will reach, counted from 1.
    return Localization::Format(LEVEL_TEXT_FORMAT, {std::to_string(level + 2)});
}

void AbilityCardBehavior::SetData(AbilityData* abilityData, int level)
{
    // Stored before the null check: a null ability leaves the old texts and images in place, but a
    // later click reports null.
    data = abilityData;
    if (!data) {
        return;
    }
    if (abilityIcon) {
        abilityIcon->SetSprite(data->Icon());
    }
    if (titleText) {
        UI::TextFit::Show(titleText, Localization::ContentNames::AbilityTitle(*data));
    }
    if (descriptionText) {
        UI::TextFit::Show(descriptionText, Localization::ContentNames::AbilityDescription(*data));
    }
    if (levelText) {
        UI::TextFit::Show(levelText, BadgeText(*data, level));
    }
    if (numbersText) {
        // Without a player the damage counts as 1, so damage fields show their bare multiplier.
        const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
        const AbilityManager* manager = Manager();
        const std::string from = AbilityCardText::EvolvesFrom(*data, [manager](AbilityType type) {
            return manager ? static_cast<const AbilityData*>(manager->GetAbilityData(type)) : nullptr;
        });
        const std::string changes = AbilityCardText::Changes(*data, level, player ? player->Damage() : 1.0f);
        UI::TextFit::Show(numbersText, from.empty() ? changes : changes.empty() ? from : from + "\n" + changes);
    }
    if (levelBackgroundImage) {
        // Same order of cases as BadgeText, so the badge's colour and its words agree.
        if (data->isEvolution) {
            levelBackgroundImage->SetColor(levelBackgroundEvoColor);
        } else if (level == -1 || data->isEndgameAbility) {
            levelBackgroundImage->SetColor(levelBackgroundNewColor);
        } else {
            levelBackgroundImage->SetColor(levelBackgroundColor);
        }
    }
    if (iconBackgroundImage) {
        iconBackgroundImage->SetColor(data->isEvolution ? iconBackgroundEvoColor : iconBackgroundColor);
    }
    if (evolutionBlock) {
        AbilityManager* manager = Manager();
        // Only a starting value; it is used as the partner's type only when HasEvolution returns
        // true.
        AbilityType other = data->Type();
        const bool evolves = manager && manager->HasEvolution(data->Type(), other);
        // Only a partner the game can hand out is worth naming.
        const AbilityData* partner = evolves ? manager->GetAbilityData(other) : nullptr;
        if (partner != nullptr && !partner->HasBehavior()) {
            partner = nullptr;
        }
        // Set both ways, so a refilled card drops the partner of its previous ability.
        evolutionBlock->SetActive(partner != nullptr);
        if (partner && evolutionIcon) {
            evolutionIcon->SetSprite(partner->Icon());
        }
    }
}

void AbilityCardBehavior::Show(float delay)
{
    if (!shineRect) {
        return;
    }
    // The old sweep is stopped before the reset, or it would go on pulling the rect towards its
    // own target.
    EasingExtensions::StopIfExists(shineTween);
    shineRect->SetAnchoredPosition(shineStartPosition);
    // Mirrors x and keeps y: a start at x = -630 sweeps to x = 630.
    const Engine::Core::Vector3 target{-shineStartPosition.x, shineStartPosition.y, 0.0f};
    shineTween = EasingExtensions::DoAnchorPosition(shineRect, target, SHINE_SECONDS, delay)->SetUnscaledTime(true);
}

// The click sound comes from the button's click hook.
void AbilityCardBehavior::OnClicked()
{
    if (onAbilitySelected) {
        onAbilitySelected(data);
    }
}

} // namespace Fernhollow::Abilities
