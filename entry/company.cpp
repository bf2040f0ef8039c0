/*
 * Opens the company's files for data entry, answers lookups in them and closes them again.
 * open_company() fills the caller's Company in a fixed order: the configuration decides whether
 * there is an index to open, the status gives the bounds for loading the directory, and the
 * account names need both the directory and the open account file. Each step that can fail goes
 * through must().
 */
#include "company.hpp"

#include "program.hpp"

namespace arbill::entry {

std::string Company::account_name(int account) const {
  auto found = account_names.find(account);
  return found == account_names.end() ? std::string() : found->second;
}

bool Company::find_invoice(const std::string& invoice, int& customer) const {
  // Without an index the file was never opened; customer is then left untouched.
  if (!keeps_index()) return false;
  return index.find(invoice, status.item_int(status_item::kIndexRecords), customer);
}

namespace {

// Copies the names into memory, keyed by account number, so account_name() needs no file read. The
// list's end position is exclusive.
void load_account_names(Company& company) {
  const Directory& directory = company.directory;
  int end = directory.list_end(directory_list::kGlAccounts);
  for (int p = directory.list_begin(directory_list::kGlAccounts); p < end; ++p) {
    GlAccount account;
    must(company.accounts.read_at(directory, p, account));
    company.account_names[directory.key(p)] = account.name;
  }
}

}  // namespace

void open_company(Session& session, Company& company) {
  must(read_company_config(session.company_file(".CNF"), company.config));
  company.status_file = session.company_file(".S");
  must(read_status(company.status_file, company.status));
  must(load_session_directory(session, company.status.bounds, company.directory));
  must(read_preset_lists(session.company_file(".P"), company.presets));
  if (company.keeps_index()) must(company.index.open(session.company_file(".CI")));
  must(company.journal.open(session.company_file(".J")));
  // A journal cut short is refused before the operator types a batch that
  // could not be saved.
  must(company.journal.check_records_in_use(company.status));
  must(company.customers.open(session.company_file(".CL")));
  must(company.accounts.open(session.company_file(".L")));
  load_account_names(company);
}

void close_company(Company& company) {
  company.journal.close();
  company.customers.close();
  company.accounts.close();
  // Open only for a company that keeps an index.
  if (company.index.is_open()) company.index.close();
}

}  // namespace arbill::entry
