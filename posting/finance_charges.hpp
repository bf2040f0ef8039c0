// Finance charges (command 32): once a period, every customer whose overdue
// balance reaches the company's minimum is charged at the company's rates,
// one finance-charge entry each, and the ledger is posted again so that the
// new entries join the chains.
//
// The rules are worked out here on what was read, touching no file: the
// company's terms, each customer's amount subject to the charge and its
// base balance under the company's ledger method, the minimum-payment test
// of a fixed-payment customer, and the charge at the two rates.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "balances/customer_balance.hpp"
#include "config/company_config.hpp"
#include "files/customer_file.hpp"
#include "files/journal_file.hpp"
#include "report/report_output.hpp"

namespace arbill::posting {

// The company's finance-charge settings.
struct FinanceChargeTerms {
  LedgerMethod method = LedgerMethod::kBalanceForward;
  int account = 0;          // the finance-charge G/L account; 0: finance charges not used
  double first_rate = 0;    // hundredths of a percent (150 = 1.50 %)
  double second_rate = 0;   // on the part of the subject amount above the break
  double minimum = 0;       // the least subject amount charged, in cents
  double rate_break = 0;    // cents; 0: the first rate on the whole amount
  bool keep_index = false;  // open item with the invoice index kept

  // No account, or two rates of 0: nobody is charged.
  bool charges_anyone() const { return account != 0 && (first_rate != 0 || second_rate != 0); }
};

FinanceChargeTerms finance_charge_terms(const CompanyConfig& config);

// The charge on a subject amount: the part up to the break at the first
// rate and the rest at the second, each rounded to the cent on its own.
double finance_charge_on(double subject, const FinanceChargeTerms& terms);

// The customer's amount slots as the charge is worked from them. Under the
// open-item method the ageing slots are rebuilt from the open items of the
// chain, and the period's credits and charges leave out what does not
// belong to this period's own business: a payment of a finance charge
// lowers the charges rather than counting as a credit, finance charges
// move to the unaged balance, and items carried from earlier periods count
// in neither.
using AmountSlots = std::array<double, kAmountSlots>;
AmountSlots finance_charge_slots(const Customer& customer, CustomerChain chain,
                                 LedgerMethod method);

// What a customer owes in the terms of the charge.
struct ChargeBasis {
  double subject = 0;  // the overdue amount the rates apply to
  double base = 0;     // the balance the ending balance starts from
};
ChargeBasis charge_basis(const AmountSlots& slots, LedgerMethod method);

// A customer of billing type "F" under the balance-forward method is not
// charged when the period's credits paid the minimum payment due, when no
// minimum payment is set, or when the base balance is not above 0.
bool minimum_payment_covered(const Customer& customer, const AmountSlots& slots, double base);

// The finance-charge flag "N": the customer is never charged, and its chain
// is not read.
bool never_charged(const Customer& customer);

// A customer the run charges, with the figures its report lines show.
struct CustomerFinanceCharge {
  double subject = 0;
  double charge = 0;           // cents, above 0
  double current_charges = 0;  // the unaged balance less the period's charges
  double ending_balance = 0;   // what the customer owes with the charge
};

// The whole rule for one customer; nothing when the customer is not charged
// (flag "N", below the minimum, the minimum payment made, a charge of 0).
// The chain is the customer's under the open-item method (at most 601
// entries), and is not used under the balance-forward method.
std::optional<CustomerFinanceCharge> charge_customer(const Customer& customer, CustomerChain chain,
                                                     const FinanceChargeTerms& terms);

// The finance-charge entry of a customer: its reference and its one
// distribution, the charge credited to the finance-charge account.
std::string finance_charge_reference(int customer_number);
NewEntry finance_charge_entry(int customer_number, double charge, double date, bool first_of_batch,
                              const FinanceChargeTerms& terms);

// ---- the report ----

// The run's totals, for the summary page.
struct FinanceChargeTotals {
  int customers = 0;
  double current_charges = 0;
  double subject = 0;
  double charges = 0;
  double ending_balance = 0;

  void add(const CustomerFinanceCharge& charge);
};

// The finance-charge report: two lines for every customer charged, then
// the summary page.
class FinanceChargeReport {
 public:
  explicit FinanceChargeReport(ReportOutput& report) : report_(report) {}

  // "A/R Finance Charges", without the blank line under the date.
  static ReportHeading heading();

  void print_customer(int number, const std::string& name, const CustomerFinanceCharge& charge);
  void print_summary();

 private:
  void summary_line(std::string_view label, double amount);

  ReportOutput& report_;
  FinanceChargeTotals totals_;
};

}  // namespace arbill::posting
