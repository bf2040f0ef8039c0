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

// An entry seen before, and where: in the journal, or on a line of a file.
struct SeenEntry {
  EntryLikeness entry;
  int journal_record = 0;
  int line = 0;
  const std::string* file = nullptr;  // the file's name, kept by its caller
};

class Duplicates {
 public:
  // The invoices and receipts the journal holds from records 1 to
  // last_record, those of this period (not the open items carried from
  // earlier ones); the damaged-file error when the journal cannot be
  // walked there.
  int add_journal(const JournalFile& journal, int last_record);
  // The entry seen before that looks like this one; nullptr when none
  // does. any_reference looks past the reference.
  const SeenEntry* find(const EntryLikeness& entry, bool any_reference) const;
  // The first entry of each likeness stays the one found.
  void add(const SeenEntry& seen);

 private:
  struct Hash {
    size_t operator()(const EntryLikeness& entry) const;
  };
  std::unordered_map<EntryLikeness, SeenEntry, Hash> seen_;
  // The same, the references left out.
  std::unordered_map<EntryLikeness, const SeenEntry*, Hash> seen_by_any_reference_;
};

// The likeness of an entry of the journal as entered.
EntryLikeness likeness(entry::BatchJournal journal, int date, int customer,
                       const std::string& reference, double entered_total);
// What the entry is and where, for the operator: "the invoice 1001 of
// 01/15/27, customer 501, 125.00, in the journal at record 57", "the
// receipt of 01/20/27, customer 12, 50.00, on line 7 of bank.csv".
std::string seen_text(const SeenEntry& seen);

}  // namespace arbill::entry_import
