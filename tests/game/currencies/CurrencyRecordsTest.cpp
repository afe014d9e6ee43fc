/*
 * Plays tables of deposits and withdrawals against a CurrencySave and checks the balance and the
 * change event after each step. The steps of one table share one object, so each expected amount
 * builds on the steps before it. A separate test asks what a balance of 50 can afford.
 */
#include "game/save/CurrencySave.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Fernhollow::CurrencySave;

struct Step {
    const char* what;
    enum class Op { Deposit, Withdraw, TryWithdraw } op;
    std::int32_t argument;
    // The balance after the step, not the change it makes. When raises is set, the event must
    // carry this same value.
    std::int32_t expectedAmount;
    bool expectedResult; // TryWithdraw only
    bool raises;
};

class CurrencyRecordsTest : public ::testing::TestWithParam<std::vector<Step>> {};

TEST_P(CurrencyRecordsTest, BalanceAndChangeEvents)
{
    CurrencySave gold;
    std::vector<std::int32_t> raised;
    gold.onGoldAmountChanged.Subscribe([&](std::int32_t amount) { raised.push_back(amount); });
    for (const Step& step : GetParam()) {
        SCOPED_TRACE(step.what);
        // Forgets the events of earlier steps, so the check below sees this step's alone.
        raised.clear();
        bool result = true;
        switch (step.op) {
        case Step::Op::Deposit:
            gold.Deposit(step.argument);
            break;
        case Step::Op::Withdraw:
            gold.Withdraw(step.argument);
            break;
        case Step::Op::TryWithdraw:
            result = gold.TryWithdraw(step.argument);
            EXPECT_EQ(result, step.expectedResult);
            break;
        }
        EXPECT_EQ(gold.Amount(), step.expectedAmount);
        if (step.raises) {
            // The braces make a list of one element, not a list of that length, so a second event
            // would fail the comparison too.
            EXPECT_EQ(raised, std::vector<std::int32_t>{step.expectedAmount}) << "raised once, with the new amount";
        } else {
            EXPECT_TRUE(raised.empty());
        }
    }
}

using Op = Step::Op;
// Each inner vector runs as its own test from an empty balance. In the first, 120 - 20 = 100, and
// taking 250 from that must give 0, not -150.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyRecordsTest,
    ::testing::Values(std::vector<Step>{{"deposit", Op::Deposit, 120, 120, true, true},
                                        {"withdraw part", Op::Withdraw, 20, 100, true, true},
                                        {"withdraw more than there is stops at 0", Op::Withdraw, 250, 0, true, true},
                                        {"withdraw from nothing still reports", Op::Withdraw, 5, 0, true, true}},
                      std::vector<Step>{
                          {"deposit", Op::Deposit, 400, 400, true, true},
                          {"short: refused, nothing changes, nothing raised", Op::TryWithdraw, 401, 400, false, false},
                          {"exactly the balance is affordable", Op::TryWithdraw, 400, 0, true, true},
                          {"nothing left", Op::TryWithdraw, 1, 0, false, false}},
                      std::vector<Step>{{"a zero deposit still reports", Op::Deposit, 0, 0, true, true}}));

TEST(CurrencyAffordTest, ExactlyTheBalanceIsAffordable)
{
    CurrencySave gold;
    gold.Deposit(50);
    EXPECT_TRUE(gold.CanAfford(50));
    EXPECT_TRUE(gold.CanAfford(0));
    EXPECT_FALSE(gold.CanAfford(51));
}

} // namespace
