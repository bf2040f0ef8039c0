// Saving a batch. Every entry is appended after the last journal record in
// use, the first with its date negated to mark the batch start; the
// invoice register adds an index record after each invoice. The entries,
// the index records and the status items advance in the copies of the
// files, and go to the disk together as one company write: the journal's
// new records, the index's and the status file are all there, or none of
// them. A full disk leaves the company as it was after the previous batch.
// Saved batches are thus never lost nor left uncounted, whatever ends the
// command afterwards.
#include "save_batch.hpp"

#include "batch_entry.hpp"
#include "program.hpp"

namespace arbill::entry {

namespace {

NewEntry journal_entry(const Journal& journal, const Batch& batch, int index) {
  const BatchEntryHeader& header = batch.entry(index);
  NewEntry entry;
  entry.type = journal.entry_type();
  entry.date = header.date;
  entry.first_of_batch = index == 0;
  entry.customer = header.customer;
  entry.invoice = header.invoice;
  entry.description = header.description;
  for (const EntryLine& line : batch.lines(index))
    if (line.amount != 0)
      entry.lines.push_back({line.account, journal.journal_amount(line.amount)});
  return entry;
}

bool fits_journal(const Company& company, const Batch& batch) {
  int last = company.status.item_int(status_item::kLastJournalRecord);
  return last + batch.journal_records() <= journal_layout::kLastAddressable;
}

}  // namespace

bool disk_full(int error) {
  if (error == dos::kDiskFull) return true;
  must(error);
  return false;
}

SaveOutcome save_batch(Company& company, Journal& journal, const Batch& batch) {
  if (!fits_journal(company, batch)) return SaveOutcome::kJournalFull;
  CompanyStatus status = company.status;
  for (int e = 0; e < batch.count(); ++e) {
    if (disk_full(company.journal.append_entry(journal_entry(journal, batch, e), status)))
      return SaveOutcome::kDiskFull;
    if (disk_full(journal.entry_saved(company, batch.entry(e), status)))
      return SaveOutcome::kDiskFull;
  }
  journal.batch_saved(batch, status);
  return commit_appended(company, status);
}

SaveOutcome commit_appended(Company& company, const CompanyStatus& status) {
  CompanyWrite write;
  company.journal.stage(write);
  company.index.stage(write);
  write.replace_lines(company.status_file, status_lines(status));
  // After a failed save the command ends; the copies are not used again.
  if (disk_full(write.commit())) return SaveOutcome::kDiskFull;
  company.journal.committed();
  company.index.committed();
  company.status = status;
  return SaveOutcome::kSaved;
}

}  // namespace arbill::entry
