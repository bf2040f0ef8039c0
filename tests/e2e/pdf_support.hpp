// What the scenarios of the PDF printer share: a company of many customers
// whose statements run on to continuation forms, and the poppler tools that
// read back a PDF as a person's reader would (pdftotext, pdfinfo, pdftoppm).
#pragma once

#include <string>
#include <vector>

#include "posting_company.hpp"

namespace arbill::e2e {

// The conf line of a PDF printer on the parallel port, in printer/pdf.
constexpr const char* kPdfPrinterLine = "printer_parallel = pdf:printer/pdf\n";
constexpr const char* kPdfFolder = "printer/pdf";

// A balance-forward company (minimum payment 5 %) whose statements do not
// print its name, so the PDF printer draws the letterhead. Customers:
//   101 Able Hardware (A): 50.00 brought forward, invoices 1001-1003 of
//       10.00 and a receipt of 25.00: 55.00.
//   102 Baker Supply (A): invoices 2001-2014 of 2.00: 28.00; with a due
//       date its fourteen items take two forms.
//   103 Vance Oil (V, payment 20.00): 400.00 brought forward, nothing paid:
//       the 20.00 due moves to 31-60; past due.
//   104 Dawson Farms (A): 5.00 brought forward, a receipt of 25.00: a credit
//       of 20.00.
//   110-140 Customer 110 ... Customer 140 (A), each with its number in
//       cents brought forward (110: 1.10).
// 35 customers in all: a sheet and a part of labels.
void add_many_customer_company(PostingCompany& company);
constexpr int kManyCustomers = 35;

// The customer numbers of that company, in list order.
std::vector<int> many_company_customers();

struct ToolOutput {
  int status = -1;
  std::string out;  // standard output and standard error
};
ToolOutput run_shell(const std::string& command);
bool tool_installed(const std::string& tool);

// A page of lines cleaned of what a reader of the page cannot tell: the
// trailing blanks of each line, the blank lines at its top and bottom, and
// the blanks all its lines start with.
std::vector<std::string> as_read_back(std::vector<std::string> lines);
// The words of each line that is not blank, one blank between them: what
// pdftotext -layout gives back of a line whatever the blanks in it.
std::vector<std::string> words_of_lines(const std::vector<std::string>& lines);

// The pages of a PDF as pdftotext -layout gives them back, cleaned as above.
std::vector<std::vector<std::string>> pdf_pages(const std::string& path);
// The pages of a PDF rebuilt from where pdftotext -bbox finds each word: a
// word's column from its left edge and the width of a character (every
// character of the report's font is as wide), its line from its baseline
// and the distance between lines; cleaned as above. Blanks and blank lines
// come out exactly as printed.
std::vector<std::vector<std::string>> pdf_pages_by_position(const std::string& path);
// The text of one area of a page (points from the top left) read back.
std::vector<std::string> pdf_area(const std::string& path, int page, double x, double y,
                                  double width, double height);
int pdf_page_count(const std::string& path);

// The files in a folder, sorted.
std::vector<std::string> folder_files(const std::string& folder);

}  // namespace arbill::e2e
