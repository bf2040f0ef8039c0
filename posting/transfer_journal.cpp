// The entries of the transfer: the accounts' net amounts in directory
// order, thirteen to an entry. An entry whose lines do not sum to zero gets
// a last line on the balancing account 9999 that brings it to zero, so that
// every entry general accounting receives balances by itself.
#include <cmath>

#include "transfer.hpp"

namespace arbill::posting {

namespace {

constexpr int kCountedItems[] = {ga_status_item::kLastEntryNumber,
                                 ga_status_item::kLastJournalRecord, ga_status_item::kJournalLines,
                                 ga_status_item::kJournalEntries};

bool is_count(double value) {
  return value >= 0 && value <= kMostGaCount && value == std::floor(value);
}

void add_to_item(GaStatus& status, int item, double amount) {
  status.set_item(item, status.item(item) + amount);
}

}  // namespace

bool ga_counters_in_range(const GaStatus& status) {
  for (int item : kCountedItems)
    if (!is_count(status.item(item))) return false;
  return true;
}

TransferJournal::TransferJournal(GaStatus& status, double date)
    : status_(status),
      date_(date),
      offset_(static_cast<uint64_t>(status.item(ga_status_item::kLastJournalRecord)) *
              ga_journal_layout::kRecordLength) {}

void TransferJournal::add_account(int account, double net) {
  double amount = ga_transfer::carried_amount(net);
  if (amount == 0) return;
  lines_.push_back({account, amount});
  total_ += amount;
  if (static_cast<int>(lines_.size()) == ga_transfer::kMostAccountLines) write_entry();
}

void TransferJournal::finish() {
  if (!lines_.empty()) write_entry();
}

void TransferJournal::write_entry() {
  add_to_item(status_, ga_status_item::kLastEntryNumber, 1);
  add_to_item(status_, ga_status_item::kJournalEntries, 1);
  status_.set_item(ga_status_item::kEntriesAdded, 1);
  if (total_ != 0) lines_.push_back({ga_transfer::kBalancingAccount, -total_});
  add_to_item(status_, ga_status_item::kJournalLines, static_cast<double>(lines_.size()));
  lines_written_ += static_cast<int>(lines_.size());

  GaJournalEntry entry;
  entry.date = date_;
  entry.entry_number = static_cast<int>(status_.item(ga_status_item::kLastEntryNumber));
  entry.lines = std::move(lines_);
  entry.explanation = ga_transfer::explanation();
  std::vector<uint8_t> records = encode_ga_entry(entry);
  records_.insert(records_.end(), records.begin(), records.end());
  add_to_item(status_, ga_status_item::kLastJournalRecord, ga_entry_records(entry));
  ++entries_;

  lines_.clear();
  total_ = 0;
}

}  // namespace arbill::posting
