// The next period's files, worked out in memory from the company's files as
// they lie on the data drive. Nothing here reads or writes a drive or the
// screen: the program reads the files, hands them over, writes what comes
// back as work files on the processing drive and then switches them in.
//
// The stages, in the order the program writes their work files:
//   1 the G/L accounts at their directory positions, chains and totals cleared
//   2 the repetitive charges in list order, their list right after the G/L list
//   3 the new journal: under the open-item method the items still open
//   4 the new customer file: customer k of the list at records 2k + 1, 2k + 2
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "balances/customer_balance.hpp"
#include "config/company_config.hpp"
#include "files/cached_records.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/journal_file.hpp"
#include "files/status_file.hpp"

namespace arbill::close {

// The most entries of one customer chain the open-item method carries.
constexpr int kOpenItemChainLimit = 600;

// The company as an attempt found it on the data drive.
struct ClosingCompany {
  CompanyConfig config;
  CompanyStatus status;
  Directory directory;
  JournalFile journal;
  CachedRecords customers;
  CachedRecords accounts;
  CachedRecords charges;
};

struct ClosingChoices {
  int as_of = 0;                    // as stored: the new period starts here
  bool clear_year_to_date = false;  // the fiscal year ends with this period
};

// The work files' contents and what the company's status and directory
// become.
struct NewPeriod {
  CompanyStatus status;
  Directory directory;
  std::vector<uint8_t> accounts;       // stage 1
  std::vector<uint8_t> charges;        // stage 2
  std::vector<uint8_t> journal;        // stage 3
  std::vector<uint8_t> customers;      // stage 4
  std::vector<uint8_t> invoice_index;  // empty, or the carried invoices
};

enum class ClosingRefusal {
  kNone,
  // A customer chain holds more entries than the open-item method carries.
  kTooManyTransactions,
  // The carried entries would reach past the last record a link can name.
  kJournalFull,
};

struct Closing {
  ClosingRefusal refusal = ClosingRefusal::kNone;
  int customer = 0;  // the customer a refusal is about
  NewPeriod period;
};

// The whole new period. A directory entry naming a record its file does
// not hold, or a damaged chain, ends the command through the terminal-error
// path.
Closing build_new_period(const ClosingCompany& company, const ClosingChoices& choices);

// ---- the steps, each on its own ----

// The status items a new period starts with: the dates at the as-of date,
// the flags, counters and journal items at 0; the period totals at 0.
CompanyStatus new_period_status(const CompanyStatus& status, int as_of);

// Stage 1 and 2: the G/L work file and the repetitive charge work file, and
// the directory's first two lists as they become (G/L entries name their own
// positions, the charges follow the G/L list at records 1, 2, ...).
struct LedgerWorkFiles {
  std::vector<DirectoryEntry> entries;  // positions 0 .. the last charge
  int gl_end = 1;                       // bound 1
  int charges_end = 1;                  // bound 3
  std::vector<uint8_t> accounts;
  std::vector<uint8_t> charges;
};
LedgerWorkFiles build_ledger_work_files(const Directory& directory, const CachedRecords& accounts,
                                        const CachedRecords& charges);

// Balance forward, once the chain was walked: the credits of the period pay
// the unaged balance and the oldest intervals first, everything ages one
// interval, and the finance charge of the period waits in the unaged slot.
// percentage is the company's minimum payment, in hundredths of a percent.
void age_balance_forward(Customer& customer, double finance_charge, double percentage);

// What the walk of a balance-forward chain gives: the customer amount of the
// last finance-charge entry, and the date of the last other entry.
struct ForwardChain {
  double finance_charge = 0;
  double last_date = 0;
  bool dated = false;  // an entry other than a finance charge was met
};
ForwardChain walk_forward_chain(const std::vector<ChainEntry>& entries);

// Open item: the chain's entries with an amount, as open items (age from
// the entry flag, 0 for a general-journal line; references without leading
// blanks); the period's finance charges and charges go to the year-to-date
// slots and the last transaction date is set.
std::vector<BalanceItem> open_items_of(std::vector<ChainEntry> entries, Customer& customer);

// The journal of the new period as it grows: the carried entries one after
// another from record 1, with the status items that count them.
class CarriedJournal {
 public:
  CarriedJournal(CompanyStatus& status, bool keep_index)
      : status_(status), keep_index_(keep_index) {}

  // Carries the items still open (matched already) as the customer's new
  // chain and puts them in its intervals and period slots. False when the
  // journal would reach past the last record a link can name.
  bool carry(const std::vector<BalanceItem>& items, Customer& customer);

  std::vector<uint8_t> journal_bytes() const;
  std::vector<uint8_t> index_bytes() const;

 private:
  CompanyStatus& status_;
  bool keep_index_;
  std::vector<JournalRecord> records_;
  std::vector<uint8_t> index_;
};

// The carried entry of an open item (before its link is known).
CarriedEntry carried_entry_of(const BalanceItem& item);

// Stages 3 and 4: every customer of the list in order, closed by the
// company's ledger method; the journal items of the status count the
// carried entries and invoices.
struct ClosedCustomers {
  ClosingRefusal refusal = ClosingRefusal::kNone;
  int customer = 0;                     // the customer a refusal is about
  std::vector<DirectoryEntry> entries;  // the customer list, customer k at record 2k + 1
  std::vector<uint8_t> journal;
  std::vector<uint8_t> customers;
  std::vector<uint8_t> invoice_index;
};
ClosedCustomers close_customers(const ClosingCompany& company, const ClosingChoices& choices,
                                CompanyStatus& status);

// The counters every customer's period adds to: high balance, billed and
// past-due periods; at year-end the year-to-date figures start again.
void count_period(Customer& customer, LedgerMethod method, bool clear_year_to_date);

}  // namespace arbill::close
