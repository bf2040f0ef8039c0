// The A/R ledger (command 35) and the aged receivables (36) printed to the
// report file, for a balance-forward company and an open-item one, compared
// line for line with the reports worked out by hand from their entries.
// The reports change no company file.
#include <gtest/gtest.h>

#include <algorithm>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

constexpr int kReportFile = 4;

// The balance-forward company (posting_company.hpp) worked by hand:
//   201: 185.00 brought forward; sorted by date the receipt of 01/08 comes
//        first and pays the unaged 5.00, intervals 3 and 2 and 5.00 of
//        interval 1; the invoice adds 30.00 to interval 0.
//   202: billing "F": one interval older, then the unpaid 25.00 of the 70.00
//        due (period credits 20.00) moves to interval 1; the receipt pays
//        interval 3 and 5.00 of interval 2.
//   203: one line, the same amount brought forward and ending.
//   204: nothing brought forward and nothing posted: not in the ledger.
//   205: billing "V": 5 % of 1000.00 is due and moves to interval 1; the
//        allowance of 10.00 pays it down, the finance charge is current.

const std::vector<std::string> kForwardLedgerPage1 = {
    "                             Acme Supplies",
    "                       Accounts Receivable Ledger",
    "As of 01/31/86                                                     Page 1",
    "",
    "Customer                            Balance        Current         Ending",
    "No.  Name    Ref Folio Date  Descr. Forward         Period         Balance",
    "-------------------------------------------------------------------------",
    "201  Baker Hardware                  185.00 ",
    "            1990 CR 01/08/86                        40.00-",
    "            2001 IR 01/12/86 Nails                  30.00          175.00 ",
    "202  Carter Supply                   105.00 ",
    "                 CR 01/20/86                        20.00-          85.00 ",
    "203  Dawson Farms                     12.00                         12.00 ",
    "205  Fisher Oil                    1,000.00 ",
    "               1 GJ 01/25/86 Allowance              10.00-",
    "          F/C205 FC 01/31/86 Finance Charge          1.50          991.50 ",
};

// The summary page after its heading, the same for both reports.
const std::vector<std::string> kForwardSummary = {
    "                             S u m m a r y",
    "",
    "",
    "       Count      Description           Amount",
    "",
    "           4   Balance Forward        1,302.00 ",
    "           3     +  Charges              21.50 ",
    "           2     -  Payments             60.00-",
    "           4   Ending Balance         1,263.50 ",
    "",
    "",
    "                0-30   Days Old       1,128.50     89.3%",
    "               31-60   Days Old         110.00      8.7%",
    "               61-90   Days Old          25.00      2.0%",
    "               Over 90 Days Old            .00 ",
    "",
    "",
    "           5   Total Customers ",
    "           5   Total Transactions",
};

const std::vector<std::string> kForwardAgedPage1 = {
    "                             Acme Supplies",
    "                        Aged Accounts Receivable",
    "As of 01/31/86                                                     Page 1",
    "",
    "Acct                    0-30       31-60      61-90     Over 90    Ending",
    "No.  Customer Name      Days       Days       Days      Days       Balance",
    "-------------------------------------------------------------------------",
    "201  Baker Hardware                45.00 ",
    "                       130.00                                      175.00 ",
    "202  Carter Supply                 25.00 ",
    "                        35.00                 25.00                 85.00 ",
    "203  Dawson Farms",
    "                        12.00                                       12.00 ",
    "204  Ellis Garage",
    "                                                                      .00 ",
    "205  Fisher Oil                    40.00 ",
    "                       951.50                                      991.50 ",
};

// The January journal (posting_company.hpp) under the open-item method:
//   101: the receipt pays 40.00 of invoice 1001; the journal line of 2.00
//        for 1001 is a second charge of that reference and stays open, as
//        do the unreferenced credit of 3.00 and the finance charge: 35.50.
//   102: the invoice carried from the last period is brought forward and
//        ages in interval 1; the journal line for 1004 stays open beside
//        the invoice: 45.00.
//   103: no entries, nothing brought forward: not in the ledger.

const std::vector<std::string> kOpenItemLedgerPage1 = {
    "                             Acme Supplies",
    "                       Accounts Receivable Ledger",
    "As of 01/31/86                                                     Page 1",
    "",
    "Customer                                           Current         Ending",
    "No.  Name    Ref Folio Date  Descr.                 Period         Balance",
    "-------------------------------------------------------------------------",
    "101  Baker Hardware",
    "            1001 IR 01/05/86 Spring order           75.00 ",
    "            1001 CR 01/15/86                        40.00-",
    "               2 GJ 01/25/86                         3.00-",
    "        (1001) 2 GJ 01/25/86                         2.00 ",
    "          F/C101 FC 01/31/86                         1.50           35.50 ",
    "102  Carter Building Supply Company",
    "            0999 IR 12/20/85                         8.00 ",
    "            1004 IR 01/10/86 Tools                  30.00 ",
    "        (1004) 1 GJ 01/20/86 Adjustment              7.00           45.00 ",
};

// The summary page after its heading, the same for both reports.
const std::vector<std::string> kOpenItemSummary = {
    "                             S u m m a r y",
    "",
    "",
    "       Count      Description           Amount",
    "",
    "           1   Balance Forward            8.00 ",
    "           6     +  Charges             112.50 ",
    "           1     -  Payments             40.00-",
    "           2   Ending Balance            80.50 ",
    "",
    "",
    "                0-30   Days Old          72.50     90.1%",
    "               31-60   Days Old           8.00      9.9%",
    "               61-90   Days Old            .00 ",
    "               Over 90 Days Old            .00 ",
    "",
    "",
    "           3   Total Customers ",
    "           7   Total Transactions",
};

const std::vector<std::string> kOpenItemAgedPage1 = {
    "                             Acme Supplies",
    "                        Aged Accounts Receivable",
    "As of 01/31/86                                                     Page 1",
    "",
    "Acct                    0-30       31-60      61-90     Over 90    Ending",
    "No.  Customer Name      Days       Days       Days      Days       Balance",
    "-------------------------------------------------------------------------",
    "101  Baker Hardware",
    "                        35.50                                       35.50 ",
    "102  Carter Building Suppl          8.00 ",
    "                        37.00                                       45.00 ",
    "103  Dawson Farms",
    "                                                                      .00 ",
};

const std::string kLedgerTitle = "                       Accounts Receivable Ledger";
const std::string kAgedTitle = "                        Aged Accounts Receivable";

// The summary page: the heading of the report without its column headings.
std::vector<std::string> summary_page(const std::string& title, std::vector<std::string> body) {
  std::vector<std::string> page = {
      "                             Acme Supplies",
      title,
      "As of 01/31/86                                                     Page 2",
      "",
      std::string(73, '-'),
  };
  page.insert(page.end(), body.begin(), body.end());
  return page;
}

class ReportsLedger : public ::testing::Test {
 protected:
  ReportsLedger() : company(installation) {}
  void SetUp() override { write_system_config(installation, kReportFile); }

  RunResult post_then_print(const std::vector<std::string>& commands,
                            const std::string& after_posting = "",
                            const std::string& after_queue = "") {
    return post_then_run(company, commands, after_queue, after_posting);
  }

  std::vector<std::string> report() const {
    return report_lines(installation.read_text(company.host_file(CompanyFileKind::kReport)));
  }

  TestInstallation installation{posting_conf()};
  PostingCompany company;
};

struct PrintCase {
  const char* name;
  // The January journal under the open-item method, else the balance-forward
  // company.
  bool open_item;
  std::vector<std::string> commands;
  std::vector<std::string> expected;
  const char* screen_title;  // of the first command
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class ReportsLedgerPrint : public ReportsLedger, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(ReportsLedgerPrint, MatchesTheReportWorkedByHand) {
  const PrintCase& c = GetParam();
  if (c.open_item) {
    add_january_journal(company);
    company.config().numbers[config_number::kLedgerMethod] = 1;
  } else {
    add_balance_forward_journal(company);
  }
  RunResult run = post_then_print(c.commands);
  expect_report(company, c.expected);
  const Snap* done = handoff_snap(run, "02QRN", 1);
  ASSERT_NE(done, nullptr) << all_snaps(run);
  EXPECT_EQ(done->row(1), centred(c.screen_title));
  EXPECT_EQ(done->row(2), centred("Company Code: ACME01"));
}

// Two reports queued one after the other follow each other in the report
// file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportsLedgerPrint,
    ::testing::Values(
        PrintCase{"BalanceForwardLedger",
                  false,
                  {"35"},
                  report_pages({kForwardLedgerPage1, summary_page(kLedgerTitle, kForwardSummary)}),
                  " A/R - Print A/R Ledger "},
        PrintCase{"BalanceForwardAged",
                  false,
                  {"36"},
                  report_pages({kForwardAgedPage1, summary_page(kAgedTitle, kForwardSummary)}),
                  " A/R - Print Aged Accounts Receivable "},
        PrintCase{
            "OpenItemLedger",
            true,
            {"35"},
            report_pages({kOpenItemLedgerPage1, summary_page(kLedgerTitle, kOpenItemSummary)}),
            " A/R - Print A/R Ledger "},
        PrintCase{"OpenItemLedgerThenAged",
                  true,
                  {"35", "36"},
                  report_pages({kOpenItemLedgerPage1, summary_page(kLedgerTitle, kOpenItemSummary),
                                kOpenItemAgedPage1, summary_page(kAgedTitle, kOpenItemSummary)}),
                  " A/R - Print A/R Ledger "}),
    [](const ::testing::TestParamInfo<PrintCase>& info) { return info.param.name; });

// A chain of 602 entries: the operator is told, the first 601 entries are
// printed and counted, and the limit line follows the customer in both
// reports.
TEST_F(ReportsLedger, CustomerOverTheJournalLimit) {
  company.add_account(1000, "Cash in Bank");
  company.add_customer(101, "Baker Hardware").amounts[amount_slot::kAged0] = 1000;
  company.add_customer(102, "Carter Supply").amounts[amount_slot::kAged0] = 500;
  for (int i = 0; i < 602; ++i) company.add_receipt(860115, i == 0, 101, "", {{1000, 1}});
  // The posting tells the operator too; its message takes a key.
  RunResult run = post_then_print({"35", "36"}, "{ENTER}", "{SNAP}{ENTER}{SNAP}{ENTER}");
  int told = 0;
  for (const Snap& snap : run.snaps)
    if (message_of(snap) == "Error: C101 - Journal Limit Exceeded") ++told;
  EXPECT_EQ(told, 2) << all_snaps(run);

  std::vector<std::string> printed = report();
  const std::string limit_line = "        *** Transaction Limit Exceeded For This Customer ***";
  std::vector<size_t> limits;
  for (size_t i = 0; i < printed.size(); ++i)
    if (printed[i] == limit_line) limits.push_back(i);
  ASSERT_EQ(limits.size(), 2u) << "one in each report";
  // The ledger: 601 receipt lines of .01, the last with the ending balance
  // of 10.00 - 6.01; then the next customer.
  size_t entries = static_cast<size_t>(
      std::count(printed.begin(), printed.begin() + static_cast<long>(limits[0]),
                 "                 CR 01/15/86                          .01-"));
  EXPECT_EQ(entries, 600u);
  EXPECT_EQ(printed[limits[0] - 1],
            "                 CR 01/15/86                          .01-           3.99 ");
  EXPECT_EQ(printed[limits[0] + 1],
            "102  Carter Supply                     5.00                          5.00 ");
  // The aged receivables: the customer's two lines, then the limit line.
  EXPECT_EQ(printed[limits[1] - 2], "101  Baker Hardware");
  EXPECT_EQ(printed[limits[1] - 1],
            "                         3.99                                        3.99 ");
  // The summary counts 601 payments.
  EXPECT_NE(
      std::find(printed.begin(), printed.end(), "         601     -  Payments              6.01-"),
      printed.end());
}

// An empty customer list: the message, and nothing printed.
TEST_F(ReportsLedger, CompanyWithoutCustomers) {
  company.add_account(1000, "Cash in Bank");
  company.write();
  RunResult run = installation.run(run_queue_keys({"35"}) + "{SNAP}{ENTER}", true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  bool told = false;
  for (const Snap& snap : run.snaps)
    told = told || message_of(snap) == "Error: No Customers in A/R Ledger";
  EXPECT_TRUE(told) << all_snaps(run);
  EXPECT_FALSE(installation.exists(company.host_file(CompanyFileKind::kReport)));
  EXPECT_NE(handoff_snap(run, "02QRN", 1), nullptr) << all_snaps(run);
}

}  // namespace
}  // namespace arbill::e2e
