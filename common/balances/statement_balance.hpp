// What a statement shows of a customer once the balance computation has
// taken in its entries: the balance settled (a balance of nothing or a
// credit is all current), the minimum payment a revolving customer owes on
// it, which statements print the customer, and the ageing line at the foot
// of the form.
#pragma once

#include "balances/customer_balance.hpp"
#include "files/customer_file.hpp"

namespace arbill {

// The computation's options for a statement run: the company's method and
// rate; entries by date; the statements' zero-rate rule; finance charges of
// revolving customers owed as unaged balance; references without their
// leading blanks.
BalanceOptions statement_options(const CompanyConfig& config);

struct StatementBalance {
  double beginning = 0;         // the balance forward
  AgeingIntervals intervals{};  // interval 0 holds the unaged balance
  double unaged = 0;            // what of the balance is unaged; 0 under the open-item method
  double ending = 0;            // the statement balance
  double minimum_due = 0;       // revolving customers ("F", "V"); 0 for the others
  double past_due_amount = 0;   // what the revolving pre-step found due and unpaid
};

// Settles the balance: under the balance-forward method a balance of 0 or
// below is all in interval 0, with nothing unaged; a revolving customer owes
// the minimum payment on interval 0 (without the unaged balance), plus the
// unaged balance and the older intervals, but never more than the balance
// and never less than nothing.
StatementBalance settle_statement(const Customer& customer, const CustomerBalance& balance,
                                  const BalanceOptions& options);

// A past-due notice goes to a customer with something in an older interval,
// or whose payment due was not met.
bool gets_past_due_notice(const StatementBalance& statement);

// The active-statements rule: something owed, unaged, paid or charged.
bool has_balance_or_activity(const Customer& customer, const StatementBalance& statement);

// The ageing line: the four intervals and the total. A customer of billing
// type "F" is shown what the minimum payment asks: interval 0 is what the
// payment leaves after the older intervals, and the total is the payment.
struct StatementAgeing {
  AgeingIntervals intervals{};
  double total = 0;
};
StatementAgeing statement_ageing(const Customer& customer, const StatementBalance& statement);

}  // namespace arbill
