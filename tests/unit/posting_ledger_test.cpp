// The ledger posting's phases on a small company: the steps the status
// line counts, the end of every chain, and the status line's text.
#include <gtest/gtest.h>

#include <cstring>

#include "codec.hpp"
#include "posting/key_index.hpp"
#include "posting/ledger_posting.hpp"
#include "posting_test_support.hpp"

namespace arbill::posting {
namespace {

using testing::company_file;
using testing::SmallCompany;
using testing::TempDrives;

TEST(PostingStatusLine, PhaseStepAndSteps) {
  struct Case {
    const char* phase;
    int step, steps;
    const char* text;
  };
  for (const Case& c : {Case{"Sort", 1, 9, "Sort Status        1:9"},
                        Case{"Post", 2040, 2100, "Post Status     2040:2100"},
                        Case{"Sort", 1234567, 1234567, "Sort Status  1234567:1234567"}})
    EXPECT_EQ(status_line_text(c.phase, c.step, c.steps), c.text);
}

TEST(PostingKeyIndex, PositionsOfOneListOnly) {
  // Accounts 1000 and -1 at 1 and 2; customers 1000 (twice) and 7 at 3-5.
  DirectoryBounds bounds = {1, 3, 3, 3, 3, 6, 6};
  Directory directory({{0, 0}, {1000, 1}, {-1, 2}, {1000, 1}, {1000, 3}, {7, 5}}, bounds);
  KeyIndex accounts(directory, directory_list::kGlAccounts);
  KeyIndex customers(directory, directory_list::kCustomers);
  EXPECT_EQ(accounts.position(1000), 1);
  EXPECT_EQ(accounts.position(-1), 2);
  EXPECT_EQ(accounts.position(65535), 2) << "keys compare as 16-bit integers";
  EXPECT_EQ(accounts.position(7), 0);
  EXPECT_EQ(customers.position(1000), 3) << "the first of equal keys, as a search finds it";
  EXPECT_EQ(customers.position(7), 5);
  EXPECT_EQ(customers.position(0), 0);
  EXPECT_EQ(customers.position(-1), 0);
}

class PostingLedgerPhases : public ::testing::Test {
 protected:
  struct Step {
    std::string phase;
    int step, steps;
    bool operator==(const Step&) const = default;
  };

  void SetUp() override {
    company.add_account(1000, "Cash in Bank");
    company.add_account(1100, "Accounts Receivable");
    company.add_account(4000, "Sales");
    company.add_customer(101, "Baker Hardware");
    company.add_customer(102, "Carter Supply");
  }

  // Both phases over the files as the company left them.
  void post() {
    company.write();
    JournalFile journal;
    CustomerFile customers;
    GlAccountFile accounts;
    ASSERT_EQ(journal.open_existing(company_file(CompanyFileKind::kJournal)), 0);
    ASSERT_EQ(customers.open_existing(company_file(CompanyFileKind::kCustomers)), 0);
    ASSERT_EQ(accounts.open_existing(company_file(CompanyFileKind::kGlAccounts)), 0);
    LedgerPosting::Observer observer;
    observer.status = [this](std::string_view phase, int step, int steps) {
      steps_.push_back({std::string(phase), step, steps});
    };
    LedgerPosting posting(journal, customers, accounts, company.directory, company.status,
                          observer);
    posting.sort_phase();
    posting.post_phase();
    ASSERT_EQ(commit_files(journal, customers, accounts), 0);
  }

  NewEntry invoice(int customer, double entered) {
    NewEntry entry;
    entry.type = entry_type::kInvoice;
    entry.date = 860110;
    entry.customer = customer;
    entry.invoice = "1";
    entry.lines = {{4000, -entered}};
    return entry;
  }

  TempDrives drives;
  SmallCompany company{drives};
  std::vector<Step> steps_;
};

// An entry of three general-journal lines is one step of the sort phase;
// the post phase steps through every customer and every account.
TEST_F(PostingLedgerPhases, StepsOfBothPhases) {
  company.add(invoice(101, 500));
  company.add(NewGeneralJournalEntry{
      860115,
      1,
      {{1100, 300, true, 101, ""}, {1100, -100, true, 102, ""}, {4000, -200, false, 0, ""}},
      "",
      {}});
  company.add(invoice(102, 700));
  post();
  std::vector<Step> expected = {{"Sort", 1, 3}, {"Sort", 2, 3}, {"Sort", 2, 3}, {"Sort", 2, 3},
                                {"Sort", 3, 3}, {"Post", 1, 5}, {"Post", 2, 5}, {"Post", 3, 5},
                                {"Post", 4, 5}, {"Post", 5, 5}};
  EXPECT_EQ(steps_, expected);
}

// A customer's last entry links to nothing, whatever an earlier run left in
// its link: the walk of the new chain stops there.
TEST_F(PostingLedgerPhases, TheLastEntryOfAChainLinksToNothing) {
  company.add(invoice(101, 500));  // records 1-3
  company.add(invoice(102, 700));  // records 4-6
  company.add(invoice(101, 200));  // records 7-9
  uint8_t stale[2];
  put_int16(stale, 4);  // the second invoice, another customer's
  company.journal.write_records(7, {[&] {
                                  JournalRecord head{};
                                  std::memcpy(head.data(), company.journal.record(7), head.size());
                                  std::memcpy(head.data() + journal_layout::header::kCustomerLink,
                                              stale, 2);
                                  return head;
                                }()});
  post();
  JournalFile journal;
  ASSERT_EQ(journal.open_existing(company_file(CompanyFileKind::kJournal)), 0);
  EXPECT_EQ(get_int16(journal.record(1) + journal_layout::header::kCustomerLink), 7);
  EXPECT_EQ(get_int16(journal.record(7) + journal_layout::header::kCustomerLink), 0);
  CustomerFile customers;
  ASSERT_EQ(customers.open_existing(company_file(CompanyFileKind::kCustomers)), 0);
  Customer baker;
  ASSERT_EQ(customers.read(1, baker), 0);
  EXPECT_EQ(baker.chain_tail, 7);
  EXPECT_EQ(baker.amounts[amount_slot::kPeriodCharges], -700);
  EXPECT_EQ(baker.counters[counter_slot::kChainEntries], 2);
}

}  // namespace
}  // namespace arbill::posting
