/*
 * Sorts a journal entry into the period's totals by its type first and its customer second;
 * add_to_period_totals does not ask counts_in_period itself but leaves that to its caller.
 */
#include "balances/period_totals.hpp"

namespace arbill {

bool counts_in_period(const JournalEntry& entry) {
  return !entry.distributions.empty() && entry.flag <= 0;
}

void add_to_period_totals(const JournalEntry& entry, PeriodTotals& totals) {
  double amount = entry.amount();
  // Tested before the customer, so a receipt of the cash-sale customer is a collection.
  if (entry.type == entry_type::kCashReceipt) {
    totals[period_total::kCollections] -= amount;
  } else if (entry.type == entry_type::kFinanceCharge) {
    totals[period_total::kFinanceCharges] -= amount;
    totals[period_total::kFinanceIncome] += amount;
  } else if (entry.customer == kCashSaleCustomer) {
    totals[period_total::kCashSales] -= amount;
  } else {
    totals[period_total::kSales] -= amount;
  }
}

bool counts_as_receipts(const JournalEntry& entry) {
  return entry.type == entry_type::kCashReceipt;
}

}  // namespace arbill
