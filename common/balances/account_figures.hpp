// What the account analysis shows of a customer beside its balance: the
// year's finance charges and charges brought up to date with this period's
// entries, the high balance, the last transaction date, whether the account
// is past due and the billing type it is treated as.
#pragma once

#include "balances/customer_balance.hpp"
#include "files/customer_file.hpp"

namespace arbill {

// The computation's options for the analysis: the company's method and
// rate, the zero rate like any other, entries in chain order, and credits
// paying only the older intervals above 0.
BalanceOptions analysis_options(const CompanyConfig& config);
// How much of a chain the analysis reads: all of it under the
// balance-forward method, the usual limit of open items otherwise. Entries
// of no amount are passed over either way.
int analysis_chain_limit(LedgerMethod method);

struct AccountFigures {
  double finance_charges_ytd = 0;
  double charges_ytd = 0;
  double high_balance = 0;
  double last_date = 0;  // as stored (dates.hpp); 0 = none
  bool past_due = false;
  char billing = ' ';  // the billing type as shown
};

// From the customer record and its balance (worked out with the analysis'
// options): this period's entries add to the year's figures (carried ones
// were counted when their period closed); finance charges are no
// transactions of the customer's own, so they leave the last transaction
// date alone; an open-item company has no revolving accounts, so "F" and
// "V" are shown as "A".
AccountFigures account_figures(const Customer& customer, const CustomerBalance& balance,
                               LedgerMethod method);

}  // namespace arbill
