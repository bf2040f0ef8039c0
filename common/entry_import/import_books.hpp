// What the import of entries reads of a company and changes: the
// configuration, the status, the directory (from its image file), the
// preset account lists, the customer file, the journal and, when the
// company keeps it, the invoice index, each read whole once. The entries
// are appended to the copies; commit() writes the journal, the index and
// the status file as one company write.
#pragma once

#include <string>

#include "config/company_config.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/invoice_index.hpp"
#include "files/journal_file.hpp"
#include "files/preset_lists.hpp"
#include "files/status_file.hpp"

namespace arbill::entry_import {

struct EntryBooks {
  std::string code;
  CompanyConfig config;
  CompanyStatus status;
  Directory directory;
  PresetLists presets;
  CustomerFile customers;
  JournalFile journal;
  InvoiceIndex index;
  std::string status_file;

  // The DOS error of the first file that cannot be read (kFileNotFound
  // when the company has no configuration), or the damaged-file error when
  // the journal holds fewer records than the status counts.
  int open(char drive, const std::string& company_code);
  // The journal, the index and the status file as they are in memory, with
  // status as the status file; the DOS error, with every file as it was.
  int commit(const CompanyStatus& new_status);
  void close();
};

}  // namespace arbill::entry_import
