/*
 * Reads the journal item by item, each item's span giving the record where the next one starts,
 * and gathers the result in a JournalWalk. On the way it groups general-journal lines into entries
 * by counting down the lines each entry still expects. The tests of explanation records and of the
 * entry count need the complete list of items, so they run after the reading and are skipped when
 * a record cannot be read. What is found wrong goes into the walk's problems as text, and the
 * items read up to then are kept.
 */
#include "audit/journal_walk.hpp"

#include <algorithm>
#include <cmath>

namespace arbill::audit {

namespace {

std::string counted_lines(int lines) {
  return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

std::string records_text(int from, int to) {
  return from == to ? "record " + std::to_string(from)
                    : "records " + std::to_string(from) + "-" + std::to_string(to);
}

// Every line of a general-journal entry names the entry's own text
// records: its statement explanation right after its last line group, its
// journal explanation after that.
bool texts_follow_lines(const JournalWalk& walk, const GeneralJournalEntry& entry) {
  // An entry is created together with its first line, so lines is at least 1 and both lookups stay
  // within the items.
  const JournalLine& first = walk.items[entry.first].line;
  const JournalLine& last = walk.items[entry.first + entry.lines - 1].line;
  // The first record past the last line group: a last line at record 19 whose group takes 2
  // records gives 21. The statement explanation must start there, and if it takes 1 record the
  // journal explanation must start at 22.
  int after_lines = last.record + last.group_records();
  for (size_t k = 0; k < entry.lines; ++k) {
    const JournalLine& line = walk.items[entry.first + k].line;
    if (line.statement_record != first.statement_record ||
        line.explanation_record != first.explanation_record ||
        line.text_records != first.text_records)
      return false;
  }
  // A record number of 0 means that the entry names no such text, which is accepted.
  if (first.statement_record != 0 && first.statement_record != after_lines) return false;
  int explanation_at = after_lines + first.statement_records();
  return first.explanation_record == 0 || first.explanation_record == explanation_at;
}

class Walker {
 public:
  Walker(const JournalFile& journal, const CompanyStatus& status, JournalWalk& walk)
      : journal_(journal), status_(status), walk_(walk) {}

  void run() {
    walk_.last_record = status_.item_int(status_item::kLastJournalRecord);
    int in_file = journal_.records();
    // Item 11 may reach past the file, so reading stops at whichever ends first, and the excess is
    // reported as a problem.
    int last = std::min(walk_.last_record, in_file);
    if (walk_.last_record > in_file)
      walk_.problems.push_back(records_text(in_file + 1, walk_.last_record) +
                               " in use (status item 11) are not in the journal file");
    // One slot for each record number up to last, with slot 0 unused, so that item_at can index by
    // record directly. It has one slot even when the journal is empty.
    walk_.item_number.assign(static_cast<size_t>(std::max(last, 0)) + 1, 0);
    int record = 1;
    while (record <= last) {
      JournalItem item;
      // No check names an entry's description: it is checked to be there.
      if (journal_.read_item(record, item, last, JournalFile::TextReading::kChecked) != 0 ||
          item.span < 1) {
        walk_.problems.push_back("record " + std::to_string(record) +
                                 ": no entry can be read there, up to the last record in use " +
                                 std::to_string(walk_.last_record));
        // Without a span the start of the next item is unknown, so the walk cannot resume further
        // on. An entry still open here is not reported as cut short.
        return;
      }
      // Both calls come before the item is appended: take_line stores items.size() as the index
      // this item is about to get.
      if (item.type == entry_type::kGeneralJournal)
        take_line(item.line);
      else
        take_entry(record);
      walk_.item_number[static_cast<size_t>(record)] = static_cast<int>(walk_.items.size()) + 1;
      // The span was checked to be at least 1, so every round moves forward.
      record += item.span;
      walk_.items.push_back(std::move(item));
    }
    if (lines_to_come_ > 0) end_entry_early(walk_.last_record + 1);
    check_texts();
    count_entries();
  }

 private:
  void take_line(const JournalLine& line) {
    // With no lines outstanding, this line opens a new entry, which is counted here once however
    // many lines follow. A three-line entry whose lines count 3, 2, 1 to the end leaves
    // lines_to_come_ at 2, 1, 0.
    if (lines_to_come_ == 0) {
      walk_.general_journal.push_back({walk_.items.size(), 0});
      ++walk_.entries;
    } else if (line.lines_to_end != lines_to_come_) {
      walk_.problems.push_back("record " + std::to_string(line.record) + ": a line of " +
                               entry_name() + " counts " + counted_lines(line.lines_to_end) +
                               " to the entry's end where the line before leaves " +
                               counted_lines(lines_to_come_));
    }
    ++walk_.general_journal.back().lines;
    // The entry's first line says how many lines it has; a later line that
    // counts otherwise is named, and the count goes on from the first.
    bool first = walk_.general_journal.back().lines == 1;
    if (first)
      lines_to_come_ = line.is_last_line() ? 0 : line.lines_to_end - 1;
    else
      --lines_to_come_;
  }

  void take_entry(int record) {
    // An invoice, receipt or finance charge between the lines of a general-journal entry cuts that
    // entry short.
    if (lines_to_come_ > 0) end_entry_early(record);
    ++walk_.entries;
  }

  // Valid only while lines are still to come: the entry's first line has then already been
  // appended to the items.
  std::string entry_name() const {
    return journal_entry_name(walk_.items[walk_.general_journal.back().first].line);
  }

  void end_entry_early(int record) {
    walk_.problems.push_back(entry_name() + " ends before record " + std::to_string(record) +
                             " with " + counted_lines(lines_to_come_) + " still to come");
    // Closes the entry, so the next general-journal line opens a new one instead of being counted
    // against this one.
    lines_to_come_ = 0;
  }

  void check_texts() {
    for (const GeneralJournalEntry& entry : walk_.general_journal)
      if (!texts_follow_lines(walk_, entry))
        walk_.problems.push_back(journal_entry_name(walk_.items[entry.first].line) +
                                 ": its lines name explanation records other than those after "
                                 "its last line");
  }

  void count_entries() {
    int counted = status_.item_int(status_item::kEntryCount);
    // Compared only when nothing else was found, since a broken walk would give a count that
    // proves nothing. Three lines of one journal entry and two invoices make 3 entries.
    if (walk_.readable() && counted != walk_.entries)
      walk_.problems.push_back("status item 9 counts " + std::to_string(counted) +
                               " entries; the records in use hold " +
                               std::to_string(walk_.entries));
  }

  const JournalFile& journal_;
  const CompanyStatus& status_;
  JournalWalk& walk_;
  // Lines the open general-journal entry still expects; 0 when no entry is open.
  int lines_to_come_ = 0;
};

}  // namespace

std::string item_description(const JournalItem& item) {
  const std::string customer = " of customer ";
  if (item.type == entry_type::kGeneralJournal) {
    const JournalLine& line = item.line;
    // Rounded to a whole number, so that it prints as "12" without decimals.
    return "a line of journal entry " + std::to_string(std::lround(line.entry_number)) +
           (line.has_customer ? " for customer " + std::to_string(line.customer)
                              : " on account " + std::to_string(line.account));
  }
  const JournalEntry& entry = item.entry;
  std::string number = std::to_string(entry.customer);
  switch (entry.type) {
    case entry_type::kInvoice:
      if (entry.customer == kCashSaleCustomer) return "a cash sale";
      if (entry.customer == kVoidInvoiceCustomer) return "a void invoice";
      return "an invoice" + customer + number;
    case entry_type::kCashReceipt:
      return "a receipt" + customer + number;
    // Takes every type not named above, so a new entry type would be described as a finance charge
    // until it has a case of its own.
    default:
      return "a finance charge" + customer + number;
  }
}

std::string journal_entry_name(const JournalLine& first_line) {
  return "journal entry " + std::to_string(std::lround(first_line.entry_number)) + " (record " +
         std::to_string(first_line.record) + ")";
}

// A record inside an item finds nothing: with items at records 1 and 4, record 4 gives the second
// item and record 2 gives nullptr. The pointer leads into items and holds only as long as that
// vector is unchanged.
const JournalItem* JournalWalk::item_at(int record) const {
  if (record < 1 || static_cast<size_t>(record) >= item_number.size()) return nullptr;
  int number = item_number[static_cast<size_t>(record)];
  return number == 0 ? nullptr : &items[static_cast<size_t>(number - 1)];
}

// Returns a walk even when the journal could not be read to its end; readable() tells the two
// cases apart.
JournalWalk walk_journal(const JournalFile& journal, const CompanyStatus& status) {
  JournalWalk walk;
  Walker(journal, status, walk).run();
  return walk;
}

}  // namespace arbill::audit
