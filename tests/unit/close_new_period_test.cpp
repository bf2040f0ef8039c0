// The new period's computation on small customers and files worked by hand:
// balance-forward ageing, the open items carried into the new journal, the
// period counters and the year-end clearing, the G/L and repetitive charge
// work files, the new status and the closed-up directory.
#include <gtest/gtest.h>

#include <cstring>

#include "balance_test_support.hpp"
#include "close/new_period.hpp"
#include "codec.hpp"
#include "files/gl_account_file.hpp"
#include "files/invoice_index.hpp"
#include "files/repetitive_charge_file.hpp"
#include "program.hpp"

namespace arbill::close {
namespace {

namespace s = amount_slot;

using testing::customer_of;
using testing::entry_of;
using testing::Slots;

// Puts the four intervals and the unaged slot side by side so that one comparison covers a
// customer's whole ageing. Comparing doubles exactly works here because the amounts are whole
// hundredths.
std::array<double, 5> aged(const Customer& customer) {
  return {customer.amounts[0], customer.amounts[1], customer.amounts[2], customer.amounts[3],
          customer.amounts[s::kUnaged]};
}

// ---- balance forward ----

TEST(CloseBalanceForward, CreditsPayTheOldestFirstAndEverythingAgesOneInterval) {
  // Each case gives the slots before and after one ageing. In the partly paid type F case the
  // credit of 2000 clears the 500 and the 1000 and takes 500 of the 3000; the 2500 left moves to
  // interval 2. Of the 6000 in interval 0 the payment of 2500 moves to interval 1 and 3500 stays.
  struct Case {
    const char* what;
    std::string billing;
    double payment;
    double percentage;  // hundredths of a percent
    Slots before;
    // Given as a positive amount, though it is also part of the negative period charges. In the
    // type A case 1150 was charged, 150 of it finance charge: 2000 + 1000 = 3000 goes to interval
    // 1 and 300 + 150 = 450 to the unaged slot.
    double finance_charge;
    std::array<double, 5> after;  // intervals 0-3, unaged
  } cases[] = {
      // Credits 40 pay the unaged 5, interval 3 (10), interval 2 (20) and 5
      // of interval 1; the charges of 30 join interval 0 as it moves on.
      {"type A, credits over three slots",
       "A",
       0,
       0,
       {{100, 50, 20, 10}, 5, 40, -30},
       0,
       {0, 130, 45, 0, 0}},
      {"credit balance, type A", "A", 0, 0, {{-1000, 0, 0, 0}, 0, 0, -500}, 0, {0, -500, 0, 0, 0}},
      {"credit balance, type P", "P", 7, 0, {{-1000, 0, 0, 0}, 0, 0, -500}, 0, {0, -500, 0, 0, 0}},
      {"credit balance, type F",
       "F",
       2000,
       0,
       {{-1000, 0, 0, 0}, 0, 0, -500},
       0,
       {-500, 0, 0, 0, 0}},
      {"credit balance, type V",
       "V",
       2000,
       500,
       {{-1000, 0, 0, 0}, 0, 0, -500},
       0,
       {-500, 0, 0, 0, 0}},
      // 5 % of 1000.00 is 50.00, above the payment of 20.00: all past due.
      {"type V, rate above the payment",
       "V",
       2000,
       500,
       {{100000, 0, 0, 0}, 0, 0, -3000},
       0,
       {98000, 5000, 0, 0, 0}},
      // 5 % of 100.00 is 5.00, below the payment of 20.00.
      {"type V, rate below the payment",
       "V",
       2000,
       500,
       {{10000, 0, 0, 0}, 0, 0, 0},
       0,
       {8000, 2000, 0, 0, 0}},
      // Payment 25.00 due of interval 0, 45.00 older; 20.00 paid: 50.00 past due.
      {"type F, partly paid",
       "F",
       2500,
       0,
       {{6000, 3000, 1000, 500}, 0, 2000, 0},
       0,
       {3500, 2500, 2500, 0, 0}},
      {"type F, paid in full", "F", 2500, 0, {{6000, 0, 0, 0}, 0, 9000, 0}, 0, {-3000, 0, 0, 0, 0}},
      // The finance charge of 1.50 waits in the unaged slot, out of the
      // intervals; the credit of 10.00 stays unapplied in interval 0.
      {"type V, finance charge and credit",
       "V",
       2000,
       500,
       {{100000, 0, 0, 0}, 0, 1000, -150},
       150,
       {95000, 4000, 0, 0, 150}},
      {"type A, finance charge",
       "A",
       0,
       0,
       {{2000, 0, 0, 0}, 300, 0, -1150},
       150,
       {0, 3000, 0, 0, 450}},
      // A negative unaged balance is emptied into the credit like a
      // negative interval.
      {"negative unaged balance",
       "A",
       0,
       0,
       {{1000, 500, 0, 0}, -200, 100, 0},
       0,
       {0, 1000, 200, 0, 0}},
      {"nothing at all", "A", 0, 0, {}, 0, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Customer customer = customer_of(c.billing, c.payment, c.before);
    // Must be taken before the ageing, which rewrites the slots it is made of. In the first case
    // it is 185, and 185 + 30 - 40 = 175, the 130 + 45 found afterwards.
    double old_balance = customer.balance();
    age_balance_forward(customer, c.finance_charge, c.percentage);
    EXPECT_EQ(aged(customer), c.after) << c.what;
    // The new balance is the old one plus the charges less the credits.
    EXPECT_EQ(customer.balance(), old_balance - c.before.charges - c.before.credits) << c.what;
  }
}

TEST(CloseBalanceForward, ThePeriodAddsToTheYearToDateFigures) {
  // The charges of 1150 include the finance charge of 150 passed below, so that 150 goes into both
  // figures: 1000 + 150 and 50000 + 1150.
  Customer customer = customer_of("A", 0, {{2000, 0, 0, 0}, 0, 0, -1150});
  customer.amounts[s::kFinanceChargesYtd] = 1000;
  customer.amounts[s::kChargesYtd] = 50000;
  age_balance_forward(customer, 150, 0);
  EXPECT_EQ(customer.amounts[s::kFinanceChargesYtd], 1150);
  EXPECT_EQ(customer.amounts[s::kChargesYtd], 51150);
}

// An entry with no reference and a zero flag, for the walk that looks at type, date and amount.
// The amount keeps the journal's sign, so charges are negative.
ChainEntry chain_entry(int type, double date, double stored) {
  return entry_of(type, date, stored, "", 0);
}

TEST(CloseBalanceForward, TheWalkTakesTheLastFinanceChargeAndTheLastOtherDate) {
  // The second finance charge replaces the first, giving 175 with the sign turned and not the sum
  // 325. The receipt of the 10th stands between the two charges, so taking the date of the last
  // entry would give the 31st.
  ForwardChain chain = walk_forward_chain({
      chain_entry(entry_type::kInvoice, 860105, -1000),
      chain_entry(entry_type::kFinanceCharge, 860131, -150),
      chain_entry(entry_type::kCashReceipt, 860110, 500),
      chain_entry(entry_type::kFinanceCharge, 860131, -175),
  });
  EXPECT_EQ(chain.finance_charge, 175);
  EXPECT_TRUE(chain.dated);
  EXPECT_EQ(chain.last_date, 860110) << "chain order, not the latest date";

  // A finance charge never dates the chain, so a chain of nothing else is undated, the same as the
  // empty chain below.
  ForwardChain charges_only = walk_forward_chain({chain_entry(entry_type::kFinanceCharge, 1, -9)});
  EXPECT_FALSE(charges_only.dated);
  EXPECT_FALSE(walk_forward_chain({}).dated);
}

// ---- counters ----

TEST(CloseCounters, BilledAndPastDuePeriodsAndTheHighBalance) {
  // One period is counted from zero counters, so each is 0 or 1 afterwards. Billed means a balance
  // other than zero: the last case is 400 - 900 = -500, and it still counts as billed, but not as
  // past due, and leaves the high balance alone.
  struct Case {
    const char* what;
    std::string billing;
    std::array<double, 5> aged;  // intervals 0-3, unaged
    double high_before;
    double high_after;
    std::array<int, 4> counters;  // billed YTD, life; past due YTD, life
  } cases[] = {
      {"nothing owed", "A", {0, 0, 0, 0, 0}, 500, 500, {0, 0, 0, 0}},
      {"owed, nothing old", "A", {0, 3000, 0, 0, 0}, 500, 3000, {1, 1, 0, 0}},
      {"owed, interval 2", "A", {0, 3000, 100, 0, 0}, 5000, 5000, {1, 1, 1, 1}},
      {"unaged only", "A", {0, 0, 0, 0, 150}, 0, 150, {1, 1, 0, 0}},
      // Interval 1 is past due for the revolving types only.
      {"type F, interval 1", "F", {1000, 200, 0, 0, 0}, 0, 1200, {1, 1, 1, 1}},
      {"type V, interval 1", "V", {1000, 200, 0, 0, 0}, 0, 1200, {1, 1, 1, 1}},
      {"type P, interval 1", "P", {1000, 200, 0, 0, 0}, 0, 1200, {1, 1, 0, 0}},
      // Old intervals outweighed by a credit in interval 0 are not past due.
      {"old balance under a credit", "A", {-900, 0, 400, 0, 0}, 0, 0, {1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    Customer customer =
        customer_of(c.billing, 0, {{c.aged[0], c.aged[1], c.aged[2], c.aged[3]}, c.aged[4]});
    customer.amounts[s::kHighBalance] = c.high_before;
    // The high balance rises only when the new balance is above it. With 3000 and 100 owed the
    // balance is 3100, so an earlier 5000 stays; with 1000 and 200 owed it goes from 0 to 1200.
    count_period(customer, LedgerMethod::kBalanceForward, false);
    EXPECT_EQ(customer.amounts[s::kHighBalance], c.high_after) << c.what;
    std::array<int, 4> counters = {customer.counters[0], customer.counters[1], customer.counters[2],
                                   customer.counters[3]};
    EXPECT_EQ(counters, c.counters) << c.what;
  }
}

TEST(CloseCounters, YearEndClearsTheYearToDateAfterThePeriodIsCounted) {
  // The same customer is counted both ways. The balance of 3100 with 100 in interval 2 raises all
  // four counters, to 5, 11, 3 and 7; at year end the two for the year then go back to 0 while the
  // life counters keep their step.
  for (bool year_end : {false, true}) {
    Customer customer = customer_of("A", 0, {{0, 3000, 100, 0}});
    customer.amounts[s::kFinanceChargesYtd] = 450;
    customer.amounts[s::kChargesYtd] = 9000;
    customer.counters = {4, 10, 2, 6, 0};
    count_period(customer, LedgerMethod::kBalanceForward, year_end);
    std::array<int, 4> counters = {customer.counters[0], customer.counters[1], customer.counters[2],
                                   customer.counters[3]};
    if (year_end) {
      EXPECT_EQ(counters, (std::array<int, 4>{0, 11, 0, 7}));
      // The year's amounts are cleared along with its counters; without the year end they stay as
      // they were, since counting the period adds nothing to them.
      EXPECT_EQ(customer.amounts[s::kFinanceChargesYtd], 0);
      EXPECT_EQ(customer.amounts[s::kChargesYtd], 0);
    } else {
      EXPECT_EQ(counters, (std::array<int, 4>{5, 11, 3, 7}));
      EXPECT_EQ(customer.amounts[s::kFinanceChargesYtd], 450);
      EXPECT_EQ(customer.amounts[s::kChargesYtd], 9000);
    }
  }
}

TEST(CloseCounters, PeriodSlotsGoUnderBalanceForwardAndStayUnderOpenItem) {
  for (LedgerMethod method : {LedgerMethod::kBalanceForward, LedgerMethod::kOpenItem}) {
    Customer customer = customer_of("A", 0, {{}, 0, 700, -300});
    count_period(customer, method, false);
    // Balance forward has already aged the period's credits and charges into the intervals, so
    // leaving them would count them again next period. Under open item the slots describe the
    // items carried, as the chain test below shows, and must be kept.
    bool forward = method == LedgerMethod::kBalanceForward;
    EXPECT_EQ(customer.amounts[s::kPeriodCredits], forward ? 0 : 700);
    EXPECT_EQ(customer.amounts[s::kPeriodCharges], forward ? 0 : -300);
  }
}

TEST(CloseCounters, ACounterStopsAtTheLargestItsFieldHolds) {
  Customer customer = customer_of("A", 0, {{0, 3000, 100, 0}});
  // The customer owes 3100 with 100 of it old, so all four counters are due to go up. They start
  // at the largest signed 16-bit number, and one more would not fit.
  customer.counters = {32767, 32767, 32767, 32767, 0};
  count_period(customer, LedgerMethod::kBalanceForward, false);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(customer.counters[k], 32767) << k;
}

// ---- open items ----

ChainEntry open_entry(int record, int type, double stored, const std::string& reference,
                      int flag = 0, double date = 860115) {
  // The record and the customer are set here because entry_of does not take them. The record
  // number lets a test tell which entry an item came from.
  ChainEntry entry = entry_of(type, date, stored, reference, flag);
  entry.record = record;
  entry.customer = 101;
  return entry;
}

TEST(CloseOpenItems, EntriesWithAnAmountBecomeOpenItemsOfThePeriod) {
  // The year's figures start above zero so that the checks below show the period being added to
  // them and not put in their place.
  Customer customer = customer_of("A", 0, {});
  customer.amounts[s::kFinanceChargesYtd] = 100;
  customer.amounts[s::kChargesYtd] = 1000;
  // The flag of 5 would be an age beyond the last interval if it were read as one.
  ChainEntry line = open_entry(20, entry_type::kGeneralJournal, 2500, "J1", 5, 860125);
  // The call does two things: it returns the items and also brings the customer's year-to-date
  // figures and last date up to date. The blanks before the first reference are there to be
  // dropped.
  std::vector<BalanceItem> items = open_items_of(
      {
          open_entry(1, entry_type::kInvoice, -10000, "  A1", 0, 860105),
          open_entry(5, entry_type::kCashReceipt, 3000, "A1", 0, 860110),
          open_entry(9, entry_type::kInvoice, 0, "ZERO", 0, 860129),  // passed over entirely
          open_entry(12, entry_type::kInvoice, -800, "OLD", 3, 851120),
          line,
          open_entry(30, entry_type::kFinanceCharge, -150, "F/C101", 0, 860131),
      },
      customer);
  ASSERT_EQ(items.size(), 5u);
  std::vector<std::string> references;
  std::vector<int> ages, records;
  for (const BalanceItem& item : items) {
    references.push_back(item.entry.reference);
    ages.push_back(item.age);
    records.push_back(item.entry.record);
  }
  EXPECT_EQ(references, (std::vector<std::string>{"A1", "A1", "OLD", "J1", "F/C101"}));
  // A general-journal line is of this period whatever its flag byte holds.
  EXPECT_EQ(ages, (std::vector<int>{0, 0, 3, 0, 0}));
  EXPECT_EQ(records, (std::vector<int>{1, 5, 12, 20, 30}));
  // Items hold amounts as the customer sees them: the invoice stored as -10000 is a charge of
  // 10000, and the receipt stored as 3000 is -3000.
  EXPECT_EQ(items[0].amount, 10000);
  EXPECT_EQ(items[1].open, -3000);
  // This period's finance charge, and every charge or credit of the period
  // that is not a receipt; the carried invoice of age 3 counts in neither.
  EXPECT_EQ(customer.amounts[s::kFinanceChargesYtd], 250);
  EXPECT_EQ(customer.amounts[s::kChargesYtd], 1000 + 10000 + 2500 + 150);
  // The invoice of zero dated 860129 is later, but it is passed over and must not set the date
  // either.
  EXPECT_EQ(customer.last_date, 860125) << "the last entry that is not a finance charge";
}

// Makes an item the way the closing does, then sets what is left open, as if receipts had been
// matched to it. The scratch customer only takes the year-to-date sums and is thrown away. An
// entry with a zero amount gives no item, and at(0) would throw.
BalanceItem carried_item(const ChainEntry& entry, double open) {
  Customer scratch;
  BalanceItem item = open_items_of({entry}, scratch).at(0);
  item.open = open;
  return item;
}

TEST(CloseOpenItems, CarriedEntriesTakeTheirTypeAgeAmountAndDescription) {
  ChainEntry invoice = open_entry(1, entry_type::kInvoice, -10000, "1001");
  // Longer than a carried description may be: it is cut after 20 characters, to \"Spring order for
  // the\".
  invoice.description = "Spring order for the garden";
  ChainEntry old = open_entry(12, entry_type::kInvoice, -800, "0999", 3, 851120);
  old.description = "Tools";
  ChainEntry charge = open_entry(20, entry_type::kGeneralJournal, 2500, "");
  // A journal line has no description of its own to carry, so its statement text is used; the
  // credit below has none and is carried with an empty one.
  charge.texts.statement = "Adjustment";
  ChainEntry credit = open_entry(24, entry_type::kGeneralJournal, -2500, "");
  ChainEntry finance = open_entry(30, entry_type::kFinanceCharge, -150, "F/C101");
  // Must not survive: a finance charge is carried under a fixed description.
  finance.description = "whatever it said";
  // The flag is the receipt's age, 1, and the carried entry is one period older, 2. The invoice of
  // age 3 above is already at the last age and stays there.
  ChainEntry receipt = open_entry(34, entry_type::kCashReceipt, 4000, "77", 1);

  // The amount goes back to the journal's sign and is what is still open, not what was first
  // charged: 7000 open of an invoice of 10000 is carried as -7000. A journal debit of 2500 turns
  // into an invoice and so changes sign, to -2500.
  struct Case {
    const char* what;
    BalanceItem item;
    CarriedEntry expected;
  } cases[] = {
      {"a partly paid invoice",
       carried_item(invoice, 7000),
       {entry_type::kInvoice, 860115, 0, 1, 101, "1001", -7000, "Spring order for the"}},
      {"an invoice of age 3 stays at 3",
       carried_item(old, 800),
       {entry_type::kInvoice, 851120, 0, 3, 101, "0999", -800, "Tools"}},
      {"a journal charge is an invoice",
       carried_item(charge, 2500),
       {entry_type::kInvoice, 860115, 0, 1, 101, "", -2500, "Adjustment"}},
      {"a journal credit is a receipt",
       carried_item(credit, -2500),
       {entry_type::kCashReceipt, 860115, 0, 1, 101, "", 2500, ""}},
      {"a finance charge",
       carried_item(finance, 150),
       {entry_type::kFinanceCharge, 860115, 0, 1, 101, "F/C101", -150, "Finance Charge"}},
      {"a receipt of age 1",
       carried_item(receipt, -4000),
       {entry_type::kCashReceipt, 860115, 0, 2, 101, "77", 4000, ""}},
  };
  for (const Case& c : cases) {
    CarriedEntry carried = carried_entry_of(c.item);
    EXPECT_EQ(carried.type, c.expected.type) << c.what;
    EXPECT_EQ(carried.date, c.expected.date) << c.what;
    EXPECT_EQ(carried.age, c.expected.age) << c.what;
    EXPECT_EQ(carried.customer, c.expected.customer) << c.what;
    EXPECT_EQ(carried.reference, c.expected.reference) << c.what;
    EXPECT_EQ(carried.amount, c.expected.amount) << c.what;
    EXPECT_EQ(carried.description, c.expected.description) << c.what;
  }
}

TEST(CloseOpenItems, TheCarriedEntryRecordsAsTheJournalHoldsThem) {
  // An entry takes three records and one more for each ten characters of description begun, so 10
  // characters need one, 11 need two and an empty description none.
  struct Case {
    std::string description;
    int description_records;
  } cases[] = {
      {"", 0}, {"Tools", 1}, {"Exactly 10", 1}, {"Eleven char", 2}, {"Twenty characters ok", 2}};
  for (const Case& c : cases) {
    CarriedEntry carried{entry_type::kCashReceipt, 860115, 44, 2, 101, "77", 2500, c.description};
    std::vector<JournalRecord> records = encode_carried_entry(carried);
    ASSERT_EQ(records.size(), static_cast<size_t>(3 + c.description_records)) << c.description;
    // The count is worked out from the description alone and must match what the encoder writes,
    // since record numbers are handed out from it.
    EXPECT_EQ(carried_entry_records(c.description), 3 + c.description_records);
    std::vector<uint8_t> bytes;
    for (const JournalRecord& record : records)
      bytes.insert(bytes.end(), record.begin(), record.end());
    JournalFile journal;
    journal.load(bytes);
    JournalEntry entry;
    // Reading back through the journal's own reader shows that a carried entry is an ordinary
    // entry to it. The link of 44 and the age of 2 come back as the customer link and the flag.
    ASSERT_EQ(journal.read_entry(1, entry), 0) << c.description;
    EXPECT_EQ(entry.type, entry_type::kCashReceipt);
    EXPECT_FALSE(entry.first_of_batch);
    EXPECT_EQ(entry.date, 860115);
    EXPECT_EQ(entry.customer_link, 44);
    EXPECT_EQ(entry.flag, 2);
    EXPECT_EQ(entry.customer, 101);
    EXPECT_EQ(entry.invoice, "77");
    // The whole open amount sits in a single distribution on account 0; the accounts of the first
    // posting are not kept.
    ASSERT_EQ(entry.distributions.size(), 1u);
    EXPECT_EQ(entry.distributions[0].account, 0);
    EXPECT_EQ(entry.distributions[0].amount, 2500);
    EXPECT_EQ(entry.description, c.description);
    EXPECT_EQ(entry.description_records, c.description_records);
  }
}

TEST(CloseOpenItems, TheOpenItemsBecomeTheCustomersNewChain) {
  CompanyStatus status = new_period_status(new_company_status(), 860131);
  // The journal writes its counts into this status as it carries, so the status must outlive it.
  // The second argument asks for the invoice index to be built as well.
  CarriedJournal journal(status, true);

  // A first customer with one open item takes records 1-3.
  Customer first = customer_of("A", 0, {});
  first.number = 100;
  // Carried first so that the next customer's chain does not begin at record 1, which would hide a
  // link counted from the customer's own first entry.
  ChainEntry its_invoice = open_entry(1, entry_type::kInvoice, -500, "900");
  its_invoice.customer = 100;
  ASSERT_TRUE(journal.carry({carried_item(its_invoice, 500)}, first));
  EXPECT_EQ(first.chain_head, 1);
  EXPECT_EQ(first.chain_tail, 1);

  Customer customer = customer_of("A", 0, {});
  ChainEntry invoice = open_entry(4, entry_type::kInvoice, -10000, "1001");
  invoice.description = "Spring order";  // two description records
  // Four items, of which the matched receipt with nothing open is dropped. The others take 3 + 2,
  // 3 and 3 records.
  std::vector<BalanceItem> items = {
      carried_item(invoice, 7000),
      carried_item(open_entry(10, entry_type::kCashReceipt, 3000, "1001"), 0),  // matched
      carried_item(open_entry(14, entry_type::kInvoice, -800, "0999", 3), 800),
      carried_item(open_entry(18, entry_type::kCashReceipt, 2000, "77", 1), -2000),
  };
  ASSERT_TRUE(journal.carry(items, customer));
  // Records 4-8 (two descriptions), 9-11 and 12-14.
  EXPECT_EQ(customer.chain_head, 4);
  // The tail is the first record of the last entry, 12, not the last record used, 14.
  EXPECT_EQ(customer.chain_tail, 12);
  EXPECT_EQ(customer.counters[counter_slot::kChainEntries], 3);
  EXPECT_EQ(aged(customer), (std::array<double, 5>{7000, -2000, 0, 800, 0}))
      << "each item in the interval of its age before carrying";
  // The two slots are made anew from the open items: credits of 2000, and charges of 7000 + 800
  // with the journal's negative sign.
  EXPECT_EQ(customer.amounts[s::kPeriodCredits], 2000);
  EXPECT_EQ(customer.amounts[s::kPeriodCharges], -7800);

  // The counts run over both customers: one entry and three entries, 3 + 11 records, and an index
  // record for each entry.
  EXPECT_EQ(status.item(status_item::kEntryCount), 4);
  EXPECT_EQ(status.item(status_item::kLastJournalRecord), 14);
  EXPECT_EQ(status.item(status_item::kIndexRecordsCarried), 4);
  EXPECT_EQ(status.item(status_item::kIndexRecords), 4);

  JournalFile carried;
  carried.load(journal.journal_bytes());
  ASSERT_EQ(carried.records(), 14);
  std::vector<int> links;
  // Each entry links to the next one of the same customer, and 0 ends the chain. The links can
  // only be filled in knowing how many records each entry takes.
  for (int record : {4, 9, 12}) {
    JournalEntry entry;
    ASSERT_EQ(carried.read_entry(record, entry, 14), 0) << record;
    links.push_back(entry.customer_link);
  }
  EXPECT_EQ(links, (std::vector<int>{9, 12, 0}));

  InvoiceIndex index;
  index.load(journal.index_bytes());
  std::vector<std::pair<std::string, int>> index_records;
  for (int record = 1; record <= index.records(); ++record) {
    InvoiceIndexRecord read;
    ASSERT_TRUE(index.read(record, read));
    index_records.emplace_back(read.invoice, read.customer);
  }
  // The index follows the order of carrying, receipts included, and leaves out the matched item.
  EXPECT_EQ(index_records, (std::vector<std::pair<std::string, int>>{
                               {"900", 100}, {"1001", 101}, {"0999", 101}, {"77", 101}}));
}

TEST(CloseOpenItems, NothingOpenLeavesTheChainEmptyAndWithoutTheIndexNoIndexRecords) {
  CompanyStatus status = new_period_status(new_company_status(), 860131);
  CarriedJournal journal(status, false);
  // The one item has nothing open, so it takes no records and both ends of the chain are 0.
  Customer paid = customer_of("A", 0, {});
  ASSERT_TRUE(
      journal.carry({carried_item(open_entry(1, entry_type::kInvoice, -500, "9"), 0)}, paid));
  EXPECT_EQ(paid.chain_head, 0);
  EXPECT_EQ(paid.chain_tail, 0);
  Customer owing = customer_of("A", 0, {});
  ASSERT_TRUE(
      journal.carry({carried_item(open_entry(1, entry_type::kInvoice, -500, "9"), 500)}, owing));
  // The owing customer's invoice fills records 1-3, which also shows that the paid customer used
  // none.
  EXPECT_EQ(status.item(status_item::kLastJournalRecord), 3);
  EXPECT_TRUE(journal.index_bytes().empty());
  EXPECT_EQ(status.item(status_item::kIndexRecords), 0);
}

TEST(CloseOpenItems, AJournalPastTheLastLinkableRecordIsRefused) {
  CompanyStatus status = new_period_status(new_company_status(), 860131);
  CarriedJournal journal(status, false);
  // Finance charges take five records each: 6553 of them end at 32765.
  std::vector<BalanceItem> items(
      6553, carried_item(open_entry(1, entry_type::kFinanceCharge, -100, "F/C"), 100));
  Customer customer = customer_of("A", 0, {});
  ASSERT_TRUE(journal.carry(items, customer));
  EXPECT_EQ(status.item(status_item::kLastJournalRecord), 32765);
  Customer next = customer_of("A", 0, {});
  // Five more records would run from 32766 to 32770, past 32767, the largest signed 16-bit number.
  // The refusal is a false result, not an exception.
  EXPECT_FALSE(journal.carry({items.front()}, next));
}

// ---- the G/L and repetitive charge work files ----

std::vector<uint8_t> account_bytes(const std::vector<GlAccount>& accounts) {
  // Lays the accounts end to end, so the first in the list is record 1 of the file.
  std::vector<uint8_t> bytes;
  for (const GlAccount& account : accounts) {
    GlAccountRecord record = encode_gl_account(account);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

GlAccount account_of(int number, const std::string& name, int first, int last, double invoices,
                     double receipts, int word) {
  GlAccount account;
  account.number = number;
  account.name = name;
  account.first_line = first;
  account.last_line = last;
  account.invoice_total = invoices;
  account.receipts_total = receipts;
  account.account_word = word;
  return account;
}

std::vector<uint8_t> charge_bytes(int count) {
  std::vector<uint8_t> bytes;
  // Code, amount, description and last word all differ from charge to charge, so a record copied
  // from the wrong place cannot pass for the right one.
  for (int k = 1; k <= count; ++k) {
    RepetitiveCharge charge;
    charge.code = 10 * k;
    charge.account = 4000;
    charge.amount = 1000 * k;
    charge.description = "Charge " + std::to_string(k);
    charge.last_word = k;
    RepetitiveChargeRecord record = encode_repetitive_charge(charge);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

TEST(CloseLedgerWorkFiles, AccountsKeepTheirPositionsAndChargesFollowThem) {
  // The accounts' records in the file: 4000 at 3, 1100 at 1; record 2 is a
  // deleted account. Charges 30 at record 3 and 10 at record 1; record 2 deleted.
  CachedRecords accounts;
  accounts.load(account_bytes({account_of(1100, "Receivables", 19, 34, 0, 0, 7),
                               account_of(2000, "Deleted", 0, 0, 0, 0, 0),
                               account_of(4000, "Sales", 38, 38, -9200, 150, 3)}),
                gl_account_layout::kRecordLength);
  CachedRecords charges;
  charges.load(charge_bytes(3), repetitive_charge_layout::kRecordLength);
  // The bounds are positions in the entry list, each one past the end of its part: accounts at
  // 1-2, then 99, charges at 4-5, then 201. Position 0 is a filler entry. The entries 99 and 201
  // belong to neither list and must not come through.
  Directory directory({{0, 0}, {1100, 1}, {4000, 3}, {99, 7}, {30, 3}, {10, 1}, {201, 5}},
                      {1, 3, 4, 6, 6, 7, 7});

  LedgerWorkFiles work = build_ledger_work_files(directory, accounts, charges);
  // One past the last account, at position 2; the two charges follow at 3 and 4 and end at 5.
  EXPECT_EQ(work.gl_end, 3);
  EXPECT_EQ(work.charges_end, 5);
  std::vector<std::pair<int, int>> entries;
  for (const DirectoryEntry& entry : work.entries) entries.emplace_back(entry.key, entry.record);
  // Records are numbered afresh in list order, which closes the gaps of the deleted ones: account
  // 4000 goes from record 3 to 2, charge 30 from 3 to 1 and charge 10 from 1 to 2.
  EXPECT_EQ(entries,
            (std::vector<std::pair<int, int>>{{0, 0}, {1100, 1}, {4000, 2}, {30, 1}, {10, 2}}));

  CachedRecords new_accounts;
  new_accounts.load(work.accounts, gl_account_layout::kRecordLength);
  ASSERT_EQ(new_accounts.records(), 2);
  GlAccount sales;
  ASSERT_EQ(read_gl_account(new_accounts, 2, sales), 0);
  EXPECT_EQ(sales.number, 4000);
  EXPECT_EQ(sales.name, "Sales");
  EXPECT_EQ(sales.account_word, 3);
  EXPECT_EQ(sales.first_line, 0);
  EXPECT_EQ(sales.last_line, 0);
  EXPECT_EQ(sales.invoice_total, 0);
  EXPECT_EQ(sales.receipts_total, 0);

  // The charges' records are copied byte for byte.
  std::vector<uint8_t> source = charge_bytes(3);
  constexpr size_t kLength = repetitive_charge_layout::kRecordLength;
  // Charge 30 is the third record of the source and comes first, then charge 10 from the first;
  // the deleted second record is left out.
  std::vector<uint8_t> expected(source.begin() + 2 * kLength, source.end());
  expected.insert(expected.end(), source.begin(), source.begin() + kLength);
  EXPECT_EQ(work.charges, expected);
}

TEST(CloseLedgerWorkFiles, EmptyListsLeaveEmptyFiles) {
  CachedRecords none;
  none.load({}, gl_account_layout::kRecordLength);
  LedgerWorkFiles work = build_ledger_work_files(Directory(), none, none);
  EXPECT_EQ(work.gl_end, 1);
  EXPECT_EQ(work.charges_end, 1);
  EXPECT_TRUE(work.accounts.empty());
  EXPECT_TRUE(work.charges.empty());
  // Only the filler entry at position 0 is left, which is why both ends above are 1 and not 0.
  EXPECT_EQ(work.entries.size(), 1u);
}

TEST(CloseLedgerWorkFiles, AnEntryNamingARecordTheFileDoesNotHoldIsDamage) {
  CachedRecords accounts;
  accounts.load(account_bytes({account_of(1100, "Receivables", 0, 0, 0, 0, 0)}),
                gl_account_layout::kRecordLength);
  CachedRecords charges;
  charges.load(charge_bytes(1), repetitive_charge_layout::kRecordLength);
  // Each file holds one record and the directory names record 2. In the second case the account is
  // good, so the damage can only be found among the charges.
  struct Case {
    const char* what;
    Directory directory;
  } cases[] = {
      {"an account", Directory({{0, 0}, {1100, 2}}, {1, 2, 2, 2, 2, 2, 2})},
      {"a charge", Directory({{0, 0}, {1100, 1}, {10, 2}}, {1, 2, 2, 3, 3, 3, 3})},
  };
  for (const Case& c : cases) {
    try {
      build_ledger_work_files(c.directory, accounts, charges);
      // Reached only if nothing was thrown; without it the case would pass silently.
      ADD_FAILURE() << c.what << ": no terminal error";
    } catch (const TerminalError& error) {
      EXPECT_EQ(error.code(), error_code::kDamagedFile) << c.what;
    }
  }
}

// ---- the status and the whole period ----

TEST(CloseNewPeriod, TheStatusStartsAtTheAsOfDate) {
  CompanyStatus old = new_company_status();
  // Gives every item a value of its own, so the list below shows which are kept (2, 3 and 5),
  // which take the as-of date (1, 7 and 8) and which go to zero.
  for (int item = 1; item <= old.count(); ++item) old.set_item(item, 100 + item);
  old.totals = {1, 2, 3, 4, 5};
  CompanyStatus next = new_period_status(old, 860131);
  std::vector<double> expected = {860131, 102, 103, 0, 105, 0, 860131, 860131, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(next.items, expected);
  EXPECT_EQ(next.totals, (std::array<double, kPeriodTotals>{}));
  // The bounds are only copied at this step; the test after next shows them matching the new
  // directory once the whole period is built.
  EXPECT_EQ(next.bounds, old.bounds);
}

// A balance-forward company of two customers without entries, the first
// customer's pair at records 5-6 and a deleted customer at 1-2.
ClosingCompany small_company() {
  ClosingCompany company;
  company.config = new_company_config("KEMPLO");
  company.status = new_company_status();
  company.status.set_item(status_item::kJournalState, journal_state::kPosted);
  company.accounts.load(account_bytes({account_of(1100, "Receivables", 0, 0, 0, 0, 0)}),
                        gl_account_layout::kRecordLength);
  company.charges.load({}, repetitive_charge_layout::kRecordLength);
  std::vector<uint8_t> customers;
  // Each customer takes a pair of records: 999 at 1-2, 301 at 3-4 and 302 at 5-6. The directory
  // below has no entry for 999, which is what makes it deleted.
  for (int number : {999, 301, 302}) {
    Customer customer = customer_of("A", 0, {{1000, 0, 0, 0}});
    customer.number = number;
    CustomerRecords records = encode_customer(customer, true);
    customers.insert(customers.end(), records.first.begin(), records.first.end());
    customers.insert(customers.end(), records.second.begin(), records.second.end());
  }
  company.customers.load(customers, customer_layout::kRecordLength);
  company.journal.load({});
  company.directory = Directory({{0, 0}, {1100, 1}, {301, 3}, {302, 5}}, {1, 2, 2, 2, 2, 4, 4});
  return company;
}

TEST(CloseNewPeriod, CustomersAreRewrittenInListOrderAndDeletedOnesDropped) {
  ClosingCompany company = small_company();
  // The list order is turned round against the file order, so a plain copy of the file would not
  // pass.
  company.directory = Directory({{0, 0}, {1100, 1}, {302, 5}, {301, 3}}, {1, 2, 2, 2, 2, 4, 4});
  Closing closing = build_new_period(company, {860131, false});
  ASSERT_EQ(closing.refusal, ClosingRefusal::kNone);
  const NewPeriod& period = closing.period;
  EXPECT_EQ(period.directory.bounds(), (DirectoryBounds{1, 2, 2, 2, 2, 4, 4}));
  EXPECT_EQ(period.status.bounds, period.directory.bounds());
  EXPECT_EQ(period.directory.key(2), 302);
  // Customer 302 is first in the list and gets the pair at 1-2; 301 follows at 3. Of the six
  // records four remain, the pair of 999 being gone.
  EXPECT_EQ(period.directory.record(2), 1);
  EXPECT_EQ(period.directory.key(3), 301);
  EXPECT_EQ(period.directory.record(3), 3);
  CachedRecords customers;
  customers.load(period.customers, customer_layout::kRecordLength);
  ASSERT_EQ(customers.records(), 4);
  Customer first;
  ASSERT_EQ(read_customer(customers, 1, first), 0);
  EXPECT_EQ(first.number, 302);
  // The 1000 that stood in interval 0 has moved on by one, so the customers were aged and not
  // merely copied.
  EXPECT_EQ(first.amounts[s::kAged1], 1000);
  EXPECT_TRUE(period.journal.empty());
  EXPECT_TRUE(period.invoice_index.empty());
  EXPECT_EQ(period.status.item(status_item::kJournalState), 0)
      << "nothing carried: the next period starts unposted";
}

TEST(CloseNewPeriod, ACustomerPairTheFileDoesNotHoldIsDamage) {
  ClosingCompany company = small_company();
  // Record 6 is the last in the file, so the first half of the pair is there and the second,
  // record 7, is not; checking the first record alone would miss it.
  company.directory = Directory({{0, 0}, {1100, 1}, {301, 3}, {302, 6}}, {1, 2, 2, 2, 2, 4, 4});
  try {
    build_new_period(company, {860131, false});
    ADD_FAILURE() << "no terminal error";
  } catch (const TerminalError& error) {
    EXPECT_EQ(error.code(), error_code::kDamagedFile);
  }
}

}  // namespace
}  // namespace arbill::close
