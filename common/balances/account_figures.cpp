/*
 * Sets the options and chain limit for the balance an account analysis works from, then combines
 * that finished balance with the customer record's stored year figures in one pass over the items.
 */
#include "balances/account_figures.hpp"

#include <algorithm>
#include <cmath>

namespace arbill {

BalanceOptions analysis_options(const CompanyConfig& config) {
  BalanceOptions options = balance_options(config);
  options.zero_rate = ZeroRateRevolving::kAsAnyRate;
  options.credits_to_positive_intervals = true;
  return options;
}

int analysis_chain_limit(LedgerMethod method) {
  return method == LedgerMethod::kBalanceForward ? kWholeChain : kChainEntryLimit;
}

AccountFigures account_figures(const Customer& customer, const CustomerBalance& balance,
                               LedgerMethod method) {
  AccountFigures figures;
  figures.finance_charges_ytd = customer.amounts[amount_slot::kFinanceChargesYtd];
  figures.charges_ytd = customer.amounts[amount_slot::kChargesYtd];
  figures.last_date = std::fabs(customer.last_date);
  for (const BalanceItem& item : balance.items) {
    bool finance_charge = item.entry.type == entry_type::kFinanceCharge;
    // Each such item overwrites the date, so the last one in list order counts, even if an earlier
    // item has a later date.
    if (!finance_charge) figures.last_date = std::fabs(item.entry.date);
    if (item.status != 0) continue;
    // A finance charge of 5 raises both year figures by 5; a cash receipt raises neither.
    if (item.entry.type != entry_type::kCashReceipt) figures.charges_ytd += item.amount;
    if (finance_charge) figures.finance_charges_ytd += item.amount;
  }
  figures.high_balance = std::max(customer.amounts[amount_slot::kHighBalance], balance.ending);

  // compute_balance sets past_due only for revolving accounts under balance forward; for the
  // others an amount above 0 in an older interval decides.
  bool older_owed = false;
  for (int k = 1; k < kAgeingIntervals; ++k) older_owed = older_owed || balance.intervals[k] > 0;
  figures.past_due = balance.past_due || older_owed;

  figures.billing = customer.billing_letter();
  if (method == LedgerMethod::kOpenItem && is_revolving(customer))
    figures.billing = billing_type::kNoPayment;
  return figures;
}

}  // namespace arbill
