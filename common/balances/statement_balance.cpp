/*
 * Turns a computed customer balance into the figures a statement prints. settle_statement comes
 * first and takes the same options as the computation, because their method decides whether an
 * unaged part is kept. The notice test, the activity test and the ageing line then read the
 * settled StatementBalance and change nothing in it.
 */
#include "balances/statement_balance.hpp"

namespace arbill {

namespace {

double older_intervals(const AgeingIntervals& intervals) {
  return intervals[1] + intervals[2] + intervals[3];
}

}  // namespace

BalanceOptions statement_options(const CompanyConfig& config) {
  BalanceOptions options = balance_options(config);
  options.zero_rate = ZeroRateRevolving::kSmallerOfPaymentAndCurrent;
  options.sort_by_date = true;
  options.strip_reference_blanks = true;
  options.finance_charges_unaged = true;
  return options;
}

StatementBalance settle_statement(const Customer& customer, const CustomerBalance& balance,
                                  const BalanceOptions& options) {
  bool forward = options.method == LedgerMethod::kBalanceForward;
  StatementBalance statement;
  statement.beginning = balance.beginning;
  statement.intervals = balance.intervals;
  statement.past_due_amount = balance.past_due_amount;
  // An open-item statement carries nothing unaged: every item is in its interval.
  statement.unaged = forward ? balance.unaged : 0;
  statement.ending = balance.ending;

  // Nothing owed, or a credit: nothing is old and nothing unaged.
  if (forward && statement.ending <= 0) {
    statement.intervals = {statement.ending, 0, 0, 0};
    statement.unaged = 0;
  }

  if (is_revolving(customer)) {
    // The payment is asked on this period's charges; the unaged balance and
    // the older intervals are owed whole.
    double current = statement.intervals[0] - statement.unaged;
    double due = minimum_payment_due(customer, current, options.minimum_payment_percentage) +
                 statement.unaged + older_intervals(statement.intervals);
    // The cap must come before the floor: an ending balance of -20 first pulls the payment down to
    // -20, then the floor makes it 0. The other way round, -20 would be asked.
    if (due > statement.ending) due = statement.ending;
    if (due < 0) due = 0;
    statement.minimum_due = due;
  }
  return statement;
}

bool gets_past_due_notice(const StatementBalance& statement) {
  // The older intervals are taken as a sum, so a credit in one offsets a debt in another.
  return older_intervals(statement.intervals) > 0 || statement.past_due_amount > 0;
}

bool has_balance_or_activity(const Customer& customer, const StatementBalance& statement) {
  // Each interval is tested by itself: 50 and -50 add up to nothing but still count.
  for (double amount : statement.intervals)
    if (amount != 0) return true;
  return customer.amounts[amount_slot::kPeriodCredits] != 0 ||
         customer.amounts[amount_slot::kPeriodCharges] != 0 || statement.unaged != 0;
}

StatementAgeing statement_ageing(const Customer& customer, const StatementBalance& statement) {
  StatementAgeing ageing{statement.intervals, statement.ending};
  if (customer.billing_letter() == billing_type::kFixed) {
    // Keeps the four intervals adding up to the total: a payment of 50 with 30 in the older
    // intervals shows 20 here. It goes below 0 when the payment was capped under the older
    // intervals.
    ageing.intervals[0] = statement.minimum_due - older_intervals(statement.intervals);
    ageing.total = statement.minimum_due;
  }
  return ageing;
}

}  // namespace arbill
