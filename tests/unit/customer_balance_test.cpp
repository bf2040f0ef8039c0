// The customer balance computation on small customers worked by hand: the
// revolving pre-step, the balance brought forward, credits paying the older
// balances first, open items matched by reference and by "ALL" receipts,
// the date order of the ledger, the run totals, and the chain read with its
// limit of 601 entries.
#include "balances/customer_balance.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "balance_test_support.hpp"
#include "balances/ageing_summary.hpp"
#include "program.hpp"

namespace arbill {
namespace {

using namespace testing;

// ---- balance forward ----

struct ForwardCase {
  std::string name;
  Slots slots;
  std::vector<ChainEntry> entries;
  double beginning;
  AgeingIntervals intervals;
  double unaged;
};

void PrintTo(const ForwardCase& c, std::ostream* os) { *os << c.name; }

class BalanceForward : public ::testing::TestWithParam<ForwardCase> {};

TEST_P(BalanceForward, CreditsPayOlderFirst) {
  const ForwardCase& c = GetParam();
  CustomerBalance balance =
      compute_balance(customer_of("A", 0, c.slots), chain_of(c.entries), forward());
  EXPECT_EQ(balance.beginning, c.beginning);
  EXPECT_EQ(balance.intervals, c.intervals);
  EXPECT_EQ(balance.unaged, c.unaged);
  EXPECT_EQ(balance.ending, c.intervals[0] + c.intervals[1] + c.intervals[2] + c.intervals[3]);
  EXPECT_FALSE(balance.past_due) << "only revolving accounts are tested";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceForward,
    ::testing::Values(
        // 185.00 brought forward; the charge goes to interval 0; the 40.00
        // pays the unaged 5.00, interval 3, interval 2 and 5.00 of interval 1.
        ForwardCase{"UnagedThenOldestFirst",
                    {{10000, 5000, 2000, 1000}, 500},
                    {invoice(860105, 3000), receipt(860110, 4000)},
                    18500,
                    {13000, 4500, 0, 0},
                    0},
        // A credit larger than everything older leaves interval 0 negative.
        ForwardCase{"RestOfTheCreditReducesIntervalZero",
                    {{1000, 2000, 0, 0}},
                    {receipt(860110, 5000)},
                    3000,
                    {-2000, 0, 0, 0},
                    0},
        // An interval of 0 is passed over; a negative one joins the credit
        // and is emptied, and what is left comes off interval 0.
        ForwardCase{"NegativeOlderIntervalJoinsTheCredit",
                    {{10000, -3000, 5000, 0}},
                    {receipt(860110, 2000)},
                    12000,
                    {7000, 0, 3000, 0},
                    0},
        // Without credits a negative older interval and the unaged balance
        // end in interval 0; the unaged balance itself stays as it is.
        ForwardCase{"UnagedAndNegativeIntervalsEndInIntervalZero",
                    {{10000, -3000, 0, 4000}, 1500},
                    {journal_line(860120, 1000)},
                    12500,
                    {9500, 0, 0, 4000},
                    1500},
        // A credit that leaves part of the unaged balance touches nothing else.
        ForwardCase{"SmallCreditPaysPartOfTheUnaged",
                    {{100, 200, 300, 400}, 500},
                    {receipt(860110, 200)},
                    1500,
                    {400, 200, 300, 400},
                    300},
        // A customer without entries ends with what it brought forward.
        ForwardCase{"NoEntries", {{100, 200, 300, 400}, 50}, {}, 1050, {150, 200, 300, 400}, 50}),
    [](const ::testing::TestParamInfo<ForwardCase>& info) { return info.param.name; });

// ---- the revolving pre-step ----

struct RevolvingCase {
  std::string name;
  std::string billing;
  double payment;
  double percentage;  // hundredths of a percent
  ZeroRateRevolving zero_rate;
  Slots slots;
  double minimum_due;
  bool past_due;
  double past_due_amount;
  AgeingIntervals intervals;  // with no entries, after the unaged balance joined interval 0
};

void PrintTo(const RevolvingCase& c, std::ostream* os) { *os << c.name; }

class RevolvingPreStep : public ::testing::TestWithParam<RevolvingCase> {};

TEST_P(RevolvingPreStep, MovesThePaymentDue) {
  const RevolvingCase& c = GetParam();
  CustomerBalance balance = compute_balance(customer_of(c.billing, c.payment, c.slots),
                                            chain_of({}), forward(c.percentage, c.zero_rate));
  EXPECT_EQ(balance.minimum_due, c.minimum_due);
  EXPECT_EQ(balance.past_due, c.past_due);
  EXPECT_EQ(balance.past_due_amount, c.past_due_amount);
  EXPECT_EQ(balance.intervals, c.intervals);
  // Moving amounts between intervals changes no balance.
  double recorded = c.slots.unaged;
  for (double amount : c.slots.intervals) recorded += amount;
  EXPECT_EQ(balance.beginning, recorded);
  EXPECT_EQ(balance.ending, recorded);
}

constexpr auto kWhole = ZeroRateRevolving::kWholeAmountDue;
constexpr auto kSmaller = ZeroRateRevolving::kSmallerOfPaymentAndCurrent;
constexpr auto kAnyRate = ZeroRateRevolving::kAsAnyRate;

INSTANTIATE_TEST_SUITE_P(Cases, RevolvingPreStep,
                         ::testing::Values(
                             // Intervals one older: 60.00, 0, 30.00, 15.00. The fixed payment of
                             // 25.00 is due; with the 45.00 older it is 70.00 due and unpaid.
                             RevolvingCase{"FixedPaymentUnpaid",
                                           "F",
                                           2500,
                                           0,
                                           kWhole,
                                           {{6000, 3000, 1000, 500}},
                                           2500,
                                           true,
                                           7000,
                                           {3500, 2500, 3000, 1500}},
                             // The period's credits of 80.00 cover the 70.00 due.
                             RevolvingCase{"FixedPaymentPaid",
                                           "F",
                                           2500,
                                           0,
                                           kWhole,
                                           {{6000, 3000, 1000, 500}, 0, 8000},
                                           2500,
                                           false,
                                           -1000,
                                           {6000, 0, 3000, 1500}},
                             // Interval 0 below the fixed payment: all of it is due.
                             RevolvingCase{"FixedPaymentAboveTheBalance",
                                           "F",
                                           2500,
                                           0,
                                           kWhole,
                                           {{1000, 0, 0, 0}},
                                           1000,
                                           true,
                                           1000,
                                           {0, 1000, 0, 0}},
                             // 5 % of 1000.00 is 50.00, above the payment of 20.00.
                             RevolvingCase{"PercentageAboveThePayment",
                                           "V",
                                           2000,
                                           500,
                                           kWhole,
                                           {{100000, 0, 0, 0}},
                                           5000,
                                           true,
                                           5000,
                                           {95000, 5000, 0, 0}},
                             // 5 % of 100.00 is 5.00, below the payment: the payment is due. The
                             // unaged 3.00 is due as well and ends in interval 0.
                             RevolvingCase{"PercentageBelowThePayment",
                                           "V",
                                           2000,
                                           500,
                                           kWhole,
                                           {{10000, 0, 0, 0}, 300},
                                           2000,
                                           true,
                                           2300,
                                           {8300, 2000, 0, 0}},
                             // The percentage is taken in whole cents, rounded down: 5 % of
                             // 999.99 is 49.99.
                             RevolvingCase{"PercentageInWholeCents",
                                           "V",
                                           0,
                                           500,
                                           kWhole,
                                           {{99999, 0, 0, 0}},
                                           4999,
                                           true,
                                           4999,
                                           {95000, 4999, 0, 0}},
                             // No percentage, the reports' form: the payment, the unaged 5.00 and
                             // the older 40.00 move to interval 1; no past-due test.
                             RevolvingCase{"ZeroRateReportsCurrentAbovePayment",
                                           "V",
                                           2000,
                                           0,
                                           kWhole,
                                           {{10000, 3000, 1000, 0}, 500},
                                           6500,
                                           false,
                                           0,
                                           {4000, 6500, 3000, 1000}},
                             // Interval 0 not above the payment: the whole balance and the unaged
                             // balance move, which leaves interval 0 negative.
                             RevolvingCase{"ZeroRateReportsCurrentBelowPayment",
                                           "V",
                                           20000,
                                           0,
                                           kWhole,
                                           {{10000, 3000, 1000, 0}, 500},
                                           14500,
                                           false,
                                           0,
                                           {-4000, 14500, 3000, 1000}},
                             // The statements' form: the smaller of the payment and interval 0.
                             RevolvingCase{"ZeroRateStatements",
                                           "V",
                                           2000,
                                           0,
                                           kSmaller,
                                           {{10000, 3000, 1000, 0}, 500},
                                           2000,
                                           false,
                                           0,
                                           {8500, 2000, 3000, 1000}},
                             RevolvingCase{"ZeroRateStatementsCurrentBelowPayment",
                                           "V",
                                           20000,
                                           0,
                                           kSmaller,
                                           {{10000, 3000, 1000, 0}, 500},
                                           10000,
                                           false,
                                           0,
                                           {500, 10000, 3000, 1000}},
                             // The analysis' form: as any percentage, with the past-due test.
                             RevolvingCase{"ZeroRateAsAnyRate",
                                           "V",
                                           2000,
                                           0,
                                           kAnyRate,
                                           {{10000, 3000, 1000, 0}, 500},
                                           2000,
                                           true,
                                           6500,
                                           {8500, 2000, 3000, 1000}},
                             // Other billing types are not revolving: nothing moves.
                             RevolvingCase{"NoPaymentAccount",
                                           "A",
                                           0,
                                           500,
                                           kWhole,
                                           {{6000, 3000, 1000, 500}},
                                           0,
                                           false,
                                           0,
                                           {6000, 3000, 1000, 500}},
                             RevolvingCase{"RepetitiveChargeAccount",
                                           "P",
                                           3,
                                           500,
                                           kWhole,
                                           {{6000, 3000, 1000, 500}},
                                           0,
                                           false,
                                           0,
                                           {6000, 3000, 1000, 500}}),
                         [](const ::testing::TestParamInfo<RevolvingCase>& info) {
                           return info.param.name;
                         });

// The pre-step comes before the period's entries, which then pay the moved
// amounts as older balances.
TEST(RevolvingPreStep, PeriodCreditsThenPayTheMovedPayment) {
  Slots slots{{6000, 3000, 1000, 500}, 0, 8000};
  // With 80.00 of credits it is not past due; the receipt then pays
  // interval 3 (15.00), interval 2 (30.00) and 35.00 of interval 0.
  CustomerBalance balance =
      compute_balance(customer_of("F", 2500, slots), chain_of({receipt(860115, 8000)}), forward());
  EXPECT_FALSE(balance.past_due);
  EXPECT_EQ(balance.intervals, (AgeingIntervals{2500, 0, 0, 0}));
}

TEST(RevolvingPreStep, NotUnderTheOpenItemMethod) {
  CustomerBalance balance =
      compute_balance(customer_of("F", 2500, {{6000, 3000, 1000, 500}}), chain_of({}), open_item());
  EXPECT_EQ(balance.minimum_due, 0);
  EXPECT_FALSE(balance.past_due);
  EXPECT_EQ(balance.beginning, 0);
  EXPECT_EQ(balance.intervals, (AgeingIntervals{}));
}

// ---- open items ----

struct OpenItemCase {
  std::string name;
  std::vector<ChainEntry> entries;
  std::vector<double> open;
  AgeingIntervals intervals;
};

void PrintTo(const OpenItemCase& c, std::ostream* os) { *os << c.name; }

class OpenItems : public ::testing::TestWithParam<OpenItemCase> {};

TEST_P(OpenItems, MatchedByReference) {
  const OpenItemCase& c = GetParam();
  // The record's intervals and unaged balance count for nothing.
  CustomerBalance balance = compute_balance(customer_of("A", 0, {{111, 222, 333, 444}, 555}),
                                            chain_of(c.entries), open_item());
  EXPECT_EQ(open_amounts(balance), c.open);
  EXPECT_EQ(balance.intervals, c.intervals);
  EXPECT_EQ(balance.beginning, 0);
  EXPECT_EQ(balance.ending, c.intervals[0] + c.intervals[1] + c.intervals[2] + c.intervals[3]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenItems,
    ::testing::Values(
        // The receipt's 30.00 comes off the invoice, which keeps its age.
        OpenItemCase{"PartPayment",
                     {invoice(851110, 10000, "1001", 2), receipt(860115, 3000, "1001")},
                     {7000, 0},
                     {0, 0, 7000, 0}},
        // A receipt of 130.00 leaves 30.00 of credit on the receipt.
        OpenItemCase{"OverPayment",
                     {invoice(851110, 10000, "1001", 2), receipt(860115, 13000, "1001")},
                     {0, -3000},
                     {-3000, 0, 0, 0}},
        OpenItemCase{"PaidInFull",
                     {invoice(860105, 5000, "1001"), receipt(860115, 5000, "1001")},
                     {0, 0},
                     {0, 0, 0, 0}},
        // Two receipts of one reference without an invoice: one credit, on
        // the later receipt.
        OpenItemCase{"ReceiptsWithoutInvoice",
                     {receipt(860110, 2000, "77"), receipt(860120, 1000, "77")},
                     {0, -3000},
                     {-3000, 0, 0, 0}},
        // Other references are not touched; two invoices of one reference are
        // not merged, and a payment goes to the first.
        OpenItemCase{"OnlyTheSameReference",
                     {invoice(860105, 10000, "1001"), invoice(860106, 5000, "1001"),
                      invoice(860107, 4000, "1002"), receipt(860115, 3000, "1001")},
                     {7000, 5000, 4000, 0},
                     {16000, 0, 0, 0}},
        // The credit left by an over-payment is used by a later invoice of
        // the same reference.
        OpenItemCase{"OverPaymentThenAnotherInvoice",
                     {invoice(860105, 10000, "1001"), receipt(860110, 13000, "1001"),
                      invoice(860120, 5000, "1001")},
                     {0, 0, 2000},
                     {2000, 0, 0, 0}},
        // "ALL" pays the open charges in list order: 30.00 then 20.00 of 40.00.
        OpenItemCase{"AllReceipt",
                     {invoice(851210, 3000, "1001", 1), invoice(860105, 4000, "1002"),
                      receipt(860115, 5000, "ALL")},
                     {0, 2000, 0},
                     {2000, 0, 0, 0}},
        // What "ALL" cannot place stays on it as a credit; charges already
        // paid by their own receipts take none of it.
        OpenItemCase{"AllReceiptLargerThanTheCharges",
                     {invoice(860105, 3000, "1001"), receipt(860110, 3000, "1001"),
                      invoice(860106, 2000, "1003"), receipt(860115, 10000, "ALL")},
                     {0, 0, 0, -8000},
                     {-8000, 0, 0, 0}},
        // A finance charge ages in interval 0 whatever its flag says; a
        // journal line always does.
        OpenItemCase{"FinanceChargesAndJournalLinesAreCurrent",
                     {finance_charge(851231, 150, 3), journal_line(860120, 700),
                      invoice(851031, 2500, "0999", 3)},
                     {150, 700, 2500},
                     {850, 0, 0, 2500}},
        // A flag beyond the oldest interval ages there.
        OpenItemCase{"FlagBeyondTheOldestInterval",
                     {invoice(850101, 100, "0001", 9)},
                     {100},
                     {0, 0, 0, 100}}),
    [](const ::testing::TestParamInfo<OpenItemCase>& info) { return info.param.name; });

// ---- the ledger's date order ----

TEST(BalanceItems, LedgerListsTheEntriesByDateKeepingChainOrderWithinADate) {
  CustomerChain chain = chain_of({invoice(860120, 100, "A"), receipt(860105, 50, "B"),
                                  invoice(860120, 200, "C"), finance_charge(860101, 10)});
  BalanceOptions options = forward();
  std::vector<std::string> chain_order;
  for (const BalanceItem& item : compute_balance(customer_of("A", 0, {}), chain, options).items)
    chain_order.push_back(item.entry.reference);
  EXPECT_EQ(chain_order, (std::vector<std::string>{"A", "B", "C", "F/C1"}));

  options.sort_by_date = true;
  std::vector<std::string> by_date;
  for (const BalanceItem& item : compute_balance(customer_of("A", 0, {}), chain, options).items)
    by_date.push_back(item.entry.reference);
  EXPECT_EQ(by_date, (std::vector<std::string>{"F/C1", "B", "A", "C"}));
}

// The date order is that of a stable sort of the chain by date (the
// negated date of a batch's first entry counting as its date): chains
// empty, of one entry, in order already, in reverse, with equal dates at
// the start and at the last position.
TEST(BalanceItems, DateOrderIsAStableSortOfTheChain) {
  const std::vector<std::vector<double>> chains = {
      {},
      {860105},
      {860101, 860101, 860102, 860131},
      {860131, 860120, 860110, 860101},
      {860120, 860120, 860105, -860110, 860120},
      {860110, 860101, 860131, 860101, 860131},
  };
  for (const auto& dates : chains) {
    std::vector<ChainEntry> entries;
    for (size_t k = 0; k < dates.size(); ++k)
      entries.push_back(invoice(dates[k], 100, std::to_string(k)));
    std::vector<ChainEntry> expected = entries;
    std::stable_sort(expected.begin(), expected.end(), [](const ChainEntry& a, const ChainEntry& b) {
      return std::fabs(a.date) < std::fabs(b.date);
    });
    BalanceOptions options = forward();
    options.sort_by_date = true;
    std::vector<std::string> got, want;
    for (const BalanceItem& item :
         compute_balance(customer_of("A", 0, {}), chain_of(entries), options).items)
      got.push_back(item.entry.reference);
    for (const ChainEntry& entry : expected) want.push_back(entry.reference);
    EXPECT_EQ(got, want) << dates.size() << " entries";
  }
}

TEST(BalanceItems, CustomerAmountAndAge) {
  CustomerBalance balance =
      compute_balance(customer_of("A", 0, {}),
                      chain_of({invoice(860105, 7500, "1001", 2), receipt(860110, 4000),
                                journal_line(860120, -300), finance_charge(860131, 150, 1)}),
                      open_item());
  ASSERT_EQ(balance.items.size(), 4u);
  struct Expected {
    double amount;
    int status, age;
  };
  const Expected expected[] = {{7500, 2, 2}, {-4000, 0, 0}, {-300, 0, 0}, {150, 1, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(balance.items[i].amount, expected[i].amount) << i;
    EXPECT_EQ(balance.items[i].status, expected[i].status) << i;
    EXPECT_EQ(balance.items[i].age, expected[i].age) << i;
  }
}

// ---- the options of the statements and of the account analysis ----

// "  1001" is the invoice a receipt for "1001" pays once its leading blanks
// are gone; without the option the two stay apart.
TEST(StatementOptions, ReferencesLoseTheirLeadingBlanks) {
  CustomerChain chain = chain_of(
      {invoice(860105, 10000, "  1001"), receipt(860115, 3000, "1001"), invoice(860120, 500, "")});
  BalanceOptions options = open_item();
  options.strip_reference_blanks = true;
  CustomerBalance stripped = compute_balance(customer_of("A", 0, {}), chain, options);
  EXPECT_EQ(open_amounts(stripped), (std::vector<double>{7000, 0, 500}));
  EXPECT_EQ(stripped.items[0].entry.reference, "1001");
  EXPECT_EQ(stripped.items[2].entry.reference, "");

  CustomerBalance kept = compute_balance(customer_of("A", 0, {}), chain, open_item());
  EXPECT_EQ(open_amounts(kept), (std::vector<double>{10000, -3000, 500}));
  EXPECT_EQ(kept.items[0].entry.reference, "  1001");
}

struct UnagedFinanceChargeCase {
  std::string name;
  std::string billing;
  bool finance_charges_unaged;
  double unaged;
  AgeingIntervals intervals;
};

void PrintTo(const UnagedFinanceChargeCase& c, std::ostream* os) { *os << c.name; }

class UnagedFinanceCharges : public ::testing::TestWithParam<UnagedFinanceChargeCase> {};

// A revolving customer's finance charge of 1.50 is owed as unaged balance;
// in the end it is in interval 0 all the same, and the balance is the same.
// Billing "F", payment 10.00: interval 0 of 50.00 has its unpaid 10.00
// moved to interval 1 first.
TEST_P(UnagedFinanceCharges, OwedBesideTheIntervals) {
  const UnagedFinanceChargeCase& c = GetParam();
  BalanceOptions options = forward();
  options.finance_charges_unaged = c.finance_charges_unaged;
  CustomerBalance balance =
      compute_balance(customer_of(c.billing, 1000, {{5000}}),
                      chain_of({finance_charge(860131, 150), invoice(860110, 2000)}), options);
  EXPECT_EQ(balance.unaged, c.unaged);
  EXPECT_EQ(balance.intervals, c.intervals);
  EXPECT_EQ(balance.ending, 7150);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnagedFinanceCharges,
    ::testing::Values(UnagedFinanceChargeCase{"FixedPayment", "F", true, 150, {6150, 1000, 0, 0}},
                      UnagedFinanceChargeCase{
                          "VariablePayment", "V", true, 150, {6150, 1000, 0, 0}},
                      UnagedFinanceChargeCase{"NotAsked", "F", false, 0, {6150, 1000, 0, 0}},
                      // A non-revolving account has nothing moved, and no payment due.
                      UnagedFinanceChargeCase{"NoPaymentAccount", "A", true, 0, {7150, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<UnagedFinanceChargeCase>& info) { return info.param.name; });

// The finance charge paid first: a credit pays the unaged balance before
// any interval.
TEST(UnagedFinanceCharges, CreditsPayThemFirst) {
  BalanceOptions options = forward();
  options.finance_charges_unaged = true;
  CustomerBalance balance =
      compute_balance(customer_of("F", 1000, {{5000}, 0, 6000}),
                      chain_of({finance_charge(860105, 150), receipt(860110, 1000)}), options);
  EXPECT_EQ(balance.unaged, 0);
  // Not past due (the credits cover the 10.00): 50.00 current, less the
  // 8.50 the receipt had left.
  EXPECT_EQ(balance.intervals, (AgeingIntervals{4150, 0, 0, 0}));
}

// The analysis' credits pass over an older interval that is not above 0.
// Intervals 50.00, 0, 20.00 and a credit of 10.00; a receipt of 5.00.
TEST(AnalysisOptions, CreditsPayOnlyOlderIntervalsAbove0) {
  CustomerChain chain = chain_of({receipt(860115, 500)});
  Customer customer = customer_of("A", 0, {{5000, 0, 2000, -1000}});
  BalanceOptions options = forward();
  options.credits_to_positive_intervals = true;
  CustomerBalance analysis = compute_balance(customer, chain, options);
  // 20.00 paid down to 15.00; the credit of 10.00 then ends in interval 0.
  EXPECT_EQ(analysis.intervals, (AgeingIntervals{4000, 0, 1500, 0}));
  // The ledger's way: the credit joins the receipt, which pays 15.00 of
  // the 20.00.
  CustomerBalance ledger = compute_balance(customer, chain, forward());
  EXPECT_EQ(ledger.intervals, (AgeingIntervals{5000, 0, 500, 0}));
  EXPECT_EQ(analysis.ending, ledger.ending);
}

// ---- what a customer adds to the run totals ----

TEST(RunTotals, CarriedEntriesCountAsBroughtForward) {
  // Open item: the carried invoice and finance charge are brought forward,
  // the customer counted once; this period's invoice, journal line and
  // receipt are charges and payments.
  CustomerBalance open =
      compute_balance(customer_of("A", 0, {}),
                      chain_of({invoice(851210, 800, "0999", 1), finance_charge(851231, 150, 1),
                                invoice(860110, 3000, "1004"), journal_line(860120, 700, "1004"),
                                receipt(860125, 1000, "1004")}),
                      open_item());
  EXPECT_TRUE(open.has_brought_forward);
  EXPECT_EQ(open.brought_forward, 950);
  EXPECT_EQ(open.charge_count, 2);
  EXPECT_EQ(open.charges, 3700);
  EXPECT_EQ(open.payment_count, 1);
  EXPECT_EQ(open.payments, -1000);
  EXPECT_EQ(open.period_entries, 3);

  // Balance forward: what the record brings forward counts the customer.
  CustomerBalance forward_balance =
      compute_balance(customer_of("A", 0, {{1000}}), chain_of({receipt(860125, 400)}), forward());
  EXPECT_TRUE(forward_balance.has_brought_forward);
  EXPECT_EQ(forward_balance.brought_forward, 1000);
  EXPECT_EQ(forward_balance.payments, -400);

  CustomerBalance nothing =
      compute_balance(customer_of("A", 0, {}), chain_of({invoice(860105, 100)}), forward());
  EXPECT_FALSE(nothing.has_brought_forward);

  LedgerTotals totals;
  for (const auto* balance : {&open, &forward_balance, &nothing}) totals.add(*balance);
  EXPECT_EQ(totals.brought_forward_count, 2);
  EXPECT_EQ(totals.brought_forward, 1950);
  EXPECT_EQ(totals.charge_count, 3);
  EXPECT_EQ(totals.charges, 3800);
  EXPECT_EQ(totals.payment_count, 2);
  EXPECT_EQ(totals.payments, -1400);
  EXPECT_EQ(totals.entries, 5);
  EXPECT_EQ(totals.ending(), 1950 + 3800 - 1400);
  EXPECT_EQ(totals.open_balances, 3);
  // Open: 28.50 current and the carried 8.00 a period old; 6.00 and 1.00 current.
  EXPECT_EQ(totals.intervals, (AgeingIntervals{3550, 800, 0, 0}));
}

TEST(RunTotals, ZeroEndingBalanceIsNotCounted) {
  LedgerTotals totals;
  totals.add(
      compute_balance(customer_of("A", 0, {{500}}), chain_of({receipt(860110, 500)}), forward()));
  EXPECT_EQ(totals.open_balances, 0);
}

// ---- the ageing distribution and the labels ----

struct PercentageCase {
  std::string name;
  AgeingIntervals totals;
  std::array<int, kAgeingIntervals> tenths;
};

void PrintTo(const PercentageCase& c, std::ostream* os) { *os << c.name; }

class AgeingPercentages : public ::testing::TestWithParam<PercentageCase> {};

TEST_P(AgeingPercentages, TenthsOfThePositiveTotals) {
  EXPECT_EQ(ageing_percentages(GetParam().totals), GetParam().tenths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AgeingPercentages,
    ::testing::Values(
        PercentageCase{"ThirdsRoundUpOnIntervalZero", {1, 1, 1, 0}, {334, 333, 333, 0}},
        PercentageCase{"HalvesNeedNoCorrection", {1, 1, 0, 0}, {500, 500, 0, 0}},
        PercentageCase{"SixthsAboveAThousand", {1, 1, 1, 3}, {166, 167, 167, 500}},
        PercentageCase{"OneInterval", {0, 0, 2500, 0}, {0, 0, 1000, 0}},
        // 2.01 of 4.00 is 50.25 %, a half tenth up to 50.3 %, which floating
        // point makes 50.2 %; 1.99 is 49.75 %, then corrected to 49.7 %.
        PercentageCase{"AHalfTenthRoundsUp", {199, 201, 0, 0}, {497, 503, 0, 0}},
        // A negative interval has no share, and the positive ones share all.
        PercentageCase{"NegativeIntervalHasNoShare", {-500, 1000, 3000, 0}, {0, 250, 750, 0}},
        // Interval 0 takes the correction even when it has no share of its own.
        PercentageCase{"CorrectionOnAnEmptyIntervalZero", {0, 1, 1, 1}, {1, 333, 333, 333}},
        PercentageCase{"NothingPositive", {-100, 0, 0, 0}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<PercentageCase>& info) { return info.param.name; });

TEST(AgeingPercentages, Text) {
  EXPECT_EQ(percentage_text(250), "25.0%");
  EXPECT_EQ(percentage_text(5), ".5%");
  EXPECT_EQ(percentage_text(1000), "100.0%");
  EXPECT_EQ(percentage_text(334), "33.4%");
}

TEST(IntervalLabels, LedgerAndAnalysisForms) {
  using Labels = std::array<std::string, kAgeingIntervals>;
  EXPECT_EQ(interval_labels(30, IntervalLabelForm::kLedger),
            (Labels{"  0-30  ", " 31-60  ", " 61-90  ", " Over 90"}));
  EXPECT_EQ(interval_labels(45, IntervalLabelForm::kLedger),
            (Labels{"  0-45  ", " 46-90  ", " 91-135 ", "Over 135"}));
  EXPECT_EQ(interval_labels(30, IntervalLabelForm::kAnalysis),
            (Labels{"  0-30", " 31-60", " 61-90", " 91 & OVER"}));
  EXPECT_EQ(interval_labels(45, IntervalLabelForm::kAnalysis),
            (Labels{"  0-45", " 46-90", " 91-135", "136 & OVER"}));
  // Longer labels are kept whole.
  EXPECT_EQ(interval_labels(400, IntervalLabelForm::kLedger)[2], "801-1200");
  EXPECT_EQ(interval_labels(400, IntervalLabelForm::kLedger)[3], "Over 1200");
}

TEST(IntervalLabels, IntervalLengthOfTheCompany) {
  CompanyConfig config;
  const std::pair<double, int> cases[] = {{45, 45}, {0, 30}, {-5, 30}, {1000, 30}, {999, 999}};
  for (auto [days, used] : cases) {
    config.numbers[config_number::kAgeingInterval] = days;
    EXPECT_EQ(ageing_interval_days(config), used) << days;
  }
}

// ---- reading the chain ----

// A journal of n invoices of 1.00 for one customer, linked in journal
// order, the first of them of no amount; each takes three records.
JournalFile linked_journal(int n, int without_amount = 0) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < n; ++i) {
    JournalEntry entry;
    entry.date = 860105;
    entry.customer = 101;
    entry.invoice = std::to_string(i + 1);
    entry.distributions = {{4000, i < without_amount ? 0.0 : -100}};
    entry.customer_link = i + 1 < n ? 3 * (i + 1) + 1 : 0;
    for (const JournalRecord& record : encode_entry(entry))
      bytes.insert(bytes.end(), record.begin(), record.end());
  }
  JournalFile journal;
  journal.load(std::move(bytes));
  return journal;
}

TEST(CustomerChainRead, TakesAtMost601Entries) {
  struct Case {
    int entries;
    size_t taken;
    bool over_limit;
  };
  for (Case c : {Case{0, 0, false}, Case{3, 3, false}, Case{601, 601, false}, Case{602, 601, true},
                 Case{650, 601, true}}) {
    JournalFile journal = linked_journal(c.entries);
    CustomerChain chain = read_customer_chain(journal, c.entries > 0 ? 1 : 0, 3 * c.entries);
    EXPECT_EQ(chain.entries.size(), c.taken) << c.entries;
    EXPECT_EQ(chain.over_limit, c.over_limit) << c.entries;
    if (c.taken > 0) {
      EXPECT_EQ(chain.entries.back().reference, std::to_string(c.taken)) << c.entries;
    }
  }
  EXPECT_EQ(journal_limit_message(101), "C101 - Journal Limit Exceeded");
}

TEST(CustomerChainRead, OverTheLimitIsCarriedIntoTheBalance) {
  JournalFile journal = linked_journal(602);
  CustomerChain chain = read_customer_chain(journal, 1, 3 * 602);
  CustomerBalance balance = compute_balance(customer_of("A", 0, {}), chain, forward());
  EXPECT_TRUE(balance.over_limit);
  EXPECT_EQ(balance.ending, 60100) << "the first 601 entries count";
}

// The account analysis passes over entries of no amount: they are not
// taken, and the limit counts the others only.
TEST(CustomerChainRead, EntriesOfNoAmountPassedOver) {
  JournalFile journal = linked_journal(603, 2);
  CustomerChain passed =
      read_customer_chain(journal, 1, 3 * 603, kChainEntryLimit, ZeroAmounts::kPassedOver);
  EXPECT_EQ(passed.entries.size(), 601u);
  EXPECT_FALSE(passed.over_limit);
  EXPECT_EQ(passed.entries.front().reference, "3");
  CustomerChain taken = read_customer_chain(journal, 1, 3 * 603);
  EXPECT_EQ(taken.entries.size(), 601u);
  EXPECT_TRUE(taken.over_limit);
  EXPECT_EQ(taken.entries.front().reference, "1");
  // The whole chain, however long.
  CustomerChain whole = read_customer_chain(journal, 1, 3 * 603, kWholeChain);
  EXPECT_EQ(whole.entries.size(), 603u);
  EXPECT_FALSE(whole.over_limit);
}

TEST(CustomerChainRead, DamagedChainEndsThroughTheTerminalErrorPath) {
  JournalFile journal = linked_journal(3);
  // The chain's last link points past the records in use.
  try {
    read_customer_chain(journal, 1, 6);
    ADD_FAILURE() << "no terminal error";
  } catch (const TerminalError& error) {
    EXPECT_EQ(error.code(), error_code::kDamagedFile);
  }
}

}  // namespace
}  // namespace arbill
