// Finance charges (command 32) on companies posted by command 31 in the
// same queue: the entries, index records, status and report they leave,
// worked out by hand, and the runs that are refused or charge nobody.
#include <gtest/gtest.h>

#include "codec.hpp"
#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

constexpr int kReportFile = 4;
constexpr double kChargeDate = 860131;

// A balance-forward company charging 1.50 % up to a break of 500.00 and
// 1.00 % above it, from a subject amount of 10.00. Accounts 1000 Cash in
// Bank, 1100 Accounts Receivable, 4000 Sales, 4500 Finance Charge Income.
// Customers, with intervals 0-3 and the unaged balance brought forward:
//   301 Able Hardware (A): 300.00, 200.00, 200.00, 100.00; invoice 3001 of
//       25.00. Subject 800.00: 7.50 + 3.00 = 10.50 charged; ending balance
//       800.00 + 10.50 + 25.00 = 835.50.
//   302 Baker Supply (A): 15.00, unaged 2.00; a receipt of 5.00. Subject
//       exactly the minimum, 10.00: 0.15 charged; base 17.00, ending 12.15.
//   303 Cole Farms (A): 9.99 in interval 1, one cent short: not charged.
//   304 Dale Oil (A, flag "N"): 500.00, never charged.
//   305 Evans Garage (F, payment 25.00): 60.00, 30.00; a receipt of 30.00
//       covers the older 30.00 but not the 25.00 due: subject 60.00, 0.90
//       charged, ending 60.90.
//   306 Fox Tools (F, payment 25.00): as 305 but a receipt of 55.00 pays
//       the minimum payment: not charged.
// The journal: invoice 3001 (records 1-3), then the receipts of 302 (4-6),
// 305 (7-9) and 306 (10-12). The finance charges follow from record 13,
// five records each: 301 at 13, 302 at 18, 305 at 23.
void add_forward_company(PostingCompany& company) {
  CompanyConfig& config = company.config();
  config.numbers[config_number::kLedgerMethod] = 0;
  config.numbers[config_number::kFinanceCharge] = 4500;
  config.numbers[config_number::kRate1] = 150;
  config.numbers[config_number::kRate2] = 100;
  config.doubles[config_double::kMinimumFinanceCharge] = 1000;
  config.doubles[config_double::kRateBreak] = 50000;
  company.add_account(1000, "Cash in Bank");
  company.add_account(1100, "Accounts Receivable");
  company.add_account(4000, "Sales");
  company.add_account(4500, "Finance Charge Income");
  struct Brought {
    BroughtForward customer;
    const char* flag;
  };
  const Brought customers[] = {
      {{301, "Able Hardware", "A", 0, {30000, 20000, 20000, 10000}, 0}, "Y"},
      {{302, "Baker Supply", "A", 0, {1500, 0, 0, 0}, 200}, "Y"},
      {{303, "Cole Farms", "A", 0, {0, 999, 0, 0}, 0}, "Y"},
      {{304, "Dale Oil", "A", 0, {50000, 0, 0, 0}, 0}, "N"},
      {{305, "Evans Garage", "F", 2500, {6000, 3000, 0, 0}, 0}, "Y"},
      {{306, "Fox Tools", "F", 2500, {6000, 3000, 0, 0}, 0}, "Y"},
  };
  for (const Brought& brought : customers)
    add_brought_forward(company, brought.customer).finance_charge = brought.flag;
  company.add_invoice(860110, true, 301, "3001", {{4000, 2500}});
  company.add_receipt(860115, true, 302, "", {{1000, 500}});
  company.add_receipt(860120, false, 305, "", {{1000, 3000}});
  company.add_receipt(860120, false, 306, "", {{1000, 5500}});
}

// An open-item company that keeps the invoice index, charging 1.50 % on the
// whole subject amount (no break) from 10.00. Customers with the items of
// their chains, earlier periods' items carried with their age:
//   401 Grant Supply: 100.00 (age 1) and 50.00 (age 2) carried, invoice
//       1101 of 30.00; a receipt for "ALL" of 200.00 pays all three and
//       leaves 20.00 open on itself in the current column: nothing is
//       overdue, not charged. Its record's intervals (999.00 in interval 1)
//       are not what counts: the open items are.
//   402 Hill Farms: 100.00 (age 1), 40.00 (age 3) and last period's finance
//       charge of 2.00 carried; invoice 1102 of 25.00 and a receipt of 10.00
//       for it; a receipt of 2.00 for F/C402 pays the finance charge.
//       Subject 140.00: 2.10 charged; current charges 25.00; it owes 100.00
//       + 40.00 + 15.00 + 2.10 = 157.10.
//   403 Irwin Oil: 100.00 (age 1) and 50.00 (age 2) carried; a receipt for
//       "ALL" of 120.00 pays the first and 20.00 of the second. Subject
//       30.00: 0.45 charged; it owes 30.45.
// Records: the carried items 1-21 (401 at 1 and 4; 402 at 7, 10 and 13;
// 403 at 16 and 19), invoices 1101 (22) and 1102 (25), the receipts of 401
// (28), 402 (31, 34) and 403 (37). The finance charges follow: 402 at 40,
// 403 at 45. The index holds invoices 1101 and 1102.
void add_open_item_company(PostingCompany& company) {
  CompanyConfig& config = company.config();
  config.numbers[config_number::kLedgerMethod] = 1;
  config.numbers[config_number::kKeepIndex] = 1;
  config.numbers[config_number::kFinanceCharge] = 4500;
  config.numbers[config_number::kRate1] = 150;
  config.doubles[config_double::kMinimumFinanceCharge] = 1000;
  company.add_account(1000, "Cash in Bank");
  company.add_account(1100, "Accounts Receivable");
  company.add_account(4000, "Sales");
  company.add_account(4500, "Finance Charge Income");
  company.add_customer(401, "Grant Supply").amounts[amount_slot::kAged1] = 99900;
  company.add_customer(402, "Hill Farms");
  company.add_customer(403, "Irwin Oil");

  auto carried = [&](int type, int customer, const std::string& reference, double amount, int age) {
    JournalEntry entry;
    entry.type = type;
    entry.date = 851231;
    entry.flag = age;
    entry.customer = customer;
    entry.invoice = reference;
    entry.distributions = {{type == entry_type::kFinanceCharge ? 4500 : 4000, -amount}};
    company.add_carried_entry(entry);
  };
  carried(entry_type::kInvoice, 401, "0901", 10000, 1);
  carried(entry_type::kInvoice, 401, "0801", 5000, 2);
  carried(entry_type::kInvoice, 402, "0902", 10000, 1);
  carried(entry_type::kInvoice, 402, "0802", 4000, 3);
  carried(entry_type::kFinanceCharge, 402, "F/C402", 200, 1);
  carried(entry_type::kInvoice, 403, "0903", 10000, 1);
  carried(entry_type::kInvoice, 403, "0803", 5000, 2);
  company.add_invoice(860110, true, 401, "1101", {{4000, 3000}});
  company.add_invoice(860110, false, 402, "1102", {{4000, 2500}});
  company.add_receipt(860120, true, 401, "ALL", {{1000, 20000}});
  company.add_receipt(860120, false, 402, "1102", {{1000, 1000}});
  company.add_receipt(860120, false, 402, "F/C402", {{1000, 200}});
  company.add_receipt(860120, false, 403, "ALL", {{1000, 12000}});
  company.add_index_record("1101", 401);
  company.add_index_record("1102", 402);
}

// The page heading of the report, with "Page n".
std::vector<std::string> heading(int page, bool column_headings = true) {
  std::vector<std::string> lines = {
      "                             Acme Supplies",
      "                          A/R Finance Charges",
      "As of 01/31/86                                                  Page " +
          std::to_string(page),
  };
  if (column_headings) {
    lines.push_back(std::string(42, ' ') + "Amount" + std::string(21, ' '));
    lines.push_back("Account                         Current   Subject   Finance    Ending");
    lines.push_back("No.  Customer Name              Charges   To F/C    Charges    Balance");
  }
  lines.push_back(std::string(74, '-'));
  return lines;
}

std::vector<std::string> with_heading(std::vector<std::string> head,
                                      const std::vector<std::string>& body) {
  head.insert(head.end(), body.begin(), body.end());
  return head;
}

// The summary page after its heading.
std::vector<std::string> summary(const std::string& customers, const std::string& current,
                                 const std::string& subject, const std::string& charges,
                                 const std::string& ending) {
  return {
      "                             S u m m a r y",
      "",
      "",
      "",
      "",
      "",
      "",
      "           Finance charges posted for " + customers + " customers.",
      "",
      "           Total Current Charges:           " + current,
      "           Total Subject To Finance Charge: " + subject,
      "           Total Finance Charges Posted:    " + charges,
      "                                             --------------",
      "           Total Ending Balance:            " + ending,
      "                                             ==============",
  };
}

class PostingFinanceCharges : public ::testing::Test {
 protected:
  PostingFinanceCharges() : company(installation) {}
  void SetUp() override { write_system_config(installation, kReportFile); }

  // The ledger posted and the finance charges run in one queue; the keys
  // after the queue answer what the run shows.
  RunResult post_and_charge(const std::string& after = "") {
    company.write();
    RunResult run = installation.run(run_queue_keys({"31", "32"}) + after, true);
    EXPECT_EQ(run.status, 3) << all_snaps(run);
    return run;
  }

  std::vector<std::string> report() const {
    return report_lines(installation.read_text(company.host_file(CompanyFileKind::kReport)));
  }

  TestInstallation installation{posting_conf()};
  PostingCompany company;
};

// The finance-charge entry at record: type 4, the charge date (negated on
// the first of the run), the charge credited to account 4500 as a charge
// to the customer, "F/C" and the number as reference.
void expect_finance_charge(const JournalFile& journal, int record, int customer, double charge,
                           bool first_of_run) {
  JournalEntry entry;
  ASSERT_EQ(journal.read_entry(record, entry), 0) << "record " << record;
  EXPECT_EQ(entry.type, entry_type::kFinanceCharge) << record;
  EXPECT_EQ(entry.date, kChargeDate) << record;
  EXPECT_EQ(entry.first_of_batch, first_of_run) << record;
  EXPECT_EQ(entry.flag, 0) << record;
  EXPECT_EQ(entry.customer, customer) << record;
  EXPECT_EQ(entry.invoice, "F/C" + std::to_string(customer)) << record;
  ASSERT_EQ(entry.distributions.size(), 1u) << record;
  EXPECT_EQ(entry.distributions[0].account, 4500) << record;
  EXPECT_EQ(entry.distributions[0].amount, -charge) << record;
  EXPECT_EQ(entry.description, "Finance Charge") << record;
  EXPECT_EQ(entry.record_count(), 5) << record;
}

TEST_F(PostingFinanceCharges, BalanceForwardAtBothRatesFromTheMinimum) {
  add_forward_company(company);
  CompanyStatus before = company.status();
  RunResult run = post_and_charge();
  ASSERT_NE(handoff_snap(run, "02POSTS", 1), nullptr) << all_snaps(run);

  JournalFile journal = company.read_journal();
  expect_finance_charge(journal, 13, 301, 1050, true);
  expect_finance_charge(journal, 18, 302, 15, false);
  expect_finance_charge(journal, 23, 305, 90, false);

  CompanyStatus status = company.read_status_file();
  EXPECT_EQ(status.item(status_item::kPostingFlags), posting_flag::kFinanceCharges);
  EXPECT_EQ(status.item(status_item::kLastPostingDate), kChargeDate);
  EXPECT_EQ(status.item(status_item::kEntryCount), 7);
  EXPECT_EQ(status.item(status_item::kEntryCount2), 7);
  EXPECT_EQ(status.item(status_item::kLastJournalRecord), 27);
  EXPECT_EQ(status.item(status_item::kJournalRecordsInUse), 27);
  EXPECT_EQ(status.item(status_item::kIndexRecords), before.item(status_item::kIndexRecords));
  // Posted again: the charges are in the period totals and the chains.
  EXPECT_EQ(status.item(status_item::kJournalState), journal_state::kPosted);
  std::array<double, kPeriodTotals> totals = {2500, -9000, 0, 1155, -1155};
  EXPECT_EQ(status.totals, totals);
  EXPECT_EQ(company.read_account(4500).invoice_total, -1155);
  struct Chain {
    int customer, head, tail;
    double charges;
  };
  for (const Chain& chain : {Chain{301, 1, 13, -3550}, Chain{302, 4, 18, -15},
                             Chain{305, 7, 23, -90}, Chain{306, 10, 10, 0}}) {
    Customer customer = company.read_customer(chain.customer);
    EXPECT_EQ(customer.chain_head, chain.head) << chain.customer;
    EXPECT_EQ(customer.chain_tail, chain.tail) << chain.customer;
    EXPECT_EQ(customer.amounts[amount_slot::kPeriodCharges], chain.charges) << chain.customer;
  }

  expect_report(company,
                report_pages({with_heading(heading(1),
                                           {
                                               "",
                                               "301  Able Hardware                25.00 "
                                               "              10.50 ",
                                               "                                           800.00 "
                                               "              835.50 ",
                                               "",
                                               "302  Baker Supply                  2.00 "
                                               "                .15 ",
                                               "                                            10.00 "
                                               "               12.15 ",
                                               "",
                                               "305  Evans Garage                   .00 "
                                               "                .90 ",
                                               "                                            60.00 "
                                               "               60.90 ",
                                           }),
                              with_heading(heading(2, false),
                                           summary("3", "         27.00 ", "        870.00 ",
                                                   "         11.55 ", "        908.55 "))}));
}

// The charge of Able Hardware's 800.00 overdue as the break moves: the part
// up to the break at 1.50 %, the rest at 1.00 %; a break of 0, or one not
// below the subject amount, charges it all at 1.50 %.
TEST_F(PostingFinanceCharges, TheRateBreak) {
  struct Case {
    double rate_break;
    double charge;
  };
  for (const Case& c :
       {Case{50000, 1050}, Case{0, 1200}, Case{80000, 1200}, Case{79999, 1200}, Case{1, 800}}) {
    SCOPED_TRACE("break " + std::to_string(c.rate_break));
    TestInstallation fresh{posting_conf()};
    write_system_config(fresh, kReportFile);
    PostingCompany charged(fresh);
    add_forward_company(charged);
    charged.config().doubles[config_double::kRateBreak] = c.rate_break;
    charged.write();
    RunResult run = fresh.run(run_queue_keys({"31", "32"}));
    ASSERT_EQ(run.status, 3) << all_snaps(run);
    expect_finance_charge(charged.read_journal(), 13, 301, c.charge, true);
  }
}

TEST_F(PostingFinanceCharges, OpenItemsMatchedAndTheIndexKept) {
  add_open_item_company(company);
  post_and_charge();

  JournalFile journal = company.read_journal();
  expect_finance_charge(journal, 40, 402, 210, true);
  expect_finance_charge(journal, 45, 403, 45, false);
  CompanyStatus status = company.read_status_file();
  EXPECT_EQ(status.item(status_item::kLastJournalRecord), 49);
  EXPECT_EQ(status.item(status_item::kIndexRecords), 4);
  EXPECT_EQ(status.item(status_item::kPostingFlags), posting_flag::kFinanceCharges);
  std::array<double, kPeriodTotals> totals = {5500, -33200, 0, 255, -255};
  EXPECT_EQ(status.totals, totals);
  EXPECT_EQ(company.read_customer(402).chain_tail, 40);
  EXPECT_EQ(company.read_customer(403).chain_tail, 45);

  expect_index(company, {{"1101", 401}, {"1102", 402}, {"F/C402", 402}, {"F/C403", 403}});

  expect_report(company,
                report_pages({with_heading(heading(1),
                                           {
                                               "",
                                               "402  Hill Farms                   25.00 "
                                               "               2.10 ",
                                               "                                           140.00 "
                                               "              157.10 ",
                                               "",
                                               "403  Irwin Oil                      .00 "
                                               "                .45 ",
                                               "                                            30.00 "
                                               "               30.45 ",
                                           }),
                              with_heading(heading(2, false),
                                           summary("2", "         25.00 ", "        170.00 ",
                                                   "          2.55 ", "        187.55 "))}));
}

// A second run in the period is refused and changes nothing.
TEST_F(PostingFinanceCharges, SecondRunIsRefused) {
  add_forward_company(company);
  post_and_charge();
  std::vector<std::vector<uint8_t>> before = data_file_bytes(company);
  RunResult again = installation.run(run_queue_keys({"32"}) + "{SNAP}{ENTER}", true);
  ASSERT_EQ(again.status, 3) << all_snaps(again);
  EXPECT_TRUE(showed_message(again, "Finance Charges Already Posted")) << all_snaps(again);
  EXPECT_NE(handoff_snap(again, "02QRN", 1), nullptr) << all_snaps(again);
  expect_data_files_unchanged(company, before);
}

// Runs refused before anything is printed or written.
TEST_F(PostingFinanceCharges, RefusedRuns) {
  struct Case {
    const char* name;
    int posting_flags;
    int journal_state;
    int last_journal_record;
    const char* message;
  };
  for (const Case& c : {
           Case{"both flags", 3, journal_state::kPosted, 0, "Finance Charges Already Posted"},
           Case{"entries not posted", 2, journal_state::kEntriesAppended, 0,
                "A/R Ledger Not Posted"},
           // Able Hardware's and Baker Supply's entries would end at 32772.
           Case{"journal full", 0, journal_state::kPosted, 32762, "Journal File Full"},
       }) {
    SCOPED_TRACE(c.name);
    TestInstallation fresh{posting_conf()};
    write_system_config(fresh, kReportFile);
    PostingCompany refused(fresh);
    add_forward_company(refused);
    refused.write();
    CompanyStatus status = refused.read_status_file();
    status.set_item(status_item::kPostingFlags, c.posting_flags);
    status.set_item(status_item::kJournalState, c.journal_state);
    if (c.last_journal_record)
      status.set_item(status_item::kLastJournalRecord, c.last_journal_record);
    ASSERT_EQ(write_status(refused.file(CompanyFileKind::kStatus), status), 0);
    std::vector<std::vector<uint8_t>> before = data_file_bytes(refused);

    RunResult run = fresh.run(run_queue_keys({"32"}) + "{SNAP}{ENTER}", true);
    ASSERT_EQ(run.status, 3) << all_snaps(run);
    EXPECT_TRUE(showed_message(run, c.message)) << all_snaps(run);
    EXPECT_NE(handoff_snap(run, "02QRN", 1), nullptr) << all_snaps(run);
    expect_data_files_unchanged(refused, before);
    EXPECT_FALSE(fresh.exists(refused.host_file(CompanyFileKind::kReport)));
  }
}

// Without a finance-charge account, or with both rates 0, nobody is
// charged: the summary page alone, with zero totals, and the period is not
// marked, so finance charges may still be set up and run.
TEST_F(PostingFinanceCharges, NoChargeConfiguration) {
  struct Case {
    const char* name;
    int account;
    double first_rate, second_rate;
  };
  for (const Case& c : {Case{"no account", 0, 150, 100}, Case{"no rates", 4500, 0, 0}}) {
    SCOPED_TRACE(c.name);
    TestInstallation fresh{posting_conf()};
    write_system_config(fresh, kReportFile);
    PostingCompany uncharged(fresh);
    add_forward_company(uncharged);
    uncharged.config().numbers[config_number::kFinanceCharge] = c.account;
    uncharged.config().numbers[config_number::kRate1] = c.first_rate;
    uncharged.config().numbers[config_number::kRate2] = c.second_rate;
    uncharged.write();
    ASSERT_EQ(fresh.run(run_queue_keys({"31"})).status, 3);
    std::vector<std::vector<uint8_t>> before = data_file_bytes(uncharged);

    RunResult run = fresh.run(run_queue_keys({"32"}));
    ASSERT_EQ(run.status, 3) << all_snaps(run);
    expect_data_files_unchanged(uncharged, before);
    expect_report_lines(
        report_lines(fresh.read_text(uncharged.host_file(CompanyFileKind::kReport))),
        report_page(
            with_heading(heading(1, false), summary("0", "           .00 ", "           .00 ",
                                                    "           .00 ", "           .00 "))));
  }
}

}  // namespace
}  // namespace arbill::e2e
