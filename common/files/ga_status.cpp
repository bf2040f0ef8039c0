/*
 * Parses a status file into items and bounds while keeping the original text of its lines, so that
 * writing back reproduces whatever was not changed. Each item pairs its value with its line; an
 * empty line means the text must be generated from the value. Changing an item clears its line,
 * and the bounds with all that follows are kept as one block of text.
 */
#include "files/ga_status.hpp"


#include "config/config_text.hpp"
#include "dos_files.hpp"
#include "files/status_file.hpp"
#include "files/value_checks.hpp"
#include "program.hpp"

namespace arbill {

namespace {

constexpr double kMostItems = 255;

}  // namespace

int GaStatus::parse(std::vector<std::string> lines) {
  // The reader gets a copy, because the lines themselves are needed below for their text.
  ItemReader reader(lines);
  double count = 0;
  if (!reader.number(count)) return kInputPastEnd;
  if (!value_check::whole_in(count, 0, kMostItems)) return error_code::kDamagedFile;
  GaStatus read;
  read.count_line_ = lines[0];
  read.items_.resize(static_cast<size_t>(count));
  for (Item& item : read.items_) {
    // Taken before the read, which moves the position on; it is the index of this item's line.
    size_t at = reader.position();
    if (!reader.number(item.value)) return kInputPastEnd;
    // Rounded as in set_item, so that the comparison there sees equal values as equal.
    item.value = single_precision(item.value);
    item.line = lines[at];
  }
  // Marks the first bound, so the bounds are both decoded and kept as text.
  size_t rest = reader.position();
  for (int& bound : read.bounds_) {
    double number = 0;
    if (!reader.number(number)) return kInputPastEnd;
    if (!value_check::whole_in(number, -32768, 32767)) return error_code::kDamagedFile;
    bound = static_cast<int>(number);
  }
  read.rest_.assign(lines.begin() + static_cast<std::ptrdiff_t>(rest), lines.end());
  *this = std::move(read);
  return dos::kOk;
}

double GaStatus::item(int number) const {
  if (number < 1 || number > count()) return 0;
  return items_[static_cast<size_t>(number - 1)].value;
}

void GaStatus::set_item(int number, double value) {
  if (number < 1) return;
  if (number > count()) {
    // With 9 items, setting item 12 also creates 10 and 11 as zeros; clearing the count line makes
    // the new count be written.
    items_.resize(static_cast<size_t>(number));
    count_line_.clear();
  }
  Item& item = items_[static_cast<size_t>(number - 1)];
  double stored = single_precision(value);
  // An equal value keeps its original text; an item without text simply takes the value again.
  if (!item.line.empty() && stored == item.value) return;
  item.value = stored;
  item.line.clear();
}

std::vector<std::string> GaStatus::lines() const {
  std::vector<std::string> lines;
  lines.reserve(1 + items_.size() + rest_.size());
  lines.push_back(count_line_.empty() ? number_item(count()) : count_line_);
  for (const Item& item : items_)
    lines.push_back(item.line.empty() ? number_item(item.value) : item.line);
  lines.insert(lines.end(), rest_.begin(), rest_.end());
  return lines;
}

int read_ga_status(const std::string& dos_name, GaStatus& status) {
  std::vector<std::string> lines;
  if (int error = dos::read_lines(dos_name, lines)) return error;
  return status.parse(std::move(lines));
}

}  // namespace arbill
