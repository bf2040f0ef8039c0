// The PDF printer (printer_parallel = pdf:printer/pdf): the aged
// receivables (36), all statements (38.1), the past-due notices (38.3) and
// the mailing labels (34) of one queue, each one PDF named for the company,
// the command and the date, read back with pdftotext page by page against
// the same queue printed to the report file; one statement or notice PDF
// per customer with its balance, the index of each, thirty labels to a
// sheet; and nothing that is in the folder is written over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "company_fixture.hpp"
#include "pdf_support.hpp"
#include "posting_company.hpp"

namespace arbill::e2e {
namespace {

constexpr int kReportFile = 4;
constexpr int kParallelPrinter = 2;

const std::vector<std::string> kCommands = {"36", "38.1", "38.3", "34"};

// The dialogs of the queue: the statements' forms in and not aligned, the
// zero balances kept, a message and a due date (which puts the fourteen
// items of 102 on two forms), OK, the forms out; the notices likewise
// without a due date; the labels in, not aligned, and out.
const std::string kDialogs =
    "{ENTER}N{ENTER}{ENTER}Thank you for your business{ENTER}{ENTER}021586{ENTER}{ENTER}{ENTER}"
    "{ENTER}N{ENTER}{ENTER}Please remit promptly{ENTER}{ENTER}{ENTER}"
    "{ENTER}N{ENTER}{ENTER}";

constexpr int kReportPage = 66;
constexpr int kFormLines = 42;
constexpr int kLabelLines = 6;

std::string artefact_folder() {
  std::string folder = bin_dir() + "/../test-artifacts";
  std::filesystem::create_directories(folder);
  return folder;
}

// The queue printed: the company written, posted and printed in an
// installation of its own.
class PrintedQueue {
 public:
  explicit PrintedQueue(int destination, const std::string& extra_conf = "")
      : installation(menu_conf(extra_conf)), company(installation) {
    std::filesystem::create_directories(installation.path(kPdfFolder));
    write_system_config(installation, destination);
    add_many_customer_company(company);
  }
  RunResult print() { return post_then_run(company, kCommands, kDialogs); }
  std::string pdf(const std::string& name) const {
    return installation.path(std::string(kPdfFolder) + "/" + name);
  }

  TestInstallation installation;
  PostingCompany company;
};

// The report file's lines, cut as the printer cuts them: pages of the
// report's length, forms, labels.
class ReportFileLines {
 public:
  explicit ReportFileLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::vector<std::vector<std::string>> take(int pages, int lines_each) {
    std::vector<std::vector<std::string>> taken;
    for (int p = 0; p < pages; ++p) {
      size_t end = std::min(lines_.size(), next_ + static_cast<size_t>(lines_each));
      taken.push_back(as_read_back(
          {lines_.begin() + static_cast<long>(next_), lines_.begin() + static_cast<long>(end)}));
      next_ = end;
    }
    return taken;
  }
  bool all_taken() const { return next_ == lines_.size(); }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

// Every page of the PDF gives back the lines of its page of the report
// file: pdftotext -layout each line's words, and the words where pdftotext
// finds them each character in its column and line.
void expect_pages(const std::string& pdf, const std::vector<std::vector<std::string>>& printed,
                  const std::string& what) {
  std::vector<std::vector<std::string>> read_back = pdf_pages(pdf);
  std::vector<std::vector<std::string>> placed = pdf_pages_by_position(pdf);
  ASSERT_EQ(read_back.size(), printed.size()) << what;
  ASSERT_EQ(placed.size(), printed.size()) << what;
  for (size_t p = 0; p < printed.size(); ++p) {
    std::string page = what + " page " + std::to_string(p + 1);
    expect_report_lines(words_of_lines(read_back[p]), words_of_lines(printed[p]), page);
    expect_report_lines(placed[p], printed[p], page + " by position");
  }
}

class ReportsPdfPrinter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(tool_installed("pdftotext") && tool_installed("pdftoppm"))
        << "the PDF scenarios read the files back with poppler-utils";
  }
};

TEST_F(ReportsPdfPrinter, EveryPageGivesBackTheLinesOfTheReportFile) {
  PrintedQueue on_file(kReportFile);
  on_file.print();
  ReportFileLines lines(report_lines(
      on_file.installation.read_text(on_file.company.host_file(CompanyFileKind::kReport))));

  PrintedQueue on_pdf(kParallelPrinter, kPdfPrinterLine);
  RunResult run = on_pdf.print();
  EXPECT_FALSE(
      on_pdf.company.installation().exists(on_pdf.company.host_file(CompanyFileKind::kReport)));

  std::string aged = on_pdf.pdf("ACME01-36-1986-01-31.pdf");
  std::string statements = on_pdf.pdf("ACME01-38-1986-01-31.pdf");
  std::string notices = on_pdf.pdf("ACME01-38-1986-01-31-2.pdf");
  std::string labels = on_pdf.pdf("ACME01-34-1986-01-31.pdf");
  ASSERT_EQ(pdf_page_count(aged), 3) << all_snaps(run);
  expect_pages(aged, lines.take(3, kReportPage), "36");
  // A form for each customer, two for 102's fourteen items.
  expect_pages(statements, lines.take(kManyCustomers + 1, kFormLines), "38.1");
  // 103 owes 20.00 in 31-60.
  expect_pages(notices, lines.take(1, kFormLines), "38.3");
  std::vector<std::vector<std::string>> label_lines = lines.take(kManyCustomers, kLabelLines);
  EXPECT_TRUE(lines.all_taken());

  // Thirty labels on the first sheet, five on the second, across and then
  // down, each the lines of its label.
  ASSERT_EQ(pdf_page_count(labels), 2);
  constexpr double kPoint = 72 / 25.4;
  const double width = 66.7 * kPoint, height = 25.4 * kPoint, gap = 3.175 * kPoint;
  const double left = (215.9 * kPoint - 3 * width - 2 * gap) / 2;
  const double top = (279.4 * kPoint - 10 * height) / 2;
  for (int i = 0; i < kManyCustomers; ++i) {
    int page = i / 30 + 1, cell = i % 30;
    double x = left + (cell % 3) * (width + gap), y = top + (cell / 3) * height;
    EXPECT_EQ(words_of_lines(pdf_area(labels, page, x + 1, y + 1, width - 2, height - 2)),
              words_of_lines(label_lines[static_cast<size_t>(i)]))
        << "label " << i + 1;
  }
  for (int cell = kManyCustomers - 30; cell < 30; ++cell) {
    double x = left + (cell % 3) * (width + gap), y = top + (cell / 3) * height;
    EXPECT_TRUE(pdf_area(labels, 2, x + 1, y + 1, width - 2, height - 2).empty())
        << "the second sheet holds five labels; cell " << cell + 1 << " is empty";
  }
}

// Each customer's statement in a file of its own with its balance in its
// text, 102's on two pages; the past-due notice of 103; an index of each.
// Two files of those names were in the folder already: they are left as
// they were, the new ones take the next names, and the index says so. The
// first page of 102's statement is kept as a PNG among the test artefacts.
TEST_F(ReportsPdfPrinter, AStatementForEachCustomerAndTheirIndex) {
  PrintedQueue on_pdf(kParallelPrinter, kPdfPrinterLine);
  const std::string someone_elses = "not arbill's";
  for (const char* name : {"ACME01-36-1986-01-31.pdf", "ACME01-statement-0101-1986-01-31.pdf"})
    on_pdf.installation.write_text(std::string(kPdfFolder) + "/" + name, someone_elses);
  on_pdf.print();

  auto statement_file = [](int customer) {
    char name[64];
    std::snprintf(name, sizeof name, "ACME01-statement-%04d-1986-01-31%s.pdf", customer,
                  customer == 101 ? "-2" : "");
    return std::string(name);
  };
  std::vector<std::string> expected_files = {
      "ACME01-34-1986-01-31.pdf",      "ACME01-36-1986-01-31-2.pdf",
      "ACME01-36-1986-01-31.pdf",      "ACME01-38-1986-01-31-2.pdf",
      "ACME01-38-1986-01-31.pdf",      "ACME01-notice-0103-1986-01-31.pdf",
      "ACME01-notices-1986-01-31.csv", "ACME01-statement-0101-1986-01-31.pdf"};
  for (int customer : many_company_customers()) expected_files.push_back(statement_file(customer));
  expected_files.push_back("ACME01-statements-1986-01-31.csv");
  std::sort(expected_files.begin(), expected_files.end());
  EXPECT_EQ(folder_files(on_pdf.installation.path(kPdfFolder)), expected_files);
  for (const char* name : {"ACME01-36-1986-01-31.pdf", "ACME01-statement-0101-1986-01-31.pdf"})
    EXPECT_EQ(on_pdf.installation.read_text(std::string(kPdfFolder) + "/" + name), someone_elses);

  // The balances, as the foot of each statement shows them.
  std::map<int, std::string> balances = {
      {101, "55.00"}, {102, "28.00"}, {103, "400.00"}, {104, "20.00-"}};
  std::string index = "Customer,Name,File,Balance,Past Due\r\n";
  for (int customer : many_company_customers()) {
    if (!balances.count(customer)) {
      char amount[16];
      std::snprintf(amount, sizeof amount, "%d.%02d", customer / 100, customer % 100);
      balances[customer] = amount;
    }
    std::string file = statement_file(customer);
    std::vector<std::vector<std::string>> pages = pdf_pages_by_position(on_pdf.pdf(file));
    ASSERT_EQ(pages.size(), customer == 102 ? 2u : 1u) << file;
    std::string ageing_line = pages.back().at(pages.back().size() - 3);
    EXPECT_TRUE(ageing_line.ends_with(" " + balances[customer])) << file << ": " << ageing_line;
    std::string balance = balances[customer];
    if (balance.ends_with("-")) balance = "-" + balance.substr(0, balance.size() - 1);
    const std::map<int, std::string> names = {
        {101, "Able Hardware"}, {102, "Baker Supply"}, {103, "Vance Oil"}, {104, "Dawson Farms"}};
    std::string name =
        names.count(customer) ? names.at(customer) : "Customer " + std::to_string(customer);
    index += std::to_string(customer) + "," + name + "," + file + "," + balance + "," +
             (customer == 103 ? "Y" : "N") + "\r\n";
  }
  EXPECT_EQ(
      on_pdf.installation.read_text(std::string(kPdfFolder) + "/ACME01-statements-1986-01-31.csv"),
      index);
  EXPECT_EQ(
      on_pdf.installation.read_text(std::string(kPdfFolder) + "/ACME01-notices-1986-01-31.csv"),
      "Customer,Name,File,Balance,Past Due\r\n"
      "103,Vance Oil,ACME01-notice-0103-1986-01-31.pdf,400.00,Y\r\n");

  std::string png = artefact_folder() + "/statement-0102-page-1";
  std::filesystem::remove(png + ".png");
  ToolOutput rendered = run_shell("pdftoppm -png -r 100 -singlefile -f 1 -l 1 '" +
                                  on_pdf.pdf(statement_file(102)) + "' '" + png + "'");
  EXPECT_EQ(rendered.status, 0) << rendered.out;
  EXPECT_GT(std::filesystem::file_size(png + ".png"), 10000u) << "a page with its form drawn";
}

// A PDF printer whose folder is not there is a printer that is not ready:
// the operator is told three times, then the report goes to the screen, as
// for any printer, and no file is made anywhere.
TEST_F(ReportsPdfPrinter, AFolderThatIsNotThereIsAPrinterNotReady) {
  PrintedQueue queue(kParallelPrinter, "printer_parallel = pdf:printer/nowhere\n");
  RunResult run = post_then_run(queue.company, {"36"}, "{SNAP}{ENTER}{SNAP}{ENTER}{SNAP}{ENTER}");
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 3u) << all_snaps(run);
  for (const Snap* snap : snaps) EXPECT_EQ(message_of(*snap), "Error: Printer Not Ready");
  EXPECT_NE(handoff_snap(run, "02QRN", 1), nullptr) << all_snaps(run);
  EXPECT_FALSE(queue.installation.exists("printer/nowhere"));
  EXPECT_TRUE(folder_files(queue.installation.path(kPdfFolder)).empty());
}

}  // namespace
}  // namespace arbill::e2e
