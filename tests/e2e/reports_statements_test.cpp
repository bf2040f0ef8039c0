// Statements and past-due notices (38) printed to the report file for a
// balance-forward company, compared form by form with the statements worked
// by hand: one form for 11 items, two with page numbers for 12, a revolving
// customer whose last item takes the minimum payment's line, credits in
// their own column, the forms one line higher without a due date, and which
// customers each option prints. Statements change no company file.
#include <gtest/gtest.h>

#include <algorithm>

#include "company_fixture.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

constexpr int kReportFile = 4;
constexpr size_t kFormLines = 42;

// A form's lines by number from 1; the others are blank.
using FormLines = std::vector<std::pair<int, std::string>>;

FormLines operator+(FormLines lines, const FormLines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

std::vector<std::string> forms(std::initializer_list<FormLines> each) {
  std::vector<std::string> lines;
  for (const FormLines& form : each) {
    std::vector<std::string> page(kFormLines);
    for (const auto& [number, text] : form) page.at(static_cast<size_t>(number - 1)) = text;
    lines.insert(lines.end(), page.begin(), page.end());
  }
  return lines;
}

// The company heading of the top of a form: its name on line 1, its first
// two text lines below it.
const FormLines kCompanyTexts = {{2, "                            100 Main Street"},
                                 {3, "                          Austin, Texas 78701"}};
const FormLines kCompanyHeading =
    FormLines{{1, "                             Acme Supplies"}} + kCompanyTexts;

// A balance-forward company (minimum payment 5 %) whose statements print its
// name and first two text lines. Customers, what they bring forward, their
// entries and their statements worked by hand (the as-of and statement
// date 01/31/86):
//   301 Able Hardware (A): 50.00 current, 20.00 in 31-60; invoices 4001-4010
//       of 1.00 (01/02-01/11; the last typed "  4010"), a receipt of 25.00 on
//       01/20 written before them. By date the receipt comes last and pays
//       the 20.00 and 5.00 of the current: 55.00, all current. 11 items.
//   302 Baker Supply (A): nothing brought forward; invoices 5001-5012 of
//       2.00 (01/13-01/24). 12 items: page numbers, and with a due-date line
//       the twelfth goes on a second form.
//   303 Vance Oil (V, payment 20.00): 400.00 current. 5 % of it is the 20.00
//       due; the period's credits of 5.00 leave it unpaid, so it moves to
//       31-60 (380.00 current). Invoices 6001-6008 of 1.00, a receipt of 5.00
//       on 01/10 paying 31-60 down to 15.00, invoice 6009: 389.00 current,
//       404.00 owed. Its minimum payment: 5 % of 389.00 is 19.45, below the
//       payment, so 20.00, plus the 15.00 past due: 35.00. 10 items.
//   304 Dawson Farms (A): 5.00 current and 5.00 in 61-90; a receipt of
//       25.00 leaves a credit of 15.00, all current.
//   305 Ellis Garage (A): nothing at all.
//   306 Fisher Fuel (F, payment 10.00): 20.00 current and 30.00 in 31-60,
//       no entries. One interval older: 30.00 in 61-90; the 10.00 due is
//       unpaid and moves to 31-60. It owes 50.00, and the minimum payment
//       asks all of it: the 10.00 on the current 10.00 and the 40.00 older,
//       which the ageing line shows as its total.
//   307 Grant Mills (A): one invoice 7001 of no amount.
void add_statement_company(PostingCompany& company) {
  CompanyConfig& config = company.config();
  config.numbers[config_number::kMinimumPayment] = 500;
  config.numbers[config_number::kCompanyHeading] = 1;
  config.texts = {"100 Main Street", "Austin, Texas 78701", "", ""};
  company.add_account(1000, "Cash in Bank");
  company.add_account(4000, "Sales");
  auto add = [&company](int number, const std::string& name, const std::string& billing,
                        double payment, std::array<double, 4> intervals) {
    Customer& customer = company.add_customer(number, name);
    customer.billing = billing;
    customer.payment = payment;
    for (size_t k = 0; k < intervals.size(); ++k) customer.amounts[k] = intervals[k];
    return &customer;
  };
  add(301, "Able Hardware", "A", 0, {5000, 2000, 0, 0})->address = {"12 Oak Street", "Suite 4",
                                                                    "Austin, TX 78701"};
  add(302, "Baker Supply", "A", 0, {})->address = {"PO Box 9", "", ""};
  add(303, "Vance Oil", "V", 2000, {40000, 0, 0, 0});
  add(304, "Dawson Farms", "A", 0, {500, 0, 500, 0});
  add(305, "Ellis Garage", "A", 0, {});
  add(306, "Fisher Fuel", "F", 1000, {2000, 3000, 0, 0});
  add(307, "Grant Mills", "A", 0, {});

  company.add_receipt(860120, true, 301, "", {{1000, 2500}});
  for (int i = 1; i <= 10; ++i) {
    std::string number = std::to_string(4000 + i);
    if (i == 10) number = "  " + number;
    company.add_invoice(860101 + i, i == 1, 301, number, {{4000, 100}}, "Nails");
  }
  for (int i = 1; i <= 12; ++i)
    company.add_invoice(860112 + i, i == 1, 302, std::to_string(5000 + i), {{4000, 200}}, "Paint");
  for (int i = 1; i <= 8; ++i)
    company.add_invoice(860101 + i, i == 1, 303, std::to_string(6000 + i), {{4000, 100}}, "Fuel");
  company.add_receipt(860110, true, 303, "", {{1000, 500}});
  company.add_invoice(860111, true, 303, "6009", {{4000, 100}}, "Fuel");
  company.add_receipt(860115, true, 304, "", {{1000, 2500}});
  company.add_invoice(860125, true, 307, "7001", {{4000, 0}}, "Nothing");
}

const FormLines kAble =
    kCompanyHeading +
    FormLines{
        {11, "         Able Hardware                                           301  01/31/86"},
        {12, "         12 Oak Street"},
        {13, "         Suite 4"},
        {14, "         Austin, TX 78701"},
        {18, "                         Payment due by 02/15/86"},
        {22, "                  Balance Forward                                        70.00 "},
        {23, "01/02/86 4001     Nails                        1.00                      71.00 "},
        {24, "01/03/86 4002     Nails                        1.00                      72.00 "},
        {25, "01/04/86 4003     Nails                        1.00                      73.00 "},
        {26, "01/05/86 4004     Nails                        1.00                      74.00 "},
        {27, "01/06/86 4005     Nails                        1.00                      75.00 "},
        {28, "01/07/86 4006     Nails                        1.00                      76.00 "},
        {29, "01/08/86 4007     Nails                        1.00                      77.00 "},
        {30, "01/09/86 4008     Nails                        1.00                      78.00 "},
        {31, "01/10/86 4009     Nails                        1.00                      79.00 "},
        {32, "01/11/86 4010     Nails                        1.00                      80.00 "},
        {33, "01/20/86                                                  25.00          55.00 "},
        {36, "             55.00            .00            .00            .00          55.00 "},
        {38, "                     Thank you for your business"},
    };
const FormLines kBakerPage1 =
    kCompanyTexts +
    FormLines{
        {1, "                             Acme Supplies                     Page 1"},
        {11, "         Baker Supply                                            302  01/31/86"},
        {12, "         PO Box 9"},
        {18, "                         Payment due by 02/15/86"},
        {22, "                  Balance Forward                                          .00 "},
        {23, "01/13/86 5001     Paint                        2.00                       2.00 "},
        {24, "01/14/86 5002     Paint                        2.00                       4.00 "},
        {25, "01/15/86 5003     Paint                        2.00                       6.00 "},
        {26, "01/16/86 5004     Paint                        2.00                       8.00 "},
        {27, "01/17/86 5005     Paint                        2.00                      10.00 "},
        {28, "01/18/86 5006     Paint                        2.00                      12.00 "},
        {29, "01/19/86 5007     Paint                        2.00                      14.00 "},
        {30, "01/20/86 5008     Paint                        2.00                      16.00 "},
        {31, "01/21/86 5009     Paint                        2.00                      18.00 "},
        {32, "01/22/86 5010     Paint                        2.00                      20.00 "},
        {33, "01/23/86 5011     Paint                        2.00                      22.00 "},
        {38, "                            (See Next Page)"},
    };
const FormLines kBakerPage2 =
    kCompanyTexts +
    FormLines{
        {1, "                             Acme Supplies                     Page 2"},
        {11, "         Baker Supply                                            302  01/31/86"},
        {18, "                         Payment due by 02/15/86"},
        {22, "01/24/86 5012     Paint                        2.00                      24.00 "},
        {36, "             24.00            .00            .00            .00          24.00 "},
        {38, "                     Thank you for your business"},
    };
// 303's balance forward and items, the same on its statement and on its
// notice: both have a line 18.
const FormLines kVanceItems = {
    {22, "                  Balance Forward                                       400.00 "},
    {23, "01/02/86 6001     Fuel                         1.00                     401.00 "},
    {24, "01/03/86 6002     Fuel                         1.00                     402.00 "},
    {25, "01/04/86 6003     Fuel                         1.00                     403.00 "},
    {26, "01/05/86 6004     Fuel                         1.00                     404.00 "},
    {27, "01/06/86 6005     Fuel                         1.00                     405.00 "},
    {28, "01/07/86 6006     Fuel                         1.00                     406.00 "},
    {29, "01/08/86 6007     Fuel                         1.00                     407.00 "},
    {30, "01/09/86 6008     Fuel                         1.00                     408.00 "},
    {31, "01/10/86                                                   5.00         403.00 "},
    {32, "01/11/86 6009     Fuel                         1.00                     404.00 "},
    {38, "                            (See Next Page)"},
};
const FormLines kVanceForm1 =
    kCompanyHeading + kVanceItems +
    FormLines{
        {11, "         Vance Oil                                               303  01/31/86"},
        {18, "                         Payment due by 02/15/86"},
    };
const FormLines kVanceForm2 =
    kCompanyHeading +
    FormLines{
        {11, "         Vance Oil                                               303  01/31/86"},
        {18, "                         Payment due by 02/15/86"},
        {32, "                                            Minimum Payment              35.00 "},
        {36, "            389.00          15.00            .00            .00         404.00 "},
        {38, "                     Thank you for your business"},
    };
const FormLines kDawson =
    kCompanyHeading +
    FormLines{
        {11, "         Dawson Farms                                            304  01/31/86"},
        {18, "                         Payment due by 02/15/86"},
        {22, "                  Balance Forward                                        10.00 "},
        {23, "01/15/86                                                  25.00          15.00-"},
        {36, "             15.00-           .00            .00            .00          15.00-"},
        {38, "                     Thank you for your business"},
    };
const FormLines kEllis =
    kCompanyHeading +
    FormLines{
        {11, "         Ellis Garage                                            305  01/31/86"},
        {18, "                         Payment due by 02/15/86"},
        {22, "                  Balance Forward                                          .00 "},
        {36, "               .00            .00            .00            .00            .00 "},
        {38, "                     Thank you for your business"},
    };
const FormLines kFisher =
    kCompanyHeading +
    FormLines{
        {11, "         Fisher Fuel                                             306  01/31/86"},
        {18, "                         Payment due by 02/15/86"},
        {22, "                  Balance Forward                                        50.00 "},
        {36, "             10.00          10.00          30.00            .00          50.00 "},
        {38, "                     Thank you for your business"},
    };
const FormLines kGrant =
    kCompanyHeading +
    FormLines{
        {11, "         Grant Mills                                             307  01/31/86"},
        {18, "                         Payment due by 02/15/86"},
        {22, "                  Balance Forward                                          .00 "},
        {23, "01/25/86 7001     Nothing                       .00                        .00 "},
        {36, "               .00            .00            .00            .00            .00 "},
        {38, "                     Thank you for your business"},
    };
const FormLines kVanceNotice1 =
    kVanceItems +
    FormLines{
        {11, "         Vance Oil                                               303  01/31/86"},
        {18, "             *** PAST DUE NOTICE *** PAST DUE NOTICE ***"},
    };
const FormLines kVanceNotice2 = {
    {11, "         Vance Oil                                               303  01/31/86"},
    {18, "             *** PAST DUE NOTICE *** PAST DUE NOTICE ***"},
    {32, "                                            Minimum Payment              35.00 "},
    {36, "            389.00          15.00            .00            .00         404.00 "},
    {39, "                        Please remit promptly"},
};
const FormLines kFisherNotice = {
    {11, "         Fisher Fuel                                             306  01/31/86"},
    {18, "             *** PAST DUE NOTICE *** PAST DUE NOTICE ***"},
    {22, "                  Balance Forward                                        50.00 "},
    {36, "             10.00          10.00          30.00            .00          50.00 "},
    {39, "                        Please remit promptly"},
};
const FormLines kAbleActive =
    kCompanyHeading +
    FormLines{
        {11, "         Able Hardware                                           301  01/31/86"},
        {12, "         12 Oak Street"},
        {13, "         Suite 4"},
        {14, "         Austin, TX 78701"},
        {21, "                  Balance Forward                                        70.00 "},
        {22, "01/02/86 4001     Nails                        1.00                      71.00 "},
        {23, "01/03/86 4002     Nails                        1.00                      72.00 "},
        {24, "01/04/86 4003     Nails                        1.00                      73.00 "},
        {25, "01/05/86 4004     Nails                        1.00                      74.00 "},
        {26, "01/06/86 4005     Nails                        1.00                      75.00 "},
        {27, "01/07/86 4006     Nails                        1.00                      76.00 "},
        {28, "01/08/86 4007     Nails                        1.00                      77.00 "},
        {29, "01/09/86 4008     Nails                        1.00                      78.00 "},
        {30, "01/10/86 4009     Nails                        1.00                      79.00 "},
        {31, "01/11/86 4010     Nails                        1.00                      80.00 "},
        {32, "01/20/86                                                  25.00          55.00 "},
        {36, "             55.00            .00            .00            .00          55.00 "},
    };
const FormLines kBakerActive =
    kCompanyTexts +
    FormLines{
        {1, "                             Acme Supplies                     Page 1"},
        {11, "         Baker Supply                                            302  01/31/86"},
        {12, "         PO Box 9"},
        {21, "                  Balance Forward                                          .00 "},
        {22, "01/13/86 5001     Paint                        2.00                       2.00 "},
        {23, "01/14/86 5002     Paint                        2.00                       4.00 "},
        {24, "01/15/86 5003     Paint                        2.00                       6.00 "},
        {25, "01/16/86 5004     Paint                        2.00                       8.00 "},
        {26, "01/17/86 5005     Paint                        2.00                      10.00 "},
        {27, "01/18/86 5006     Paint                        2.00                      12.00 "},
        {28, "01/19/86 5007     Paint                        2.00                      14.00 "},
        {29, "01/20/86 5008     Paint                        2.00                      16.00 "},
        {30, "01/21/86 5009     Paint                        2.00                      18.00 "},
        {31, "01/22/86 5010     Paint                        2.00                      20.00 "},
        {32, "01/23/86 5011     Paint                        2.00                      22.00 "},
        {33, "01/24/86 5012     Paint                        2.00                      24.00 "},
        {36, "             24.00            .00            .00            .00          24.00 "},
    };
const FormLines kVanceActive =
    kCompanyHeading +
    FormLines{
        {11, "         Vance Oil                                               303  01/31/86"},
        {21, "                  Balance Forward                                       400.00 "},
        {22, "01/02/86 6001     Fuel                         1.00                     401.00 "},
        {23, "01/03/86 6002     Fuel                         1.00                     402.00 "},
        {24, "01/04/86 6003     Fuel                         1.00                     403.00 "},
        {25, "01/05/86 6004     Fuel                         1.00                     404.00 "},
        {26, "01/06/86 6005     Fuel                         1.00                     405.00 "},
        {27, "01/07/86 6006     Fuel                         1.00                     406.00 "},
        {28, "01/08/86 6007     Fuel                         1.00                     407.00 "},
        {29, "01/09/86 6008     Fuel                         1.00                     408.00 "},
        {30, "01/10/86                                                   5.00         403.00 "},
        {31, "01/11/86 6009     Fuel                         1.00                     404.00 "},
        {32, "                                            Minimum Payment              35.00 "},
        {36, "            389.00          15.00            .00            .00         404.00 "},
    };
const FormLines kDawsonActive =
    kCompanyHeading +
    FormLines{
        {11, "         Dawson Farms                                            304  01/31/86"},
        {21, "                  Balance Forward                                        10.00 "},
        {22, "01/15/86                                                  25.00          15.00-"},
        {36, "             15.00-           .00            .00            .00          15.00-"},
    };
const FormLines kFisherActive =
    kCompanyHeading +
    FormLines{
        {11, "         Fisher Fuel                                             306  01/31/86"},
        {21, "                  Balance Forward                                        50.00 "},
        {36, "             10.00          10.00          30.00            .00          50.00 "},
    };
const FormLines kFisherSelected =
    kCompanyHeading +
    FormLines{
        {11, "         Fisher Fuel                                             306  01/31/86"},
        {18, "                         Payment due by 02/29/84"},
        {22, "                  Balance Forward                                        50.00 "},
        {36, "             10.00          10.00          30.00            .00          50.00 "},
    };
const FormLines kDawsonSelected =
    kCompanyHeading +
    FormLines{
        {11, "         Dawson Farms                                            304  01/31/86"},
        {18, "                         Payment due by 02/29/84"},
        {22, "                  Balance Forward                                        10.00 "},
        {23, "01/15/86                                                  25.00          15.00-"},
        {36, "             15.00-           .00            .00            .00          15.00-"},
    };

// The alignment pattern: one form of X's where the fields go.
const std::vector<std::string> kAlignmentPattern = [] {
  const std::string x30(30, 'X');
  const std::string item =
      "XX/XX/XX XXXXXXXX XXXXXXXXXXXXXXXXXXXX  XXXXXXX.XX- XXXXXXX.XX- XXX,XXX,XXX.XX-";
  FormLines lines;
  for (int n = 1; n <= 5; ++n) lines.push_back({n, std::string(25, ' ') + x30});
  lines.push_back({11, "         " + x30 + std::string(22, ' ') + "XXXXXXXX XX/XX/XX"});
  for (int n = 12; n <= 14; ++n) lines.push_back({n, "         " + x30});
  lines.push_back({17, std::string(30, ' ') + "Payment due by XX/XX/XX"});
  for (int n = 22; n <= 33; ++n) lines.push_back({n, item});
  lines.push_back(
      {36, "   XXX,XXX,XXX.XX- XXX,XXX,XXX.XX-XXX,XXX,XXX.XX-XXX,XXX,XXX.XX-XXX,XXX,XXX.XX-"});
  lines.push_back({38, std::string(50, 'X')});
  lines.push_back({39, std::string(50, 'X')});
  return forms({lines});
}();

// The forms are in (Enter at "When ready press"), then the answers to the
// alignment questions.
std::string forms_in(const std::string& alignment = "N{ENTER}") { return "{ENTER}" + alignment; }
// The two message lines, the due date (not asked for past-due notices) and OK.
std::string run_dialog(const std::string& message1, const std::string& message2,
                       const std::string& due_date = "") {
  return message1 + "{ENTER}" + message2 + "{ENTER}" + due_date + "{ENTER}";
}
// The reminder at the end of the run.
constexpr const char* kFormsOut = "{ENTER}";

class ReportsStatements : public ::testing::Test {
 protected:
  ReportsStatements() : company(installation) {}
  void SetUp() override {
    write_system_config(installation, kReportFile);
    add_statement_company(company);
  }
  std::vector<std::string> report() const {
    return report_lines(installation.read_text(company.host_file(CompanyFileKind::kReport)));
  }

  TestInstallation installation{posting_conf()};
  PostingCompany company;
};

struct StatementCase {
  const char* name;
  bool company_heading;
  std::string command;
  std::string keys;  // after the queue ran
  std::vector<std::string> expected;
  const char* screen_title;
};

void PrintTo(const StatementCase& c, std::ostream* os) { *os << c.name; }

class ReportsStatementsPrint : public ReportsStatements,
                               public ::testing::WithParamInterface<StatementCase> {};

TEST_P(ReportsStatementsPrint, MatchesTheFormsWorkedByHand) {
  const StatementCase& c = GetParam();
  company.config().numbers[config_number::kCompanyHeading] = c.company_heading ? 1 : 0;
  RunResult run = post_then_run(company, {c.command}, c.keys);
  expect_report_lines(report(), c.expected);
  const Snap* done = handoff_snap(run, "02QRN", 1);
  ASSERT_NE(done, nullptr) << all_snaps(run);
  EXPECT_EQ(done->row(1), centred(c.screen_title));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportsStatementsPrint,
    ::testing::Values(
        // One alignment pattern first. The six digits of the due date are
        // taken as a date.
        StatementCase{"AllStatements", true, "38.1",
                      forms_in("Y{ENTER}N{ENTER}") + "{ENTER}" +
                          run_dialog("Thank you for your business", "", "021586") + "{ENTER}" +
                          kFormsOut,
                      [] {
                        std::vector<std::string> lines = kAlignmentPattern;
                        std::vector<std::string> statements =
                            forms({kAble, kBakerPage1, kBakerPage2, kVanceForm1, kVanceForm2,
                                   kDawson, kEllis, kFisher, kGrant});
                        lines.insert(lines.end(), statements.begin(), statements.end());
                        return lines;
                      }(),
                      " A/R - Print All Statements "},
        // Without zero balances: nothing owed and nothing posted (305), or
        // posted of no amount (307), gets no statement.
        StatementCase{
            "AllWithoutZeroBalances", true, "38.1",
            forms_in() + "N{ENTER}" + run_dialog("Thank you for your business", "", "02/15/86") +
                "{ENTER}" + kFormsOut,
            forms({kAble, kBakerPage1, kBakerPage2, kVanceForm1, kVanceForm2, kDawson, kFisher}),
            " A/R - Print All Statements "},
        // Only what is past due: 303 owes 15.00 in 31-60, 306 is unpaid.
        // No company heading; no due date is asked.
        StatementCase{"PastDueNotices", false, "38.3",
                      forms_in() + run_dialog("", "Please remit promptly") + kFormsOut,
                      forms({kVanceNotice1, kVanceNotice2, kFisherNotice}),
                      " A/R - Past Due Notices "},
        // Enter on the date mask: no due date, and every form one line
        // higher, so that 12 items fit on one and the revolving customer's
        // last item leaves the minimum payment's line free.
        StatementCase{
            "ActiveWithoutDueDate", true, "38.4",
            forms_in() + run_dialog("", "") + "{ENTER}" + kFormsOut,
            forms({kAbleActive, kBakerActive, kVanceActive, kDawsonActive, kFisherActive}),
            " A/R - Print Active Statements "}),
    [](const ::testing::TestParamInfo<StatementCase>& info) { return info.param.name; });

// A due date is refused until it is a real day in one of the two forms,
// its year of two digits; a customer number not in the list is refused;
// each customer typed gets its statement at once and stays shown until the
// next.
TEST_F(ReportsStatements, SelectiveStatementsCheckTheDueDateAndTheCustomer) {
  const char* bad_dates[] = {"13/01/86", "02/29/85", "04/31/86", "01/31/2027",
                             "1/31/86",  "01-31-86", "013286",   "0131"};
  std::string keys = forms_in() + "{ENTER}{ENTER}";
  for (const char* date : bad_dates) keys += std::string(date) + "{ENTER}{SNAP}{ENTER}";
  keys += "02/29/84{ENTER}{ENTER}";
  keys += "999{ENTER}{SNAP}{ENTER}306{ENTER}{SNAP}304{ENTER}{F1}" + std::string(kFormsOut);
  RunResult run = post_then_run(company, {"38.2"}, keys);

  std::vector<const Snap*> snaps = snaps_taken(run);
  size_t dates = std::size(bad_dates);
  ASSERT_EQ(snaps.size(), dates + 2) << all_snaps(run);
  for (size_t i = 0; i < dates; ++i)
    EXPECT_EQ(message_of(*snaps[i]), "Error: Invalid Date") << bad_dates[i];
  EXPECT_EQ(message_of(*snaps[dates]), "Error: Invalid Customer Number");
  EXPECT_EQ(snaps[dates]->row(7), "          Customer: 999");
  const Snap& after_306 = *snaps[dates + 1];
  EXPECT_EQ(after_306.row(7), "          Customer: 306 - Fisher Fuel");
  EXPECT_EQ(after_306.row(16), "          Date Payment Due: 02/29/84");
  EXPECT_EQ(after_306.row(20), "          Enter customer number or F1");
  expect_report_lines(report(), forms({kFisherSelected, kDawsonSelected}));
}

// On the screen a statement's 79 columns print without the margin, so that
// its right edge shows: the customer's number and the date, the balances;
// the viewer shows the form whole again from the command prompt.
TEST_F(ReportsStatements, OnTheScreenEveryColumnShows) {
  write_system_config(installation, 0);
  RunResult run = post_then_run(company, {"38.2"},
                                "{ENTER}{ENTER}02/15/86{ENTER}{ENTER}303{ENTER}{F1}"
                                "{F8}{SNAP}{END}{SNAP}");
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 2u) << all_snaps(run);
  // A line of a form as the snaps show it, without its trailing blanks.
  auto form_line = [](const FormLines& form, int number) {
    for (const auto& [at, text] : form)
      if (at == number) return text.substr(0, text.find_last_not_of(' ') + 1);
    return std::string();
  };
  const Snap& top = *snaps[0];
  EXPECT_EQ(top.row(10), form_line(kVanceForm1, 11)) << top.text();
  EXPECT_EQ(top.row(21),
            "                  Balance Forward                                       400.00");
  EXPECT_EQ(top.row(22),
            "01/02/86 6001     Fuel                         1.00                     401.00");
  const Snap& end = *snaps[1];
  bool ageing = false;
  for (int row = 0; row < 23; ++row) ageing = ageing || end.row(row) == form_line(kVanceForm2, 36);
  EXPECT_TRUE(ageing) << end.text();
}

// Statements need a posted ledger: nothing is printed before command 31.
TEST_F(ReportsStatements, LedgerNotPosted) {
  company.write();
  RunResult run = installation.run(run_queue_keys({"38.1"}) + "{SNAP}{ENTER}", true);
  ASSERT_EQ(run.status, 3) << all_snaps(run);
  bool told = false;
  for (const Snap& snap : run.snaps)
    told = told || message_of(snap) == "Error: A/R Ledger Not Posted";
  EXPECT_TRUE(told) << all_snaps(run);
  EXPECT_FALSE(installation.exists(company.host_file(CompanyFileKind::kReport)));
}

// END at the alignment question ends the run before any statement, and the
// operator is still reminded to take the forms out.
TEST_F(ReportsStatements, EndAtTheAlignmentQuestion) {
  RunResult run = post_then_run(company, {"38.4"}, forms_in("{F1}") + "{SNAP}" + kFormsOut);
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 1u) << all_snaps(run);
  const Snap* reminder = snaps[0];
  EXPECT_EQ(reminder->row(8), "                         The Print Statements");
  EXPECT_EQ(reminder->row(9), "                         command has ended. Ensure that");
  EXPECT_EQ(reminder->row(10), "                         proper forms are inserted in");
  EXPECT_EQ(reminder->row(11), "                         the printer before continuing.");
  EXPECT_EQ(reminder->row(13), "                         To continue, press ENTER");
  EXPECT_EQ(reminder->row(24), "");
  EXPECT_TRUE(report().empty());
  EXPECT_NE(handoff_snap(run, "02QRN", 1), nullptr) << all_snaps(run);
}

}  // namespace
}  // namespace arbill::e2e
