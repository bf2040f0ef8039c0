// A batch of the invoice register or the cash receipts journal: up to 41
// entries and a pool of 500 distribution lines, held in memory until the
// operator accepts the batch (or the import has checked every row of its
// file). Entry e owns the pool lines from its first line up to the first
// line of entry e + 1.
#pragma once

#include <string>
#include <vector>

namespace arbill::entry {

constexpr int kBatchEntries = 41;
constexpr int kLinePool = 500;
constexpr int kEntryLines = 12;

struct EntryLine {
  int account = 0;
  double amount = 0;  // cents, as entered
  bool preset = false;
};

// An entry of the invoice register or the cash receipts journal.
struct BatchEntryHeader {
  int date = 0;  // as stored (dates.hpp)
  std::string invoice;
  int customer = 0;  // 0 cash sale, -1 void invoice
  std::string description;
};

enum class BatchRoom { kOk, kNoEntry, kNoLines };

class Batch {
 public:
  int count() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  bool full() const { return count() >= kBatchEntries; }
  const BatchEntryHeader& entry(int index) const { return entries_.at(index).header; }
  std::vector<EntryLine> lines(int index) const;
  int pool_lines() const { return static_cast<int>(pool_.size()); }

  double entry_total(int index) const;
  double total() const;
  // The total of every entry but the one at index (count() for a new entry).
  double total_without(int index) const;

  // Room for the entry at index (count() for a new one) with these lines.
  BatchRoom room_for(int index, const std::vector<EntryLine>& lines) const;
  // Stores the entry at index: a new last entry when index is count(),
  // otherwise in place of the entry there, the later entries' lines moving
  // up or down in the pool.
  void store(int index, const BatchEntryHeader& header, const std::vector<EntryLine>& lines);
  // Takes the entry out; the later entries move down by one.
  void remove(int index);
  void clear();

  // Journal records the batch takes once saved: per entry a header, a
  // reference record, one record per non-zero line and the description
  // records; a void invoice only the first two.
  int journal_records() const;

 private:
  struct Slot {
    BatchEntryHeader header;
    int first_line = 0;
  };
  int end_line(int index) const;

  std::vector<Slot> entries_;
  std::vector<EntryLine> pool_;
};

// The lines an entry keeps when it is stored: preset lines always, other
// lines only with an account and an amount that is not zero.
std::vector<EntryLine> lines_to_store(const std::vector<EntryLine>& lines);
// Journal records an entry takes once saved: a header, a reference record,
// one record per non-zero line and the description records; a void
// invoice only the first two.
int entry_journal_records(const BatchEntryHeader& header, const std::vector<EntryLine>& lines);
bool has_nonzero_line(const std::vector<EntryLine>& lines);
double lines_total(const std::vector<EntryLine>& lines);

}  // namespace arbill::entry
