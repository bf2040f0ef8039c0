// The checks of the audit, each a named line of its report, and what they
// share. A check passes, finds what differs (each difference naming the
// customer, entry or record), or is not made: when a check it builds on
// found a difference, its own figures would only repeat it; when the
// company's state leaves nothing to compare (entries not yet posted, a
// period not transferred), it says so.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "audit/audit_books.hpp"
#include "audit/journal_walk.hpp"
#include "files/customer_file.hpp"
#include "files/gl_account_file.hpp"
#include "files/repetitive_charge_file.hpp"

namespace arbill::audit {

enum class CheckId {
  kDirectory,
  kJournal,
  kBalance,
  kCustomerChains,
  kAccountChains,
  kCustomerTotals,
  kPeriodTotals,
  kReceivables,
  kInvoiceIndex,
  kTransfer,
};

enum class Outcome { kPassed, kDiffers, kNotChecked };

struct CheckResult {
  CheckId id = CheckId::kDirectory;
  Outcome outcome = Outcome::kPassed;
  // Passed: what was proven ("9 entries in records 1-45"); not checked:
  // why; differs: empty, the differences say it.
  std::string summary;
  std::vector<std::string> differences;
  // Amounts the check set against each other, in cents, for scripts.
  std::vector<std::pair<std::string, int64_t>> figures;
};

// An item of a directory list as its file holds it.
template <typename Item>
struct ListItem {
  int position = 0;
  Item item;
  // Does the file hold the item's records, and are they what they claim?
  bool readable = false;
};

// What every check works from: the books, the journal walked once and the
// items of the lists decoded once.
struct AuditContext {
  AuditContext(const AuditBooks& books, const GaBooks* ga);

  const AuditBooks& books;
  const GaBooks* ga;  // the general-accounting company, with --ga
  JournalWalk walk;
  std::vector<ListItem<Customer>> customers;  // in list order
  std::vector<ListItem<GlAccount>> accounts;  // in list order
  std::vector<ListItem<RepetitiveCharge>> charges;
  // Has the ledger posting taken in every entry? Not when entries were made
  // since it ran last.
  bool posted = true;

  const Directory& directory() const { return books.directory; }
  // The customer or account of that number; nullptr when the list does not
  // hold it.
  const ListItem<Customer>* customer(int number) const;
  const ListItem<GlAccount>* account(int number) const;

 private:
  // By key: the index of the first item of that key in its list.
  std::unordered_map<int, size_t> customer_index_;
  std::unordered_map<int, size_t> account_index_;
};

// The checks, in the order of the report.
CheckResult check_directory(const AuditContext& context);
CheckResult check_journal(const AuditContext& context);
CheckResult check_balance(const AuditContext& context);
CheckResult check_customer_chains(const AuditContext& context);
CheckResult check_account_chains(const AuditContext& context);
CheckResult check_customer_totals(const AuditContext& context);
CheckResult check_period_totals(const AuditContext& context);
CheckResult check_receivables(const AuditContext& context);
CheckResult check_invoice_index(const AuditContext& context);
CheckResult check_transfer(const AuditContext& context);

// A check's result, built as it goes.
class Findings {
 public:
  explicit Findings(CheckId id) { result_.id = id; }
  void differs(std::string difference) { result_.differences.push_back(std::move(difference)); }
  void figure(std::string name, int64_t cents) {
    result_.figures.emplace_back(std::move(name), cents);
  }
  bool any() const { return !result_.differences.empty(); }
  // The check's result: passed with the summary, or the differences found.
  CheckResult result(std::string summary);
  CheckResult not_checked(std::string why);

 private:
  CheckResult result_;
};

// Whole cents as the reports print them, "1,234.56" and "12.34-" for a
// credit; amounts of the files are whole cents.
std::string money(double cents);
int64_t cents_of(double amount);
// "1 entry", "3 entries".
std::string counted(int count, const char* one, const char* many);

}  // namespace arbill::audit
