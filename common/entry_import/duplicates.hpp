// Entries that look like the same one: of the same journal, with the same
// date, customer, reference (invoice number) and amount as entered. A file
// that holds an entry the journal has already, or holds it twice, was most
// likely brought in twice or written twice; the import refuses such a row
// unless the operator says it is meant. An invoice the file gives no number
// (the import numbers it) looks like any entry of the same date, customer
// and amount, whatever its number: the same file brought in again would
// otherwise pass under new numbers.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "entry_rules/batch_journal.hpp"
#include "files/journal_file.hpp"

namespace arbill::entry_import {

struct EntryLikeness {
  int type = 0;
  int date = 0;  // as stored, positive
  int customer = 0;
  std::string reference;
  int64_t cents = 0;  // the entry's total as entered
  bool operator==(const EntryLikeness&) const = default;
};

class Duplicates {
 public:
  // The invoices and receipts the journal holds from records 1 to
  // last_record, those of this period (not the open items carried from
  // earlier ones); the damaged-file error when the journal cannot be
  // walked there.
  int add_journal(const JournalFile& journal, int last_record);
  // The entry like this one, as add() was told it: "the invoice 1001 of
  // 01/15/27, customer 501, 125.00, in the journal at record 57"; nullptr
  // when none is. any_reference looks past the reference.
  const std::string* find(const EntryLikeness& entry, bool any_reference) const;
  void add(const EntryLikeness& entry, const std::string& where);

 private:
  struct Hash {
    size_t operator()(const EntryLikeness& entry) const;
  };
  using Seen = std::unordered_map<EntryLikeness, std::string, Hash>;
  Seen seen_;
  Seen seen_by_any_reference_;  // the same, the references left out
};

// The likeness of an entry of the journal as entered.
EntryLikeness likeness(entry::BatchJournal journal, int date, int customer,
                       const std::string& reference, double entered_total);
// What the entry is, for the operator: "the invoice 1001 of 01/15/27,
// customer 501, 125.00", "the receipt of 01/20/27, customer 12, 50.00".
std::string entry_text(const EntryLikeness& entry);

}  // namespace arbill::entry_import
