// The journal as the ledger posting walks it: from record 1, entry after
// entry, to the last record in use (status item 11). Every item read is
// kept with what it names, so that the checks look up what starts at a
// record, which entry a general-journal line belongs to and what a chain
// link reaches without reading the journal again.
#pragma once

#include <string>
#include <vector>

#include "files/journal_file.hpp"
#include "files/status_file.hpp"

namespace arbill::audit {

// One general-journal entry: its lines are items first .. first + lines - 1.
struct GeneralJournalEntry {
  size_t first = 0;
  size_t lines = 0;
};

struct JournalWalk {
  int last_record = 0;             // item 11 as the status holds it
  std::vector<JournalItem> items;  // in journal order
  std::vector<GeneralJournalEntry> general_journal;
  // The entries counted as item 9 counts them: a general-journal entry once.
  int entries = 0;
  // What stopped the walk before the last record in use, and what else in
  // it is not as the posting leaves it; empty when nothing.
  std::vector<std::string> problems;

  // By record: the index + 1 of the item starting there, 0 for none.
  std::vector<int> item_number;

  // The item starting at the record, or nullptr when none starts there.
  const JournalItem* item_at(int record) const;
  bool readable() const { return problems.empty(); }
};

JournalWalk walk_journal(const JournalFile& journal, const CompanyStatus& status);

// "an invoice of customer 102", "a cash sale", "a line of journal entry 12
// on account 4000": what an item is, for a difference that names it beside
// its record.
std::string item_description(const JournalItem& item);

// "journal entry 12 (record 19)".
std::string journal_entry_name(const JournalLine& first_line);

}  // namespace arbill::audit
