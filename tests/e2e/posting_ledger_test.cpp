// Posting the receivables ledger (command 31) on journals made by the test:
// the chains through the journal, the customer and G/L account records and
// the status file, compared with values worked out by hand.
#include <gtest/gtest.h>

#include "codec.hpp"
#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

namespace line_link = journal_layout::line_link;
namespace header = journal_layout::header;

// What a run of command 31 leaves.
struct Posted {
  // Not checked by post() itself. Callers look at the status first, because the files are
  // collected even when the run went wrong.
  RunResult run;
  // Whole files as raw bytes, for tests that ask whether anything changed at all; single values
  // are read through the company instead.
  std::vector<uint8_t> journal, customers, accounts, status;
};

// Runs command 31 and collects the files once the run is over. The keys in after are typed behind
// those of the queue; tests that expect a message use them to take a snap of it and then to
// dismiss it.
Posted post(const TestInstallation& installation, const PostingCompany& company,
            const std::string& after = "") {
  Posted posted;
  posted.run = installation.run(run_queue_keys({"31"}) + after, true);
  posted.journal = company.bytes(CompanyFileKind::kJournal);
  posted.customers = company.bytes(CompanyFileKind::kCustomers);
  posted.accounts = company.bytes(CompanyFileKind::kGlAccounts);
  posted.status = company.bytes(CompanyFileKind::kStatus);
  return posted;
}

// The customer chain link of the entry or line group starting at record.
int customer_link(const JournalFile& journal, int record) {
  // A general journal entry can name several customers, so each of its lines has a link of its
  // own, held in the second record of the line group. The other entries have one customer and keep
  // the link in their first record.
  if (journal.type_at(record) == entry_type::kGeneralJournal)
    return get_int16(journal.record(record + 1) + line_link::kCustomerLink);
  return get_int16(journal.record(record) + header::kCustomerLink);
}

// Takes the first record of a general journal line group and reads the link from the record after
// it. It applies to general journal lines only: invoices and receipts change account totals but
// join no account chain.
int account_link(const JournalFile& journal, int line_record) {
  return get_int16(journal.record(line_record + 1) + line_link::kAccountLink);
}

class PostingLedger : public ::testing::Test {
 protected:
  PostingLedger() : company(installation) {}
  // These tests read no report, so the configuration is written with 0 where the print tests give
  // their report file.
  void SetUp() override { write_system_config(installation, 0); }

  // Declared before the company, whose constructor needs it.
  TestInstallation installation{posting_conf()};
  PostingCompany company;
};

// The January journal (posting_company.hpp), worked by hand.
TEST_F(PostingLedger, JanuaryJournalIsLinkedTotalledAndPosted) {
  add_january_journal(company);
  company.write();
  // Read after the write and before the posting, as the base for the check that all other status
  // items stay as they were.
  CompanyStatus before = company.read_status_file();
  // Both records of customer 103 joined into one run of bytes. This customer has no entries, so
  // the same bytes are expected after the posting.
  std::vector<uint8_t> untouched_customer = [&] {
    CustomerRecords records = company.read_customer_records(103);
    std::vector<uint8_t> bytes(records.first.begin(), records.first.end());
    bytes.insert(bytes.end(), records.second.begin(), records.second.end());
    return bytes;
  }();

  Posted posted = post(installation, company);
  ASSERT_EQ(posted.run.status, 3) << all_snaps(posted.run);
  ASSERT_NE(handoff_snap(posted.run, "02POSTS"), nullptr) << all_snaps(posted.run);
  const Snap* back = handoff_snap(posted.run, "02QRN", 1);
  ASSERT_NE(back, nullptr);
  // The title and company rows are still those of the posting when control goes back to the queue.
  EXPECT_EQ(back->row(1), centred("A/R - Post A/R Ledger"));
  EXPECT_EQ(back->row(2), centred("Company Code: (C) ACME01"));
  // Three customers and five accounts: the post phase has eight steps.
  EXPECT_EQ(back->row(17), std::string(28, ' ') + "Post Status        8:8");

  JournalFile journal = company.read_journal();
  struct Link {
    int record;
    // The record that follows in the chain, with 0 for the end of a chain or for an entry that is
    // in none. The second loop uses the same field for account links.
    int customer;
  };
  // Customer 101: 1 -> 16 -> 30 -> 34 -> 44; customer 102: 12 -> 19 -> 41.
  // The cash sale (7) and the void invoice (10) join no chain.
  for (Link link : {Link{1, 16}, Link{7, 0}, Link{10, 0}, Link{12, 19}, Link{16, 30}, Link{19, 41},
                    Link{23, 0}, Link{30, 34}, Link{34, 44}, Link{38, 0}, Link{41, 0}, Link{44, 0}})
    EXPECT_EQ(customer_link(journal, link.record), link.customer) << "record " << link.record;
  // Account 1100: 19 -> 30 -> 34; 4100 and 4000 one line each.
  for (Link link : {Link{19, 30}, Link{23, 0}, Link{30, 34}, Link{34, 0}, Link{38, 0}})
    EXPECT_EQ(account_link(journal, link.record), link.customer) << "line " << link.record;

  // Head and tail are the first records of the customer's first and last entry in the journal.
  // Entries are sorted by sign, not netted: for 101 the credits are 4000 + 300 = 4300 and the
  // charges -7500 - 200 - 150 = -7850. The count is the length of the chain, in which two lines of
  // one general journal entry count as two.
  struct CustomerPosting {
    int number;
    int head, tail;
    double credits, charges;
    int count;
  };
  // 101: invoice -75.00, receipt +40.00, credit line 3.00 (+), debit line
  // 2.00 (-), finance charge -1.50. 102: invoice -30.00, debit line 7.00
  // (-), the carried invoice -8.00.
  for (const CustomerPosting& expected :
       {CustomerPosting{101, 1, 44, 4300, -7850, 5}, CustomerPosting{102, 12, 41, 0, -4500, 3}}) {
    Customer customer = company.read_customer(expected.number);
    EXPECT_EQ(customer.chain_head, expected.head) << expected.number;
    EXPECT_EQ(customer.chain_tail, expected.tail) << expected.number;
    EXPECT_EQ(customer.amounts[amount_slot::kPeriodCredits], expected.credits) << expected.number;
    EXPECT_EQ(customer.amounts[amount_slot::kPeriodCharges], expected.charges) << expected.number;
    EXPECT_EQ(customer.counters[counter_slot::kChainEntries], expected.count) << expected.number;
  }
  CustomerRecords records = company.read_customer_records(103);
  std::vector<uint8_t> after(records.first.begin(), records.first.end());
  after.insert(after.end(), records.second.begin(), records.second.end());
  EXPECT_EQ(after, untouched_customer) << "a customer without entries is not touched";

  // First and last are the ends of the chain of general journal lines, while the totals come from
  // invoices and receipts. The two are independent: 1100 has a chain of three lines but zero
  // totals, and 4500 has a total but no chain. For 4000 the total is -(5000 + 1200 + 3000) =
  // -9200, without the 1.00 from the general journal.
  struct AccountPosting {
    int number;
    int first, last;
    double invoices, receipts;
  };
  // The carried invoice's 8.00 counts nowhere.
  for (const AccountPosting& expected :
       {AccountPosting{1000, 0, 0, 0, 4000}, AccountPosting{1100, 19, 34, 0, 0},
        AccountPosting{4000, 38, 38, -9200, 0}, AccountPosting{4100, 23, 23, -2500, 0},
        AccountPosting{4500, 0, 0, -150, 0}}) {
    GlAccount account = company.read_account(expected.number);
    EXPECT_EQ(account.first_line, expected.first) << expected.number;
    EXPECT_EQ(account.last_line, expected.last) << expected.number;
    EXPECT_EQ(account.invoice_total, expected.invoices) << expected.number;
    EXPECT_EQ(account.receipts_total, expected.receipts) << expected.number;
  }
  EXPECT_EQ(company.read_account(1100).account_word, 7);

  CompanyStatus status = company.read_status_file();
  // Sales 75.00 + 30.00; collections 40.00; the cash sale; finance charges.
  std::array<double, kPeriodTotals> totals = {10500, -4000, 1200, 150, -150};
  EXPECT_EQ(status.totals, totals);
  EXPECT_EQ(status.item(status_item::kJournalState), journal_state::kPosted);
  EXPECT_EQ(status.item(status_item::kLastPostingDate), 860131);
  // Status items are numbered from 1. Apart from the ledger state and the posting date, each has
  // to come back as it was before the run.
  for (int item = 1; item <= before.count(); ++item) {
    if (item != status_item::kJournalState && item != status_item::kLastPostingDate) {
      EXPECT_EQ(status.item(item), before.item(item)) << "item " << item;
    }
  }
  EXPECT_EQ(status.bounds, before.bounds);
}

// The customer record pair is written back as read apart from the posted
// fields; every amount slot is written afresh in the standard digits.
TEST_F(PostingLedger, CustomerBytesOtherThanThePostedFieldsStay) {
  add_january_journal(company);
  // The fields set here have nothing to do with posting. They are given values of their own so
  // that a record written back with a field lost or reset is noticed.
  Customer& customer = company.add_customer(104, "Ellis Garage");
  customer.category = "WH";
  customer.telephone = 15125551234;
  customer.last_date = 851215;
  customer.amounts[amount_slot::kAged1] = 12345;
  customer.counters[counter_slot::kBilledLife] = 9;
  // Slot 9 holds -32772 as the digits 0, -1, +5: a reader takes it as
  // negative from the second digit on; the standard digits are 0, -1, -5.
  constexpr int kUnagedAt = customer_layout::second::kAmounts +
                            amount_slot::kUnaged * customer_layout::second::kAmountSize;
  // The digits are written straight into the record bytes, because setting the amount alone could
  // not express this unusual form. The value follows from the digits as -(1 * 32767 + 5) = -32772.
  uint8_t* unaged = customer.records.second.data() + kUnagedAt;
  put_int16(unaged, 0);
  put_int16(unaged + 2, -1);
  put_int16(unaged + 4, 5);
  // Set to what the digits above stand for, so that the decoded amount and the raw bytes of the
  // record agree.
  customer.amounts[amount_slot::kUnaged] = -32772;
  // The single entry for this customer. It makes the posting read and write the record pair, and
  // it is the source of the 500 in period credits.
  company.add_receipt(860131, true, 104, "77", {{1000, 500}});
  company.write();
  CustomerRecords before = company.read_customer_records(104);
  // Checks the reading of the odd digits before the posting, so that a fault there is not mistaken
  // for one of the posting.
  ASSERT_EQ(company.read_customer(104).amounts[amount_slot::kUnaged], -32772);

  Posted posted = post(installation, company);
  ASSERT_EQ(posted.run.status, 3) << all_snaps(posted.run);
  CustomerRecords after = company.read_customer_records(104);
  Customer read = company.read_customer(104);
  // The January journal fills records 1 to 46, so the added receipt starts at 47.
  EXPECT_EQ(read.chain_head, 47);
  EXPECT_EQ(read.amounts[amount_slot::kPeriodCredits], 500);
  EXPECT_EQ(read.amounts[amount_slot::kUnaged], -32772);
  // The value is the same as before, but the last digit has turned from 5 to -5. This is why the
  // slot is left out of the byte comparison below.
  EXPECT_EQ(get_int16(after.second.data() + kUnagedAt + 2), -1);
  EXPECT_EQ(get_int16(after.second.data() + kUnagedAt + 4), -5);

  namespace first = customer_layout::first;
  namespace second = customer_layout::second;
  // Byte offset of amount slot n in the second record; slot(n + 1) is therefore the end of slot n.
  auto slot = [](int n) { return second::kAmounts + n * second::kAmountSize; };
  for (int i = 0; i < customer_layout::kRecordLength; ++i) {
    // In the first record only the bytes from the chain head up to the name may differ.
    bool posted_field = i >= first::kChainHead && i < first::kName;
    if (!posted_field) {
      EXPECT_EQ(after.first[i], before.first[i]) << "first record byte " << i;
    }
  }
  for (int i = 0; i < customer_layout::kRecordLength; ++i) {
    // Three ranges may differ in the second record: the slots from period credits to period
    // charges, the slot with the rewritten digits, and the two bytes of the chain entry counter. A
    // field that posting starts to write has to be added here.
    bool posted_field =
        (i >= slot(amount_slot::kPeriodCredits) && i < slot(amount_slot::kPeriodCharges + 1)) ||
        (i >= slot(amount_slot::kUnaged) && i < slot(amount_slot::kUnaged + 1)) ||
        (i >= second::kCounters + 2 * counter_slot::kChainEntries &&
         i < second::kCounters + 2 * counter_slot::kChainEntries + 2);
    if (!posted_field) {
      EXPECT_EQ(after.second[i], before.second[i]) << "second record byte " << i;
    }
  }
}

// Once posted, command 31 writes the status back unchanged and touches
// nothing else; with the ledger state set back to 1 it rebuilds the same
// chains and records from the first record.
TEST_F(PostingLedger, PostingTwiceChangesNothing) {
  add_january_journal(company);
  company.write();
  Posted first = post(installation, company);
  ASSERT_EQ(first.run.status, 3) << all_snaps(first.run);

  // The ledger state is already posted at this point, so the command has no work to do, but it
  // still has to start the posting program and come back.
  Posted again = post(installation, company);
  ASSERT_EQ(again.run.status, 3) << all_snaps(again.run);
  ASSERT_NE(handoff_snap(again.run, "02POSTS"), nullptr);
  EXPECT_EQ(again.journal, first.journal);
  EXPECT_EQ(again.customers, first.customers);
  EXPECT_EQ(again.accounts, first.accounts);
  EXPECT_EQ(again.status, first.status);

  CompanyStatus status = company.read_status_file();
  // Puts the state back to the value it has while entries await posting. Only the status file is
  // written, so the journal links, customers and accounts still hold the results of the first
  // posting when the second one begins.
  status.set_item(status_item::kJournalState, journal_state::kEntriesAppended);
  ASSERT_EQ(write_status(company.file(CompanyFileKind::kStatus), status), 0);
  Posted rebuilt = post(installation, company);
  ASSERT_EQ(rebuilt.run.status, 3) << all_snaps(rebuilt.run);
  EXPECT_EQ(rebuilt.journal, first.journal);
  // Holds only if posting sets its fields afresh. If it added to what the records held, the
  // credits of customer 101 would be 8600 now instead of 4300.
  EXPECT_EQ(rebuilt.customers, first.customers);
  EXPECT_EQ(rebuilt.accounts, first.accounts);
  EXPECT_EQ(rebuilt.status, first.status);
}

// The menu says how the posting went when the queue has ended, without a
// key waited for, and that a second posting found nothing new.
TEST_F(PostingLedger, TheMenuSaysHowManyEntriesWerePosted) {
  add_january_journal(company);
  company.write();
  RunResult run = installation.run(run_queue_keys({"31"}) + "{SNAP}" + queue_keys({"31"}) +
                                   run_and_answer_caution({"31"}) + "{SNAP}");
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  std::vector<const Snap*> menus = snaps_taken(run);
  ASSERT_EQ(menus.size(), 2u) << all_snaps(run);
  EXPECT_EQ(message_of(*menus[0]), "Post A/R Ledger: 9 entries posted") << menus[0]->text();
  EXPECT_EQ(menus[0]->beeps(), 0);
  EXPECT_EQ(message_of(*menus[1]), "Post A/R Ledger: posted already, no entry since");
}

// Entries appended after a posting: the next posting carries each chain on
// from its old tail.
TEST_F(PostingLedger, EntriesAddedAfterAPostingJoinTheChains) {
  add_january_journal(company);
  company.write();
  // The chains and totals of January have to exist first, so that there is an old tail to carry on
  // from.
  ASSERT_EQ(post(installation, company).run.status, 3);

  // Journal and status are read back from the files, since the posting has changed both.
  JournalFile journal = company.read_journal();
  CompanyStatus status = company.read_status_file();
  NewEntry receipt;
  receipt.type = entry_type::kCashReceipt;
  receipt.date = 860131;
  receipt.first_of_batch = true;
  receipt.customer = 102;
  receipt.invoice = "1004";
  receipt.lines = {{1000, 3000}};
  // The status goes along with the entry and has to be written after it: the test does not reset
  // the ledger state itself, and a ledger still marked as posted would leave the new receipt out.
  ASSERT_EQ(journal.append_entry(receipt, status), 0);  // records 47-49
  ASSERT_EQ(commit_files(journal), 0);
  ASSERT_EQ(write_status(company.file(CompanyFileKind::kStatus), status), 0);

  Posted posted = post(installation, company);
  ASSERT_EQ(posted.run.status, 3) << all_snaps(posted.run);
  // Read again, because the copy above dates from before the second posting.
  journal = company.read_journal();
  // Record 41 was the tail of customer 102 and had no link; now it points to the new receipt,
  // which ends the chain in its place.
  EXPECT_EQ(customer_link(journal, 41), 47);
  EXPECT_EQ(customer_link(journal, 47), 0);
  Customer customer = company.read_customer(102);
  EXPECT_EQ(customer.chain_head, 12);
  EXPECT_EQ(customer.chain_tail, 47);
  EXPECT_EQ(customer.amounts[amount_slot::kPeriodCredits], 3000);
  // The three entries of January and the new receipt. The totals grow in the same way: 4000 + 3000
  // = 7000 for account 1000, and the collections to -7000.
  EXPECT_EQ(customer.counters[counter_slot::kChainEntries], 4);
  EXPECT_EQ(company.read_account(1000).receipts_total, 7000);
  EXPECT_EQ(company.read_status_file().totals[period_total::kCollections], -7000);
}

// With no entries only the ledger state and the last posting date change;
// the period totals keep what they held.
TEST_F(PostingLedger, EmptyJournalChangesOnlyTheStateAndTheDate) {
  company.add_account(4000, "Sales");
  company.add_customer(101, "Baker Hardware");
  // With the state at posted the command would change nothing, so the test has to start from
  // appended entries to reach the posting proper.
  company.status().set_item(status_item::kJournalState, journal_state::kEntriesAppended);
  company.status().set_item(status_item::kLastPostingDate, 851231);
  // Five different values, so that a total set to zero or moved to another place is noticed.
  company.status().totals = {100, 200, 300, 400, 500};
  company.write();
  CompanyStatus before = company.read_status_file();
  std::vector<uint8_t> customers = company.bytes(CompanyFileKind::kCustomers);
  std::vector<uint8_t> accounts = company.bytes(CompanyFileKind::kGlAccounts);

  Posted posted = post(installation, company);
  ASSERT_EQ(posted.run.status, 3) << all_snaps(posted.run);
  ASSERT_NE(handoff_snap(posted.run, "02POSTS"), nullptr);
  CompanyStatus status = company.read_status_file();
  EXPECT_EQ(status.item(status_item::kJournalState), journal_state::kPosted);
  // The date cannot come from an entry, as there is none.
  EXPECT_EQ(status.item(status_item::kLastPostingDate), 860131);
  for (int item = 1; item <= before.count(); ++item) {
    if (item != status_item::kJournalState && item != status_item::kLastPostingDate) {
      EXPECT_EQ(status.item(item), before.item(item)) << "item " << item;
    }
  }
  EXPECT_EQ(status.totals, before.totals);
  EXPECT_EQ(status.bounds, before.bounds);
  EXPECT_EQ(posted.customers, customers);
  EXPECT_EQ(posted.accounts, accounts);
  EXPECT_TRUE(posted.journal.empty());
}

// A customer or account an entry names that the directory does not hold
// ends the posting with the terminal-error report; the status file is not
// written, so the ledger state stays 1.
TEST_F(PostingLedger, KeyMissingFromTheDirectoryIsATerminalError) {
  // Each case adds one entry with an unknown key to the January journal. The function is a plain
  // pointer, so the lambdas below must not capture anything.
  struct Case {
    const char* name;
    void (*add)(PostingCompany&);
  };
  const Case cases[] = {
      {"invoice account",
       [](PostingCompany& c) {
         c.add_invoice(860120, true, 101, "2001", {{9999, 100}});
       }},
      {"receipt customer",
       [](PostingCompany& c) {
         c.add_receipt(860120, true, 999, "2001", {{1000, 100}});
       }},
      {"journal line account",
       [](PostingCompany& c) {
         // The lines balance, 100 against -100, so the unknown account is all that is wrong with
         // the entry. The same holds for the next case with its unknown customer.
         c.add_general_journal(
             {860120, 3, {{1000, 100, false, 0, ""}, {9999, -100, false, 0, ""}}, "", {}});
       }},
      {"journal line customer",
       [](PostingCompany& c) {
         c.add_general_journal(
             {860120, 3, {{1100, 100, true, 999, ""}, {1000, -100, false, 0, ""}}, "", {}});
       }},
  };
  for (const Case& c : cases) {
    // Each case gets an installation and a company of its own, hiding those of the fixture, so
    // that the files left by a stopped posting do not reach the next case. SetUp has served the
    // fixture's installation only, hence the configuration is written here again.
    TestInstallation installation(posting_conf());
    write_system_config(installation, 0);
    PostingCompany company(installation);
    add_january_journal(company);
    c.add(company);
    company.write();
    std::vector<uint8_t> status = company.bytes(CompanyFileKind::kStatus);
    // The keys take a snap of the error report and then dismiss it, so that the run can go on to
    // its end.
    Posted posted = post(installation, company, "{SNAP}{ENTER}");
    // The status is 3 here as well, in spite of the terminal error, so it does not tell whether a
    // posting succeeded.
    ASSERT_EQ(posted.run.status, 3) << c.name << "\n" << all_snaps(posted.run);
    const Snap* report = nullptr;
    for (const Snap& snap : posted.run.snaps)
      if (snap.row(19).rfind("Terminal error", 0) == 0) report = &snap;
    ASSERT_NE(report, nullptr) << c.name << "\n" << all_snaps(posted.run);
    // The first 27 characters and the last 15 are compared; the line number between them is left
    // open.
    EXPECT_EQ(report->row(19).substr(0, 27), "Terminal error 127 at line ") << c.name;
    EXPECT_EQ(report->row(19).substr(report->row(19).size() - 15), " of program 231") << c.name;
    EXPECT_EQ(posted.status, status) << c.name;
    // After the error is dismissed, control still goes back to the queue.
    EXPECT_NE(handoff_snap(posted.run, "02QRN", 1), nullptr) << c.name;
  }
}

// A customer with 601 entries is posted with its count and the operator is
// told; the period charges of a chain stop at -1e12 cents.
TEST_F(PostingLedger, JournalLimitAndChargesFloor) {
  company.add_account(1000, "Cash in Bank");
  company.add_account(4000, "Sales");
  company.add_customer(101, "Baker Hardware");
  company.add_customer(102, "Carter Building Supply Company");
  // Each receipt has one distribution and takes three records, so number 601 starts at record 3 *
  // 600 + 1 = 1801, the tail expected below. At one cent each they add up to 601.
  for (int i = 0; i < 601; ++i) company.add_receipt(860110, i == 0, 101, "R", {{1000, 1}});
  // Twenty invoices of the largest amount: -2e12 in all.
  for (int i = 0; i < 20; ++i)
    company.add_invoice(860120, i == 0, 102, std::to_string(i), {{4000, 1e11}});
  company.write();

  Posted posted = post(installation, company, "{SNAP}{ENTER}");
  ASSERT_EQ(posted.run.status, 3) << all_snaps(posted.run);
  const Snap* limit = nullptr;
  for (const Snap& snap : posted.run.snaps)
    if (message_of(snap).find("Journal Limit") != std::string::npos) limit = &snap;
  ASSERT_NE(limit, nullptr) << all_snaps(posted.run);
  // The message names the customer by number with a C in front. It is a notice and does not stop
  // the posting, as the full count and the totals below show.
  EXPECT_EQ(message_of(*limit), "Error: C101 - Journal Limit Exceeded");

  Customer many = company.read_customer(101);
  EXPECT_EQ(many.counters[counter_slot::kChainEntries], 601);
  EXPECT_EQ(many.chain_head, 1);
  EXPECT_EQ(many.chain_tail, 3 * 600 + 1);
  EXPECT_EQ(many.amounts[amount_slot::kPeriodCredits], 601);
  Customer large = company.read_customer(102);
  // Twenty times 1e11 would be -2e12, so the amount is held at the floor, while the count still
  // takes in all 20 invoices.
  EXPECT_EQ(large.amounts[amount_slot::kPeriodCharges], -1e12);
  EXPECT_EQ(large.counters[counter_slot::kChainEntries], 20);
  // The floor applies to the customer's amount only: the period total for sales holds the full
  // sum.
  EXPECT_EQ(company.read_status_file().totals[period_total::kSales], 2e12);
}

// A company without customers: the command ends at once, the status file
// as it was.
TEST_F(PostingLedger, NoCustomersEndsTheCommand) {
  company.add_account(4000, "Sales");
  company.write();
  std::vector<uint8_t> status = company.bytes(CompanyFileKind::kStatus);
  // The extra keys take a snap of the message and then answer it.
  Posted posted = post(installation, company, "{SNAP}{ENTER}");
  ASSERT_EQ(posted.run.status, 3) << all_snaps(posted.run);
  const Snap* shown = nullptr;
  for (const Snap& snap : posted.run.snaps)
    if (snap.handoff().empty() && message_of(snap).find("Customers") != std::string::npos)
      shown = &snap;
  ASSERT_NE(shown, nullptr) << all_snaps(posted.run);
  EXPECT_EQ(message_of(*shown), "Error: No Customers in A/R Ledger");
  EXPECT_EQ(shown->row(1), centred("A/R - Post A/R Ledger"));
  // Even the ledger state and the posting date stay, unlike with an empty journal, where both are
  // updated.
  EXPECT_EQ(posted.status, status);
}

}  // namespace
}  // namespace arbill::e2e
