// A company for the data-entry scenarios, written with the common file
// writers: configuration, status, directory image, customers, G/L accounts,
// preset account lists, and optionally a journal and an invoice index that
// already hold entries. Also the keys from sign-in to the entry screen and
// readers of the journal, the index and the status the run leaves.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "files/status_file.hpp"
#include "harness.hpp"

namespace arbill::e2e {

struct EntryCustomer {
  int number = 0;
  std::string name;
  int chain_entries = 0;  // integer slot 4
};

struct EntryAccount {
  int number = 0;
  std::string name;
};

struct EntryCompany {
  std::string code = "ACME01";
  std::string name = "Acme Supplies";
  std::string password = "SECRET";
  int ledger_method = 1;   // N(1): 1 open item, 0 balance forward
  int keep_index = 1;      // N(3)
  int numbering = 1;       // N(4): 1 numeric, 2 free text
  int receivables = 1100;  // N(5)
  std::vector<EntryAccount> accounts = {
      {1000, "Cash in Bank"}, {1100, "Accounts Receivable"}, {4000, "Sales"}, {4100, "Freight"}};
  std::vector<EntryCustomer> customers = {{501, "Smith Hardware"}, {502, "Jones Lumber Company"}};
  std::vector<int> invoice_presets;  // list 1
  std::vector<int> receipt_presets;  // list 2
  // Index records that are there already (invoice number, customer).
  std::vector<std::pair<std::string, int>> index;
  double last_invoice_number = 0;        // status item 5
  double last_journal_entry_number = 0;  // status item 3
  // Status item 11 and journal records that are there already: this many
  // void invoices of two records each, entered as one earlier batch.
  int earlier_void_invoices = 0;
  double last_journal_record = -1;  // overrides item 11 (the journal made as long) when not -1
};

// Writes every file of the company on the drive. The capacity of a drive
// does not apply while the fixture writes.
void write_entry_company(const TestInstallation& installation, char drive,
                         const EntryCompany& company);


// Keys from the first menu screen to the entry screen of the command
// ("11" or "12"), signed in with the company's password.
std::string entry_keys(const EntryCompany& company, const std::string& command);

// A step of a scenario: keys, and the message they bring up ("" for none).
struct EntryStep {
  std::string keys;
  std::string message;
};
// The keys of the steps: a snap after each; a step with a message is
// snapped while the message shows, which a key then dismisses.
std::string step_keys(const std::vector<EntryStep>& steps);
// Checks each step's message from snap `first` on, and that none is left
// showing after it; returns the snap after each step (nullptr when missing).
std::vector<const Snap*> check_steps(const RunResult& run, const std::vector<EntryStep>& steps,
                                     size_t first = 0);

// A screen row as a snap shows it: each text at its column, trailing blanks
// removed.
std::string placed(const std::vector<std::pair<int, std::string>>& texts);

// The files of the company as the run left them.
std::vector<uint8_t> company_file(const TestInstallation& installation, char drive,
                                  const EntryCompany& company, const std::string& extension);
CompanyStatus company_status(const TestInstallation& installation, char drive,
                             const EntryCompany& company);

// Records of ten bytes built field by field, for comparing journal and index
// bytes with what the file layouts fix.
using Record10 = std::array<uint8_t, 10>;
Record10 entry_header(int type, double date, int distributions, int descriptions);
Record10 reference_record(int customer, const std::string& invoice);
Record10 distribution_record(int account, double amount);
Record10 text_record(const std::string& piece);
Record10 index_record(const std::string& invoice, int customer);
std::vector<uint8_t> bytes_of(const std::vector<Record10>& records);

// The records of the journal from record `first` (counted from 1), as many
// as `count`.
std::vector<uint8_t> journal_records(const std::vector<uint8_t>& journal, int first, int count);

}  // namespace arbill::e2e
