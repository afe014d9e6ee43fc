#pragma once

#include "engine/core/Event.h"
#include "game/save/ISave.h"

#include <cstdint>

namespace Fernhollow {

// One amount of one currency ("gold", "temp_gold", or a currency id).
class CurrencySave : public Save::ISave {
public:
    std::int32_t Amount() const { return amount; }

    // No bound check: the caller decides what may be added.
    void Deposit(std::int32_t n);
    // Never goes below 0.
    void Withdraw(std::int32_t n);
    // Takes n only when all of it is there; changes nothing (and raises nothing) otherwise.
    bool TryWithdraw(std::int32_t n);
    bool CanAfford(std::int32_t n) const { return amount >= n; }

    void Flush() override {}
    Json ToJson() const override;
    void FromJson(const Json& object) override;

    // Raised with the new amount by every operation that changes it.
    Engine::Core::Event<std::int32_t> onGoldAmountChanged;

private:
    std::int32_t amount = 0;
};

} // namespace Fernhollow
