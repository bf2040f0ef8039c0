/*
 * Runs the audit's checks in table order against a single AuditContext and gathers their results
 * in one report. A check is held back when one it builds on found differences or was held back
 * itself, and then a reason stands in place of its result. That test sees only the results
 * gathered so far, so a rule has to stand in the table after the rules it needs.
 */
#include "audit/audit.hpp"

#include <algorithm>

namespace arbill::audit {

namespace {

struct CheckRule {
  CheckId id;
  const char* name;
  CheckResult (*run)(const AuditContext&);
  // The checks whose figures this one builds on.
  std::vector<CheckId> needs;
};

using C = CheckId;
const std::vector<CheckRule>& rules() {
  static const std::vector<CheckRule> table = {
      {C::kDirectory, "directory", check_directory, {}},
      {C::kJournal, "journal", check_journal, {}},
      {C::kBalance, "balanced entries", check_balance, {C::kJournal}},
      {C::kCustomerChains, "customer chains", check_customer_chains, {C::kDirectory, C::kJournal}},
      {C::kAccountChains, "account chains", check_account_chains, {C::kDirectory, C::kJournal}},
      {C::kCustomerTotals, "customer totals", check_customer_totals, {C::kCustomerChains}},
      {C::kPeriodTotals, "period totals", check_period_totals, {C::kDirectory, C::kJournal}},
      {C::kReceivables,
       "receivables",
       check_receivables,
       {C::kCustomerChains, C::kAccountChains, C::kPeriodTotals}},
      {C::kInvoiceIndex, "invoice index", check_invoice_index, {C::kJournal}},
      {C::kTransfer, "transfer to G/A", check_transfer, {C::kAccountChains, C::kPeriodTotals}},
  };
  return table;
}

// Why the rule's check is not made: a check it builds on found differences
// or was not made itself for that reason (the lines above say which).
// Empty when it is made.
std::string why_blocked(const CheckRule& rule, const std::vector<CheckId>& blocked,
                        const std::vector<CheckResult>& results) {
  // If the journal differs, customer chains is stopped by that result and customer totals by the
  // blocked list, and its reason names the nearer check: "builds on the customer chains check".
  // When several needs are stopped, the first in the rule's own list is named.
  for (CheckId need : rule.needs) {
    bool stopped = std::find(blocked.begin(), blocked.end(), need) != blocked.end();
    for (const CheckResult& result : results)
      if (result.id == need && result.outcome == Outcome::kDiffers) stopped = true;
    if (stopped) return std::string("builds on the ") + check_name(need) + " check";
  }
  return "";
}

}  // namespace

// A check that was not made does not count against the audit here.
bool AuditReport::passed() const {
  return std::none_of(results.begin(), results.end(), [](const CheckResult& result) {
    return result.outcome == Outcome::kDiffers;
  });
}

const char* check_name(CheckId id) {
  for (const CheckRule& rule : rules())
    if (rule.id == id) return rule.name;
  return "";
}

AuditReport audit_company(const AuditBooks& books, const GaBooks* ga) {
  AuditContext context(books, ga);
  AuditReport report;
  report.code = books.code;
  std::vector<CheckId> blocked;
  for (const CheckRule& rule : rules()) {
    // Without a general-accounting company the transfer gets no line at all, not even "not
    // checked". No rule needs it, so leaving it out blocks nothing.
    if (rule.id == CheckId::kTransfer && !ga) continue;
    if (std::string why = why_blocked(rule, blocked, report.results); !why.empty()) {
      blocked.push_back(rule.id);
      report.results.push_back(Findings(rule.id).not_checked(why));
      continue;
    }
    report.results.push_back(rule.run(context));
  }
  return report;
}

}  // namespace arbill::audit
