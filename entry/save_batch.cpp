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
#include "entry_rules/batch_journal.hpp"
#include "program.hpp"

namespace arbill::entry {

bool disk_full(int error) {
  if (error == dos::kDiskFull) return true;
  must(error);
  return false;
}

SaveOutcome save_batch(Company& company, Journal& journal, const Batch& batch) {
  if (!batch_fits_journal(company.status, batch)) return SaveOutcome::kJournalFull;
  CompanyStatus status = company.status;
  BatchBooks books{company.journal, company.keeps_index() ? &company.index : nullptr,
                   company.numeric_numbering()};
  if (disk_full(append_batch(journal.kind(), books, batch, status))) return SaveOutcome::kDiskFull;
  return commit_appended(company, status);
}

SaveOutcome commit_appended(Company& company, const CompanyStatus& status) {
  // After a failed save the command ends; the copies are not used again.
  if (disk_full(commit_batches(company.journal, company.index, company.status_file, status)))
    return SaveOutcome::kDiskFull;
  company.status = status;
  return SaveOutcome::kSaved;
}

}  // namespace arbill::entry
