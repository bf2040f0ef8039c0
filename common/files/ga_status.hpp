// The general-accounting company's status "G-<code>.S": a text file of
// CR LF lines, read and rewritten whole. N, then the items 1..N, then the
// 8 directory list bounds of that company (list k holds the positions from
// bound k up to bound k+1 minus 1; list 0 is its account list). Lines after
// the bounds, if any, belong to that package and are carried as they are.
//
// The status is written back as it was read, line for line, except the
// items that were changed: a number the transfer never touched keeps the
// text the package gave it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace arbill {

// The items the transfer changes.
namespace ga_status_item {
constexpr int kLastEntryNumber = 2;    // last journal-entry number used
constexpr int kEntriesAdded = 6;       // set to 1 when journal entries were added
constexpr int kLastJournalRecord = 7;  // last record in use of "G-<code>.J"
constexpr int kJournalLines = 8;       // journal lines written
constexpr int kJournalEntries = 9;     // journal entries written
}  // namespace ga_status_item

constexpr int kGaDirectoryBounds = 8;
using GaDirectoryBounds = std::array<int, kGaDirectoryBounds>;

class GaStatus {
 public:
  // From the lines of the file: 0; the input-past-end error when it ends
  // before its bounds; the damaged-file error when N is no count of items
  // or a bound no 16-bit whole number.
  int parse(std::vector<std::string> lines);

  int count() const { return static_cast<int>(items_.size()); }
  // Item n (from 1); 0 for an item the file does not hold.
  double item(int number) const;
  // Stores the value in single precision, as the package holds its items;
  // an item beyond N makes the file longer.
  void set_item(int number, double value);
  const GaDirectoryBounds& bounds() const { return bounds_; }

  // The lines to write back.
  std::vector<std::string> lines() const;

 private:
  struct Item {
    double value = 0;
    std::string line;  // as read; empty once changed or for a new item
  };
  std::string count_line_;
  std::vector<Item> items_;
  GaDirectoryBounds bounds_{};
  std::vector<std::string> rest_;  // the bounds and whatever follows, as read
};

// A DOS error number or 0, as parse.
int read_ga_status(const std::string& dos_name, GaStatus& status);

}  // namespace arbill
