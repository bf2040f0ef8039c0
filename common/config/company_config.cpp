/*
 * Turns the lines of a company's configuration file into a CompanyConfig and back. Reading takes
 * the items in a fixed order, ending with a range check over the numbers, and reports success only
 * when that check passes. Writing lists the same items in the same order, so the two have to
 * change together. The password travels through both as stored, already scrambled or equal to the
 * no-password marker.
 */
#include "company_config.hpp"

#include <cmath>

#include "codec.hpp"
#include "config_text.hpp"
#include "dos_files.hpp"
#include "program.hpp"

namespace arbill {

namespace {

constexpr int kInputPastEnd = 62;
constexpr double kLargestAccount = 9999;
constexpr double kLargestNumber = 100000000000.0;

// The numbers of the configuration: flags and choices of their few values,
// account numbers, and otherwise no negative numbers, whole but for the two
// finance-charge rates.
bool numbers_sound(const CompanyConfig& config) {
  using namespace config_number;
  struct Range {
    int number;
    double high;
  };
  // Only numbers with a tighter limit than kLargestNumber are listed; the loop below falls back to
  // that limit for the others.
  constexpr Range kRanges[] = {
      {kLedgerMethod, 1},
      {kTransfer, 1},
      {kKeepIndex, 1},
      {kInvoiceNumbering, 2},
      {kReceivables, kLargestAccount},
      {kCash, kLargestAccount},
      {kFinanceCharge, kLargestAccount},
  };
  for (int i = 0; i < static_cast<int>(config.numbers.size()); ++i) {
    double value = config.numbers[static_cast<size_t>(i)];
    double high = kLargestNumber;
    for (const Range& range : kRanges)
      if (range.number == i) high = range.high;
    bool rate = i == kRate1 || i == kRate2;
    // The test for a finite value is needed because NaN fails both range comparisons, and a rate
    // skips the whole-number test. 12.5 is accepted as a rate but refused as an account number.
    if (!std::isfinite(value) || value < 0 || value > high || (!rate && value != std::floor(value)))
      return false;
  }
  for (double value : config.doubles)
    if (!std::isfinite(value) || value < 0 || value > kLargestNumber) return false;
  return true;
}

}  // namespace

bool CompanyConfig::open_item() const { return numbers[config_number::kLedgerMethod] == 1; }
bool CompanyConfig::keeps_invoice_index() const { return numbers[config_number::kKeepIndex] == 1; }
bool CompanyConfig::numeric_numbering() const {
  return numbers[config_number::kInvoiceNumbering] != kFreeTextNumbering;
}

void split_company_line(const std::string& line, const std::string& marker,
                        CompanyConfig& config) {
  size_t first = line.find(kCompanyLineSeparator);
  // A line without separators is all name, and the company gets the marker as its password.
  if (first == std::string::npos) {
    config.name = line;
    config.password = marker;
    config.extra.clear();
    return;
  }
  config.name = line.substr(0, first);
  std::string rest = line.substr(first + 1);
  size_t second = rest.find(kCompanyLineSeparator);
  if (second == std::string::npos) {
    config.password = rest;
    config.extra.clear();
    return;
  }
  config.password = rest.substr(0, second);
  // Only the first two separators divide the line; a further one stays inside extra.
  config.extra = rest.substr(second + 1);
}

// Both separators are written even when password or extra is empty, so reading the line back finds
// each part in its place.
std::string company_line(const CompanyConfig& config) {
  return config.name + kCompanyLineSeparator + config.password + kCompanyLineSeparator +
         pad_right(config.extra, 8);
}

// config is filled while the items are read, so after an error it may hold a mix of old and new
// values.
int read_company_config(const std::string& dos_name, CompanyConfig& config) {
  std::vector<std::string> lines;
  if (int error = dos::read_lines(dos_name, lines)) return error;
  ItemReader items(std::move(lines));
  std::string line;
  if (!items.text(line)) return kInputPastEnd;
  split_company_line(line, no_password_marker(), config);
  for (auto& text : config.texts)
    if (!items.text(text)) return kInputPastEnd;
  // Every number is a plain decimal, as the file is written: "nan", "inf",
  // a word or an exponent is damage, not 0 or the digits before the "e".
  bool sound = true;
  // An item that is no number does not stop the loop, so a file that is both damaged and cut short
  // here gives error 62, not damage.
  for (double& number : config.numbers) {
    ItemReader::Read read = items.decimal(number);
    if (read == ItemReader::Read::kEnd) return kInputPastEnd;
    sound = sound && read == ItemReader::Read::kNumber;
  }
  // The doubles may be missing in a file that only the menu reads.
  for (double& number : config.doubles) {
    number = 0;
    ItemReader::Read read = items.decimal(number);
    if (read == ItemReader::Read::kEnd) break;
    sound = sound && read == ItemReader::Read::kNumber;
  }
  return sound && numbers_sound(config) ? 0 : error_code::kDamagedFile;
}

// A full file has 27 lines: 1 company line, 4 texts, 19 numbers and 3 doubles.
std::vector<std::string> company_config_lines(const CompanyConfig& config) {
  std::vector<std::string> lines = {company_line(config)};
  lines.insert(lines.end(), config.texts.begin(), config.texts.end());
  for (double number : config.numbers) lines.push_back(number_item(number));
  for (double number : config.doubles) lines.push_back(number_item(number));
  return lines;
}

int write_company_config(const std::string& dos_name, const CompanyConfig& config) {
  return dos::write_lines(dos_name, company_config_lines(config));
}

CompanyConfig new_company_config(const std::string& marker) {
  CompanyConfig config;
  config.password = marker;
  config.extra = std::string(8, ' ');
  // 1 is automatic numbering. Numbers not set here stay 0, which for the receivables account means
  // never specified.
  config.numbers[config_number::kInvoiceNumbering] = 1;
  config.numbers[config_number::kAgeingInterval] = 30;
  config.numbers[12] = 60;
  config.numbers[13] = 90;
  config.numbers[config_number::kFiscalYearEnd] = 12;
  return config;
}

std::string no_password_marker() { return dos::installation().no_password_marker; }

// Both sides are put in capitals, so the case used in the setting does not matter.
bool accepts_any_password(const CompanyConfig& config) {
  return to_upper(config.password) == to_upper(no_password_marker());
}

std::string scramble_password(const std::string& typed) {
  std::string result = to_upper(typed);
  // Positions count from 1: "ABC" becomes "@@@", as 65 - 1, 66 - 2 and 67 - 3 are all 64.
  for (size_t i = 0; i < result.size(); ++i)
    result[i] = static_cast<char>(static_cast<unsigned char>(result[i]) - (i + 1));
  return result;
}

}  // namespace arbill
