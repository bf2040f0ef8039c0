/*
 * Turns a batch held in memory into journal entries and invoice index records, then writes them to
 * disk together. append_batch changes the copies and the status entry by entry, and batch_saved
 * sets the closing status item once all are in; commit_batches then puts both files and the status
 * lines into one CompanyWrite. batch_fits_journal has to be asked before append_batch, which does
 * not check the room itself.
 */
#include "entry_rules/batch_journal.hpp"

#include "commit/company_write.hpp"
#include "ui.hpp"

namespace arbill::entry {

namespace {

bool is_invoice_register(BatchJournal journal) { return journal == BatchJournal::kInvoiceRegister; }

NewEntry journal_entry(BatchJournal journal, const Batch& batch, int index) {
  const BatchEntryHeader& header = batch.entry(index);
  NewEntry entry;
  entry.type = journal_entry_type(journal);
  entry.date = header.date;
  entry.first_of_batch = index == 0;
  entry.customer = header.customer;
  entry.invoice = header.invoice;
  entry.description = header.description;
  // entry_journal_records leaves out zero lines as well; the two must stay in step, or
  // batch_fits_journal would count wrongly.
  for (const EntryLine& line : batch.lines(index))
    if (line.amount != 0)
      entry.lines.push_back({line.account, journal_amount(journal, line.amount)});
  return entry;
}

// The journal's items once the whole batch is in.
void batch_saved(BatchJournal journal, const BatchBooks& books, const Batch& batch,
                 CompanyStatus& status) {
  // An empty batch has no last entry to take the date or number from: the index would be -1.
  if (batch.empty()) return;
  const BatchEntryHeader& last = batch.entry(batch.count() - 1);
  if (!is_invoice_register(journal))
    status.set_item(status_item::kLastReceiptsDate, last.date);
  else if (books.numeric_numbering)
    status.set_item(status_item::kLastInvoiceNumber, numeric_value(last.invoice));
}

}  // namespace

int journal_entry_type(BatchJournal journal) {
  return is_invoice_register(journal) ? entry_type::kInvoice : entry_type::kCashReceipt;
}

int journal_preset_list(BatchJournal journal) {
  return is_invoice_register(journal) ? preset_list::kInvoices : preset_list::kReceipts;
}

std::vector<int> preset_line_accounts(BatchJournal journal, const PresetLists& presets) {
  std::vector<int> accounts = presets.preset_accounts(journal_preset_list(journal));
  if (accounts.size() > static_cast<size_t>(kEntryLines)) accounts.resize(kEntryLines);
  return accounts;
}

std::string default_description(BatchJournal journal, int customer) {
  if (!is_invoice_register(journal)) return "Payment";
  return customer == kCashSaleCustomer ? "Cash Sale" : "Charge";
}

double journal_amount(BatchJournal journal, double entered) {
  // An entered 12500 is held as -12500 for an invoice and as 12500 for a receipt.
  return is_invoice_register(journal) ? -entered : entered;
}

bool batch_fits_journal(const CompanyStatus& status, const Batch& batch) {
  int last = status.item_int(status_item::kLastJournalRecord);
  // With 100 as the last record in use, a batch of 10 records ends at 110; ending exactly on the
  // limit still fits.
  return last + batch.journal_records() <= journal_layout::kLastAddressable;
}

int append_batch(BatchJournal journal, const BatchBooks& books, const Batch& batch,
                 CompanyStatus& status) {
  for (int e = 0; e < batch.count(); ++e) {
    // A failure returns at once, with the earlier entries already in the copies and in status, so
    // none of these should be committed afterwards.
    if (int error = books.journal.append_entry(journal_entry(journal, batch, e), status))
      return error;
    if (is_invoice_register(journal) && books.index) {
      const BatchEntryHeader& header = batch.entry(e);
      if (int error = books.index->append(header.invoice, header.customer, status)) return error;
    }
  }
  batch_saved(journal, books, batch, status);
  return 0;
}

int commit_batches(JournalFile& journal, InvoiceIndex& index, const std::string& status_file,
                   const CompanyStatus& status) {
  CompanyWrite write;
  journal.stage(write);
  index.stage(write);
  write.replace_lines(status_file, status_lines(status));
  // The files are told that they are committed only once the write has succeeded; after an error
  // both calls below are skipped.
  if (int error = write.commit()) return error;
  journal.committed();
  index.committed();
  return 0;
}

}  // namespace arbill::entry
