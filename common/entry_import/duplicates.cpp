/*
 * Remembers entries by their likeness and finds an earlier one that looks the same. add_journal()
 * feeds in what the journal holds and add() takes single entries; both fill one map keyed by the
 * whole likeness and a second, keyed without the reference, that points into the first. find()
 * picks the map to ask, and seen_text() words a hit for the operator. Look an entry up before
 * adding it, or it finds itself.
 */
#include "entry_import/duplicates.hpp"

#include <cmath>
#include <functional>

#include "dates.hpp"
#include "files/csv_accounts.hpp"
#include "program.hpp"

namespace arbill::entry_import {

using entry::BatchJournal;

EntryLikeness likeness(BatchJournal journal, int date, int customer, const std::string& reference,
                       double entered_total) {
  // Rounded to a whole number so that equality and the hash never hang on a floating-point
  // remainder.
  return {entry::journal_entry_type(journal), date, customer, reference,
          static_cast<int64_t>(std::llround(entered_total))};
}

namespace {

std::string entry_text(const EntryLikeness& entry) {
  bool invoice = entry.type == entry_type::kInvoice;
  std::string text = invoice ? "the invoice " : "the receipt ";
  if (!entry.reference.empty()) text += entry.reference + " ";
  text += "of " + date_text(entry.date) + ", ";
  if (invoice && entry.customer == kCashSaleCustomer)
    text += "cash sale";
  else if (invoice && entry.customer == kVoidInvoiceCustomer)
    text += "void";
  else
    text += "customer " + std::to_string(entry.customer);
  return text + ", " + csv_amount(static_cast<double>(entry.cents));
}

EntryLikeness without_reference(EntryLikeness entry) {
  entry.reference.clear();
  return entry;
}

}  // namespace

std::string seen_text(const SeenEntry& seen) {
  std::string where = seen.file ? "on line " + std::to_string(seen.line) + " of " + *seen.file
                                : "in the journal at record " + std::to_string(seen.journal_record);
  return entry_text(seen.entry) + ", " + where;
}

size_t Duplicates::Hash::operator()(const EntryLikeness& entry) const {
  size_t hash = std::hash<std::string>()(entry.reference);
  for (int64_t part :
       {int64_t{entry.type}, int64_t{entry.date}, int64_t{entry.customer}, entry.cents})
    hash = hash * 1000003 ^ std::hash<int64_t>()(part);
  return hash;
}

int Duplicates::add_journal(const JournalFile& journal, int last_record) {
  for (int record = 1; record <= last_record;) {
    JournalItem item;
    if (int error = journal.read_item(record, item, last_record)) return error;
    // A span of 0 would keep the loop on this record for ever, and a negative one would walk
    // backwards.
    if (item.span <= 0) return error_code::kDamagedFile;
    const JournalEntry& entry = item.entry;
    bool batch_journal = item.type == entry_type::kInvoice || item.type == entry_type::kCashReceipt;
    if (batch_journal && entry.flag == 0) {
      BatchJournal kind = item.type == entry_type::kInvoice ? BatchJournal::kInvoiceRegister
                                                            : BatchJournal::kCashReceipts;
      // Turned back into the amount as entered, the form in which likeness() gets the total of a
      // file's entry.
      double entered = entry::journal_amount(kind, entry.amount());
      add({likeness(kind, static_cast<int>(entry.date), entry.customer, entry.invoice, entered),
           record, 0, nullptr});
    }
    record += item.span;
  }
  return 0;
}

const SeenEntry* Duplicates::find(const EntryLikeness& entry, bool any_reference) const {
  if (any_reference) {
    auto found = seen_by_any_reference_.find(without_reference(entry));
    return found == seen_by_any_reference_.end() ? nullptr : found->second;
  }
  auto found = seen_.find(entry);
  return found == seen_.end() ? nullptr : &found->second;
}

void Duplicates::add(const SeenEntry& seen) {
  auto [at, fresh] = seen_.emplace(seen.entry, seen);
  // An unordered_map keeps its elements in place when it grows, so this pointer stays good as long
  // as nothing is erased from seen_.
  if (fresh) seen_by_any_reference_.emplace(without_reference(seen.entry), &at->second);
}

}  // namespace arbill::entry_import
