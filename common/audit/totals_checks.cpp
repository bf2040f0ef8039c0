// What the ledger posting wrote from the journal: each customer's chain
// entry count and period credits and charges, the period totals of the
// status file and the G/L accounts' invoice and receipts totals. Each is
// worked out again from the journal as the posting works it out.
#include <map>

#include "audit/checks.hpp"
#include "balances/period_totals.hpp"
#include "files/chains.hpp"

namespace arbill::audit {

namespace {

// The status totals by number, as the reports name them.
constexpr const char* kTotalNames[kPeriodTotals] = {"sales", "collections", "cash sales",
                                                    "finance charges", "finance charge income"};

struct AccountTotals {
  double invoices = 0;
  double receipts = 0;
};

// "customer 101, period credits (slot 7): 140.00 in its record, 40.00 in
// its chain".
void compare(Findings& findings, const std::string& what, double recorded, const char* file,
             double worked_out, const char* source) {
  if (recorded != worked_out)
    findings.differs(what + ": " + money(recorded) + " in " + file + ", " + money(worked_out) +
                     " in " + source);
}

}  // namespace

// Customers without posted entries are left as they are by the posting.
CheckResult check_customer_totals(const AuditContext& context) {
  Findings findings(CheckId::kCustomerTotals);
  int last_record = context.walk.last_record;
  int customers = 0;
  for (const ListItem<Customer>& listed : context.customers) {
    const Customer& customer = listed.item;
    if (customer.chain_head == 0) continue;
    ++customers;
    PeriodActivity activity =
        period_activity(context.books.journal, customer.chain_head, last_record);
    std::string name = "customer " + std::to_string(customer.number) + ", ";
    int count = customer.counters[counter_slot::kChainEntries];
    if (count != activity.entries)
      findings.differs(name + "chain entry count: " + std::to_string(count) + " in its record, " +
                       std::to_string(activity.entries) + " on its chain");
    compare(findings, name + "period credits (slot 7)",
            customer.amounts[amount_slot::kPeriodCredits], "its record", activity.credits,
            "its chain");
    compare(findings, name + "period charges (slot 8)",
            customer.amounts[amount_slot::kPeriodCharges], "its record", activity.charges,
            "its chain");
  }
  return findings.result(counted(customers, "customer", "customers") + " with posted entries");
}

CheckResult check_period_totals(const AuditContext& context) {
  Findings findings(CheckId::kPeriodTotals);
  if (!context.posted) return findings.not_checked("entries were made since the last posting (31)");
  PeriodTotals totals{};
  std::map<int, AccountTotals> accounts;
  for (const JournalItem& item : context.walk.items) {
    if (item.type == entry_type::kGeneralJournal || !counts_in_period(item.entry)) continue;
    add_to_period_totals(item.entry, totals);
    for (const Distribution& line : item.entry.distributions) {
      if (!context.account(line.account))
        findings.differs("record " + std::to_string(item.record) + ", " + item_description(item) +
                         ": a distribution to account " + std::to_string(line.account) +
                         ", which is not in the G/L account list");
      AccountTotals& account = accounts[line.account];
      (counts_as_receipts(item.entry) ? account.receipts : account.invoices) += line.amount;
    }
  }
  const CompanyStatus& status = context.books.status;
  for (int k = 0; k < kPeriodTotals; ++k)
    compare(findings, "status total " + std::to_string(k) + " (" + kTotalNames[k] + ")",
            status.totals[k], "the status file", totals[k], "the journal");
  for (const ListItem<GlAccount>& listed : context.accounts) {
    const GlAccount& account = listed.item;
    const AccountTotals& journal = accounts[account.number];
    std::string name = "G/L account " + std::to_string(account.number) + ", ";
    compare(findings, name + "invoice total", account.invoice_total, "its record", journal.invoices,
            "the journal");
    compare(findings, name + "receipts total", account.receipts_total, "its record",
            journal.receipts, "the journal");
  }
  return findings.result("the status totals and " +
                         counted(static_cast<int>(context.accounts.size()), "G/L account's totals",
                                 "G/L accounts' totals"));
}

}  // namespace arbill::audit
