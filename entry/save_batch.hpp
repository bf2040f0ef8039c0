// Saving an accepted batch: its entries appended to the journal file, the
// invoice index records, the journal's status items and the status file.
#pragma once

#include "batch.hpp"
#include "company.hpp"

namespace arbill::entry {

class Journal;

enum class SaveOutcome {
  kSaved,
  kJournalFull,  // the batch would reach past record 32767; nothing was written
  kDiskFull,     // the data disk filled up; the status file holds the batches before
};

SaveOutcome save_batch(Company& company, Journal& journal, const Batch& batch);

}  // namespace arbill::entry
