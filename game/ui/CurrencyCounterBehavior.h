#pragma once

#include "engine/core/Event.h"
#include "game/ui/ScalingLabelBehavior.h"

#include <string>

namespace Fernhollow {
class CurrencySave;
}

namespace Fernhollow::UI {

// A currency amount on screen that follows every change of its record; the
// in-game screen shows the run's gold with it ("temp_gold").
class CurrencyCounterBehavior : public ScalingLabelBehavior {
public:
    static constexpr const char* RUN_GOLD_ID = "temp_gold";

    // Authored: the save name of the currency record.
    std::string currencyID = RUN_GOLD_ID;

    CurrencySave* Currency() const { return currency; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    CurrencySave* currency = nullptr;
    Engine::Core::EventToken token = 0;
};

} // namespace Fernhollow::UI
