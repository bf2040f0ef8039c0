// The ledger journal export: the texts, amounts and dates as ledger and
// hledger read them, and the journal written from books held in memory.
#include <gtest/gtest.h>

#include <cmath>

#include "ledger_export/ledger_journal.hpp"
#include "ledger_export/ledger_text.hpp"

namespace arbill::ledger_export {
namespace {

// The cleaning functions share one signature, so a plain function pointer lets one test body run
// them all, and each row says which one it means.
struct CleanCase {
  const char* name;
  std::string (*clean)(std::string_view);
  std::string text;
  std::string cleaned;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CleanCase. Without it a parameter is printed by a generic fallback instead of its name.
void PrintTo(const CleanCase& c, std::ostream* os) { *os << c.name; }

class Cleaning : public ::testing::TestWithParam<CleanCase> {};

TEST_P(Cleaning, LeavesNothingTheToolsWouldMisread) {
  EXPECT_EQ(GetParam().clean(GetParam().text), GetParam().cleaned);
}

// Two blanks end an account name in the journal format, a semicolon can start a comment and a
// colon separates sub-accounts, so each is replaced where it would be misread. The colon is
// changed in account names but kept in free text. In " *! (rush) order" everything before "rush"
// goes, while the closing parenthesis stays because only leading marks are dropped. The lambda
// supplies the test names, which must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, Cleaning,
    ::testing::Values(
        CleanCase{"TwoBlanksBecomeOne", clean_account_name, "Smith  Hardware", "Smith Hardware"},
        CleanCase{"TabsAndControlsAreBlanks", clean_account_name, "Smith\tHard\x14ware  ",
                  "Smith Hard ware"},
        CleanCase{"SemicolonStartsNoComment", clean_text, "Nails; screws", "Nails, screws"},
        CleanCase{"ColonMakesNoSubAccount", clean_account_name, "West: Main", "West- Main"},
        CleanCase{"ColonStaysInText", clean_text, "Note: paid", "Note: paid"},
        CleanCase{"PcCharactersAsUtf8", clean_text, "Caf\x82 M\x81ller", "Caf\u00e9 M\u00fcller"},
        CleanCase{"LeadingDigitsStay", clean_account_name, "4000 Sales", "4000 Sales"},
        CleanCase{"CodeParenthesesAreBrackets", clean_code, "(12)", "[12]"},
        CleanCase{"DescriptionLosesLeadingMarks", clean_description, " *! (rush) order",
                  "rush) order"},
        CleanCase{"AllBlanksIsEmpty", clean_description, "  \t ", ""}),
    [](const ::testing::TestParamInfo<CleanCase>& info) { return info.param.name; });

TEST(LedgerAmounts, WholeCentsAsDollarsWithTwoDecimals) {
  // The minus goes between the dollar sign and the digits. The row for -5 matters because
  // whole-number division of -5 by 100 gives 0, which has no sign, so the minus must be handled
  // apart from the dollars. The last row does not fit in 32 bits.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "$0.00"},
      {5, "$0.05"},
      {-5, "$-0.05"},
      {1234, "$12.34"},
      {-123456789, "$-1234567.89"},
      {100000000000, "$1000000000.00"},
  };
  for (const auto& [cents, text] : cases) EXPECT_EQ(amount_text(cents), text) << cents;
}

// The second argument is a limit on the size of the amount in either direction, and it is
// inclusive: -1e11 is taken and 1e11 + 1 is not. Fractions, NaN and infinity give an empty result
// instead of being rounded or cast, as casting NaN or infinity to an integer is undefined.
TEST(LedgerAmounts, OnlyWholeCentsWithinTheLimitAreTaken) {
  EXPECT_EQ(whole_cents(-1e11, 1e11), -100000000000);
  EXPECT_EQ(whole_cents(0, 1e11), 0);
  EXPECT_FALSE(whole_cents(12.5, 1e11));
  EXPECT_FALSE(whole_cents(1e11 + 1, 1e11));
  EXPECT_FALSE(whole_cents(std::nan(""), 1e11));
  EXPECT_FALSE(whole_cents(INFINITY, 1e11));
}

// A date is a number made of the years since 1900, then two digits each for month and day. So
// 860105 is 1986-01-05, and 1000229 has year 100, which is 2000. The sign is ignored for the
// calendar date.
TEST(LedgerDates, CalendarDatesOfBothCenturies) {
  EXPECT_EQ(date_text(860105), "1986-01-05");
  EXPECT_EQ(date_text(-860105), "1986-01-05");  // the first entry of a batch
  EXPECT_EQ(date_text(840229), "1984-02-29");
  EXPECT_EQ(date_text(991231), "1999-12-31");
  // 2000 is a leap year although it ends a century, because 400 divides it.
  EXPECT_EQ(date_text(1000229), "2000-02-29");
  EXPECT_EQ(date_text(-1270104), "2027-01-04");
  // In order: no date at all, 29 February in a common year, month 13, day 0, a fraction, 29
  // February 2027, a year too far ahead, and NaN.
  for (double bad : {0.0, 850229.0, 861301.0, 860100.0, 860105.5, 1270229.0, 1800101.0,
                     std::nan("")})
    EXPECT_FALSE(date_text(bad)) << bad;
}

TEST(LedgerDates, TheDayBefore) {
  // The rows cross a year, a 28-day and a 29-day February, and a month of 31 days. 2000-03-01
  // checks the 400-year leap rule here as well.
  const std::pair<const char*, const char*> cases[] = {
      {"1986-05-17", "1986-05-16"}, {"1986-01-01", "1985-12-31"}, {"1986-03-01", "1986-02-28"},
      {"1984-03-01", "1984-02-29"}, {"2000-03-01", "2000-02-29"}, {"1986-08-01", "1986-07-31"},
  };
  for (const auto& [date, before] : cases) EXPECT_EQ(day_before(date), before) << date;
}

// Books held in memory, the journal made of the records the entries encode to.
class Books {
 public:
  // Starts from a posted company with its period open since 1986-01-01 and the two control
  // accounts numbered in the configuration. The account list stays empty on purpose: a test adds
  // the accounts whose names it wants to see, and leaves out those that should appear by number
  // alone.
  Books() {
    books.code = "ACME01";
    books.config = new_company_config("KEMPLO");
    books.config.name = "Acme Supplies";
    books.config.numbers[config_number::kReceivables] = 1100;
    books.config.numbers[config_number::kCash] = 1000;
    books.status = new_company_status();
    books.status.set_item(status_item::kPeriodStart, 860101);
    books.status.set_item(status_item::kLastPostingDate, 860131);
    books.status.set_item(status_item::kJournalState, journal_state::kPosted);
  }

  void account(int number, const std::string& name) {
    GlAccount account;
    account.number = number;
    account.name = name;
    books.accounts.push_back(account);
  }
  // The reference is for filling in balances straight away. Adding another customer may move the
  // stored ones, so finish with one before calling this again.
  Customer& customer(int number, const std::string& name) {
    Customer customer;
    customer.number = number;
    customer.name = name;
    books.customers.push_back(customer);
    return books.customers.back();
  }
  // Distribution amounts are in cents, with credits negative. The receivables or cash side is not
  // passed in, because the export derives it as minus their sum. Customer may also be one of the
  // special values for cash sales and void invoices.
  void entry(int type, double date, int customer, const std::string& invoice,
             std::vector<Distribution> stored, const std::string& description = "", int flag = 0) {
    JournalEntry entry;
    entry.type = type;
    entry.date = date;
    entry.customer = customer;
    entry.invoice = invoice;
    entry.distributions = std::move(stored);
    entry.description = description;
    entry.flag = flag;
    append(encode_entry(entry));
  }
  void journal_entry(const NewGeneralJournalEntry& entry) {
    // The encoder is told the number, counted from 1, of the record where this entry will begin. A
    // record is 10 bytes, so with 30 bytes already stored the entry starts at record 4. This holds
    // only if entries are appended in the order they are made.
    append(encode_general_journal(entry, static_cast<int>(bytes_.size()) / 10 + 1));
  }

  // A record as it is, counted as an entry.
  void record(const JournalRecord& record) { append({record}); }

  // Loads the collected bytes and brings the status counters into line with them before writing.
  // Tests must go through here after adding entries, or the journal and its counts would disagree.
  // It may be called again after more entries, since bytes_ keeps everything added so far.
  JournalExport exported() {
    books.journal.load(bytes_);
    books.status.set_item(status_item::kEntryCount, entries_);
    books.status.set_item(status_item::kLastJournalRecord, static_cast<double>(bytes_.size() / 10));
    return write_journal(books);
  }

  // Public so that a test can change the configuration or status before exporting, or pass the
  // books to write_journal itself.
  LedgerBooks books;

 private:
  void append(const std::vector<JournalRecord>& records) {
    for (const JournalRecord& record : records)
      bytes_.insert(bytes_.end(), record.begin(), record.end());
    // Outside the loop, because one call is one entry however many records it was encoded to.
    ++entries_;
  }
  std::vector<uint8_t> bytes_;
  int entries_ = 0;
};

// One entry of each kind of a balance-forward company: the customers'
// balances are brought forward as of the period's start, the void invoice
// is a comment, each entry's receivables side takes minus its entry amount.
TEST(LedgerJournal, EveryKindOfEntryOfABalanceForwardCompany) {
  Books b;
  b.account(1000, "Cash in Bank");
  b.account(1100, "Accounts Receivable");
  b.account(4000, "Sales:  Tools;");
  b.account(4500, "Finance Charges");
  Customer& baker = b.customer(101, "Baker\tHardware");
  // The three amounts add up to 1525 cents, the $15.25 brought forward below, so the unaged amount
  // counts along with the aged ones.
  baker.amounts[amount_slot::kAged0] = 1000;
  baker.amounts[amount_slot::kAged2] = 500;
  baker.amounts[amount_slot::kUnaged] = 25;
  b.customer(102, "Carter Supply");
  // The receivables side is minus the sum of -5000 and -25, hence $50.25. The leading asterisk
  // must vanish from the description, as ledger would read it as a cleared mark.
  b.entry(entry_type::kInvoice, 860105, 101, "1001", {{4000, -5000}, {4500, -25}}, "*Spring order");
  // A cash sale has no customer to owe it, so its $12.00 goes to the cash account from the
  // configuration instead of receivables.
  b.entry(entry_type::kInvoice, 860105, kCashSaleCustomer, "1002", {{4000, -1200}});
  b.entry(entry_type::kInvoice, 860106, kVoidInvoiceCustomer, "1003", {});
  // The parentheses in the invoice number come out as brackets, because the journal puts its own
  // parentheses round the code.
  b.entry(entry_type::kCashReceipt, 860115, 101, "(1001)", {{1000, 4000}});
  NewGeneralJournalEntry adjustment;
  adjustment.date = 860120;
  adjustment.entry_number = 7;
  // The line marked true with customer 102 is posted under that customer and carries its invoice
  // number as a comment. The other line goes to the bare account.
  adjustment.lines = {{1100, 700, true, 102, "1004"}, {4000, -700, false, 0, ""}};
  // The first line doubles as the transaction's description, and both lines are kept as comments.
  adjustment.explanation_lines = {"Price correction", "agreed by phone"};
  b.journal_entry(adjustment);
  b.entry(entry_type::kFinanceCharge, 860131, 101, "F/C101", {{4500, -150}});

  JournalExport journal = b.exported();
  ASSERT_EQ(journal.problem, "");
  // Two invoices, the receipt, the journal entry and the finance charge. Neither the balances
  // brought forward nor the void invoice is counted.
  EXPECT_EQ(journal.transactions, 5);
  EXPECT_EQ(journal.void_invoices, 1);
  // Compared as a whole, so spacing, the right-aligned amounts and the order of postings are all
  // part of the expectation. A change of layout has to be made here too.
  EXPECT_EQ(journal.text,
            "; Company ACME01, Acme Supplies: the receivables journal written by arbill\n"
            "; Ledger method: balance forward\n"
            "; The ledger is posted, as of 1986-01-31\n"
            "\n"
            "1986-01-01 Balances brought forward\n"
            "    ; brought-forward: customer balances\n"
            "    1100 Accounts Receivable:101 Baker Hardware                   $15.25\n"
            "    Equity:Opening Balances                                      $-15.25\n"
            "\n"
            "1986-01-05 (1001) Spring order\n"
            "    ; folio: IR\n"
            "    1100 Accounts Receivable:101 Baker Hardware                   $50.25\n"
            "    4000 Sales- Tools,                                           $-50.00\n"
            "    4500 Finance Charges                                          $-0.25\n"
            "\n"
            "1986-01-05 (1002) Cash sale\n"
            "    ; folio: IR\n"
            "    1000 Cash in Bank                                             $12.00\n"
            "    4000 Sales- Tools,                                           $-12.00\n"
            "\n"
            "; 1986-01-06 (1003) Void invoice\n"
            "1986-01-15 ([1001]) Receipt\n"
            "    ; folio: CR\n"
            "    1100 Accounts Receivable:101 Baker Hardware                  $-40.00\n"
            "    1000 Cash in Bank                                             $40.00\n"
            "\n"
            "1986-01-20 (JE 7) Price correction\n"
            "    ; folio: GJ\n"
            "    ; Price correction\n"
            "    ; agreed by phone\n"
            "    1100 Accounts Receivable:102 Carter Supply                     $7.00  ; "
            "invoice: 1004\n"
            "    4000 Sales- Tools,                                            $-7.00\n"
            "\n"
            "1986-01-31 (F/C101) Finance charge\n"
            "    ; folio: FC\n"
            "    1100 Accounts Receivable:101 Baker Hardware                    $1.50\n"
            "    4500 Finance Charges                                          $-1.50\n"
            "\n");
  // What the tools sum for 1100 and its customers: 15.25 brought forward,
  // 50.25 - 40.00 + 7.00 + 1.50 of the period. Summed only, the same comes
  // out with no text.
  EXPECT_EQ(journal.receivables, 3400);
  // Works on the same books without exported(), which is fine because the call above has already
  // loaded the journal and set the counters.
  JournalExport summed = write_journal(b.books, ExportText::kSummedOnly);
  EXPECT_EQ(summed.problem, "");
  EXPECT_EQ(summed.text, "");
  EXPECT_EQ(summed.receivables, 3400);
  EXPECT_EQ(summed.transactions, 5);
  EXPECT_EQ(summed.void_invoices, 1);
}

// Under the open-item method the record's intervals are not the balance:
// what comes forward are the open items carried in the journal, set
// against the opening balances instead of their G/L accounts.
TEST(LedgerJournal, OpenItemsCarriedFromEarlierPeriodsComeForward) {
  Books b;
  // A value of 1 selects the open-item method, as the heading below confirms.
  b.books.config.numbers[config_number::kLedgerMethod] = 1;
  b.account(1100, "Accounts Receivable");
  b.account(4000, "Sales");
  // This $8.00 is the same debt as the invoice on the next line. Bringing it forward from the
  // customer record as well would count it twice.
  b.customer(102, "Carter Supply").amounts[amount_slot::kAged1] = 800;
  // The invoice is dated before the period start of 1986-01-01 and carries flag 1. It keeps its
  // own date and number in the output, but the $8.00 is set against Equity:Opening Balances, so
  // that a sale of an earlier period does not show up in 4000 Sales.
  b.entry(entry_type::kInvoice, 851220, 102, "0999", {{4000, -800}}, "", 1);

  JournalExport journal = b.exported();
  ASSERT_EQ(journal.problem, "");
  EXPECT_EQ(journal.text,
            "; Company ACME01, Acme Supplies: the receivables journal written by arbill\n"
            "; Ledger method: open item\n"
            "; The ledger is posted, as of 1986-01-31\n"
            "\n"
            "; Open item method: balances come forward as the open items carried in the journal\n"
            "\n"
            "1985-12-20 (0999) Invoice\n"
            "    ; folio: IR\n"
            "    ; brought-forward: open item of an earlier period, age 1\n"
            "    1100 Accounts Receivable:102 Carter Supply                     $8.00\n"
            "    Equity:Opening Balances                                       $-8.00\n"
            "\n");
}

// What the lists do not hold is named by its number; a journal entry whose
// lines do not sum to zero still reads, its difference set apart; an entry
// without distributions is a transaction of nothing.
TEST(LedgerJournal, DamagedButReadableBooksStillBalance) {
  Books b;
  // Changes the third heading line from a posting date to a note that entries were made since.
  b.books.status.set_item(status_item::kJournalState, journal_state::kEntriesAppended);
  b.account(1100, "Accounts Receivable");
  // Customer 555 and account 4999 are in no list, so both appear as bare numbers. The empty
  // invoice number leaves out the parenthesised code altogether.
  b.entry(entry_type::kInvoice, 860105, 555, "", {{4999, -100}});
  // With nothing to sum, the receivables side is zero, and it is still written as a single $0.00
  // posting.
  b.entry(entry_type::kCashReceipt, 860106, 555, "", {});
  NewGeneralJournalEntry lopsided;
  lopsided.date = 860120;
  lopsided.entry_number = 3;
  // 500 less 300 leaves 200 cents over, so a posting of $-2.00 to Equity:Unbalanced Journal
  // Entries brings the transaction to zero, which the tools insist on. With no explanation given,
  // the entry number supplies the description.
  lopsided.lines = {{1100, 500, false, 0, ""}, {4000, -300, false, 0, ""}};
  b.journal_entry(lopsided);

  JournalExport journal = b.exported();
  ASSERT_EQ(journal.problem, "");
  EXPECT_EQ(journal.text,
            "; Company ACME01, Acme Supplies: the receivables journal written by arbill\n"
            "; Ledger method: balance forward\n"
            "; Entries were made since the ledger was last posted\n"
            "\n"
            "1986-01-05 Invoice\n"
            "    ; folio: IR\n"
            "    1100 Accounts Receivable:555                                   $1.00\n"
            "    4999                                                          $-1.00\n"
            "\n"
            "1986-01-06 Receipt\n"
            "    ; folio: CR\n"
            "    1100 Accounts Receivable:555                                   $0.00\n"
            "\n"
            "1986-01-20 (JE 3) Journal entry 3\n"
            "    ; folio: GJ\n"
            "    1100 Accounts Receivable                                       $5.00\n"
            "    4000                                                          $-3.00\n"
            "    Equity:Unbalanced Journal Entries                             $-2.00\n"
            "\n");
}

// A company never closed still starts its period on the date a new company
// starts with: the balances brought forward are dated the day before its
// earliest entry, whatever the order and kind of the entries (here a
// journal entry written last); with no entry, the last posting's date, or
// without one that date.
TEST(LedgerJournal, ACompanyNeverClosedBringsItsBalancesForwardBeforeItsFirstEntry) {
  Books b;
  // Replaces the status set by the constructor, so neither its period start nor its posting date
  // reaches this test.
  b.books.status = new_company_status();
  b.account(1100, "Accounts Receivable");
  b.account(4000, "Sales");
  b.customer(101, "Baker Hardware").amounts[amount_slot::kAged0] = 5500;
  const std::string opening =
      " Balances brought forward\n"
      "    ; brought-forward: customer balances\n"
      "    1100 Accounts Receivable:101 Baker Hardware                   $55.00\n"
      "    Equity:Opening Balances                                      $-55.00\n";
  JournalExport alone = b.exported();
  ASSERT_EQ(alone.problem, "");
  // The newline in front ties the date to the start of a line, and the text that follows it ties
  // it to the opening transaction.
  EXPECT_NE(alone.text.find("\n1977-01-01" + opening), std::string::npos) << alone.text;
  b.books.status.set_item(status_item::kLastPostingDate, 860131);
  JournalExport posted = b.exported();
  EXPECT_NE(posted.text.find("\n1986-01-31" + opening), std::string::npos) << posted.text;

  // The negative date marks the first entry of a batch. The sign has to be dropped before dates
  // are compared, or this entry would wrongly count as the earliest.
  b.entry(entry_type::kInvoice, -860305, 101, "1001", {{4000, -1000}});
  b.entry(entry_type::kInvoice, 860301, 101, "1002", {{4000, -2000}});
  NewGeneralJournalEntry correction;
  // The earliest date of the three although it is written last, so the balances are dated the day
  // before, 1986-02-27.
  correction.date = 860228;
  correction.entry_number = 1;
  correction.lines = {{1100, 100, true, 101, ""}, {4000, -100, false, 0, ""}};
  b.journal_entry(correction);
  JournalExport journal = b.exported();
  ASSERT_EQ(journal.problem, "");
  // Also checks the order: the opening transaction comes first, followed directly by the entry of
  // 5 March. Entries therefore keep the order of the journal and are not sorted by date.
  EXPECT_NE(journal.text.find("\n\n1986-02-27" + opening + "\n1986-03-05 (1001)"),
            std::string::npos)
      << journal.text;
}

// A company just made: no name yet, nothing entered, nothing brought
// forward.
TEST(LedgerJournal, ANewCompanyIsItsHeadingAlone) {
  Books b;
  // With no name, the heading drops the comma along with it.
  b.books.config.name = "";
  b.books.status = new_company_status();
  b.account(1100, "Accounts Receivable");
  // A customer whose balance is zero brings nothing forward, so no opening transaction is written.
  b.customer(101, "Baker Hardware");
  JournalExport journal = b.exported();
  ASSERT_EQ(journal.problem, "");
  EXPECT_EQ(journal.transactions, 0);
  EXPECT_EQ(journal.text,
            "; Company ACME01: the receivables journal written by arbill\n"
            "; Ledger method: balance forward\n"
            "\n");
}

// A journal the tools could not read is not written: the problem names
// the record or the customer.
TEST(LedgerJournal, UnreadableBooksAreNotWritten) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*arrange)(Books&);
    std::string problem;
  };
  const Case cases[] = {
      // The journal's reader refuses a date that is none, and an amount that
      // is no whole number of cents.
      {"NoCalendarDate",
       [](Books& b) {
         // A sound invoice with one distribution takes three records, which puts the next entry at
         // record 4, the number the problem must name.
         b.entry(entry_type::kInvoice, 860105, 101, "", {{4000, -100}});
         b.entry(entry_type::kInvoice, 860230, 101, "", {{4000, -100}});
       },
       "record 4: the journal is damaged here"},
      {"FractionOfACent",
       [](Books& b) {
         // Amounts are in cents, so 12.5 is half a cent too many to write exactly.
         b.entry(entry_type::kCashReceipt, 860105, 101, "", {{1000, 12.5}});
       },
       "record 1: the journal is damaged here"},
      {"NoEntryType",
       [](Books& b) {
         b.entry(entry_type::kInvoice, 860105, 101, "", {{4000, -100}});
         // Added as raw bytes, since the encoder is meant for entries of a known type. The ten
         // values fill exactly one record.
         b.record({9, 0, 0, 0, 0, 0, 0, 0, 0, 0});
       },
       "record 4: the journal is damaged here"},
      {"BalanceOfAFraction",
       [](Books& b) { b.customer(101, "Baker").amounts[amount_slot::kAged0] = 0.5; },
       "customer 101: the balance is not a whole number of cents"},
  };
  for (const Case& c : cases) {
    // Fresh books for each case, so that the damage of one does not reach the next.
    Books b;
    c.arrange(b);
    JournalExport journal = b.exported();
    EXPECT_EQ(journal.problem, c.problem) << c.name;
    // The text must be empty as well, even where a sound entry comes before the damaged one: a
    // journal is written whole or not at all.
    EXPECT_EQ(journal.text, "") << c.name;
  }
}

}  // namespace
}  // namespace arbill::ledger_export
