// The rules of the finance charge on customers worked by hand: the two
// rates with the break, the subject and base amounts under both ledger
// methods, the minimum-payment test of a fixed-payment customer, the open
// items and the period's slots under the open-item method, and the whole
// rule for one customer.
#include <gtest/gtest.h>

#include "balance_test_support.hpp"
#include "posting/finance_charges.hpp"

namespace arbill::posting {
namespace {

namespace slot = amount_slot;

FinanceChargeTerms terms_of(LedgerMethod method, double first_rate, double second_rate,
                            double rate_break, double minimum) {
  FinanceChargeTerms terms;
  terms.method = method;
  terms.account = 4500;
  terms.first_rate = first_rate;
  terms.second_rate = second_rate;
  terms.rate_break = rate_break;
  terms.minimum = minimum;
  return terms;
}

// Entries of 01/15/86, amounts as the customer sees them (the support file
// stores them as the journal does).
constexpr double kEntryDate = 860115;
ChainEntry invoice(double charge, const std::string& reference, int age = 0) {
  return testing::invoice(kEntryDate, charge, reference, age);
}
ChainEntry receipt(double paid, const std::string& reference, int age = 0) {
  return testing::receipt(kEntryDate, paid, reference, age);
}
ChainEntry finance_charge(double charge, const std::string& reference, int age) {
  return testing::entry_of(entry_type::kFinanceCharge, kEntryDate, -charge, reference, age);
}

// A customer's chain, with slots 7 and 8 as the ledger posting leaves them:
// the sums of its credits and of its charges.
struct ChainedCustomer {
  Customer customer;
  CustomerChain chain;
};

ChainedCustomer chained(std::vector<ChainEntry> entries) {
  ChainedCustomer chained;
  chained.customer.number = 402;
  chained.customer.billing = "A";
  for (const ChainEntry& entry : entries) {
    double ledger = entry.ledger_amount();
    chained.customer.amounts[ledger > 0 ? slot::kPeriodCredits : slot::kPeriodCharges] += ledger;
  }
  chained.chain.entries = std::move(entries);
  return chained;
}

// Hill Farms: 100.00 (age 1), 40.00 (age 3) and last period's finance
// charge of 2.00 carried; invoice 1102 of 25.00 with a receipt of 10.00;
// a receipt of 2.00 for the finance charge.
ChainedCustomer hill_farms() {
  return chained({invoice(10000, "0902", 1), invoice(4000, "0802", 3),
                  finance_charge(200, "F/C402", 1), invoice(2500, "1102"), receipt(1000, "1102"),
                  receipt(200, "F/C402")});
}

TEST(FinanceChargeRates, ThePartUpToTheBreakAtTheFirstRate) {
  struct Case {
    double first_rate, second_rate, rate_break, subject, charge;
  };
  for (const Case& c : {
           Case{150, 100, 50000, 80000, 750 + 300},
           Case{150, 100, 0, 80000, 1200},      // no break: the first rate on all
           Case{150, 100, 80000, 80000, 1200},  // a break not below the subject
           Case{150, 100, 50000, 50001, 750},   // a cent above the break charges nothing
           Case{150, 0, 0, 100, 2},             // 1.5 cents round up
           Case{150, 0, 0, 33, 0},              // 0.495 cents round down
           Case{150, 100, 100, 150, 2 + 1},     // each part rounded on its own
       }) {
    FinanceChargeTerms terms =
        terms_of(LedgerMethod::kBalanceForward, c.first_rate, c.second_rate, c.rate_break, 0);
    EXPECT_EQ(finance_charge_on(c.subject, terms), c.charge)
        << c.first_rate << "/" << c.second_rate << " break " << c.rate_break << " on " << c.subject;
  }
}

TEST(FinanceChargeTerms, FromTheConfiguration) {
  CompanyConfig config;
  config.numbers[config_number::kLedgerMethod] = 1;
  config.numbers[config_number::kKeepIndex] = 1;
  config.numbers[config_number::kFinanceCharge] = 4500;
  config.numbers[config_number::kRate1] = 150;
  config.doubles[config_double::kMinimumFinanceCharge] = 1000;
  config.doubles[config_double::kRateBreak] = 50000;
  FinanceChargeTerms terms = finance_charge_terms(config);
  EXPECT_EQ(terms.method, LedgerMethod::kOpenItem);
  EXPECT_TRUE(terms.keep_index);
  EXPECT_EQ(terms.account, 4500);
  EXPECT_EQ(terms.minimum, 1000);
  EXPECT_EQ(terms.rate_break, 50000);
  EXPECT_TRUE(terms.charges_anyone()) << "one rate is enough";

  config.numbers[config_number::kLedgerMethod] = 0;
  EXPECT_FALSE(finance_charge_terms(config).keep_index) << "the index is an open-item one";
  config.numbers[config_number::kRate1] = 0;
  EXPECT_FALSE(finance_charge_terms(config).charges_anyone()) << "both rates 0";
  config.numbers[config_number::kRate2] = 100;
  config.numbers[config_number::kFinanceCharge] = 0;
  EXPECT_FALSE(finance_charge_terms(config).charges_anyone()) << "no account";
}

TEST(FinanceChargeBasis, OverdueAmountAndBaseUnderEachMethod) {
  AmountSlots slots{};
  slots[0] = 1000;
  slots[1] = 2000;
  slots[2] = 3000;
  slots[3] = 4000;
  slots[slot::kPeriodCredits] = 500;
  slots[slot::kPeriodCharges] = -700;
  slots[slot::kUnaged] = 300;
  // Balance forward: what was brought forward less the period's credits;
  // the unaged balance carries no charge.
  ChargeBasis forward = charge_basis(slots, LedgerMethod::kBalanceForward);
  EXPECT_EQ(forward.subject, 9500);
  EXPECT_EQ(forward.base, 10300);
  // Open item: the older columns only.
  ChargeBasis open = charge_basis(slots, LedgerMethod::kOpenItem);
  EXPECT_EQ(open.subject, 9000);
  EXPECT_EQ(open.base, 9300);
}

// A fixed-payment customer owing 60.00 current and 30.00 older, payment
// 25.00: the older 30.00 and the 25.00 due must be paid by the period's
// credits; when the current balance is below the payment it is all due.
TEST(FinanceChargeMinimumPayment, CoveredWhenThePeriodsCreditsPaidWhatWasDue) {
  struct Case {
    const char* name;
    double payment, current, older, credits, base;
    bool covered;
  };
  for (const Case& c : {
           Case{"30.00 paid, 25.00 still due", 2500, 6000, 3000, 3000, 9000, false},
           Case{"exactly paid", 2500, 6000, 3000, 5500, 9000, true},
           Case{"one cent short", 2500, 6000, 3000, 5499, 9000, false},
           Case{"current below the payment", 2500, 1000, 3000, 4000, 4000, true},
           Case{"no payment set", 0, 6000, 3000, 0, 9000, true},
           Case{"nothing owed", 2500, 6000, 3000, 0, 0, true},
       }) {
    Customer customer;
    customer.billing = "F";
    customer.payment = c.payment;
    AmountSlots slots{};
    slots[0] = c.current;
    slots[1] = c.older;
    slots[slot::kPeriodCredits] = c.credits;
    EXPECT_EQ(minimum_payment_covered(customer, slots, c.base), c.covered) << c.name;
  }
}

TEST(FinanceChargeOpenItems, TheOpenItemsAgeAndThePeriodsSlotsLeaveOutOtherPeriods) {
  ChainedCustomer hill = hill_farms();
  hill.customer.amounts[0] = 99900;  // the record's intervals do not count
  hill.customer.amounts[2] = 99900;
  AmountSlots slots =
      finance_charge_slots(hill.customer, std::move(hill.chain), LedgerMethod::kOpenItem);
  // 1102 less its receipt stays current; the finance charge is paid.
  EXPECT_EQ(slots[0], 1500);
  EXPECT_EQ(slots[1], 10000);
  EXPECT_EQ(slots[2], 0);
  EXPECT_EQ(slots[3], 4000);
  // Posted: credits 12.00, charges 167.00. The carried invoices leave the
  // charges; the finance charge moves to the unaged balance; its payment
  // lowers the charges instead of counting as a credit.
  EXPECT_EQ(slots[slot::kPeriodCredits], 1000);
  EXPECT_EQ(slots[slot::kPeriodCharges], -2500 + 200);
  EXPECT_EQ(slots[slot::kUnaged], 200);
}

TEST(FinanceChargeOpenItems, ItemsCarriedFromEarlierPeriodsLeaveBothPeriodSlots) {
  // A credit carried at age 2 and a payment referenced F/C but carried: out
  // of the credits; a carried finance charge moves to the unaged balance.
  ChainedCustomer carried = chained({receipt(700, "0701", 2), receipt(300, "F/C402", 1),
                                     finance_charge(150, "F/C402", 2), invoice(900, "1103")});
  AmountSlots slots =
      finance_charge_slots(carried.customer, std::move(carried.chain), LedgerMethod::kOpenItem);
  EXPECT_EQ(slots[slot::kPeriodCredits], 0);
  EXPECT_EQ(slots[slot::kPeriodCharges], -900);
  EXPECT_EQ(slots[slot::kUnaged], 150);
  // The finance charge matches its payment, which keeps the rest at its age.
  EXPECT_EQ(slots[0], 900);
  EXPECT_EQ(slots[1], -150);
  EXPECT_EQ(slots[2], -700);
}

TEST(FinanceChargeOpenItems, AnAllReceiptLargerThanTheChargesLeavesItsRestCurrent) {
  ChainedCustomer grant = chained({invoice(10000, "0901", 1), invoice(5000, "0801", 2),
                                   invoice(3000, "1101"), receipt(20000, "ALL")});
  AmountSlots slots =
      finance_charge_slots(grant.customer, std::move(grant.chain), LedgerMethod::kOpenItem);
  EXPECT_EQ(slots[0], -2000);
  EXPECT_EQ(slots[1], 0);
  EXPECT_EQ(slots[2], 0);
  EXPECT_EQ(slots[3], 0);
}

TEST(FinanceChargeOpenItems, BalanceForwardSlotsAreTakenAsRecorded) {
  ChainedCustomer hill = hill_farms();
  hill.customer.amounts[1] = 5000;
  AmountSlots slots =
      finance_charge_slots(hill.customer, std::move(hill.chain), LedgerMethod::kBalanceForward);
  EXPECT_EQ(slots, hill.customer.amounts);
}

// ---- the whole rule for one customer ----

Customer forward_customer(const std::string& billing, double payment, AmountSlots slots) {
  Customer customer;
  customer.number = 301;
  customer.billing = billing;
  customer.payment = payment;
  customer.amounts = slots;
  return customer;
}

TEST(FinanceChargeCustomer, ChargedFromTheMinimumOn) {
  FinanceChargeTerms terms = terms_of(LedgerMethod::kBalanceForward, 150, 0, 0, 1000);
  struct Case {
    double older, credits;
    bool charged;
  };
  for (const Case& c :
       {Case{1000, 0, true}, Case{999, 0, false}, Case{1500, 500, true}, Case{1500, 501, false}}) {
    AmountSlots slots{};
    slots[1] = c.older;
    slots[slot::kPeriodCredits] = c.credits;
    Customer customer = forward_customer("A", 0, slots);
    EXPECT_EQ(charge_customer(customer, {}, terms).has_value(), c.charged)
        << c.older << " less " << c.credits;
  }
}

TEST(FinanceChargeCustomer, NeverChargedWithFlagN) {
  AmountSlots slots{};
  slots[3] = 1000000;
  Customer customer = forward_customer("A", 0, slots);
  customer.finance_charge = "N";
  EXPECT_TRUE(never_charged(customer));
  EXPECT_FALSE(
      charge_customer(customer, {}, terms_of(LedgerMethod::kBalanceForward, 150, 0, 0, 0)));
}

TEST(FinanceChargeCustomer, FixedPaymentCustomerWhoPaidIsNotCharged) {
  FinanceChargeTerms terms = terms_of(LedgerMethod::kBalanceForward, 150, 0, 0, 1000);
  AmountSlots slots{};
  slots[0] = 6000;
  slots[1] = 3000;
  slots[slot::kPeriodCredits] = 5500;
  EXPECT_FALSE(charge_customer(forward_customer("F", 2500, slots), {}, terms));
  // The same balances for a customer of type "A": 35.00 overdue.
  std::optional<CustomerFinanceCharge> charged =
      charge_customer(forward_customer("A", 2500, slots), {}, terms);
  ASSERT_TRUE(charged);
  EXPECT_EQ(charged->charge, 53);
}

TEST(FinanceChargeCustomer, TheFiguresOfTheReport) {
  // Balance forward: 15.00 current, 2.00 unaged, a receipt of 5.00 and an
  // invoice of 3.00 this period.
  AmountSlots slots{};
  slots[0] = 1500;
  slots[slot::kUnaged] = 200;
  slots[slot::kPeriodCredits] = 500;
  slots[slot::kPeriodCharges] = -300;
  std::optional<CustomerFinanceCharge> forward = charge_customer(
      forward_customer("A", 0, slots), {}, terms_of(LedgerMethod::kBalanceForward, 150, 0, 0, 0));
  ASSERT_TRUE(forward);
  EXPECT_EQ(forward->subject, 1000);
  EXPECT_EQ(forward->charge, 15);
  EXPECT_EQ(forward->current_charges, 500);
  EXPECT_EQ(forward->ending_balance, 1700 + 15 + 300 - 500);

  ChainedCustomer hill = hill_farms();
  std::optional<CustomerFinanceCharge> open = charge_customer(
      hill.customer, std::move(hill.chain), terms_of(LedgerMethod::kOpenItem, 150, 0, 0, 1000));
  ASSERT_TRUE(open);
  EXPECT_EQ(open->subject, 14000);
  EXPECT_EQ(open->charge, 210);
  EXPECT_EQ(open->current_charges, 200 + 2300);
  EXPECT_EQ(open->ending_balance, 15500 + 210);
}

// Under the open-item method a payment of an item brought forward is in the
// open items already: the ending balance is what stays open, with the
// charge, and the payment does not come off a second time.
TEST(FinanceChargeCustomer, OpenItemEndingBalanceCountsEachPaymentOnce) {
  ChainedCustomer irwin =
      chained({invoice(10000, "0903", 1), invoice(5000, "0803", 2), receipt(12000, "ALL")});
  std::optional<CustomerFinanceCharge> charged = charge_customer(
      irwin.customer, std::move(irwin.chain), terms_of(LedgerMethod::kOpenItem, 150, 0, 0, 1000));
  ASSERT_TRUE(charged);
  EXPECT_EQ(charged->subject, 3000);
  EXPECT_EQ(charged->charge, 45);
  EXPECT_EQ(charged->ending_balance, 3045);
}

TEST(FinanceChargeEntry, OneDistributionCreditedToTheAccount) {
  NewEntry entry = finance_charge_entry(302, 15, 860131, true,
                                        terms_of(LedgerMethod::kBalanceForward, 150, 0, 0, 0));
  EXPECT_EQ(entry.type, entry_type::kFinanceCharge);
  EXPECT_EQ(entry.date, 860131);
  EXPECT_TRUE(entry.first_of_batch);
  EXPECT_EQ(entry.customer, 302);
  EXPECT_EQ(entry.invoice, "F/C302");
  ASSERT_EQ(entry.lines.size(), 1u);
  EXPECT_EQ(entry.lines[0].account, 4500);
  EXPECT_EQ(entry.lines[0].amount, -15);
  EXPECT_EQ(entry.description, "Finance Charge");
  EXPECT_EQ(entry.record_count(), 5) << "header, reference, distribution, two of description";
}

}  // namespace
}  // namespace arbill::posting
