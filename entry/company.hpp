// What the data-entry program keeps open of the company while it runs: the
// configuration, the status (in memory, written with each saved batch),
// the directory from the session block, the preset account lists,
// the customer, G/L account, journal and invoice index files, and the names
// of the G/L accounts.
#pragma once

#include <map>
#include <string>

#include "config/company_config.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/gl_account_file.hpp"
#include "files/invoice_index.hpp"
#include "files/journal_file.hpp"
#include "files/preset_lists.hpp"
#include "files/status_file.hpp"
#include "session.hpp"

namespace arbill::entry {

struct Company {
  CompanyConfig config;
  CompanyStatus status;
  Directory directory;
  PresetLists presets;
  CustomerFile customers;
  GlAccountFile accounts;
  JournalFile journal;
  InvoiceIndex index;
  std::map<int, std::string> account_names;
  std::string status_file;

  bool open_item() const { return config.open_item(); }
  bool keeps_index() const { return config.keeps_invoice_index(); }
  bool numeric_numbering() const { return config.numeric_numbering(); }
  bool has_customers() const { return directory.list_size(directory_list::kCustomers) > 0; }

  // The account's name; empty for an account not in the G/L list.
  std::string account_name(int account) const;
  // Looks an invoice up in the index (records 1 .. item 15).
  bool find_invoice(const std::string& invoice, int& customer) const;
};

// Reads the configuration, the status and the preset lists, takes the
// directory from the session block, opens the files and loads the account
// names. Any failure is a terminal error.
void open_company(Session& session, Company& company);
// Closes the files; the status is not written here.
void close_company(Company& company);

}  // namespace arbill::entry
