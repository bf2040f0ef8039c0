// Saving an accepted batch: its entries appended to the journal file, the
// invoice index records, the journal's status items and the status file.
#pragma once

#include "company.hpp"
#include "entry_rules/batch.hpp"

namespace arbill::entry {

class Journal;

enum class SaveOutcome {
  kSaved,
  kJournalFull,  // the batch would reach past record 32767; nothing was written
  kDiskFull,     // the data disk filled up; the status file holds the batches before
};

SaveOutcome save_batch(Company& company, Journal& journal, const Batch& batch);

// A full disk is the operator's to deal with (true); any other error is a
// terminal error; false when there was none.
bool disk_full(int error);

// Writes what was appended to the copies of the journal and the invoice
// index, with the status file holding status, as one company write; the
// status becomes the company's once it is down. kSaved or kDiskFull (then
// nothing changed on the disk and the command ends); any other error is a
// terminal error.
SaveOutcome commit_appended(Company& company, const CompanyStatus& status);

}  // namespace arbill::entry
