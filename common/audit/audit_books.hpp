// What the audit reads of a company, each file read whole once and kept in
// memory while the checks look at it: the configuration, the status, the
// directory, the customer, G/L account and repetitive charge files, the
// journal and the invoice index; and, for the transfer, the general-
// accounting company's status and journal.
#pragma once

#include <string>
#include <vector>

#include "config/company_config.hpp"
#include "files/cached_records.hpp"
#include "files/company_files.hpp"
#include "files/directory.hpp"
#include "files/ga_status.hpp"
#include "files/invoice_index.hpp"
#include "files/journal_file.hpp"
#include "files/status_file.hpp"

namespace arbill::audit {

struct AuditBooks {
  char drive = 'A';
  std::string code;
  CompanyConfig config;
  CompanyStatus status;
  // The directory as its image and the status file's bounds give it; when
  // the image does not fit the bounds, directory_damaged is set and the
  // directory is a new company's.
  Directory directory;
  bool directory_damaged = false;
  CachedRecords customers;
  CachedRecords accounts;
  CachedRecords charges;
  JournalFile journal;         // empty when the company has no journal file
  InvoiceIndex invoice_index;  // empty when the company has no index file

  std::string file(CompanyFileKind kind) const;
};

// The general-accounting company the period was transferred to.
struct GaBooks {
  char drive = 'A';
  std::string code;
  GaStatus status;
  std::vector<uint8_t> journal;  // empty when it has no journal file
};

// 0, or the DOS error of the file that cannot be read, which problem names
// ("the status file A-ACME01.S cannot be read (error 57)"). Contents that
// can be read but are wrong are no error here: the checks find them.
int read_audit_books(char drive, const std::string& code, AuditBooks& books, std::string& problem);
int read_ga_books(char drive, const std::string& code, GaBooks& books, std::string& problem);

}  // namespace arbill::audit
