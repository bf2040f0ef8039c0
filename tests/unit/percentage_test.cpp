// A percentage of a balance in whole cents, and the minimum payment of a
// variable-payment customer as every command that asks for it takes it:
// products of a balance and a rate that are whole cents come out as those
// cents, where binary floating point misses some of them.
#include "balances/percentage.hpp"

#include <gtest/gtest.h>

#include "balance_test_support.hpp"
#include "balances/account_figures.hpp"
#include "balances/statement_balance.hpp"
#include "close/new_period.hpp"

namespace arbill {
namespace {

using namespace testing;

TEST(PercentageOf, WholeCentsAsTheRulesRoundThem) {
  constexpr auto kDown = CentRounding::kDown;
  constexpr auto kNearest = CentRounding::kNearest;
  struct Case {
    double cents, rate;
    CentRounding rounding;
    double part;
  } cases[] = {
      // Whole cents that 800 x 0.29 and the like miss.
      {800, 2900, kDown, 232},
      {100, 2900, kDown, 29},
      {100, 5700, kDown, 57},
      {50, 5800, kDown, 29},
      {10000, 3, kDown, 3},
      {2500, 12, kDown, 3},
      {800, 725, kDown, 58},
      {99999900, 5700, kDown, 56999943},
      // INT takes a part down to the cent below it, also below 0.
      {801, 2900, kDown, 232},
      {-800, 2900, kDown, -232},
      {-801, 2900, kDown, -233},
      {12345, 0, kDown, 0},
      // A half cent up.
      {750, 180, kNearest, 14},
      {749, 180, kNearest, 13},
      {-750, 180, kNearest, -13},
      {80000, 150, kNearest, 1200},
      // The whole of the largest balance.
      {100000000000, 10000, kDown, 100000000000},
      // A rate stored with a fraction is the decimal it was written as:
      // 1.125 % of 400.00 is 4.50.
      {40000, 112.5, kDown, 450},
      {400, 112.5, kNearest, 5},
      {400, 112.5, kDown, 4},
      {30000, 0.3, kNearest, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(percentage_of(c.cents, c.rate, c.rounding), c.part)
        << c.rate << " hundredths of a percent of " << c.cents;
}

// A customer of billing type "V" with no payment amount owes the rate of
// its current balance: the ledger and the aged receivables, the account
// analysis, the statements and end-of-period all take the same whole cents.
TEST(VariableMinimumPayment, EveryCommandTakesTheWholeCents) {
  struct Case {
    double current, percentage, minimum;
  } cases[] = {
      {800, 2900, 232}, {100, 2900, 29}, {12345600, 1450, 1790112}, {99999900, 5800, 57999942},
      {10000, 3, 3},    {2500, 96, 24},  {801, 2900, 232},
  };
  for (const Case& c : cases) {
    CompanyConfig config;
    config.numbers[config_number::kMinimumPayment] = c.percentage;
    const Customer owing = customer_of("V", 0, {{c.current}});
    EXPECT_EQ(compute_balance(owing, chain_of({}), balance_options(config)).minimum_due, c.minimum)
        << "ledger and aged receivables, " << c.current;
    EXPECT_EQ(compute_balance(owing, chain_of({}), analysis_options(config)).minimum_due, c.minimum)
        << "account analysis, " << c.current;
    // Paid this period, the balance stays in interval 0 for the statement's
    // own minimum payment.
    const Customer paid = customer_of("V", 0, {{c.current}, 0, c.current});
    BalanceOptions statements = statement_options(config);
    EXPECT_EQ(settle_statement(paid, compute_balance(paid, chain_of({}), statements), statements)
                  .minimum_due,
              c.minimum)
        << "statements, " << c.current;
    // Nothing paid, the minimum payment is what is past due.
    Customer closing = owing;
    close::age_balance_forward(closing, 0, c.percentage);
    EXPECT_EQ(closing.amounts[amount_slot::kAged1], c.minimum) << "end-of-period, " << c.current;
  }
}

}  // namespace
}  // namespace arbill
