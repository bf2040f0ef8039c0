// Small customers and chain entries for the tests of the balance
// computation and of what the statements and the account analysis make of
// its result.
#pragma once

#include <string>
#include <vector>

#include "balances/customer_balance.hpp"

namespace arbill::testing {

// ---- entries and customers as the chain gives them ----

// Amounts as the customer sees them: a charge of 30.00 is 3000; the entry
// stores it as the journal does (an invoice or finance charge negated).
inline ChainEntry entry_of(int type, double date, double stored, const std::string& reference,
                           int flag) {
  ChainEntry entry;
  entry.type = type;
  entry.date = date;
  entry.amount = stored;
  entry.reference = reference;
  entry.flag = flag;
  return entry;
}
inline ChainEntry invoice(double date, double charge, const std::string& reference = "",
                          int flag = 0) {
  return entry_of(entry_type::kInvoice, date, -charge, reference, flag);
}
inline ChainEntry receipt(double date, double paid, const std::string& reference = "",
                          int flag = 0) {
  return entry_of(entry_type::kCashReceipt, date, paid, reference, flag);
}
inline ChainEntry finance_charge(double date, double charge, int flag = 0) {
  return entry_of(entry_type::kFinanceCharge, date, -charge, "F/C1", flag);
}
// A general-journal line on the receivables account: a debit charges the
// customer. Its entry flag byte means nothing.
inline ChainEntry journal_line(double date, double debit, const std::string& reference = "") {
  return entry_of(entry_type::kGeneralJournal, date, debit, reference, 7);
}

struct Slots {
  AgeingIntervals intervals{};
  double unaged = 0;
  double credits = 0;  // slot 7, the period's credits as posted
  double charges = 0;  // slot 8, the period's charges as posted (negative)
};

inline Customer customer_of(const std::string& billing, double payment, const Slots& slots) {
  Customer customer;
  customer.number = 101;
  customer.billing = billing;
  customer.payment = payment;
  for (int k = 0; k < kAgeingIntervals; ++k) customer.amounts[k] = slots.intervals[k];
  customer.amounts[amount_slot::kUnaged] = slots.unaged;
  customer.amounts[amount_slot::kPeriodCredits] = slots.credits;
  customer.amounts[amount_slot::kPeriodCharges] = slots.charges;
  return customer;
}

inline CustomerChain chain_of(std::vector<ChainEntry> entries) {
  return CustomerChain{entries, false};
}

// percentage: the company's minimum payment, in hundredths of a percent.
inline BalanceOptions forward(double percentage = 0,
                              ZeroRateRevolving zero_rate = ZeroRateRevolving::kWholeAmountDue) {
  BalanceOptions options;
  options.method = LedgerMethod::kBalanceForward;
  options.minimum_payment_percentage = percentage;
  options.zero_rate = zero_rate;
  return options;
}

inline BalanceOptions open_item() {
  BalanceOptions options;
  options.method = LedgerMethod::kOpenItem;
  return options;
}

inline std::vector<double> open_amounts(const CustomerBalance& balance) {
  std::vector<double> open;
  for (const BalanceItem& item : balance.items) open.push_back(item.open);
  return open;
}

}  // namespace arbill::testing
