// Invoices and receipts brought in from a file, as another system or a bank
// writes them, made into batches that are exactly those the invoice
// register and the cash receipts journal save: every row checked by the
// entry screens' own rules, with their messages, the invoices numbered as
// the invoice register numbers them, and the entries gathered into batches
// of at most the entry's own 41 entries (and 500 lines), a new batch also
// where the batch total would pass its limit.
//
// Nothing is changed while the files are checked: plan_entries gives every
// problem of every row, or the batches. append_entries then appends them to
// the copies of the books, for one company write.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "entry_import/import_books.hpp"
#include "entry_import/import_profile.hpp"
#include "entry_rules/batch.hpp"
#include "entry_rules/batch_journal.hpp"
#include "files/csv_accounts.hpp"

namespace arbill::entry_import {

// A file of one journal's entries: a header row naming its columns, then
// one row per entry (an invoice of several lines may take one row per line,
// the rows one after another with the same invoice number).
struct EntryFile {
  entry::BatchJournal journal;
  std::string name;  // as the operator knows it, for the problems
  std::string text;
};

struct ImportOptions {
  ReadSettings read;
  // Rows that look like an entry already in the journal or on an earlier
  // row are imported too.
  bool allow_duplicates = false;
};

struct PlannedBatch {
  entry::BatchJournal journal;
  std::string file;
  entry::Batch batch;
  std::vector<int> lines;  // the file line each entry starts on
};

struct EntryPlan {
  std::vector<PlannedBatch> batches;
  int entries(entry::BatchJournal journal) const;
  int batch_count(entry::BatchJournal journal) const;
};

// Files of more rows than this report their progress, every so many rows.
constexpr int kProgressRows = 2000;
constexpr int kProgressStep = 1000;
using Progress = std::function<void(const std::string& file, int rows_checked, int rows)>;

// Checks every row of the files, the invoices before the receipts (which
// may pay them), against the books. The plan holds the batches when no
// problem was found.
std::vector<ImportProblem> plan_entries(const EntryBooks& books,
                                        const std::vector<EntryFile>& files,
                                        const ImportOptions& options, EntryPlan& plan,
                                        const Progress& progress = {});

// Appends the planned batches, in order, to the copies of the journal and
// the invoice index; status (the books' status to begin with) holds the
// status items afterwards. The DOS error of the first append that failed,
// or 0.
int append_entries(EntryBooks& books, const EntryPlan& plan, CompanyStatus& status);

}  // namespace arbill::entry_import
