// What the account analysis shows beside a customer's balance, on small
// customers worked by hand: the year's finance charges and charges with
// this period's entries, the last transaction, the high balance, whether
// the account is past due, and the billing type shown.
#include "balances/account_figures.hpp"

#include <gtest/gtest.h>

#include "balance_test_support.hpp"

namespace arbill {
namespace {

using namespace testing;

BalanceOptions analysis(LedgerMethod method = LedgerMethod::kBalanceForward,
                        double percentage = 0) {
  CompanyConfig config;
  config.numbers[config_number::kLedgerMethod] = method == LedgerMethod::kOpenItem ? 1 : 0;
  config.numbers[config_number::kMinimumPayment] = percentage;
  return analysis_options(config);
}

AccountFigures figures_of(const Customer& customer, std::vector<ChainEntry> entries,
                          const BalanceOptions& options) {
  CustomerBalance balance = compute_balance(customer, chain_of(std::move(entries)), options);
  return account_figures(customer, balance, options.method);
}

Customer with_year(Customer customer, double finance_charges, double charges, double high,
                   double last_date) {
  customer.amounts[amount_slot::kFinanceChargesYtd] = finance_charges;
  customer.amounts[amount_slot::kChargesYtd] = charges;
  customer.amounts[amount_slot::kHighBalance] = high;
  customer.last_date = last_date;
  return customer;
}

// This period's invoice, journal line and finance charge are charges of the
// year, the finance charge a finance charge as well; receipts are not, nor
// are entries carried from an earlier period, which were counted then. The
// last transaction is the latest entry in chain order that is not a finance
// charge.
TEST(AccountFigures, YearToDateAndLastTransaction) {
  Customer customer = with_year(customer_of("A", 0, {}), 150, 50000, 0, 851215);
  AccountFigures figures = figures_of(
      customer,
      {invoice(851120, 4000, "0990", 1), invoice(860112, 3000, "1001"), receipt(860120, 500),
       journal_line(860118, 700), finance_charge(860131, 100), finance_charge(851231, 90, 1)},
      analysis());
  EXPECT_EQ(figures.finance_charges_ytd, 250);
  EXPECT_EQ(figures.charges_ytd, 50000 + 3000 + 700 + 100);
  EXPECT_EQ(figures.last_date, 860118);
  // The balance of 73.90 is above the high balance of 0.
  EXPECT_EQ(figures.high_balance, 7390);
}

TEST(AccountFigures, WithoutEntriesTheRecordStands) {
  Customer customer = with_year(customer_of("A", 0, {{1000}}), 150, 2000, 9000, 851215);
  AccountFigures figures = figures_of(customer, {}, analysis());
  EXPECT_EQ(figures.finance_charges_ytd, 150);
  EXPECT_EQ(figures.charges_ytd, 2000);
  EXPECT_EQ(figures.high_balance, 9000);
  EXPECT_EQ(figures.last_date, 851215);
  EXPECT_FALSE(figures.past_due);
}

struct PastDueCase {
  std::string name;
  Customer customer;
  std::vector<ChainEntry> entries;
  BalanceOptions options;
  bool past_due;
  char billing;
};

void PrintTo(const PastDueCase& c, std::ostream* os) { *os << c.name; }

class AnalysisPastDue : public ::testing::TestWithParam<PastDueCase> {};

TEST_P(AnalysisPastDue, NowAndTheBillingTypeShown) {
  const PastDueCase& c = GetParam();
  AccountFigures figures = figures_of(c.customer, c.entries, c.options);
  EXPECT_EQ(figures.past_due, c.past_due);
  EXPECT_EQ(figures.billing, c.billing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnalysisPastDue,
    ::testing::Values(
        PastDueCase{"CurrentOnly", customer_of("A", 0, {{5000}}), {}, analysis(), false, 'A'},
        PastDueCase{"OlderInterval", customer_of("A", 0, {{0, 0, 1}}), {}, analysis(), true, 'A'},
        // Paid off by the period's receipt.
        PastDueCase{"OlderIntervalPaid",
                    customer_of("A", 0, {{5000, 1000}}),
                    {receipt(860110, 1000)},
                    analysis(),
                    false,
                    'A'},
        // Billing "V" without a percentage is tested like any other: the
        // 20.00 due is unpaid.
        PastDueCase{"VariableWithoutPercentage",
                    customer_of("V", 2000, {{10000}}),
                    {},
                    analysis(),
                    true,
                    'V'},
        // The payment due was met by the period's credits, and nothing is
        // older once they are in.
        PastDueCase{"FixedPaymentMet",
                    customer_of("F", 2000, {{10000}, 0, 2000}),
                    {receipt(860110, 2000)},
                    analysis(),
                    false,
                    'F'},
        // An open-item company has no revolving accounts.
        PastDueCase{"OpenItemFixedIsShownAsA",
                    customer_of("F", 2000, {{10000}}),
                    {invoice(860110, 3000, "1001")},
                    analysis(LedgerMethod::kOpenItem),
                    false,
                    'A'},
        PastDueCase{"OpenItemOldInvoice",
                    customer_of("V", 2000, {}),
                    {invoice(851110, 3000, "0999", 2)},
                    analysis(LedgerMethod::kOpenItem),
                    true,
                    'A'},
        // Other letters are shown as they are.
        PastDueCase{"RepetitiveChargeAccount",
                    customer_of("P", 3, {}),
                    {},
                    analysis(LedgerMethod::kOpenItem),
                    false,
                    'P'}),
    [](const ::testing::TestParamInfo<PastDueCase>& info) { return info.param.name; });

TEST(AccountFigures, ChainReadWholeOnlyUnderBalanceForward) {
  EXPECT_EQ(analysis_chain_limit(LedgerMethod::kBalanceForward), kWholeChain);
  EXPECT_EQ(analysis_chain_limit(LedgerMethod::kOpenItem), kChainEntryLimit);
}

}  // namespace
}  // namespace arbill
