// What the period put on one receivables G/L account, as the ledger
// posting left it: the period totals of the status that belong to the
// account when it is one of the configured accounts, its own invoice and
// receipts totals, and its general-journal lines. The A/R general ledger
// prints these amounts and their sum, and the transfer to general
// accounting carries the same sum, so the two always agree; the audit sets
// the receivables account's sum against what the customers owe.
#pragma once

#include <string>
#include <vector>

#include "config/company_config.hpp"
#include "files/gl_account_file.hpp"
#include "files/journal_file.hpp"
#include "files/status_file.hpp"

namespace arbill {

// Summary kinds of the folio table.
namespace summary_kind {
constexpr int kJournalLine = 1;
constexpr int kInvoiceRegister = 5;
constexpr int kCollections = 6;
}  // namespace summary_kind

struct AccountActivityLine {
  int kind;          // the folio kind (1, 5-11)
  std::string text;  // " Sales Summary", " JE # 12", ...
  double amount;     // cents, debits positive
};

// Does the general ledger show the account? Not when it has no journal
// lines, no totals and is none of the configured accounts.
bool account_has_activity(const CompanyConfig& config, const GlAccount& account);

// The account's lines in the order the general ledger prints them. An
// account chain that is damaged ends the command through the terminal-error
// path.
std::vector<AccountActivityLine> account_activity(const CompanyConfig& config,
                                                  const CompanyStatus& status,
                                                  const JournalFile& journal,
                                                  const GlAccount& account);

// The sum of the account's lines: its balance for the period.
double account_net_amount(const CompanyConfig& config, const CompanyStatus& status,
                          const JournalFile& journal, const GlAccount& account);

}  // namespace arbill
