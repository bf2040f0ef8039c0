/*
 * Gathers the amounts the period put on one G/L account into a list of lines and adds them up. The
 * lines come from three places in a fixed order: period totals in the status file, the account's
 * own totals, and its chain of journal lines. The net amount is the sum of that same list, so a
 * line added or dropped in account_activity changes the sum with it.
 */
#include "balances/account_activity.hpp"

#include <cmath>

#include "files/chains.hpp"

namespace arbill {

namespace {

// The period totals of the status file, each on the configured account it
// belongs to.
struct PeriodSummary {
  // Index into the status file's totals.
  int total;
  int configured_account;  // the configuration number naming the account
  int kind;
  std::string_view text;
  // When set, a zero total gives no line; the other summaries appear even at zero.
  bool left_out_when_zero;
};
constexpr PeriodSummary kPeriodSummaries[] = {
    {period_total::kSales, config_number::kReceivables, 7, " Sales Summary", false},
    {period_total::kCollections, config_number::kReceivables, 8, " Collections Summary", false},
    {period_total::kCashSales, config_number::kCash, 9, " Sales Summary", false},
    {period_total::kFinanceCharges, config_number::kReceivables, 10, " Finance Charges Summary",
     true},
    {period_total::kFinanceIncome, config_number::kFinanceCharge, 11, " Finance Charges Summary",
     false},
};
constexpr int kConfiguredAccounts[] = {config_number::kReceivables, config_number::kCash,
                                       config_number::kFinanceCharge};

bool is_configured_account(const CompanyConfig& config, int number, int configuration) {
  return config.numbers[configuration] == number;
}

}  // namespace

bool account_has_activity(const CompanyConfig& config, const GlAccount& account) {
  if (account.first_line != 0 || account.invoice_total != 0 || account.receipts_total != 0)
    return true;
  // A configured account counts as active even with no amounts at all, because its period
  // summaries may still have to be shown.
  for (int configuration : kConfiguredAccounts)
    if (is_configured_account(config, account.number, configuration)) return true;
  return false;
}

std::vector<AccountActivityLine> account_activity(const CompanyConfig& config,
                                                  const CompanyStatus& status,
                                                  const JournalFile& journal,
                                                  const GlAccount& account) {
  std::vector<AccountActivityLine> lines;
  // Each row is matched by account number, so an account configured for two purposes gets the
  // summaries of both.
  for (const PeriodSummary& summary : kPeriodSummaries) {
    if (!is_configured_account(config, account.number, summary.configured_account)) continue;
    double amount = status.totals[summary.total];
    if (summary.left_out_when_zero && amount == 0) continue;
    lines.push_back({summary.kind, std::string(summary.text), amount});
  }
  // The finance-charge entries' distributions are in the account's invoice
  // total already, and their summary line has shown them.
  double invoices = account.invoice_total;
  // Without this the finance income would count twice. With an invoice total of -7000 and finance
  // income of -5000, the summary shows -5000 and the register line -2000, together -7000. If the
  // two are equal, no register line is added.
  if (is_configured_account(config, account.number, config_number::kFinanceCharge))
    invoices -= status.totals[period_total::kFinanceIncome];
  if (invoices != 0)
    lines.push_back({summary_kind::kInvoiceRegister, " Invoice Register Summary", invoices});
  if (account.receipts_total != 0)
    lines.push_back({summary_kind::kCollections, " Collections Summary", account.receipts_total});

  int last_record = status.item_int(status_item::kLastJournalRecord);
  ChainWalk chain(journal, ChainKind::kAccount, account.first_line, last_record);
  ChainEntry line;
  // Rounding the entry number to a whole number gives " JE # 12" without decimal places.
  while (chain.next(line))
    lines.push_back({summary_kind::kJournalLine,
                     " JE # " + std::to_string(std::lround(line.entry_number)), line.amount});
  return lines;
}

double account_net_amount(const CompanyConfig& config, const CompanyStatus& status,
                          const JournalFile& journal, const GlAccount& account) {
  // An account without lines nets to 0. Every call builds the list and walks the journal chain
  // anew.
  double net = 0;
  for (const AccountActivityLine& line : account_activity(config, status, journal, account))
    net += line.amount;
  return net;
}

}  // namespace arbill
