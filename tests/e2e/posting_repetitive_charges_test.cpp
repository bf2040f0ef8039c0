// Repetitive charges (command 14): the invoices, index records, status and
// list they leave, worked out by hand, and the runs that end at once or are
// refused.
#include <gtest/gtest.h>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

// The tests build a company in memory, write it out, run the program on typed keys and then read
// its files back to compare them with expected values. The order is fixed: changes to the company
// must come before write(), and a snapshot used as a baseline must be taken after write() and
// before the run it is compared with. The shared fixture supplies one installation and company per
// test, while the table of early endings makes its own for each case. Amounts are in cents, so
// 15000 prints as 150.00, and dates are yymmdd numbers.
constexpr int kReportFile = 4;

// An open-item company that keeps the invoice index. Charges: 1 "Monthly
// Rent" of 150.00 to 4200, 2 "Service Contract" of 45.50 to 4300.
// Customers: 501 North Office (P, charge 1), 502 Oak Dental (A), 503 Pine
// Clinic (P, charge 2), 504 Quarry Shop (P, charge 1, as 501), 505 River
// Cafe (P, charge 9, which is not in the list). The journal holds invoice
// 1201 of 502 (records 1-3) and the index its record. The invoices follow
// from record 4, five records each (two of description): 501 at 4, 503 at
// 9, 504 at 14; 505 is listed and not billed.
void add_rental_company(PostingCompany& company) {
  CompanyConfig& config = company.config();
  config.numbers[config_number::kLedgerMethod] = 1;
  config.numbers[config_number::kKeepIndex] = 1;
  company.add_account(1000, "Cash in Bank");
  company.add_account(1100, "Accounts Receivable");
  company.add_account(4000, "Sales");
  company.add_account(4200, "Rent Income");
  company.add_account(4300, "Service Contracts");
  company.add_charge(1, 4200, 15000, "Monthly Rent");
  company.add_charge(2, 4300, 4550, "Service Contract");
  struct Billed {
    int number;
    const char* name;
    const char* billing;
    int charge;
  };
  // Customer 502 gets charge 0 because type A is not billed here. Customer 505 is of type P with a
  // code that has no charge, which is what produces the "Not Found" line in the list.
  for (const Billed& billed :
       {Billed{501, "North Office", "P", 1}, Billed{502, "Oak Dental", "A", 0},
        Billed{503, "Pine Clinic", "P", 2}, Billed{504, "Quarry Shop", "P", 1},
        Billed{505, "River Cafe", "P", 9}}) {
    Customer& customer = company.add_customer(billed.number, billed.name);
    customer.billing = billed.billing;
    // For these customers the payment field carries the charge's number, not an amount: 501 gets
    // 1, which leads to 150.00 through the charge list.
    customer.payment = billed.charge;
  }
  company.add_invoice(860110, true, 502, "1201", {{4000, 2000}});
  // The index record is added by hand to match the invoice above. With it the index starts at one
  // record and ends at four after three invoices are billed.
  company.add_index_record("1201", 502);
}

// The date is the period end that the new invoices also carry, 860131 in the journal. Column
// positions count, since the list is compared as text.
const std::vector<std::string> kHeading = {
    "                             Acme Supplies",
    "                         A/R Repetitive Charges",
    "As of 01/31/86                                                  Page 1",
    "",
    "          Customer                Invoice   Account",
    "  Date    No. Name                 Number    Number             Amount",
    std::string(74, '-'),
};

// Works on a copy of the heading, so the shared constant stays as it is for the next test, and
// leaves the finishing of the page to report_page.
std::vector<std::string> list_page(const std::vector<std::string>& body) {
  std::vector<std::string> page = kHeading;
  page.insert(page.end(), body.begin(), body.end());
  return report_page(page);
}

class PostingRepetitiveCharges : public ::testing::Test {
 protected:
  PostingRepetitiveCharges() : company(installation) {}
  void SetUp() override { write_system_config(installation, kReportFile); }

  // Runs command 14 and then types the keys in after, which a run needs when it stops at a
  // message. The checks are EXPECT rather than ASSERT because a function that returns a value
  // cannot use ASSERT.
  RunResult enter_charges(const std::string& after = "") {
    RunResult run = installation.run(run_queue_keys({"14"}) + after, true);
    EXPECT_EQ(run.status, 3) << all_snaps(run);
    EXPECT_NE(handoff_snap(run, "02QRN", 1), nullptr) << all_snaps(run);
    return run;
  }

  // Must stay declared before company: members are built in declaration order, and company's
  // constructor is given this installation.
  TestInstallation installation{posting_conf()};
  PostingCompany company;
};

TEST_F(PostingRepetitiveCharges, EveryCustomerOfTypePIsBilledItsCharge) {
  add_rental_company(company);
  company.write();
  // Read after write(), so the counts below are checked as increases over what the company started
  // with, whatever that was.
  CompanyStatus before = company.read_status_file();
  enter_charges();

  JournalFile journal = company.read_journal();
  struct Invoice {
    int record, customer, account;
    double amount;
    const char* description;
  };
  // Each invoice takes five records, so the starts run 4, 4 + 5 = 9 and 9 + 5 = 14, and a wrong
  // length in one shows up as a failed read or a mismatch in the next.
  for (const Invoice& expected : {Invoice{4, 501, 4200, 15000, "Monthly Rent"},
                                  Invoice{9, 503, 4300, 4550, "Service Contract"},
                                  Invoice{14, 504, 4200, 15000, "Monthly Rent"}}) {
    JournalEntry entry;
    ASSERT_EQ(journal.read_entry(expected.record, entry), 0) << expected.record;
    EXPECT_EQ(entry.type, entry_type::kInvoice) << expected.record;
    EXPECT_EQ(entry.date, 860131) << expected.record;
    // The three invoices form a single batch, so only the one at record 4 is marked as its first.
    EXPECT_EQ(entry.first_of_batch, expected.record == 4) << expected.record;
    EXPECT_EQ(entry.customer_link, 0) << expected.record;
    EXPECT_EQ(entry.flag, 0) << expected.record;
    EXPECT_EQ(entry.customer, expected.customer) << expected.record;
    // The invoice number is made from the customer's number, as in R/C501, which is also the key
    // expected in the index.
    EXPECT_EQ(entry.invoice, "R/C" + std::to_string(expected.customer)) << expected.record;
    ASSERT_EQ(entry.distributions.size(), 1u) << expected.record;
    EXPECT_EQ(entry.distributions[0].account, expected.account) << expected.record;
    // The distribution is stored with its sign reversed: a charge of 15000 is -15000 on the income
    // account.
    EXPECT_EQ(entry.distributions[0].amount, -expected.amount) << expected.record;
    EXPECT_EQ(entry.description, expected.description) << expected.record;
    EXPECT_EQ(entry.record_count(), 5) << expected.record;
  }

  CompanyStatus status = company.read_status_file();
  EXPECT_EQ(status.item(status_item::kPostingFlags), posting_flag::kRepetitiveCharges);
  EXPECT_EQ(status.item(status_item::kEntryCount), before.item(status_item::kEntryCount) + 3);
  EXPECT_EQ(status.item(status_item::kEntryCount2), before.item(status_item::kEntryCount2) + 3);
  // The last invoice starts at 14 and has five records, so it ends at 14 + 5 - 1 = 18.
  EXPECT_EQ(status.item(status_item::kLastJournalRecord), 18);
  EXPECT_EQ(status.item(status_item::kJournalRecordsInUse), 18);
  EXPECT_EQ(status.item(status_item::kJournalState), journal_state::kEntriesAppended);
  EXPECT_EQ(status.item(status_item::kLastPostingDate), before.item(status_item::kLastPostingDate));
  EXPECT_EQ(status.item(status_item::kIndexRecords), 4);

  expect_index(company, {{"1201", 502}, {"R/C501", 501}, {"R/C503", 503}, {"R/C504", 504}});

  // The total is 150.00 + 45.50 + 150.00 = 345.50; the line for 505 adds nothing to it.
  expect_report(company,
                list_page({
                    "01/31/86  501 North Office          R/C501   4200               150.00 ",
                    "01/31/86  503 Pine Clinic           R/C503   4300                45.50 ",
                    "01/31/86  504 Quarry Shop           R/C504   4200               150.00 ",
                    "01/31/86  505 River Cafe            *** Charge Code 9 Not Found ***",
                    "                                                            ----------",
                    "     Totals                                                     345.50 ",
                    "                                                            ==========",
                }));
}

// Nothing to bill: the headings and a zero total; the period is marked all
// the same.
TEST_F(PostingRepetitiveCharges, CompanyOfTypeACustomersOnly) {
  // The charge is defined on purpose: with an empty charge list the command would end without
  // printing, and this test wants the run that goes through and finds no one to bill.
  company.add_account(4200, "Rent Income");
  company.add_charge(1, 4200, 15000, "Monthly Rent");
  company.add_customer(601, "Sand Books");
  company.add_customer(602, "Tide Marine");
  company.write();
  CompanyStatus before = company.read_status_file();
  std::vector<uint8_t> journal = company.bytes(CompanyFileKind::kJournal);
  enter_charges();

  EXPECT_EQ(company.bytes(CompanyFileKind::kJournal), journal);
  CompanyStatus status = company.read_status_file();
  EXPECT_EQ(status.item(status_item::kPostingFlags), posting_flag::kRepetitiveCharges);
  // Items are numbered from 1, so the loop includes count() itself. The posting flags are left out
  // because they are the one item meant to change.
  for (int item = 1; item <= before.count(); ++item) {
    if (item != status_item::kPostingFlags) {
      EXPECT_EQ(status.item(item), before.item(item)) << "item " << item;
    }
  }
  expect_report(company,
                list_page({
                    "                                                            ----------",
                    "     Totals                                                        .00 ",
                    "                                                            ==========",
                }));
}

// Finance charges posted already: both flags are set afterwards.
TEST_F(PostingRepetitiveCharges, FinanceChargesPostedFirst) {
  add_rental_company(company);
  // Set before write() so that the run finds the flag in the status file.
  company.status().set_item(status_item::kPostingFlags, posting_flag::kFinanceCharges);
  company.write();
  enter_charges();
  EXPECT_EQ(company.read_status_file().item(status_item::kPostingFlags),
            posting_flag::kFinanceCharges + posting_flag::kRepetitiveCharges);
}

TEST_F(PostingRepetitiveCharges, SecondRunIsRefused) {
  add_rental_company(company);
  company.write();
  enter_charges();
  // Taken after the first run, so the comparison is with a company already billed; a second
  // billing would show as added journal records.
  std::vector<std::vector<uint8_t>> before = data_file_bytes(company);
  std::string report = installation.read_text(company.host_file(CompanyFileKind::kReport));
  // SNAP captures the screen while the message is up, and ENTER then dismisses it so that the run
  // can finish.
  RunResult again = enter_charges("{SNAP}{ENTER}");
  EXPECT_TRUE(showed_message(again, "Repetitive Charges Already Posted")) << all_snaps(again);
  expect_data_files_unchanged(company, before);
  EXPECT_EQ(installation.read_text(company.host_file(CompanyFileKind::kReport)), report)
      << "nothing more is printed";
}

// Runs that end before anything is printed or written: silently without
// repetitive charges, with a message otherwise.
TEST_F(PostingRepetitiveCharges, RunsThatEndAtOnce) {
  // A last_journal_record of 0 means the status keeps the value that write() gave it.
  struct Case {
    const char* name;
    bool without_charges;
    int posting_flags;
    int last_journal_record;
    const char* message;  // "" for none
  };
  for (const Case& c : {
           Case{"no repetitive charges", true, 0, 0, ""},
           Case{"both flags", false, 3, 0, "Repetitive Charges Already Posted"},
           // Three invoices of five records would end at 32769.
           Case{"journal full", false, 0, 32754, "Journal File Full"},
       }) {
    SCOPED_TRACE(c.name);
    // A new installation for each case keeps one case's files from affecting the next, and lets
    // the check for a missing report mean something.
    TestInstallation fresh{posting_conf()};
    write_system_config(fresh, kReportFile);
    PostingCompany ended(fresh);
    if (c.without_charges) {
      ended.add_account(4200, "Rent Income");
      // The customer is of type P, so it is the empty charge list, not a lack of customers to
      // bill, that ends this run.
      ended.add_customer(501, "North Office").billing = "P";
    } else {
      add_rental_company(ended);
    }
    ended.write();
    // The written status is read back and patched, which lets it claim 32754 journal records while
    // the journal itself holds only three.
    CompanyStatus status = ended.read_status_file();
    status.set_item(status_item::kPostingFlags, c.posting_flags);
    if (c.last_journal_record)
      status.set_item(status_item::kLastJournalRecord, c.last_journal_record);
    ASSERT_EQ(write_status(ended.file(CompanyFileKind::kStatus), status), 0);
    // Taken after the patched status is written, or the patch itself would count as a change.
    std::vector<std::vector<uint8_t>> before = data_file_bytes(ended);

    RunResult run = fresh.run(run_queue_keys({"14"}) + "{SNAP}{ENTER}", true);
    ASSERT_EQ(run.status, 3) << all_snaps(run);
    EXPECT_NE(handoff_snap(run, "02QRN", 1), nullptr) << all_snaps(run);
    // An empty message has the terminating zero as its first character, so this is false for the
    // silent case.
    if (*c.message) {
      EXPECT_TRUE(showed_message(run, c.message)) << all_snaps(run);
    } else {
      // Searching backwards from position 0 can match only at the start, so this fails on a
      // message line that begins with "Error:" and ignores the word further along.
      for (const Snap& snap : run.snaps)
        EXPECT_EQ(message_of(snap).rfind("Error:", 0), std::string::npos) << snap.text();
    }
    expect_data_files_unchanged(ended, before);
    EXPECT_FALSE(fresh.exists(ended.host_file(CompanyFileKind::kReport)));
  }
}

}  // namespace
}  // namespace arbill::e2e
