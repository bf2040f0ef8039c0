// The two journals whose entries are entered in batches, the invoice
// register and the cash receipts journal, and what saving a batch appends:
// every entry after the last journal record in use, the first with its date
// negated to mark the batch start, an invoice index record after each
// invoice when the company keeps the index, and the journal's status items.
// The entry screens and the import of entries from a file save through the
// same steps, so that a batch imported is a batch typed.
#pragma once

#include <string>
#include <vector>

#include "entry_rules/batch.hpp"
#include "files/invoice_index.hpp"
#include "files/journal_file.hpp"
#include "files/preset_lists.hpp"
#include "files/status_file.hpp"

namespace arbill::entry {

enum class BatchJournal { kInvoiceRegister, kCashReceipts };

// The entry type the journal file holds the journal's entries as.
int journal_entry_type(BatchJournal journal);
// The preset account list of the journal, and its preset accounts as the
// first lines of a new entry (no more than an entry has lines).
int journal_preset_list(BatchJournal journal);
std::vector<int> preset_line_accounts(BatchJournal journal, const PresetLists& presets);
// The description a new entry for the customer starts with: "Charge" and
// "Cash Sale" on invoices, "Payment" on receipts.
std::string default_description(BatchJournal journal, int customer);
// The amount the journal file holds for a line amount as entered: an
// invoice charges the customer, so its amounts are stored negated.
double journal_amount(BatchJournal journal, double entered);

// What saving batches changes, in memory until they are committed.
struct BatchBooks {
  JournalFile& journal;
  InvoiceIndex* index = nullptr;  // when the company keeps the invoice index
  bool numeric_numbering = true;  // the invoices count up (status item 5)
};

// Would the batch, appended after the journal's last record in use, still
// lie within the records a link can name?
bool batch_fits_journal(const CompanyStatus& status, const Batch& batch);

// Appends the batch's entries to the copy of the journal (and of the
// invoice index) and advances the status items in status: the journal's
// counters for every entry, item 15 for every index record, and at the end
// item 5 (the last invoice number, numeric numbering) or item 2 (the date
// of the last receipt). The DOS error of the first append that failed, or
// 0; nothing is on the disk either way.
int append_batch(BatchJournal journal, const BatchBooks& books, const Batch& batch,
                 CompanyStatus& status);

// Writes what was appended to the copies of the journal and the invoice
// index, with the status file holding status, as one company write: all of
// them are on the disk afterwards, or none (the DOS error).
int commit_batches(JournalFile& journal, InvoiceIndex& index, const std::string& status_file,
                   const CompanyStatus& status);

}  // namespace arbill::entry
