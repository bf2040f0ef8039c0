// arbill export --aged and --ledger-report: the aged receivables agree,
// customer by customer and in the total row, with the figures command 36
// prints of the same company, and the ledger's rows with the lines of 35;
// LibreOffice reads both as spreadsheets where it is installed.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "company_fixture.hpp"
#include "edit_support.hpp"
#include "files/csv_accounts.hpp"
#include "pdf_support.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

constexpr int kReportFile = 4;

// "1,234.56-" as cents; a blank field as 0.
double printed_cents(std::string text) {
  // Blanks and commas go first: a trailing blank would otherwise hide the minus sign looked for at
  // the end. "1,234.56-" becomes "1234.56-", then 123456 cents, returned as -123456.
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == ','; }),
             text.end());
  // This return must come before back(), which is undefined on an empty string.
  if (text.empty()) return 0;
  bool negative = text.back() == '-';
  if (negative) text.pop_back();
  // The product of a decimal fraction and 100 may fall just beside a whole number; rounding makes
  // it whole cents, so that the tests can compare with EXPECT_EQ.
  double cents = std::round(std::stod(text) * 100);
  return negative ? -cents : cents;
}

// A text csv_cents refuses fails the test without stopping it; the caller still gets a number
// back.
double csv_cents_of(const std::string& text) {
  double cents = 0;
  EXPECT_TRUE(csv_cents(text, cents)) << text;
  return cents;
}

// end_column is one past the field's last character: field(line, 30) takes indexes 15 to 29. A
// line that ends before the field starts gives "", which printed_cents reads as 0, and one that
// ends inside it gives the part that is there. end_column must not be less than width.
std::string field(const std::string& line, int end_column, int width = 15) {
  if (static_cast<int>(line.size()) < end_column - width) return "";
  return line.substr(static_cast<size_t>(end_column - width), static_cast<size_t>(width));
}

// A customer as the aged receivables print it: its two lines.
struct AgedFigures {
  int number = 0;
  // In cents, youngest first: 0-30, 31-60, 61-90, over 90. This is the order of CSV columns 3 to
  // 6, so one index serves both.
  std::array<double, 4> intervals{};
  double ending = 0;
};

// A customer is known by a digit in the first column of a line; other lines are passed over. The
// amounts alternate between its two lines: the second holds those ending at columns 30, 52 and 74,
// the first those at 41 and 63.
std::vector<AgedFigures> aged_report_figures(const std::vector<std::string>& lines) {
  std::vector<AgedFigures> customers;
  // Stopping one line early keeps lines[i + 1] in range, and adding to i rather than subtracting
  // from size() keeps an empty report from wrapping round.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& first = lines[i];
    if (first.size() < 4 || !std::isdigit(static_cast<unsigned char>(first[0]))) continue;
    const std::string& second = lines[i + 1];
    AgedFigures figures;
    figures.number = std::stoi(first.substr(0, 4));
    figures.intervals = {printed_cents(field(second, 30)), printed_cents(field(first, 41)),
                         printed_cents(field(second, 52)), printed_cents(field(first, 63))};
    figures.ending = printed_cents(field(second, 74));
    customers.push_back(figures);
    // Steps over the second line, so that it is not tried as the start of another customer.
    ++i;
  }
  return customers;
}

class ExportReceivables : public ::testing::Test {
 protected:
  ExportReceivables() : company(installation) {
    write_system_config(installation, kReportFile);
    add_many_customer_company(company);
  }
  ToolResult export_files(const std::vector<std::string>& options) {
    std::vector<std::string> args = {"export", "--drive-dir", installation.drive_dir('C'), "--code",
                                     "ACME01"};
    args.insert(args.end(), options.begin(), options.end());
    return run_tool(installation, args);
  }
  std::vector<CsvRow> rows_of(const std::string& name) {
    std::vector<CsvRow> rows;
    int bad_line = 0;
    EXPECT_TRUE(parse_csv(installation.read_text(name), rows, bad_line)) << bad_line;
    return rows;
  }

  // Must stay declared before company, whose constructor is given it: members are built in the
  // order of declaration.
  TestInstallation installation{posting_conf()};
  PostingCompany company;
};

TEST_F(ExportReceivables, AgedReceivablesAgreeWithTheAgedReport) {
  post_then_run(company, {"36"});
  std::vector<AgedFigures> printed = aged_report_figures(
      report_lines(installation.read_text(company.host_file(CompanyFileKind::kReport))));
  // Without this count, a report in which no customer was recognized would pass the comparison
  // loop without checking anything.
  ASSERT_EQ(printed.size(), static_cast<size_t>(kManyCustomers));

  ToolResult exported = export_files({"--aged", installation.path("aged.csv")});
  ASSERT_EQ(exported.status, 0) << exported.errors;
  EXPECT_EQ(exported.out, "exported the aged receivables of 35 customers to " +
                              installation.path("aged.csv") + "\n");
  std::vector<CsvRow> rows = rows_of("aged.csv");
  ASSERT_EQ(rows.size(), printed.size() + 2) << "a header, a row each, the total";
  EXPECT_EQ(rows[0].fields,
            (std::vector<std::string>{"Customer", "Name", "Billing Type", "0-30", "31-60", "61-90",
                                      "Over 90", "Balance", "Past Due", "Last Transaction"}));
  // The expected total row is added up here from the printed customers, not read from the report's
  // own total. Sums of whole cents are exact in a double, so they too can be compared with
  // EXPECT_EQ.
  std::array<double, 4> totals{};
  double ending = 0;
  for (size_t i = 0; i < printed.size(); ++i) {
    const std::vector<std::string>& row = rows[i + 1].fields;
    ASSERT_EQ(row.size(), 10u);
    EXPECT_EQ(row[0], std::to_string(printed[i].number));
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(csv_cents_of(row[3 + k]), printed[i].intervals[k]) << row[0] << " interval " << k;
      totals[k] += printed[i].intervals[k];
    }
    EXPECT_EQ(csv_cents_of(row[7]), printed[i].ending) << row[0];
    ending += printed[i].ending;
  }
  // The revolving 103 owes its minimum payment of 20.00 in 31-60.
  EXPECT_EQ(rows[3].fields[2], "V");
  EXPECT_EQ(rows[3].fields[8], "Y");
  EXPECT_EQ(rows[1].fields[8], "N");
  const std::vector<std::string>& total = rows.back().fields;
  EXPECT_EQ(total[0], "Total");
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(csv_cents_of(total[3 + k]), totals[k]);
  EXPECT_EQ(csv_cents_of(total[7]), ending);
}

// One row per line of the ledger: a customer's balance forward on its
// first, its ending balance on its last; dates as the spreadsheet reads
// them, as the customer's last transaction date. A second export to the
// same file needs --replace.
TEST_F(ExportReceivables, LedgerReportOneRowPerLine) {
  company.customer(101).last_date = 860120;
  post_then_run(company, {"35"});
  ToolResult exported = export_files({"--ledger-report", installation.path("ledger.csv"), "--aged",
                                      installation.path("aged.csv")});
  ASSERT_EQ(exported.status, 0) << exported.errors;
  std::vector<CsvRow> rows = rows_of("ledger.csv");
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(rows[0].fields,
            (std::vector<std::string>{"Customer", "Name", "Balance Forward", "Reference", "Entry",
                                      "Folio", "Date", "Description", "Amount", "Ending Balance"}));
  // 101: 50.00 brought forward, three invoices of 10.00, the receipt.
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"101", "Able Hardware", "50.00", "1001", "",
                                                      "IR", "1986-01-02", "Nails", "10.00", ""}));
  // 50.00 + 3 x 10.00 - 25.00 = 55.00. Row 4 is the customer's last line, so it has the ending
  // balance and leaves the balance forward blank.
  EXPECT_EQ(rows[4].fields, (std::vector<std::string>{"101", "Able Hardware", "", "", "", "CR",
                                                      "1986-01-20", "", "-25.00", "55.00"}));
  // The next customer starts right after; having nothing brought forward, it shows 0.00 rather
  // than a blank.
  EXPECT_EQ(rows[5].fields[0], "102");
  EXPECT_EQ(rows[5].fields[2], "0.00");
  EXPECT_EQ(rows.back().fields[0], "Total");
  EXPECT_EQ(rows_of("aged.csv")[1].fields[9], "1986-01-20");

  ToolResult again = export_files({"--ledger-report", installation.path("ledger.csv")});
  EXPECT_NE(again.status, 0);
  EXPECT_NE(again.errors.find("--replace"), std::string::npos) << again.errors;
  EXPECT_EQ(export_files({"--ledger-report", installation.path("ledger.csv"), "--replace"}).status,
            0);
}

TEST_F(ExportReceivables, LibreOfficeReadsBoth) {
  if (!tool_installed("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  // Nothing is posted in this test, so the company's files are written directly.
  company.write();
  ASSERT_EQ(export_files({"--aged", installation.path("aged.csv"), "--ledger-report",
                          installation.path("ledger.csv")})
                .status,
            0);
  for (const char* name : {"aged", "ledger"}) {
    // HOME is pointed into the installation so that LibreOffice keeps its profile there and not in
    // the user's own home. The cd lets the CSV names and the out folder be relative.
    ToolOutput converted =
        run_shell("cd '" + installation.home() + "' && HOME='" + installation.home() +
                  "' soffice --headless --convert-to xlsx --outdir out " + name + ".csv");
    EXPECT_EQ(converted.status, 0) << converted.out;
    EXPECT_TRUE(installation.exists(std::string("out/") + name + ".xlsx")) << converted.out;
  }
}

}  // namespace
}  // namespace arbill::e2e
