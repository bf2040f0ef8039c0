/*
 * Fills a company with enough customers for a long print run, and reads finished PDFs back as
 * lines of text that a scenario can compare. The PDF readers build a poppler command, send it
 * through run_shell and pick their answer out of what it printed. Page text ends in as_read_back,
 * so expected lines should go through the same function before a comparison. Nothing is kept
 * between calls.
 */
#include "pdf_support.hpp"

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace arbill::e2e {

// Changes the company in memory; nothing reaches the disk until its write() is called. Money is in
// cents. Customers go in by rising number, the order many_company_customers() repeats, so a
// customer added here must be added there and counted in kManyCustomers.
void add_many_customer_company(PostingCompany& company) {
  CompanyConfig& config = company.config();
  config.numbers[config_number::kMinimumPayment] = 500;
  config.numbers[config_number::kCompanyHeading] = 0;
  config.texts = {"100 Main Street", "Austin, Texas 78701", "", ""};
  company.add_account(1000, "Cash in Bank");
  company.add_account(4000, "Sales");
  // Returns the stored customer, so the address can be set in the same statement, before another
  // customer is added.
  auto add = [&company](int number, const std::string& name, const std::string& billing,
                        double payment, double current) -> Customer& {
    Customer& customer = company.add_customer(number, name);
    customer.billing = billing;
    customer.payment = payment;
    customer.amounts[0] = current;
    return customer;
  };
  add(101, "Able Hardware", "A", 0, 5000).address = {"12 Oak Street", "Suite 4",
                                                     "Austin, TX 78701"};
  add(102, "Baker Supply", "A", 0, 0).address = {"PO Box 9", "Round Rock, TX 78664", ""};
  add(103, "Vance Oil", "V", 2000, 40000).address = {"7 Refinery Road", "Houston, TX 77001", ""};
  add(104, "Dawson Farms", "A", 0, 500).address = {"Route 2", "Lockhart, TX 78644", ""};
  for (int number = 110; number <= 140; ++number)
    add(number, "Customer " + std::to_string(number), "A", 0, number).address = {
        std::to_string(number) + " Elm Street", "Austin, TX 78702", ""};

  // Dated 860102 to 860104; the first opens the batch and the others join it. Amounts are given as
  // positive and add_invoice turns their sign.
  for (int i = 1; i <= 3; ++i)
    company.add_invoice(860101 + i, i == 1, 101, std::to_string(1000 + i), {{4000, 1000}}, "Nails");
  company.add_receipt(860120, true, 101, "", {{1000, 2500}});
  for (int i = 1; i <= 14; ++i)
    company.add_invoice(860105 + i, i == 1, 102, std::to_string(2000 + i), {{4000, 200}}, "Paint");
  // Added last though dated before some invoices above: the journal keeps the order of the calls,
  // not of the dates.
  company.add_receipt(860115, true, 104, "", {{1000, 2500}});
}

std::vector<int> many_company_customers() {
  std::vector<int> numbers = {101, 102, 103, 104};
  for (int number = 110; number <= 140; ++number) numbers.push_back(number);
  return numbers;
}

// The status is -1 when the pipe cannot be opened or the shell did not exit normally, so 0 means
// that the command ran and succeeded.
ToolOutput run_shell(const std::string& command) {
  ToolOutput result;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.out.append(buffer, got);
  int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The redirection run_shell appends comes after >/dev/null, so error text goes there too and the
// exit status alone gives the answer.
bool tool_installed(const std::string& tool) {
  return run_shell("command -v " + tool + " >/dev/null").status == 0;
}

namespace {

std::string quoted(const std::string& path) { return "'" + path + "'"; }

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// For example "   Ab ", "", "  Cd" becomes " Ab", "", "Cd": the smallest indent, 2, is taken off
// both lines, and the blank line between them stays.
std::vector<std::string> as_read_back(std::vector<std::string> lines) {
  // On a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
  // goes. This step must come first, as the later ones know a blank line by its being empty.
  for (auto& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  auto first = std::find_if(lines.begin(), lines.end(), [](auto& l) { return !l.empty(); });
  lines.erase(lines.begin(), first);
  size_t indent = std::string::npos;
  for (const auto& line : lines)
    if (!line.empty()) indent = std::min(indent, line.find_first_not_of(' '));
  if (indent != std::string::npos)
    for (auto& line : lines)
      if (!line.empty()) line.erase(0, indent);
  return lines;
}

// Blank lines are dropped, so an index in the result is not a line number of the page.
std::vector<std::string> words_of_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string joined;
    for (std::string word; in >> word;) joined += (joined.empty() ? "" : " ") + word;
    if (!joined.empty()) words.push_back(joined);
  }
  return words;
}

// Without a line that starts with "Pages:", as when pdfinfo fails, the answer is -1, and pdf_pages
// then returns no pages.
int pdf_page_count(const std::string& path) {
  ToolOutput info = run_shell("pdfinfo " + quoted(path));
  for (const std::string& line : split_lines(info.out))
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  return -1;
}

std::vector<std::vector<std::string>> pdf_pages(const std::string& path) {
  std::vector<std::vector<std::string>> pages;
  int count = pdf_page_count(path);
  for (int page = 1; page <= count; ++page) {
    std::string n = std::to_string(page);
    ToolOutput text =
        run_shell("pdftotext -layout -f " + n + " -l " + n + " " + quoted(path) + " -");
    std::string out = text.out;
    // pdftotext ends a page with a form feed. Left in, it would make a last line that is not empty
    // and keep the blank lines above it from being trimmed.
    out.erase(std::remove(out.begin(), out.end(), '\f'), out.end());
    pages.push_back(as_read_back(split_lines(out)));
  }
  return pages;
}

namespace {

struct PlacedWord {
  double x_min, x_max, baseline;
  std::string text;
};

double attribute(const std::string& line, const std::string& name) {
  size_t at = line.find(name + "=\"");
  return at == std::string::npos ? 0 : std::stod(line.substr(at + name.size() + 2));
}

// &amp; is replaced last, so that "&amp;lt;" comes out as the text "&lt;" and not as "<".
std::string unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities)
    for (size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, std::strlen(entity), character);
  return text;
}

// The character width is the width of all words divided by their characters, which holds for a
// font of one width. With a left edge of 36 and a width of 6, a word at 96 starts in column 10.
std::vector<std::string> lines_at_positions(const std::vector<PlacedWord>& words) {
  if (words.empty()) return {};
  double left = words[0].x_min, advance = 0, top = words[0].baseline;
  size_t characters = 0;
  std::vector<double> baselines;
  for (const PlacedWord& word : words) {
    left = std::min(left, word.x_min);
    top = std::min(top, word.baseline);
    advance += word.x_max - word.x_min;
    characters += word.text.size();
    baselines.push_back(word.baseline);
  }
  advance /= static_cast<double>(characters);
  std::sort(baselines.begin(), baselines.end());
  double pitch = 0;
  for (size_t i = 1; i < baselines.size(); ++i) {
    double step = baselines[i] - baselines[i - 1];
    if (step > 1 && (pitch == 0 || step < pitch)) pitch = step;
  }
  std::vector<std::string> lines;
  for (const PlacedWord& word : words) {
    size_t line = pitch > 0 ? static_cast<size_t>(std::lround((word.baseline - top) / pitch)) : 0;
    size_t column = static_cast<size_t>(std::lround((word.x_min - left) / advance));
    if (lines.size() <= line) lines.resize(line + 1);
    std::string& text = lines[line];
    // The line grows just as far as the word needs, so words may come in any order without cutting
    // off text further right.
    if (text.size() < column + word.text.size()) text.resize(column + word.text.size(), ' ');
    text.replace(column, word.text.size(), word.text);
  }
  return as_read_back(lines);
}

}  // namespace

// Relies on pdftotext writing each page tag and each word on a line of its own. A page without
// words still adds an empty entry, which keeps the page numbers right.
std::vector<std::vector<std::string>> pdf_pages_by_position(const std::string& path) {
  std::vector<std::vector<std::string>> pages;
  ToolOutput boxes = run_shell("pdftotext -bbox " + quoted(path) + " -");
  std::vector<PlacedWord> words;
  bool in_page = false;
  for (const std::string& line : split_lines(boxes.out)) {
    if (line.find("<page ") != std::string::npos) {
      words.clear();
      in_page = true;
    } else if (line.find("</page>") != std::string::npos && in_page) {
      pages.push_back(lines_at_positions(words));
      in_page = false;
    } else if (size_t open = line.find("<word "); open != std::string::npos) {
      size_t begin = line.find('>', open) + 1, end = line.find("</word>");
      // The baseline of a word is taken as the bottom of its box.
      words.push_back({attribute(line, "xMin"), attribute(line, "xMax"), attribute(line, "yMax"),
                       unescaped(line.substr(begin, end - begin))});
    }
  }
  return pages;
}

std::vector<std::string> pdf_area(const std::string& path, int page, double x, double y,
                                  double width, double height) {
  auto whole = [](double points) { return std::to_string(static_cast<int>(points)); };
  std::string n = std::to_string(page);
  // At 72 dots per inch a pixel is one point, so the area passes unscaled; whole() cuts fractions,
  // 36.9 to 36.
  ToolOutput text = run_shell("pdftotext -layout -r 72 -f " + n + " -l " + n + " -x " + whole(x) +
                              " -y " + whole(y) + " -W " + whole(width) + " -H " + whole(height) +
                              " " + quoted(path) + " -");
  std::string out = text.out;
  out.erase(std::remove(out.begin(), out.end(), '\f'), out.end());
  return as_read_back(split_lines(out));
}

// A folder that cannot be opened gives an empty list. The sort is needed because directory order
// is unspecified.
std::vector<std::string> folder_files(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace arbill::e2e
