// Account analysis (37) and mailing labels (34) printed to the report file
// for a balance-forward company whose intervals are 45 days long, compared
// with the blocks and labels worked by hand: each option's customers, the
// selection screen of option 2, analyses queued one after another run
// without the queue runner, and labels with empty address lines. Neither
// changes a company file.
#include <gtest/gtest.h>

#include <algorithm>

#include "codec.hpp"
#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

constexpr int kScreen = 0;
constexpr int kReportFile = 4;

// Customers, what they bring forward and their analysis worked by hand
// (balance forward, minimum payment 5 %, intervals of 45 days):
//   401 Able Hardware (A, finance charges "Y"): 100.00 current, 20.00 in
//       46-90; F.C. YTD 1.50, Charges YTD 500.00, high balance 200.00, Past
//       Due YTD 2. In chain order an invoice of 30.00 (01/12), a receipt of
//       50.00 (01/20) paying the 20.00 and 30.00 of the current, a finance
//       charge of 1.00 (01/31): 101.00, nothing past due now. The period's
//       invoice and finance charge join Charges YTD (531.00), the finance
//       charge F.C. YTD (2.50); the last transaction is the receipt.
//   402 Baker Supply (F, payment 25.00, "N"): 60.00, 30.00, 10.00 and 5.00.
//       One interval older: 60.00, 0, 30.00, 15.00; 70.00 due against 20.00
//       of credits: past due, the 25.00 moves to 46-90. The receipt of 20.00
//       pays the 15.00 over 135 days and 5.00 of 91-135: 35.00, 25.00, 25.00,
//       85.00 owed, above its high balance of 0.
//   403 Dawson Farms (A, no flag): nothing; one invoice of no amount, passed
//       over, so no last transaction either.
//   404 Ellis Garage (A, "Y"): 50.00 current, 20.00 in 91-135, a credit of
//       10.00 over 135 days. A receipt of 5.00 passes over the credit and
//       pays 91-135 down to 15.00; the credit then joins the current: 40.00.
void add_analysis_company(PostingCompany& company) {
  CompanyConfig& config = company.config();
  config.numbers[config_number::kMinimumPayment] = 500;
  config.numbers[config_number::kAgeingInterval] = 45;
  company.add_account(1000, "Cash in Bank");
  company.add_account(4000, "Sales");
  company.add_account(4500, "Finance Charge Income");

  Customer& able = company.add_customer(401, "Able Hardware");
  able.address = {"12 Oak Street", "", "Austin, TX"};
  able.finance_charge = "Y";
  able.category = "R";
  able.telephone = 15125551234;
  able.counters = {3, 10, 2, 4, 0};
  able.amounts[0] = 10000;
  able.amounts[1] = 2000;
  able.amounts[amount_slot::kFinanceChargesYtd] = 150;
  able.amounts[amount_slot::kChargesYtd] = 50000;
  able.amounts[amount_slot::kHighBalance] = 20000;
  able.last_date = 851215;

  Customer& baker = company.add_customer(402, "Baker Supply");
  baker.address = {"PO Box 9", "", ""};
  baker.billing = "F";
  baker.payment = 2500;
  baker.finance_charge = "N";
  baker.category = "W";
  baker.counters = {1, 1, 0, 0, 0};
  for (int k = 0; k < 4; ++k) baker.amounts[k] = std::array<double, 4>{6000, 3000, 1000, 500}[k];

  company.add_customer(403, "Dawson Farms");

  Customer& ellis = company.add_customer(404, "Ellis Garage");
  ellis.finance_charge = "Y";
  ellis.category = "RW";
  ellis.telephone = 15551234;
  ellis.amounts[0] = 5000;
  ellis.amounts[2] = 2000;
  ellis.amounts[3] = -1000;

  company.add_invoice(860112, true, 401, "4001", {{4000, 3000}}, "Nails");
  company.add_receipt(860120, true, 401, "", {{1000, 5000}});
  NewEntry finance_charge;
  finance_charge.type = entry_type::kFinanceCharge;
  finance_charge.date = 860131;
  finance_charge.first_of_batch = true;
  finance_charge.customer = 401;
  finance_charge.invoice = "F/C401";
  finance_charge.lines = {{4500, -100}};
  company.add_entry(finance_charge);
  company.add_receipt(860120, true, 402, "", {{1000, 2000}});
  company.add_invoice(860125, true, 403, "7001", {{4000, 0}});
  company.add_receipt(860115, true, 404, "", {{1000, 500}});
}

const std::string kBlockRule =
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";

const std::vector<std::string> kBlock401 = {
    "401   (A)                      101.00    Balance      2.50 F.C. YTD ",
    "Able Hardware                  101.00    0-45            3 Billed YTD",
    "12 Oak Street                     .00   46-90           10 Billed Life",
    "                                  .00   91-135           2 Past Due YTD",
    "Austin, TX                        .00  136 & OVER        4 Past Due Life",
    "Phone: 512/555-1234            200.00  High Balance      Y Charge F.C.?",
    "Last Tran   01/20/86           531.00  Charges YTD       R Category",
    kBlockRule,
};
const std::vector<std::string> kBlock402 = {
    "402   (F)                       85.00    Balance       .00 F.C. YTD ",
    "Baker Supply                    35.00    0-45            1 Billed YTD",
    "PO Box 9                        25.00   46-90            1 Billed Life",
    "                                25.00   91-135           0 Past Due YTD",
    "                                  .00  136 & OVER        0 Past Due Life",
    "Phone:                          85.00  High Balance      N Charge F.C.?",
    "Last Tran   01/20/86              .00  Charges YTD       W Category",
    kBlockRule,
};
const std::vector<std::string> kBlock403 = {
    "403   (A)                         .00    Balance       .00 F.C. YTD ",
    "Dawson Farms                      .00    0-45            0 Billed YTD",
    "                                  .00   46-90            0 Billed Life",
    "                                  .00   91-135           0 Past Due YTD",
    "                                  .00  136 & OVER        0 Past Due Life",
    "Phone:                            .00  High Balance        Charge F.C.?",
    "Last Tran                         .00  Charges YTD         Category",
    kBlockRule,
};
const std::vector<std::string> kBlock404 = {
    "404   (A)                       55.00    Balance       .00 F.C. YTD ",
    "Ellis Garage                    40.00    0-45            0 Billed YTD",
    "                                  .00   46-90            0 Billed Life",
    "                                15.00   91-135           0 Past Due YTD",
    "                                  .00  136 & OVER        0 Past Due Life",
    "Phone: 555-1234                 55.00  High Balance      Y Charge F.C.?",
    "Last Tran   01/15/86              .00  Charges YTD      RW Category",
    kBlockRule,
};

// A page of the analysis: its heading with the option's subtitle, the
// blocks, and the count line when there is one.
std::vector<std::string> analysis_page(const std::string& subtitle,
                                       std::initializer_list<std::vector<std::string>> blocks,
                                       const std::string& count = "") {
  std::vector<std::string> page = {
      "                             Acme Supplies",
      "                            Account Analysis",
      subtitle,
      "As of 01/31/86                                                     Page 1",
      std::string(73, '-'),
  };
  for (const auto& block : blocks) page.insert(page.end(), block.begin(), block.end());
  if (!count.empty()) page.insert(page.end(), {"", "", count});
  return report_page(page);
}

const std::string kAllAccounts = "                              All Accounts";
const std::string kCurrentPastDue = "                       Current Past Due Accounts";
const std::string kYtdPastDue = "                         YTD Past Due Accounts";
const std::string kWaived = "                     Waive Finance Charge Accounts";
const std::string kSelected = "                           Selected Accounts";

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

int program_starts(const RunResult& run, const std::string& program) {
  int starts = 0;
  for (const Snap& snap : run.snaps) starts += snap.handoff() == program ? 1 : 0;
  return starts;
}

class ReportsAnalysis : public ::testing::Test {
 protected:
  ReportsAnalysis() : company(installation) {}
  void SetUp() override {
    write_system_config(installation, kReportFile);
    add_analysis_company(company);
  }
  std::vector<std::string> report() const {
    return report_lines(installation.read_text(company.host_file(CompanyFileKind::kReport)));
  }

  TestInstallation installation{posting_conf()};
  PostingCompany company;
};

struct AnalysisCase {
  const char* name;
  std::vector<std::string> commands;
  std::string keys;  // after the queue ran
  std::vector<std::string> expected;
  const char* last_screen_title;
};

void PrintTo(const AnalysisCase& c, std::ostream* os) { *os << c.name; }

class ReportsAnalysisPrint : public ReportsAnalysis,
                             public ::testing::WithParamInterface<AnalysisCase> {};

// The reports program starts once, however many analyses follow each other.
TEST_P(ReportsAnalysisPrint, MatchesTheBlocksWorkedByHand) {
  const AnalysisCase& c = GetParam();
  RunResult run = post_then_run(company, c.commands, c.keys);
  expect_report_lines(report(), c.expected);
  EXPECT_EQ(program_starts(run, "02REPTS"), 1) << all_snaps(run);
  const Snap* done = handoff_snap(run, "02QRN", 1);
  ASSERT_NE(done, nullptr) << all_snaps(run);
  EXPECT_EQ(done->row(1), centred(c.last_screen_title));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportsAnalysisPrint,
    ::testing::Values(
        AnalysisCase{"AllAccounts",
                     {"37.1"},
                     "",
                     analysis_page(kAllAccounts, {kBlock401, kBlock402, kBlock403, kBlock404},
                                   " 4 Accounts Printed"),
                     " A/R - Account Analysis - All "},
        // 401 was past due this year but is not now: only the second.
        AnalysisCase{
            "CurrentThenYtdPastDue",
            {"37.3", "37.4"},
            "",
            joined({analysis_page(kCurrentPastDue, {kBlock402, kBlock404}, " 2 Accounts Printed"),
                    analysis_page(kYtdPastDue, {kBlock401, kBlock402, kBlock404},
                                  " 3 Accounts Printed")}),
            " A/R - YTD Past Due Accounts "},
        AnalysisCase{"WaivedFinanceCharges",
                     {"37.5"},
                     "",
                     analysis_page(kWaived, {kBlock402, kBlock403}, " 2 Accounts Printed"),
                     " A/R - Waive Finance Charge Accounts "},
        // 404, 401, 402 queued, 402 taken back and 401 queued again; no
        // count line. Leaving the selection screen runs the next analysis.
        AnalysisCase{
            "SelectedThenWaived",
            {"37.2", "37.5"},
            "404{ENTER}401{ENTER}402{ENTER}{BS}401{ENTER}{ENTER}{F1}",
            joined({analysis_page(kSelected, {kBlock404, kBlock401, kBlock401}),
                    analysis_page(kWaived, {kBlock402, kBlock403}, " 2 Accounts Printed")}),
            " A/R - Waive Finance Charge Accounts "}),
    [](const ::testing::TestParamInfo<AnalysisCase>& info) { return info.param.name; });

// The selection screen: the grid, the keys it names with and without a
// queue, a number not in the list, the twenty-first entry refused, and
// function key 1 erasing the queue, then leaving with nothing printed.
TEST_F(ReportsAnalysis, SelectionScreen) {
  std::string keys = "{SNAP}999{ENTER}{SNAP}{ENTER}402{ENTER}404{ENTER}{SNAP}";
  for (int i = 0; i < 18; ++i) keys += "401{ENTER}";
  keys += "403{ENTER}{SNAP}{ENTER}{SNAP}{F1}{SNAP}{F1}";
  RunResult run = post_then_run(company, {"37.2"}, keys);
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 6u) << all_snaps(run);

  const Snap& empty = *snaps[0];
  EXPECT_EQ(empty.row(1), centred(" A/R - Selective Accounts "));
  EXPECT_EQ(empty.row(6), "");
  EXPECT_EQ(empty.row(12), "                            Enter customer account number");
  EXPECT_EQ(empty.row(13), "                            or press F1");
  EXPECT_EQ(message_of(*snaps[1]), "Error: Invalid Customer Number");

  const Snap& two = *snaps[2];
  EXPECT_EQ(two.row(6), "                           402   404");
  EXPECT_EQ(two.row(13), "");
  EXPECT_EQ(two.row(14), "                                  Otherwise,");
  EXPECT_EQ(two.row(16), "                            pressENTER to print");
  EXPECT_EQ(two.row(17), "                            or F1  to erase queue.");

  EXPECT_EQ(message_of(*snaps[3]), "Error: Queue Full");
  // The twentieth entry is the last; the refused number is gone.
  const Snap& full = *snaps[4];
  EXPECT_EQ(full.row(10), "                           401   401   401   401");
  EXPECT_EQ(full.row(11), "");
  EXPECT_EQ(full.row(12), "                            Enter customer account number");

  const Snap& erased = *snaps[5];
  for (int row = 6; row <= 10; ++row) EXPECT_EQ(erased.row(row), "") << row;
  EXPECT_EQ(erased.row(13), "                            or press F1");
  EXPECT_FALSE(installation.exists(company.host_file(CompanyFileKind::kReport)));
  EXPECT_NE(handoff_snap(run, "02QRN", 1), nullptr) << all_snaps(run);
}

// Labels from the left edge, an empty address line still indented; two
// alignment labels ("Y", then another answer), Enter on nothing asks again,
// "n" starts the labels; the end notice shows no printing keys.
TEST_F(ReportsAnalysis, MailingLabels) {
  RunResult run =
      post_then_run(company, {"34"}, "{ENTER}{SNAP}Y{ENTER}x{ENTER}{ENTER}n{ENTER}{SNAP}{ENTER}");
  const std::string alignment = "******* A/R  Mailing Labels *******";
  std::vector<std::string> expected;
  for (int twice = 0; twice < 2; ++twice) {
    for (int i = 0; i < 5; ++i) expected.push_back(alignment);
    expected.push_back("");
  }
  expected.insert(expected.end(), {
                                      "    401",
                                      "   Able Hardware",
                                      "   12 Oak Street",
                                      "   ",
                                      "   Austin, TX",
                                      "",
                                      "    402",
                                      "   Baker Supply",
                                      "   PO Box 9",
                                      "   ",
                                      "   ",
                                      "",
                                      "    403",
                                      "   Dawson Farms",
                                      "   ",
                                      "   ",
                                      "   ",
                                      "",
                                      "    404",
                                      "   Ellis Garage",
                                      "   ",
                                      "   ",
                                      "   ",
                                      "",
                                  });
  expect_report_lines(report(), expected);

  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 2u) << all_snaps(run);
  EXPECT_EQ(snaps[0]->row(1), centred(" A/R - Print Mailing Labels "));
  EXPECT_EQ(snaps[0]->row(10), "                     Insert mailing labels in the printer.");
  EXPECT_EQ(snaps[0]->row(12), "                        Align the form? (Y/N)");
  EXPECT_EQ(snaps[1]->row(8), "                         The Print Mailing Labels");
  EXPECT_EQ(snaps[1]->row(13), "                         To continue, press ENTER");
  EXPECT_EQ(snaps[1]->row(24), "") << "only Enter is asked for: no printing keys";
}

// Dawson Farms as a file written elsewhere may hold it: its last
// transaction date stored negated (the first entry of a batch carries its
// date so) and counters below 0. Every report of the customers reads it;
// the analysis shows the date without its sign and the counters as they are.
TEST_F(ReportsAnalysis, ANegatedDateAndNegativeCountersPrintInEveryReport) {
  Customer& dawson = company.customer(403);
  dawson.last_date = -851215;
  dawson.counters = {-1, -2, -3, -32768, 0};
  RunResult run = post_then_run(
      company, {"35", "36", "37.1", "34", "38.1"},
      // The labels: forms in, no alignment, forms out; the statements: forms
      // in, no alignment, zero balances printed, no messages or due date.
      "{ENTER}n{ENTER}{ENTER}{ENTER}N{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}");
  // Each command handed back to the queue runner; the statements were the last.
  const Snap* last = handoff_snap(run, "02QRN", 5);
  ASSERT_NE(last, nullptr) << all_snaps(run);
  EXPECT_EQ(last->row(1), centred(" A/R - Print All Statements "));
  for (const Snap& snap : run.snaps)
    EXPECT_EQ(snap.text().find("Terminal error"), std::string::npos) << snap.text();
  // The posting left the date as it was stored.
  EXPECT_EQ(get_mbf4(company.read_customer_records(403).second.data() +
                     customer_layout::second::kLastDate),
            -851215);

  // Each report holds the customer's lines.
  std::vector<std::string> printed = report();
  auto holds = [&printed](const std::vector<std::string>& lines) {
    return std::search(printed.begin(), printed.end(), lines.begin(), lines.end()) != printed.end();
  };
  EXPECT_TRUE(holds({
      "403  Dawson Farms                       .00 ",
      "            7001 IR 01/25/86                          .00             .00 ",
  })) << "ledger";
  EXPECT_TRUE(holds({"403  Dawson Farms", std::string(70, ' ') + ".00 "})) << "aged";
  EXPECT_TRUE(holds({
      "403   (A)                         .00    Balance       .00 F.C. YTD ",
      "Dawson Farms                      .00    0-45           -1 Billed YTD",
      "                                  .00   46-90           -2 Billed Life",
      "                                  .00   91-135          -3 Past Due YTD",
      "                                  .00  136 & OVER   -32768 Past Due Life",
      "Phone:                            .00  High Balance        Charge F.C.?",
      "Last Tran   12/15/85              .00  Charges YTD         Category",
  })) << "analysis";
  EXPECT_TRUE(holds({"    403", "   Dawson Farms", "   ", "   ", "   "})) << "label";
  EXPECT_TRUE(holds({"         Dawson Farms" + std::string(44, ' ') + "403  01/31/86"}))
      << "statement";
}

// Labels shown on the screen: no forms to put in or take out, and the
// analysis queued after them runs at once.
TEST_F(ReportsAnalysis, LabelsOnTheScreenThenAnAnalysis) {
  write_system_config(installation, kScreen);
  RunResult run = post_then_run(company, {"34", "37.1"});
  EXPECT_EQ(program_starts(run, "02REPTS"), 1) << all_snaps(run);
  const Snap* done = handoff_snap(run, "02QRN", 1);
  ASSERT_NE(done, nullptr) << all_snaps(run);
  EXPECT_EQ(done->row(1), centred(" A/R - Account Analysis - All "));
  EXPECT_FALSE(installation.exists(company.host_file(CompanyFileKind::kReport)));
}

}  // namespace
}  // namespace arbill::e2e
