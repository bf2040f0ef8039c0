// What a statement makes of a customer's balance, on small customers worked
// by hand: a balance of nothing or a credit settled in interval 0, the
// minimum payment of revolving customers, which customers each statement
// option prints, and the ageing line.
#include "balances/statement_balance.hpp"

#include <gtest/gtest.h>

#include "balance_test_support.hpp"

namespace arbill {
namespace {

using namespace testing;

// The statements' options for a balance-forward company, or an open-item one.
BalanceOptions statements(double percentage = 0,
                          LedgerMethod method = LedgerMethod::kBalanceForward) {
  CompanyConfig config;
  config.numbers[config_number::kLedgerMethod] = method == LedgerMethod::kOpenItem ? 1 : 0;
  config.numbers[config_number::kMinimumPayment] = percentage;
  return statement_options(config);
}

StatementBalance statement_of(const Customer& customer, std::vector<ChainEntry> entries,
                              const BalanceOptions& options) {
  CustomerBalance balance = compute_balance(customer, chain_of(std::move(entries)), options);
  return settle_statement(customer, balance, options);
}

struct SettleCase {
  std::string name;
  Customer customer;
  std::vector<ChainEntry> entries;
  BalanceOptions options;
  AgeingIntervals intervals;
  double unaged;
  double minimum_due;
};

void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.name; }

class StatementSettlement : public ::testing::TestWithParam<SettleCase> {};

TEST_P(StatementSettlement, BalanceAndMinimumPayment) {
  const SettleCase& c = GetParam();
  StatementBalance statement = statement_of(c.customer, c.entries, c.options);
  EXPECT_EQ(statement.intervals, c.intervals);
  EXPECT_EQ(statement.unaged, c.unaged);
  EXPECT_EQ(statement.ending, c.intervals[0] + c.intervals[1] + c.intervals[2] + c.intervals[3]);
  EXPECT_EQ(statement.minimum_due, c.minimum_due);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatementSettlement,
    ::testing::Values(
        // A credit of 30.00 current beside 10.00 over 30 days: a credit of
        // 20.00, all current.
        SettleCase{"CreditIsAllCurrent",
                   customer_of("A", 0, {{-3000, 1000, 0, 0}}),
                   {},
                   statements(),
                   {-2000, 0, 0, 0},
                   0,
                   0},
        // The unaged 5.00 is paid off by the current credit: nothing owed,
        // and nothing left unaged either.
        SettleCase{"NothingOwedLeavesNothingUnaged",
                   customer_of("A", 0, {{-500, 0, 0, 0}, 500}),
                   {},
                   statements(),
                   {0, 0, 0, 0},
                   0,
                   0},
        // Something owed keeps its intervals and what is unaged.
        SettleCase{"BalanceKeepsItsIntervals",
                   customer_of("A", 0, {{-500, 1000, 0, 0}, 700}),
                   {},
                   statements(),
                   {200, 1000, 0, 0},
                   700,
                   0},
        // Billing "F", payment 10.00, 50.00 current: the unpaid 10.00 moves
        // to interval 1. The period's finance charge of 1.50 is unaged: the
        // payment is asked on the 40.00 and 20.00 of charges (10.00), and
        // the finance charge and the 10.00 past due are owed whole.
        SettleCase{"FixedPaymentOnTheChargesOnly",
                   customer_of("F", 1000, {{5000}}),
                   {finance_charge(860131, 150), invoice(860110, 2000)},
                   statements(),
                   {6150, 1000, 0, 0},
                   150,
                   2150},
        // Interval 0 below the fixed payment: all of it is due, with the
        // older 30.00.
        SettleCase{"FixedPaymentAboveTheCurrent",
                   customer_of("F", 5000, {{1000, 3000, 0, 0}, 0, 5000}),
                   {},
                   statements(),
                   {1000, 0, 3000, 0},
                   0,
                   4000},
        // Billing "V" without a percentage: the smaller of the payment and
        // interval 0 (20.00 of 100.00) moves to interval 1 and is due
        // again, with the payment on the 80.00 left.
        SettleCase{"VariableWithoutPercentage",
                   customer_of("V", 2000, {{10000}}),
                   {},
                   statements(),
                   {8000, 2000, 0, 0},
                   0,
                   4000},
        // 5 % of 900.00 is 45.00, above the payment of 20.00.
        SettleCase{"VariablePercentage",
                   customer_of("V", 2000, {{90000}, 0, 90000}),
                   {},
                   statements(500),
                   {90000, 0, 0, 0},
                   0,
                   4500},
        // A revolving customer in credit owes nothing.
        SettleCase{"RevolvingCreditOwesNothing",
                   customer_of("V", 2000, {{-1000}}),
                   {},
                   statements(500),
                   {-1000, 0, 0, 0},
                   0,
                   0},
        // Open item: the record's unaged balance is no part of the
        // statement; the fixed payment is asked on the open 30.00.
        SettleCase{"OpenItemHasNothingUnaged",
                   customer_of("F", 1000, {{}, 500}),
                   {invoice(860110, 3000, "1001")},
                   statements(0, LedgerMethod::kOpenItem),
                   {3000, 0, 0, 0},
                   0,
                   1000},
        // An open-item credit stays where its items put it.
        SettleCase{"OpenItemCreditKeepsItsAge",
                   customer_of("A", 0, {}),
                   {invoice(851110, 1000, "0999", 1), receipt(860110, 3000, "1001")},
                   statements(0, LedgerMethod::kOpenItem),
                   {-3000, 1000, 0, 0},
                   0,
                   0}),
    [](const ::testing::TestParamInfo<SettleCase>& info) { return info.param.name; });

// The statements take the entries by date.
TEST(StatementSettlement, EntriesByDate) {
  CustomerBalance balance = compute_balance(
      customer_of("A", 0, {}), chain_of({invoice(860120, 100, "2"), invoice(860105, 100, "1")}),
      statements());
  EXPECT_EQ(balance.items.front().entry.reference, "1");
}

struct SelectionCase {
  std::string name;
  AgeingIntervals intervals;
  double past_due_amount;
  double unaged;
  double credits;  // slot 7
  double charges;  // slot 8
  bool past_due_notice;
  bool active;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class StatementSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(StatementSelection, NoticesAndActiveStatements) {
  const SelectionCase& c = GetParam();
  Customer customer = customer_of("A", 0, {});
  customer.amounts[amount_slot::kPeriodCredits] = c.credits;
  customer.amounts[amount_slot::kPeriodCharges] = c.charges;
  StatementBalance statement;
  statement.intervals = c.intervals;
  statement.past_due_amount = c.past_due_amount;
  statement.unaged = c.unaged;
  EXPECT_EQ(gets_past_due_notice(statement), c.past_due_notice);
  EXPECT_EQ(has_balance_or_activity(customer, statement), c.active);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatementSelection,
    ::testing::Values(
        SelectionCase{"Nothing", {}, 0, 0, 0, 0, false, false},
        SelectionCase{"CurrentOnly", {500, 0, 0, 0}, 0, 0, 0, 0, false, true},
        // Something in an older interval is past due, whatever was paid.
        SelectionCase{"OlderIntervalWithoutAmountDue", {0, 500, 0, 0}, 0, 0, 0, 0, true, true},
        SelectionCase{"OldestInterval", {0, 0, 0, 1}, -2000, 0, 0, 0, true, true},
        SelectionCase{"PaymentDueUnpaid", {500, 0, 0, 0}, 1, 0, 0, 0, true, true},
        // Older credits do not make a notice.
        SelectionCase{"OlderCreditsOnly", {1000, -200, -300, 0}, 0, 0, 0, 0, false, true},
        // Nothing owed, but paid, charged or unaged this period.
        SelectionCase{"PaidInFull", {}, 0, 0, 2500, -2500, false, true},
        SelectionCase{"ChargesOnly", {}, 0, 0, 0, -1, false, true},
        SelectionCase{"UnagedOnly", {}, 0, 300, 0, 0, false, true}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

// A fixed-payment customer's ageing line asks for the minimum payment: the
// older intervals, and what the payment leaves for interval 0.
TEST(StatementAgeing, FixedPaymentShowsThePaymentDue) {
  StatementBalance statement;
  statement.intervals = {6000, 1000, 500, 0};
  statement.ending = 7500;
  statement.minimum_due = 2500;
  StatementAgeing fixed = statement_ageing(customer_of("F", 1000, {}), statement);
  EXPECT_EQ(fixed.intervals, (AgeingIntervals{1000, 1000, 500, 0}));
  EXPECT_EQ(fixed.total, 2500);
  for (const char* billing : {"V", "A"}) {
    StatementAgeing other = statement_ageing(customer_of(billing, 1000, {}), statement);
    EXPECT_EQ(other.intervals, statement.intervals) << billing;
    EXPECT_EQ(other.total, 7500) << billing;
  }
}

}  // namespace
}  // namespace arbill
