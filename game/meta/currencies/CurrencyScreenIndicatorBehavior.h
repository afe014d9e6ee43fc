#pragma once

#include "engine/core/Event.h"
#include "game/ui/ScalingLabelBehavior.h"

#include <cstdint>
#include <string>

namespace Engine::UI {
class Image;
}

namespace Fernhollow {
class CurrencySave;
}
namespace Fernhollow::Save {
class ISaveManager;
}

namespace Fernhollow::Currencies {

// A currency's icon and amount on screen, following every change of its
// record, with a button that grants gold for watching a rewarded video.
class CurrencyScreenIndicatorBehavior : public UI::ScalingLabelBehavior {
public:
    static constexpr std::int32_t AD_REWARD_GOLD = 50;

    // Authored: the currency (and save record) shown, and the image shown
    // while an ad is on its way.
    std::string currencyID = "gold";
    Engine::UI::Image* m_LoadingView = nullptr;

    CurrencySave* Currency() const { return currency; }

    // The ad-for-gold button.
    void OnBtnADBuyClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetLoadingViewShown(bool shown);

    CurrencySave* currency = nullptr;
    Save::ISaveManager* saveManager = nullptr;
    Engine::Core::EventToken token = 0;
};

} // namespace Fernhollow::Currencies
