// A balance-forward customer at the end of the period: the period's entries
// are dropped and only the customer record carries the balance. The credits
// of the period pay the unaged balance and the oldest intervals first;
// every interval ages by one; the period's charges (less its finance
// charge) become the second interval, except for revolving accounts, whose
// second to oldest intervals hold exactly what is past due. The period's
// finance charge waits in the unaged slot, which the next period's credits
// pay first. The new balance is always the old one plus the charges less
// the credits.
#include "close/new_period.hpp"

namespace arbill::close {

ForwardChain walk_forward_chain(const std::vector<ChainEntry>& entries) {
  ForwardChain chain;
  for (const ChainEntry& entry : entries) {
    if (entry.type == entry_type::kFinanceCharge) {
      chain.finance_charge = -entry.ledger_amount();
    } else {
      chain.last_date = entry.date;
      chain.dated = true;
    }
  }
  return chain;
}

void age_balance_forward(Customer& customer, double finance_charge, double percentage) {
  auto& slot = customer.amounts;
  namespace s = amount_slot;
  double charges = slot[s::kPeriodCharges];  // negative
  double credits = slot[s::kPeriodCredits];
  slot[s::kFinanceChargesYtd] += finance_charge;
  slot[s::kChargesYtd] -= charges;

  double old_current = slot[s::kAged0];
  double old_older = slot[s::kAged1] + slot[s::kAged2] + slot[s::kAged3];
  double old_unaged = slot[s::kUnaged];

  AgeingIntervals intervals = {slot[s::kAged0], slot[s::kAged1], slot[s::kAged2], slot[s::kAged3]};
  double unaged = slot[s::kUnaged];
  double unapplied =
      pay_older_balances(intervals, unaged, credits, false, NegativeUnaged::kIntoCredit);
  for (int k = 0; k < kAgeingIntervals; ++k) slot[k] = intervals[static_cast<size_t>(k)];
  slot[s::kUnaged] = unaged;

  double provisional = slot[s::kUnaged] - charges + slot[s::kAged0] + slot[s::kAged1] +
                       slot[s::kAged2] + slot[s::kAged3];
  bool owes = provisional > 0;
  if (!owes) {
    // A credit balance or none: nothing is old, no finance charge waits.
    slot[s::kAged1] = slot[s::kAged2] = slot[s::kAged3] = 0;
    slot[s::kUnaged] = 0;
    finance_charge = 0;
    slot[s::kAged0] = provisional;
  }

  slot[s::kAged3] += slot[s::kAged2];
  slot[s::kAged2] = slot[s::kAged1];
  if (is_revolving(customer)) {
    double minimum_due = minimum_payment_due(customer, old_current, percentage);
    double amount_due = minimum_due + old_older + old_unaged;
    double past_due = amount_due - credits;
    if (past_due < 0) past_due = 0;
    slot[s::kAged1] = past_due - slot[s::kAged3] - slot[s::kAged2] - slot[s::kUnaged];
    slot[s::kAged0] -= charges + slot[s::kAged1] + unapplied + finance_charge;
    if (!owes) slot[s::kAged0] += charges;
  } else {
    slot[s::kAged1] =
        owes ? slot[s::kAged0] - charges - unapplied - finance_charge : slot[s::kAged0] - unapplied;
    slot[s::kAged0] = 0;
  }
  slot[s::kUnaged] += finance_charge;
}

}  // namespace arbill::close
