/*
 * Turns the text lines of a company status into a CompanyStatus and back, and answers small
 * questions about one. read_status parses into a local object, tests the numbers against what
 * their places may hold, and hands the result over only when the whole is sound. status_lines must
 * keep the order read_status expects: count, items, bounds, totals. Items are rounded by
 * single_precision both on reading and in set_item, so later comparisons see values rounded the
 * same way.
 */
#include "files/status_file.hpp"

#include <algorithm>
#include <cmath>

#include "config/config_text.hpp"
#include "dos_files.hpp"
#include "files/value_checks.hpp"
#include "program.hpp"

namespace arbill {

// The number is defined in two headers, so a change to one alone must stop the build.
static_assert(value_check::kDamagedFile == error_code::kDamagedFile);

namespace {

constexpr double kNewCompanyDate = 770101;  // January 1, 1977
constexpr int kMostItems = 255;

// Single precision holds every whole number up to this exactly.
constexpr double kLargestItem = 16777216;


// What each item the programs name may hold; every other item is carried
// as it is, but must still be a whole number a single-precision item holds.
struct ItemRange {
  int number;
  double low, high;
  bool date;
};
// An item listed here is judged by its row alone; the 0, 0 of a date row is not used.
constexpr ItemRange kItemRanges[] = {
    {status_item::kCreated, 0, 0, true},
    {status_item::kLastReceiptsDate, 0, 0, true},
    {status_item::kLastJournalEntryNumber, 0, kLargestItem, false},
    {status_item::kTransferFlag, 0, 1, false},
    {status_item::kLastInvoiceNumber, 0, kLargestItem, false},
    {status_item::kPostingFlags, 0, 3, false},
    {status_item::kLastPostingDate, 0, 0, true},
    {status_item::kPeriodStart, 0, 0, true},
    {status_item::kEntryCount, 0, kLargestItem, false},
    {status_item::kEntryCount2, 0, kLargestItem, false},
    {status_item::kLastJournalRecord, 0, value_check::kLargestRecord, false},
    {status_item::kJournalRecordsInUse, 0, kLargestItem, false},
    {status_item::kJournalState, 0, 2, false},
    {status_item::kIndexRecordsCarried, 0, kLargestItem, false},
    {status_item::kIndexRecords, 0, kLargestItem, false},
};

// Item 6 takes 3 but neither 4 nor 2.5; item 20, having no row, takes -5.
bool item_sound(int number, double value) {
  for (const ItemRange& range : kItemRanges)
    if (range.number == number)
      return range.date ? value_check::date_number(value)
                        : value_check::whole_in(value, range.low, range.high);
  return value_check::whole_in(value, -kLargestItem, kLargestItem);
}

// Each list's bounds lie between position 1 and bound 6, the positions in
// use, which a 16-bit count holds; the lists follow one another.
bool bounds_sound(const std::array<double, kDirectoryBounds>& bounds) {
  double in_use = bounds[kPositionsInUseBound];
  // Needed besides the loop: a last bound of 40000 would pass there, where each bound is measured
  // against it.
  if (!value_check::whole_in(in_use, 1, value_check::kLargestRecord)) return false;
  for (int j = 0; j < kDirectoryBounds; ++j) {
    if (!value_check::whole_in(bounds[j], 1, in_use)) return false;
    // Equal neighbours are allowed, since a list whose two bounds are equal is empty, as in a new
    // company.
    if (j > 0 && bounds[j] < bounds[j - 1]) return false;
  }
  return true;
}

}  // namespace

double CompanyStatus::item(int number) const {
  if (number < 1 || number > count()) return 0;
  return items[static_cast<size_t>(number - 1)];
}

int CompanyStatus::item_int(int number) const {
  // Items read from a file are whole numbers in range; one set in memory
  // is kept within an int all the same.
  double value = std::nearbyint(item(number));
  // Must come before the conversion: clamp lets NaN through, and casting NaN to int is undefined.
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, -kLargestItem, kLargestItem));
}

void CompanyStatus::set_item(int number, double value) {
  if (number < 1) return;
  // Setting item 18 of a status with 15 items also adds 16 and 17 as 0, and the count written to
  // the file grows to 18.
  if (number > count()) items.resize(static_cast<size_t>(number), 0.0);
  items[static_cast<size_t>(number - 1)] = single_precision(value);
}

double single_precision(double value) { return static_cast<double>(static_cast<float>(value)); }

bool posted_this_period(const CompanyStatus& status, int flag) {
  int flags = status.item_int(status_item::kPostingFlags);
  // Flags of 3 mean both postings are done, so they answer yes for either one; flags of 2 answer
  // yes for repetitive charges only.
  return flags == flag || flags == posting_flag::kFinanceCharges + posting_flag::kRepetitiveCharges;
}

CompanyStatus new_company_status() {
  CompanyStatus status;
  status.items.assign(status_item::kNewCompanyCount, 0.0);
  for (int number : {status_item::kCreated, status_item::kLastReceiptsDate,
                     status_item::kLastPostingDate, status_item::kPeriodStart})
    status.set_item(number, kNewCompanyDate);
  status.bounds.fill(1);
  return status;
}

bool never_closed(const CompanyStatus& status) {
  // Exact comparison works because 770101 fits single precision unrounded. A status with fewer
  // than eight items yields 0 here, hence false.
  return status.item(status_item::kPeriodStart) == kNewCompanyDate;
}

std::vector<std::string> status_lines(const CompanyStatus& status) {
  std::vector<std::string> lines;
  lines.push_back(number_item(status.count()));
  for (double value : status.items) lines.push_back(number_item(value));
  for (int bound : status.bounds) lines.push_back(number_item(bound));
  for (double total : status.totals) lines.push_back(number_item(total));
  return lines;
}

int read_status(const std::string& dos_name, CompanyStatus& status) {
  std::vector<std::string> lines;
  if (int error = dos::read_lines(dos_name, lines)) return error;
  ItemReader reader(std::move(lines));
  // Every line holds a plain number; one that does not is damage, not 0.
  bool sound = true;
  // Returns false only at the end of the lines. A line that is no number just clears sound, so if
  // the items, bounds or totals also end early, kInputPastEnd is what gets reported.
  auto next = [&](double& value) {
    ItemReader::Read read = reader.decimal(value);
    if (read == ItemReader::Read::kNotANumber) sound = false;
    return read != ItemReader::Read::kEnd;
  };
  CompanyStatus read;
  double count = 0;
  if (!next(count)) return kInputPastEnd;
  // The count has to pass before it sizes the vector.
  if (!sound || !value_check::whole_in(count, 0, kMostItems)) return error_code::kDamagedFile;
  read.items.resize(static_cast<size_t>(count));
  for (size_t i = 0; i < read.items.size(); ++i) {
    double& value = read.items[i];
    if (!next(value)) return kInputPastEnd;
    // Tested before rounding, or 16777217 would become 16777216 and pass.
    sound = sound && item_sound(static_cast<int>(i) + 1, value);
    value = single_precision(value);
  }
  std::array<double, kDirectoryBounds> bounds{};
  for (double& bound : bounds)
    if (!next(bound)) return kInputPastEnd;
  for (double& total : read.totals) {
    if (!next(total)) return kInputPastEnd;
    sound = sound && value_check::total(total);
  }
  // Bounds stay doubles until they pass, so that a fraction or an oversized number is seen before
  // the cast to int.
  if (!sound || !bounds_sound(bounds)) return error_code::kDamagedFile;
  for (int j = 0; j < kDirectoryBounds; ++j) read.bounds[j] = static_cast<int>(bounds[j]);
  status = std::move(read);
  return dos::kOk;
}

int write_status(const std::string& dos_name, const CompanyStatus& status) {
  return dos::write_lines(dos_name, status_lines(status));
}

}  // namespace arbill
