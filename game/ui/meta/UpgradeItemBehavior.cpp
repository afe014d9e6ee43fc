/*
 * Shows one upgrade for sale and buys its next level on a click. Init stores the upgrade and the
 * level id, and RedrawVisuals fills the card from them, ending in RedrawButton, which compares the
 * price with the gold record. Language changes redraw the whole card, gold changes only the
 * button. A purchase goes through the upgrades manager, and the card then takes its new level from
 * there. Clear ends the gold subscription and OnDestroy the language one too.
 */
#include "game/ui/meta/UpgradeItemBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/localization/ContentNames.h"
#include "game/meta/upgrades/UpgradeData.h"
#include "game/meta/upgrades/UpgradesManager.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"
#include "game/save/ISaveManager.h"
#include "game/ui/TextFit.h"
#include "game/ui/meta/UpgradeEffectText.h"

#include <string>

namespace Fernhollow::UI {

namespace {

UpgradesManager* Upgrades() { return GameController::GetUpgradesManager(); }

std::string LevelText(int level)
{
    return Localization::Format(UpgradeItemBehavior::LEVEL_FORMAT_KEY, {std::to_string(level)});
}

} // namespace

void UpgradeItemBehavior::Init(const Upgrades::UpgradeData* upgrade, int levelId)
{
    // Listeners are attached once; a later Init only swaps the upgrade and level, so one gold
    // change does not redraw the card twice.
    if (!initialised) {
        initialised = true;
        language.Listen([this] { RedrawVisuals(); });
        Save::ISaveManager* saves = GameController::SaveManager();
        goldCurrency = saves ? saves->GetSave<CurrencySave>("gold") : nullptr;
        if (goldCurrency) {
            // The callback holds a reference it can test instead of a bare this, so a notification
            // that finds the card gone does nothing.
            auto self = SelfRef<UpgradeItemBehavior>();
            goldToken = goldCurrency->onGoldAmountChanged.Subscribe([self](std::int32_t amount) {
                if (UpgradeItemBehavior* item = self.Get()) {
                    item->OnGoldAmountChanged(amount);
                }
            });
        } else {
            Engine::Core::Log::Warning("Upgrade card: no gold record; nothing can be bought");
        }
    }
    data = upgrade;
    upgradeLevelId = levelId;
    RedrawVisuals();
}

void UpgradeItemBehavior::RedrawVisuals()
{
    if (!data) {
        return;
    }
    // With five levels, ids 0 to 3 read as levels 1 to 4; id 4, the last for sale, and id 5, all
    // bought, both read as the maximum.
    if (levelLabel) {
        // The last level already reads as the maximum while it is still for sale.
        TextFit::Show(levelLabel,
                      upgradeLevelId < data->LevelsCount() - 1 ? LevelText(upgradeLevelId + 1)
                                                               : Localization::Text(MAX_LEVEL_TEXT_KEY));
    }
    if (titleLabel) {
        TextFit::Show(titleLabel, Localization::ContentNames::UpgradeTitle(*data));
    }
    if (descriptionLabel) {
        TextFit::Show(descriptionLabel, Localization::ContentNames::UpgradeDescription(*data));
    }
    if (effectLabel) {
        TextFit::Show(effectLabel, UpgradeEffectText::Line(*data, upgradeLevelId));
    }
    if (iconImage) {
        iconImage->SetSprite(data->Icon());
    }
    RedrawButton();
}

void UpgradeItemBehavior::RedrawButton()
{
    if (!data || !upgradeButton) {
        return;
    }
    // Null when the button's graphic is not an Image; the sprite swap is then skipped and only the
    // interactable state changes.
    auto* background = dynamic_cast<Engine::UI::Image*>(upgradeButton->TargetGraphic());
    if (upgradeLevelId < data->LevelsCount()) {
        const std::int32_t cost = data->GetLevel(upgradeLevelId).Cost();
        ShowPrice(costLabel, true, cost);
        if (upgradedLabel) {
            upgradedLabel->SetActive(false);
        }
        // Gold equal to the price is enough. Without a gold record the button stays disabled,
        // though the price still shows.
        const bool affordable = goldCurrency && goldCurrency->Amount() >= cost;
        upgradeButton->SetInteractable(affordable);
        if (background) {
            background->SetSprite(affordable ? enabledButtonSprite : disabledButtonSprite);
        }
        return;
    }
    ShowPrice(costLabel, false, 0);
    if (upgradedLabel) {
        upgradedLabel->SetActive(true);
    }
    upgradeButton->SetInteractable(false);
    if (background) {
        background->SetSprite(disabledButtonSprite);
    }
}

void UpgradeItemBehavior::UpgradeButtonClick()
{
    UpgradesManager* manager = Upgrades();
    if (!data || !goldCurrency || !manager) {
        Engine::Core::Log::Warning("Upgrade card: the upgrades service or the gold record is missing");
        return;
    }
    // The click sound comes from the engine's click hook, like every button's.
    if (!manager->TryBuyNextLevel(data->UpgradeType(), *goldCurrency)) {
        // A refused purchase leaves the level as it was, so only the button is brought up to date
        // with the gold.
        RedrawButton();
        return;
    }
    // Read back from the manager instead of counted up here, so the card shows the level actually
    // recorded. The id must change before the redraw, which takes price, level and effect from it.
    upgradeLevelId = manager->GetUpgradeLevel(data->UpgradeType()) + 1;
    RedrawVisuals();
    Select();
}

void UpgradeItemBehavior::OnGoldAmountChanged(std::int32_t amount)
{
    (void)amount;
    // The button reads the amount from the record itself, which keeps the affordability test in
    // one place.
    RedrawButton();
}

void UpgradeItemBehavior::Clear()
{
    // Records die with the save service; once it has gone there is nothing to leave.
    if (goldCurrency && goldToken != 0 && GameController::SaveManager()) {
        goldCurrency->onGoldAmountChanged.Unsubscribe(goldToken);
    }
    // Zero marks no subscription, so a second Clear does not unsubscribe again.
    goldToken = 0;
}

void UpgradeItemBehavior::OnDestroy()
{
    language.Stop();
    Clear();
    GridItemBehavior::OnDestroy();
}

} // namespace Fernhollow::UI
