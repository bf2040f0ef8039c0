// The A/R general ledger (command 33) printed to the report file after the
// ledger posting, compared line for line with the report worked out by
// hand from the period totals, the G/L account totals and the account
// chains. The report changes no company file.
#include <gtest/gtest.h>

#include "codec.hpp"
#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

constexpr int kReportFile = 4;

// The page: its heading, then the lines of the accounts and the totals.
std::vector<std::string> general_ledger_page(const std::vector<std::string>& body) {
  std::vector<std::string> page = {
      "                             Acme Supplies",
      "                   Accounts Receivable General Ledger",
      "As of 01/31/86                                                  Page 1",
      "",
      "Acct                                               Current Period",
      "No.  Account Name                Folio           Detail       Balance",
      std::string(74, '-'),
  };
  page.insert(page.end(), body.begin(), body.end());
  return page;
}

// The January journal (posting_company.hpp) posted: period totals 105.00
// sales, 40.00 collections, 12.00 cash sales, 1.50 finance charges. The
// cash account shows the cash sales and its receipts; the receivables
// account the three period summaries and its journal lines; the finance-
// charge account only its finance charges, its invoice total less them
// being 0. The period balances.
const std::vector<std::string> kJanuaryGeneralLedger = general_ledger_page({
    "",
    "1000 Cash in Bank",
    "      Sales Summary                IR             12.00 ",
    "      Collections Summary          CR             40.00 ",
    "                                                                52.00 ",
    "",
    "1100 Accounts Receivable",
    "      Sales Summary                IR            105.00 ",
    "      Collections Summary          CR             40.00-",
    "      Finance Charges Summary      FC              1.50 ",
    "      JE # 1                       GJ              7.00 ",
    "      JE # 2                       GJ              3.00-",
    "      JE # 2                       GJ              2.00 ",
    "                                                                72.50 ",
    "",
    "4000 Sales",
    "      Invoice Register Summary     IR             92.00-",
    "      JE # 2                       GJ              1.00 ",
    "                                                                91.00-",
    "",
    "4100 Service Income",
    "      Invoice Register Summary     IR             25.00-",
    "      JE # 1                       GJ              7.00-",
    "                                                                32.00-",
    "",
    "4500 Finance Charge Income",
    "      Finance Charges Summary      FC              1.50-",
    "                                                                 1.50-",
    "                                            ------------  ------------",
    "     Totals                                         .00 ",
    "                                                                  .00 ",
    "                                            ============  ============",
});

// The balance-forward company: no cash sales, yet the cash account shows
// its " Sales Summary" of .00; 4100 has no activity and is left out.
const std::vector<std::string> kForwardGeneralLedger = general_ledger_page({
    "",
    "1000 Cash in Bank",
    "      Sales Summary                IR               .00 ",
    "      Collections Summary          CR             60.00 ",
    "                                                                60.00 ",
    "",
    "1100 Accounts Receivable",
    "      Sales Summary                IR             30.00 ",
    "      Collections Summary          CR             60.00-",
    "      Finance Charges Summary      FC              1.50 ",
    "      JE # 1                       GJ             10.00-",
    "                                                                38.50-",
    "",
    "4000 Sales",
    "      Invoice Register Summary     IR             30.00-",
    "      JE # 1                       GJ             10.00 ",
    "                                                                20.00-",
    "",
    "4500 Finance Charge Income",
    "      Finance Charges Summary      FC              1.50-",
    "                                                                 1.50-",
    "                                            ------------  ------------",
    "     Totals                                         .00 ",
    "                                                                  .00 ",
    "                                            ============  ============",
});

class PostingGeneralLedger : public ::testing::Test {
 protected:
  PostingGeneralLedger() : company(installation) {}
  void SetUp() override { write_system_config(installation, kReportFile); }

  // Posted by command 31 in a first run.
  void write_and_post() {
    company.write();
    RunResult posted = installation.run(run_queue_keys({"31"}));
    ASSERT_EQ(posted.status, 3) << all_snaps(posted);
  }
  // Command 33 run with the keys after the queue; every company file stays
  // as it was.
  RunResult print(const std::string& after_queue = "") {
    std::vector<std::vector<uint8_t>> before = data_file_bytes(company);
    RunResult run = installation.run(run_queue_keys({"33"}) + after_queue, true);
    EXPECT_EQ(run.status, 3) << all_snaps(run);
    expect_data_files_unchanged(company, before);
    return run;
  }
  TestInstallation installation{posting_conf()};
  PostingCompany company;
};

TEST_F(PostingGeneralLedger, JanuaryJournal) {
  add_january_journal(company);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  RunResult run = print();
  expect_report(company, report_page(kJanuaryGeneralLedger));
  const Snap* done = handoff_snap(run, "02QRN", 1);
  ASSERT_NE(done, nullptr) << all_snaps(run);
  EXPECT_EQ(done->row(1), centred("A/R - Post A/R General Ledger"));
}

TEST_F(PostingGeneralLedger, BalanceForwardCompany) {
  add_balance_forward_journal(company);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  print();
  expect_report(company, report_page(kForwardGeneralLedger));
}

// Without G/L accounts the command ends at once and prints nothing.
TEST_F(PostingGeneralLedger, CompanyWithoutAccountsPrintsNothing) {
  company.add_customer(101, "Baker Hardware");
  company.write();
  RunResult run = print();
  EXPECT_FALSE(installation.exists(company.host_file(CompanyFileKind::kReport)));
  EXPECT_NE(handoff_snap(run, "02QRN", 1), nullptr) << all_snaps(run);
}

// An account chain that reaches an invoice is a damaged file: the command
// ends with the terminal-error report.
TEST_F(PostingGeneralLedger, DamagedAccountChainIsATerminalError) {
  add_balance_forward_journal(company);
  ASSERT_NO_FATAL_FAILURE(write_and_post());
  // Account 4000 is the third record; its chain head now names record 1.
  std::vector<uint8_t> accounts = company.bytes(CompanyFileKind::kGlAccounts);
  put_int16(accounts.data() + 2 * gl_account_layout::kRecordLength + gl_account_layout::kFirstLine,
            1);
  installation.write_bytes(company.host_file(CompanyFileKind::kGlAccounts), accounts);
  RunResult run = print("{SNAP}{ENTER}");
  const Snap* report = nullptr;
  for (const Snap& snap : run.snaps)
    if (snap.row(19).rfind("Terminal error", 0) == 0) report = &snap;
  ASSERT_NE(report, nullptr) << all_snaps(run);
  EXPECT_EQ(report->row(19).substr(0, 26), "Terminal error 57 at line ");
  EXPECT_EQ(report->row(19).substr(report->row(19).size() - 15), " of program 231");
}

}  // namespace
}  // namespace arbill::e2e
