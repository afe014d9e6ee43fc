/*
 * Shows the amount of one currency record and updates it from the record's change event. Start
 * finds the record and subscribes; OnDestroy unsubscribes with the kept pointer and token,
 * provided the save manager still exists.
 */
#include "game/ui/CurrencyCounterBehavior.h"

#include "engine/core/Log.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"
#include "game/save/ISaveManager.h"

namespace Fernhollow::UI {

void CurrencyCounterBehavior::Start()
{
    Save::ISaveManager* saves = GameController::SaveManager();
    currency = saves ? saves->GetSave<CurrencySave>(currencyID) : nullptr;
    // Without a record nothing is subscribed: the token stays 0 and OnDestroy has nothing to undo.
    if (!currency) {
        Engine::Core::Log::Warning("Currency counter: no record " + currencyID + "; it shows 0");
        SetAmount(0);
        return;
    }
    SetAmount(currency->Amount());
    auto self = SelfRef<CurrencyCounterBehavior>();
    token = currency->onGoldAmountChanged.Subscribe([self](std::int32_t amount) {
        if (CurrencyCounterBehavior* counter = self.Get()) {
            counter->SetAmount(amount);
        }
    });
}

void CurrencyCounterBehavior::OnDestroy()
{
    // The record dies with the save service; once that has gone there is nothing to leave.
    if (currency && token != 0 && GameController::SaveManager()) {
        currency->onGoldAmountChanged.Unsubscribe(token);
    }
    token = 0;
    currency = nullptr;
}

} // namespace Fernhollow::UI
