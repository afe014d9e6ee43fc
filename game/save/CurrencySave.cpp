/*
 * Holds one amount that changes through wrapping 32-bit arithmetic and then tells listeners the
 * new value; loading sets it without raising the event.
 */
#include "game/save/CurrencySave.h"

namespace Fernhollow {

using Engine::Serialization::JsonCodec;

namespace {
// Amounts wrap on overflow rather than invoke undefined behaviour.
std::int32_t Add(std::int32_t a, std::int32_t b)
{
    // For example, 2147483647 + 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t Subtract(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
} // namespace

void CurrencySave::Deposit(std::int32_t n)
{
    amount = Add(amount, n);
    onGoldAmountChanged.Invoke(amount);
}

void CurrencySave::Withdraw(std::int32_t n)
{
    amount = Subtract(amount, n);
    // Taking 8 from 5 gives -3, which is stored as 0. The event comes after this, so listeners get
    // the 0.
    if (amount < 0)
        amount = 0;
    onGoldAmountChanged.Invoke(amount);
}

bool CurrencySave::TryWithdraw(std::int32_t n)
{
    // Tested before anything changes; an n equal to the amount passes and leaves 0.
    if (amount < n)
        return false;
    amount = Subtract(amount, n);
    onGoldAmountChanged.Invoke(amount);
    return true;
}

CurrencySave::Json CurrencySave::ToJson() const
{
    Json json = Json::object();
    json["amount"] = amount;
    return json;
}

void CurrencySave::FromJson(const Json& object) { JsonCodec::Read(object, "amount", amount); }

} // namespace Fernhollow
