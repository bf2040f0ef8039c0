#include <gtest/gtest.h>

#include "files/chains.hpp"
#include "files/journal_file.hpp"
#include "program.hpp"
#include "temp_drives.hpp"

namespace arbill {
namespace {

using testing::TempDrives;

// A posted journal for customer 12 and accounts 1100 and 4000:
//   1  IR 1001, customer 12, -5000 on 4000, "Hardware" (4 records)
//   5  GJ 7 line 1: 1100 +700 with customer 12, invoice 1001 (4 records)
//   9  GJ 7 line 2: 4000 -700 (3 records)
//   12 its statement explanation "Credit memo" (2 records)
//   14 CR customer 12, +2500 on 1000 (3 records)
//   17 IR cash sale, -100 on 4000 (3 records)
//   20 GJ 8 line 1: 1100 +50 (3 records), 23 line 2: 4000 -50 (3 records)
class Chains : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(journal_.open("C:A-ACME01.J"), 0);
    NewEntry invoice{entry_type::kInvoice, 870115, true, 12, "1001", {{4000, -5000}}, "Hardware"};
    ASSERT_EQ(journal_.append_entry(invoice, status_), 0);
    NewGeneralJournalEntry credit{
        870120, 7, {{1100, 700, true, 12, "1001"}, {4000, -700, false, 0, ""}}, "Credit memo", {}};
    ASSERT_EQ(journal_.append_general_journal(credit, status_), 0);
    NewEntry receipt{entry_type::kCashReceipt, 870125, true, 12, "", {{1000, 2500}}, ""};
    ASSERT_EQ(journal_.append_entry(receipt, status_), 0);
    NewEntry cash_sale{entry_type::kInvoice, 870126, true, 0, "1002", {{4000, -100}}, ""};
    ASSERT_EQ(journal_.append_entry(cash_sale, status_), 0);
    NewGeneralJournalEntry transfer{
        870131, 8, {{1100, 50, false, 0, ""}, {4000, -50, false, 0, ""}}, "", {}};
    ASSERT_EQ(journal_.append_general_journal(transfer, status_), 0);
    ASSERT_EQ(last(), 25);
    // Posting's links: the customer chain 1 -> 5 -> 14, the account chains
    // 1100: 5 -> 20 and 4000: 9 -> 23.
    ASSERT_EQ(journal_.set_customer_link(1, 5), 0);
    ASSERT_EQ(journal_.set_customer_link(5, 14), 0);
    ASSERT_EQ(journal_.set_account_link(5, 20), 0);
    ASSERT_EQ(journal_.set_account_link(9, 23), 0);
    ASSERT_EQ(commit_files(journal_), 0);
  }
  int last() const { return status_.item_int(status_item::kLastJournalRecord); }
  // Runs a walk expecting the damaged-file terminal error.
  void expect_damaged(ChainKind kind, int head, int last_record) {
    try {
      walk_chain(journal_, kind, head, last_record);
      ADD_FAILURE() << "no terminal error for head " << head;
    } catch (const TerminalError& error) {
      EXPECT_EQ(error.code(), error_code::kDamagedFile) << "head " << head;
    }
  }
  TempDrives drives_;
  JournalFile journal_;
  CompanyStatus status_ = new_company_status();
};

// One entry read into again and again (as the walks do) holds what a fresh
// entry would: the chain goes from an invoice with a description and a batch
// start to a line with a statement explanation to a receipt with neither.
TEST_F(Chains, AnEntryReadIntoAgainKeepsNothingOfTheLastOne) {
  ChainWalk reusing(journal_, ChainKind::kCustomer, 1, last());
  ChainWalk fresh(journal_, ChainKind::kCustomer, 1, last());
  ChainEntry reused;
  int steps = 0;
  for (;;) {
    ChainEntry expected;
    bool more = fresh.next(expected);
    ASSERT_EQ(reusing.next(reused), more);
    if (!more) break;
    ++steps;
    SCOPED_TRACE(expected.record);
    EXPECT_EQ(reused.record, expected.record);
    EXPECT_EQ(reused.type, expected.type);
    EXPECT_EQ(reused.date, expected.date);
    EXPECT_EQ(reused.first_of_batch, expected.first_of_batch);
    EXPECT_EQ(reused.flag, expected.flag);
    EXPECT_EQ(reused.has_customer, expected.has_customer);
    EXPECT_EQ(reused.customer, expected.customer);
    EXPECT_EQ(reused.reference, expected.reference);
    EXPECT_EQ(reused.amount, expected.amount);
    ASSERT_EQ(reused.distributions.size(), expected.distributions.size());
    for (size_t k = 0; k < expected.distributions.size(); ++k) {
      EXPECT_EQ(reused.distributions[k].account, expected.distributions[k].account);
      EXPECT_EQ(reused.distributions[k].amount, expected.distributions[k].amount);
    }
    EXPECT_EQ(reused.description, expected.description);
    EXPECT_EQ(reused.entry_number, expected.entry_number);
    EXPECT_EQ(reused.texts.statement, expected.texts.statement);
    EXPECT_EQ(reused.texts.explanation_lines, expected.texts.explanation_lines);
    EXPECT_EQ(reused.next, expected.next);
  }
  EXPECT_EQ(steps, 3);
}

// A walk that checks the texts instead of reading them gives the entries a
// reading walk gives, without their description and statement explanation;
// a text cut off by the end of the file ends either walk as damaged.
TEST_F(Chains, TextsCheckedNotReadLeaveOnlyTheTextsOut) {
  using Texts = JournalFile::TextReading;
  auto walk = [](const JournalFile& journal, int last_record, Texts texts) {
    std::vector<ChainEntry> entries;
    ChainWalk chain(journal, ChainKind::kCustomer, 1, last_record, texts);
    ChainEntry entry;
    while (chain.next(entry)) entries.push_back(entry);
    return entries;
  };
  std::vector<ChainEntry> read = walk(journal_, last(), Texts::kRead);
  std::vector<ChainEntry> checked = walk(journal_, last(), Texts::kChecked);
  ASSERT_EQ(checked.size(), read.size());
  EXPECT_EQ(read[0].description, "Hardware");
  EXPECT_EQ(read[1].texts.statement, "Credit memo");
  for (size_t k = 0; k < read.size(); ++k) {
    SCOPED_TRACE(read[k].record);
    EXPECT_EQ(checked[k].record, read[k].record);
    EXPECT_EQ(checked[k].type, read[k].type);
    EXPECT_EQ(checked[k].date, read[k].date);
    EXPECT_EQ(checked[k].reference, read[k].reference);
    EXPECT_EQ(checked[k].amount, read[k].amount);
    EXPECT_EQ(checked[k].entry_number, read[k].entry_number);
    EXPECT_EQ(checked[k].next, read[k].next);
    EXPECT_EQ(checked[k].description, "");
    EXPECT_EQ(checked[k].texts.statement, "");
  }
  // The file cut within the invoice's description (record 4): the first
  // entry is damaged; within the line's statement explanation (records 12
  // and 13): the second is.
  std::string bytes = drives_.read('C', "A-ACME01.J");
  for (auto [records, sound_entries] : {std::pair{3, 0}, std::pair{12, 1}}) {
    SCOPED_TRACE(records);
    drives_.write('C', "A-ACME01.J", bytes.substr(0, records * journal_layout::kRecordLength));
    JournalFile cut;
    ASSERT_EQ(cut.open("C:A-ACME01.J"), 0);
    for (Texts texts : {Texts::kRead, Texts::kChecked}) {
      ChainWalk chain(cut, ChainKind::kCustomer, 1, last(), texts);
      ChainEntry entry;
      int read_entries = 0;
      try {
        while (chain.next(entry)) ++read_entries;
        ADD_FAILURE() << "no terminal error";
      } catch (const TerminalError& error) {
        EXPECT_EQ(error.code(), error_code::kDamagedFile);
      }
      EXPECT_EQ(read_entries, sound_entries);
    }
  }
}

TEST_F(Chains, CustomerChainInJournalOrder) {
  std::vector<ChainEntry> entries = walk_chain(journal_, ChainKind::kCustomer, 1, last());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].record, 1);
  EXPECT_EQ(entries[0].folio(), "IR");
  EXPECT_EQ(entries[0].date, 870115);
  EXPECT_TRUE(entries[0].first_of_batch);
  EXPECT_EQ(entries[0].reference, "1001");
  EXPECT_EQ(entries[0].amount, -5000);
  EXPECT_EQ(entries[0].description, "Hardware");
  EXPECT_EQ(entries[1].record, 5);
  EXPECT_EQ(entries[1].folio(), "GJ");
  EXPECT_EQ(entries[1].customer, 12);
  EXPECT_EQ(entries[1].entry_number, 7);
  EXPECT_EQ(entries[1].amount, 700);
  EXPECT_EQ(entries[1].ledger_amount(), -700);  // a debit to receivables charges the customer
  EXPECT_EQ(entries[1].texts.statement, "Credit memo");
  EXPECT_EQ(entries[1].distributions.size(), 1u);
  EXPECT_EQ(entries[2].record, 14);
  EXPECT_EQ(entries[2].folio(), "CR");
  EXPECT_EQ(entries[2].ledger_amount(), 2500);
  EXPECT_EQ(entries[2].next, 0);
  EXPECT_TRUE(walk_chain(journal_, ChainKind::kCustomer, 0, last()).empty());
}

TEST_F(Chains, AccountChains) {
  std::vector<ChainEntry> receivables = walk_chain(journal_, ChainKind::kAccount, 5, last());
  ASSERT_EQ(receivables.size(), 2u);
  EXPECT_EQ(receivables[0].record, 5);
  EXPECT_EQ(receivables[1].record, 20);
  EXPECT_EQ(receivables[1].entry_number, 8);
  EXPECT_FALSE(receivables[1].has_customer);
  std::vector<ChainEntry> sales = walk_chain(journal_, ChainKind::kAccount, 9, last());
  ASSERT_EQ(sales.size(), 2u);
  EXPECT_EQ(sales[1].record, 23);
  EXPECT_EQ(sales[1].amount, -50);
  // The entry's texts come with every line of it.
  EXPECT_EQ(sales[0].texts.statement, "Credit memo");
}

TEST_F(Chains, PeriodCreditsAndCharges) {
  PeriodActivity activity = period_activity(journal_, 1, last());
  EXPECT_EQ(activity.credits, 2500);
  EXPECT_EQ(activity.charges, -5700);
  EXPECT_EQ(activity.entries, 3);
}

TEST(ChainLimits, ChargesStopAtMinusOneTrillion) {
  TempDrives drives;
  JournalFile journal;
  ASSERT_EQ(journal.open("C:A-ACME01.J"), 0);
  CompanyStatus status = new_company_status();
  NewEntry big{entry_type::kInvoice, 870115, true, 12, "1", {{4000, -1e12}}, ""};
  ASSERT_EQ(journal.append_entry(big, status), 0);
  ASSERT_EQ(journal.append_entry(big, status), 0);
  ASSERT_EQ(journal.set_customer_link(1, 4), 0);
  PeriodActivity activity =
      period_activity(journal, 1, status.item_int(status_item::kLastJournalRecord));
  EXPECT_EQ(activity.charges, kLowestPeriodCharges);
  EXPECT_EQ(activity.entries, 2);
}

TEST_F(Chains, DamagedChainsEndInATerminalError) {
  // A loop back to the head.
  ASSERT_EQ(journal_.set_customer_link(14, 1), 0);
  expect_damaged(ChainKind::kCustomer, 1, last());
  // A record linking to itself.
  ASSERT_EQ(journal_.set_customer_link(14, 14), 0);
  expect_damaged(ChainKind::kCustomer, 14, last());
  // A link past the last record in use.
  ASSERT_EQ(journal_.set_customer_link(14, 26), 0);
  expect_damaged(ChainKind::kCustomer, 1, last());
  // A link below 0.
  ASSERT_EQ(journal_.set_customer_link(14, -3), 0);
  expect_damaged(ChainKind::kCustomer, 1, last());
  // A link into the middle of an entry (a distribution record).
  ASSERT_EQ(journal_.set_customer_link(14, 3), 0);
  expect_damaged(ChainKind::kCustomer, 14, last());
  // An account chain reaching an entry that is not a general-journal line.
  ASSERT_EQ(journal_.set_account_link(20, 14), 0);
  expect_damaged(ChainKind::kAccount, 5, last());
  // A head past the end.
  expect_damaged(ChainKind::kAccount, 40, last());
}

TEST_F(Chains, ShortRecordsEndInATerminalError) {
  // Item 11 says 25 records, but the entry at 23 needs record 25 and the file
  // was cut in the middle of it.
  std::string bytes = drives_.read('C', "A-ACME01.J");
  drives_.write('C', "A-ACME01.J", bytes.substr(0, bytes.size() - 4));
  JournalFile cut;
  ASSERT_EQ(cut.open("C:A-ACME01.J"), 0);
  EXPECT_EQ(walk_chain(cut, ChainKind::kAccount, 5, last()).size(), 2u);
  try {
    walk_chain(cut, ChainKind::kAccount, 9, last());
    ADD_FAILURE() << "no terminal error";
  } catch (const TerminalError& error) {
    EXPECT_EQ(error.code(), error_code::kDamagedFile);
  }
  // A last record in use smaller than the entries need counts the same way.
  expect_damaged(ChainKind::kCustomer, 1, 12);
}

}  // namespace
}  // namespace arbill
