// What every receivables report of this program reads at its start: the
// screen heading with the wait notice, the status file, the configuration
// and the directory of the session; a company without customers gets the
// message and hands back. The customer file is read whole once, the journal
// whole once when the first chain is asked for, and no company file is kept
// open: a report changes none of them.
#pragma once

#include <string>
#include <string_view>

#include "balances/customer_balance.hpp"
#include "config/company_config.hpp"
#include "files/cached_records.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/journal_file.hpp"
#include "files/status_file.hpp"
#include "program.hpp"

namespace arbill::reports {

class ReportCompany {
 public:
  ReportCompany(Program& program, std::string_view screen_title);
  ReportCompany(const ReportCompany&) = delete;
  ReportCompany& operator=(const ReportCompany&) = delete;

  Program& program() { return program_; }
  const CompanyStatus& status() const { return status_; }
  const CompanyConfig& config() const { return config_; }
  const Directory& directory() const { return directory_; }

  // Directory positions of the customer list: begin() up to end() - 1.
  int customers_begin() const { return directory_.list_begin(directory_list::kCustomers); }
  int customers_end() const { return directory_.list_end(directory_list::kCustomers); }
  int customer_count() const { return directory_.list_size(directory_list::kCustomers); }

  // The customer at the position, valid until the next call: one customer
  // is decoded at a time, into texts that keep their room.
  const Customer& customer_at(int position);
  // What the help says of a customer-number field, and every customer the
  // find key lists (a customer that cannot be read is left out of it).
  FieldHelp customer_field() const;
  // The customer's chain as the balance computation takes it; the operator
  // is told when it is longer than the limit.
  CustomerChain chain_of(const Customer& customer, int limit = kChainEntryLimit,
                         ZeroAmounts zero_amounts = ZeroAmounts::kTaken);
  // A report that prints no entry's description or statement explanation
  // has its chains read without them (they are still checked to be there).
  void without_entry_texts() { entry_texts_ = JournalFile::TextReading::kChecked; }

  // The date the reports are as of: the last posting date, or eight blanks
  // when the ledger was never posted.
  std::string posting_date() const;

 private:
  Program& program_;
  CompanyStatus status_;
  CompanyConfig config_;
  Directory directory_;
  CachedRecords customers_;  // read whole once
  Customer current_;         // the customer customer_at() read last
  JournalFile journal_;      // read whole at the first chain
  bool journal_read_ = false;
  JournalFile::TextReading entry_texts_ = JournalFile::TextReading::kRead;
};

}  // namespace arbill::reports
