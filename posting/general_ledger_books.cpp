/*
 * Loads a company's journal and account records into memory, then decodes single accounts from
 * that copy, so read must come before account_at.
 */
#include "general_ledger_books.hpp"

#include "files/company_files.hpp"

namespace arbill::posting {

void GeneralLedgerBooks::read(const Session& session) {
  char drive = session.data_drive();
  std::string code = session.company_code();
  must(journal.read_all(company_file_name(drive, code, CompanyFileKind::kJournal)));
  must(accounts.read_all(company_file_name(drive, code, CompanyFileKind::kGlAccounts),
                         gl_account_layout::kRecordLength));
}

GlAccount GeneralLedgerBooks::account_at(const Directory& directory, int position) const {
  GlAccount account;
  // A directory position is not a record number; the directory translates it first.
  must(read_gl_account(accounts, directory.record(position), account));
  return account;
}

}  // namespace arbill::posting
