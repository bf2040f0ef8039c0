// Saving an accepted general-journal entry: its line groups and text
// records appended after the last journal record in use and the status
// file with the journal items and the entry number, written together as
// one company write, so that an entry once saved is counted whatever ends
// the command afterwards. A full disk leaves the company as the previous
// entry left it.
#include "ending.hpp"
#include "general_journal.hpp"
#include "messages.hpp"
#include "save_batch.hpp"

namespace arbill::entry {

namespace {

// Record numbers and links are 16-bit: the entry must end at record 32767
// at the latest.
bool fits_journal(const CompanyStatus& status, const NewGeneralJournalEntry& entry) {
  double last = status.item(status_item::kLastJournalRecord);
  if (!(last >= 0)) terminal_error(error_code::kDamagedFile);
  if (last >= journal_layout::kLastAddressable) return false;
  int records = static_cast<int>(encode_general_journal(entry, static_cast<int>(last) + 1).size());
  return last + records <= journal_layout::kLastAddressable;
}

SaveOutcome save_journal_entry(Company& company, const NewGeneralJournalEntry& entry) {
  if (!fits_journal(company.status, entry)) return SaveOutcome::kJournalFull;
  CompanyStatus status = company.status;
  if (disk_full(company.journal.append_general_journal(entry, status)))
    return SaveOutcome::kDiskFull;
  return commit_appended(company, status);
}

}  // namespace

NewGeneralJournalEntry GeneralJournal::journal_entry() const {
  NewGeneralJournalEntry entry;
  entry.date = dates_.number();
  entry.entry_number = entry_number_;
  for (const JournalEntryLine& line : lines_)
    entry.lines.push_back(
        {line.account, line.amount, line.has_customer, line.customer, line.invoice});
  entry.statement_explanation = statement_;
  entry.explanation_lines = explanation_;
  return entry;
}

JournalStep GeneralJournal::save_entry() {
  ui_.wait_notice(ui_.message_row());
  switch (save_journal_entry(company_, journal_entry())) {
    case SaveOutcome::kSaved:
      break;
    case SaveOutcome::kJournalFull:
      // Nothing was written; the entry stays for the operator to shorten.
      ui_.message(message::kJournalFull);
      return JournalStep::kOk;
    case SaveOutcome::kDiskFull:
      ui_.message(message::kDiskFull);
      end_after_disk_full(program_, company_);
  }
  entry_number_ = next_journal_entry_number(entry_number_);
  return start_entry();
}

}  // namespace arbill::entry
