/*
 * Holds one company's books in memory for an import: open() loads them, entries are then appended
 * to the loaded copies, and commit() writes the result. Both stop at the first error and return
 * its code.
 */
#include "entry_import/import_books.hpp"

#include "dos_files.hpp"
#include "entry_rules/batch_journal.hpp"
#include "files/company_files.hpp"

namespace arbill::entry_import {

int EntryBooks::open(char drive, const std::string& company_code) {
  code = company_code;
  auto name = [&](CompanyFileKind kind) { return company_file_name(drive, code, kind); };
  status_file = name(CompanyFileKind::kStatus);
  if (int error = read_company_config(name(CompanyFileKind::kConfiguration), config)) return error;
  // The status comes before the directory image, which is loaded with the bounds read here.
  if (int error = read_status(status_file, status)) return error;
  if (int error =
          load_directory_image(name(CompanyFileKind::kDirectoryImage), status.bounds, directory))
    return error;
  if (int error = read_preset_lists(name(CompanyFileKind::kPresetLists), presets)) return error;
  if (int error = customers.open_existing(name(CompanyFileKind::kCustomers))) return error;
  if (int error = journal.open(name(CompanyFileKind::kJournal))) return error;
  if (config.keeps_invoice_index())
    if (int error = index.open(name(CompanyFileKind::kInvoiceIndex))) return error;
  // Entries are appended after the records the status counts; a journal
  // cut short of them is no place to append to.
  return journal.check_records_in_use(status);
}

int EntryBooks::commit(const CompanyStatus& new_status) {
  if (int error = entry::commit_batches(journal, index, status_file, new_status)) return error;
  // Taken over only after the write succeeded, so a failed commit leaves status as it was.
  status = new_status;
  return dos::kOk;
}

void EntryBooks::close() {
  customers.close();
  journal.close();
  // The index is opened only for a company that keeps one, and open() may have stopped before
  // reaching it.
  if (index.is_open()) index.close();
}

}  // namespace arbill::entry_import
