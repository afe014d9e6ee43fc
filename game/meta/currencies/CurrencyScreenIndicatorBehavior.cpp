/*
 * Ties an on-screen label and icon to one currency record. Start finds the record, draws its
 * present amount and subscribes to its changes; OnDestroy ends the subscription. The ad button
 * works beside this: it raises the loading view, requests a rewarded video and pays into the
 * record GameController::Gold returns, whichever currency is shown, so the label follows the
 * reward only when it shows that same record.
 */
#include "game/meta/currencies/CurrencyScreenIndicatorBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/ads/IAdsManager.h"
#include "game/meta/currencies/CurrenciesManager.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"
#include "game/save/ISaveManager.h"

namespace Fernhollow::Currencies {

void CurrencyScreenIndicatorBehavior::Start()
{
    Save::ISaveManager* saves = GameController::SaveManager();
    currency = saves ? saves->GetSave<CurrencySave>(currencyID) : nullptr;
    // Remembered so that OnDestroy can tell whether the service that owns the record is still the
    // registered one.
    saveManager = saves;
    if (!currency) {
        Engine::Core::Log::Warning("Currency " + currencyID + " cannot be shown: its record is not available");
        return;
    }
    SetAmount(currency->Amount());
    if (icon) {
        const CurrenciesManager* manager = GameController::GetCurrenciesManager();
        icon->SetSprite(manager ? manager->GetIcon(currencyID) : nullptr);
    }
    // The handler captures this, so it must not outlive the component; the token is what OnDestroy
    // uses to remove it.
    token = currency->onGoldAmountChanged.Subscribe([this](std::int32_t amount) { SetAmount(amount); });
}

void CurrencyScreenIndicatorBehavior::OnDestroy()
{
    // The record lives as long as its save service, which normally outlives
    // every screen; once the service is gone so is the record.
    if (currency && token != 0 && saveManager && GameController::SaveManager() == saveManager) {
        currency->onGoldAmountChanged.Unsubscribe(token);
    }
    token = 0;
    currency = nullptr;
}

void CurrencyScreenIndicatorBehavior::OnBtnADBuyClick()
{
    SetLoadingViewShown(true);
    Ads::IAdsManager* ads = GameController::AdsManager();
    if (!ads) {
        Engine::Core::Log::Warning("No ads service is registered: the video for gold cannot be shown");
        return;
    }
    // The indicator may be gone (a scene change) before the video ends; the
    // reward is still the player's.
    auto self = SelfRef<CurrencyScreenIndicatorBehavior>();
    ads->ShowAds(
        [self](int result) {
            if (auto* indicator = self.Get()) {
                indicator->SetLoadingViewShown(false);
            }
            // Every report hides the loading view, but only a 1 pays. A request reporting 1 and
            // then 0 therefore deposits 50 gold once.
            if (result == 1) {
                if (CurrencySave* gold = GameController::Gold()) {
                    gold->Deposit(AD_REWARD_GOLD);
                }
            }
        },
        {}, Ads::EnumDefine::ADSTYPE::Rewarded, true);
}

void CurrencyScreenIndicatorBehavior::SetLoadingViewShown(bool shown)
{
    if (m_LoadingView) {
        m_LoadingView->GetGameObject()->SetActive(shown);
    }
}

} // namespace Fernhollow::Currencies
