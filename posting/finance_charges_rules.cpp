// The rules of the finance charge, worked on a customer's record and chain.
#include <algorithm>

#include "balances/percentage.hpp"
#include "finance_charges.hpp"
#include "posting.hpp"

namespace arbill::posting {

namespace {

constexpr std::string_view kDescription = "Finance Charge";
constexpr std::string_view kReferencePrefix = "F/C";
constexpr std::string_view kNeverCharged = "N";

namespace slot = amount_slot;

double older_intervals(const AmountSlots& slots) {
  return slots[slot::kAged1] + slots[slot::kAged2] + slots[slot::kAged3];
}

double all_intervals(const AmountSlots& slots) {
  return slots[slot::kAged0] + older_intervals(slots);
}

// The amount at a rate, to the nearest cent: a half cent rounds up.
double at_rate(double amount, double rate) {
  return percentage_of(amount, rate, CentRounding::kNearest);
}

bool starts_with(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The period's credits (slot 7) and charges (slot 8) as the posting left
// them hold every entry of the chain; the finance charge counts only this
// period's own business in them.
void adjust_period_slots(const BalanceItem& item, AmountSlots& slots) {
  const ChainEntry& entry = item.entry;
  double ledger_amount = entry.ledger_amount();
  if (entry.type == entry_type::kFinanceCharge) {
    slots[slot::kPeriodCharges] -= ledger_amount;
    slots[slot::kUnaged] += item.amount;
  } else if (entry.type == entry_type::kCashReceipt && item.status == 0 &&
             starts_with(entry.reference, kReferencePrefix)) {
    // A payment of a finance charge reduces the charges, not the credits.
    slots[slot::kPeriodCredits] -= ledger_amount;
    slots[slot::kPeriodCharges] += ledger_amount;
  } else if (item.status > 0) {
    slots[ledger_amount > 0 ? slot::kPeriodCredits : slot::kPeriodCharges] -= ledger_amount;
  }
}

// The balance after the charge. Balance forward: the base brought forward
// plus the charge, the period's charges and less its credits. Open item:
// the open items are what the customer owes once this period's payments
// are matched, so the balance is their sum and the charge; taking the
// period's credits off the base as well would count again every payment
// of an item brought forward.
double ending_balance(const Customer& customer, const AmountSlots& slots, const ChargeBasis& basis,
                      double charge, LedgerMethod method) {
  if (method == LedgerMethod::kOpenItem)
    return customer.amounts[slot::kUnaged] + all_intervals(slots) + charge;
  return basis.base + charge - slots[slot::kPeriodCharges] - slots[slot::kPeriodCredits];
}

}  // namespace

FinanceChargeTerms finance_charge_terms(const CompanyConfig& config) {
  FinanceChargeTerms terms;
  terms.method = ledger_method(config);
  terms.account = static_cast<int>(config.numbers[config_number::kFinanceCharge]);
  terms.first_rate = config.numbers[config_number::kRate1];
  terms.second_rate = config.numbers[config_number::kRate2];
  terms.minimum = config.doubles[config_double::kMinimumFinanceCharge];
  terms.rate_break = config.doubles[config_double::kRateBreak];
  terms.keep_index = indexes_charges(config);
  return terms;
}

double finance_charge_on(double subject, const FinanceChargeTerms& terms) {
  double rate_break = terms.rate_break;
  if (rate_break == 0 || rate_break >= subject) return at_rate(subject, terms.first_rate);
  return at_rate(rate_break, terms.first_rate) + at_rate(subject - rate_break, terms.second_rate);
}

AmountSlots finance_charge_slots(const Customer& customer, CustomerChain chain,
                                 LedgerMethod method) {
  AmountSlots slots = customer.amounts;
  if (method != LedgerMethod::kOpenItem) return slots;
  BalanceOptions options;
  options.method = LedgerMethod::kOpenItem;
  CustomerBalance balance = compute_balance(customer, std::move(chain), options);
  for (int k = 0; k < kAgeingIntervals; ++k) slots[k] = balance.intervals[k];
  for (const BalanceItem& item : balance.items) adjust_period_slots(item, slots);
  return slots;
}

ChargeBasis charge_basis(const AmountSlots& slots, LedgerMethod method) {
  ChargeBasis basis;
  if (method == LedgerMethod::kOpenItem) {
    // The current items are not overdue, and carry no charge.
    basis.subject = older_intervals(slots);
    basis.base = slots[slot::kUnaged] + older_intervals(slots);
  } else {
    basis.subject = all_intervals(slots) - slots[slot::kPeriodCredits];
    basis.base = slots[slot::kUnaged] + all_intervals(slots);
  }
  return basis;
}

bool minimum_payment_covered(const Customer& customer, const AmountSlots& slots, double base) {
  double payment = customer.minimum_payment();
  if (base <= 0 || payment == 0) return true;
  double owed_before = slots[slot::kUnaged] + older_intervals(slots);
  double due = std::min(owed_before + payment, owed_before + slots[slot::kAged0]);
  return due - slots[slot::kPeriodCredits] <= 0;
}

bool never_charged(const Customer& customer) { return customer.finance_charge == kNeverCharged; }

std::optional<CustomerFinanceCharge> charge_customer(const Customer& customer, CustomerChain chain,
                                                     const FinanceChargeTerms& terms) {
  if (never_charged(customer)) return std::nullopt;
  AmountSlots slots = finance_charge_slots(customer, std::move(chain), terms.method);
  ChargeBasis basis = charge_basis(slots, terms.method);
  if (terms.minimum > basis.subject) return std::nullopt;
  if (terms.method == LedgerMethod::kBalanceForward &&
      customer.billing_letter() == billing_type::kFixed &&
      minimum_payment_covered(customer, slots, basis.base))
    return std::nullopt;
  double charge = finance_charge_on(basis.subject, terms);
  if (charge <= 0) return std::nullopt;

  CustomerFinanceCharge result;
  result.subject = basis.subject;
  result.charge = charge;
  result.current_charges = slots[slot::kUnaged] - slots[slot::kPeriodCharges];
  result.ending_balance = ending_balance(customer, slots, basis, charge, terms.method);
  return result;
}

std::string finance_charge_reference(int customer_number) {
  return std::string(kReferencePrefix) + std::to_string(customer_number);
}

NewEntry finance_charge_entry(int customer_number, double charge, double date, bool first_of_batch,
                              const FinanceChargeTerms& terms) {
  NewEntry entry;
  entry.type = entry_type::kFinanceCharge;
  entry.date = date;
  entry.first_of_batch = first_of_batch;
  entry.customer = customer_number;
  entry.invoice = finance_charge_reference(customer_number);
  entry.lines = {{terms.account, -charge}};
  entry.description = std::string(kDescription);
  return entry;
}

}  // namespace arbill::posting
