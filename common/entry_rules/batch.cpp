/*
 * Keeps a batch's entries and their lines in two vectors and works out the totals, room and
 * journal records. An entry holds only its first line; its end follows from the next entry or the
 * end of the pool, so store and remove must shift the first lines of the later entries. room_for
 * has to be asked before store, which does not check the limits itself; both filter through
 * lines_to_store and so count the same lines.
 */
#include "entry_rules/batch.hpp"

#include <cmath>

#include "entry_rules/entry_messages.hpp"
#include "entry_rules/entry_rules.hpp"
#include "files/journal_file.hpp"

namespace arbill::entry {

std::vector<EntryLine> Batch::lines(int index) const {
  int first = entries_.at(index).first_line;
  return std::vector<EntryLine>(pool_.begin() + first, pool_.begin() + end_line(index));
}

int Batch::end_line(int index) const {
  return index + 1 < count() ? entries_[index + 1].first_line : pool_lines();
}

double Batch::entry_total(int index) const { return lines_total(lines(index)); }

double Batch::total() const { return lines_total(pool_); }

// An index outside the batch, such as count() for a new entry, has nothing to take off.
double Batch::total_without(int index) const {
  if (index < 0 || index >= count()) return total();
  return total() - entry_total(index);
}

BatchRoom Batch::room_for(int index, const std::vector<EntryLine>& lines) const {
  if (index >= kBatchEntries) return BatchRoom::kNoEntry;
  int others = pool_lines();
  // A replaced entry gives its old lines back: in a full pool of 500, an entry of 12 lines can
  // still take 12 new ones, as 488 + 12 fits.
  if (index < count()) others -= end_line(index) - entries_[index].first_line;
  if (others + static_cast<int>(lines_to_store(lines).size()) > kLinePool)
    return BatchRoom::kNoLines;
  return BatchRoom::kOk;
}

void Batch::store(int index, const BatchEntryHeader& header, const std::vector<EntryLine>& lines) {
  std::vector<EntryLine> kept = lines_to_store(lines);
  if (index >= count()) {
    // The pool's size is the new entry's first line only until its lines are inserted, so the slot
    // is added first.
    entries_.push_back({header, pool_lines()});
    pool_.insert(pool_.end(), kept.begin(), kept.end());
    return;
  }
  int first = entries_[index].first_line;
  // Counted before the pool changes, because the last entry's end is the pool's size.
  int old_count = end_line(index) - first;
  pool_.erase(pool_.begin() + first, pool_.begin() + first + old_count);
  pool_.insert(pool_.begin() + first, kept.begin(), kept.end());
  int moved = static_cast<int>(kept.size()) - old_count;
  for (int later = index + 1; later < count(); ++later) entries_[later].first_line += moved;
  entries_[index].header = header;
}

void Batch::remove(int index) {
  if (index < 0 || index >= count()) return;
  int first = entries_[index].first_line;
  int lines = end_line(index) - first;
  pool_.erase(pool_.begin() + first, pool_.begin() + first + lines);
  entries_.erase(entries_.begin() + index);
  // The slot is already erased, so index now names the entry that followed it.
  for (int later = index; later < count(); ++later) entries_[later].first_line -= lines;
}

void Batch::clear() {
  entries_.clear();
  pool_.clear();
}

int Batch::journal_records() const {
  int records = 0;
  for (int e = 0; e < count(); ++e) records += entry_journal_records(entries_[e].header, lines(e));
  return records;
}

int entry_journal_records(const BatchEntryHeader& header, const std::vector<EntryLine>& lines) {
  constexpr int kHeaderAndReference = 2;
  if (header.customer == kVoidInvoiceCustomer) return kHeaderAndReference;
  int records = kHeaderAndReference + text_record_count(header.description);
  // Preset lines left at zero stay in the pool but take no record. With one description record and
  // two non-zero lines an entry takes 2 + 1 + 2 = 5.
  for (const EntryLine& line : lines)
    if (line.amount != 0) ++records;
  return records;
}

std::vector<EntryLine> lines_to_store(const std::vector<EntryLine>& lines) {
  std::vector<EntryLine> kept;
  for (const EntryLine& line : lines)
    if (line.preset || (line.account != 0 && line.amount != 0)) kept.push_back(line);
  return kept;
}

bool has_nonzero_line(const std::vector<EntryLine>& lines) {
  for (const EntryLine& line : lines)
    if (line.amount != 0) return true;
  return false;
}

double lines_total(const std::vector<EntryLine>& lines) {
  double total = 0;
  for (const EntryLine& line : lines) total += line.amount;
  return total;
}

TotalCheck check_totals(double others, double entry_total, double old_amount, double new_amount) {
  // The entry's total with one amount changed: 10000 with 2500 replaced by 4000 makes 11500. The
  // limits hold for negative totals too, and a total equal to the limit passes.
  double new_entry_total = entry_total - old_amount + new_amount;
  if (std::fabs(new_entry_total) > kLargestEntryAmount) return TotalCheck::kEntryTotalTooLarge;
  if (std::fabs(others + new_entry_total) > kLargestEntryAmount)
    return TotalCheck::kBatchTotalTooLarge;
  return TotalCheck::kOk;
}

std::string_view total_message(TotalCheck check) {
  switch (check) {
    case TotalCheck::kEntryTotalTooLarge:
      return message::kInvalidTotal;
    case TotalCheck::kBatchTotalTooLarge:
      return message::kInvalidBatchTotal;
    case TotalCheck::kOk:
      break;
  }
  return {};
}

}  // namespace arbill::entry
