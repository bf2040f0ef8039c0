// What the receivables reports add up over their customers and how they
// name the ageing intervals: the run totals of the summary page, the
// distribution of the ending balances over the intervals in tenths of a
// percent, and the interval labels built from the company's interval
// length.
#pragma once

#include <array>
#include <string>

#include "balances/customer_balance.hpp"
#include "config/company_config.hpp"

namespace arbill {

struct LedgerTotals {
  int brought_forward_count = 0;
  double brought_forward = 0;
  int charge_count = 0;
  double charges = 0;
  int payment_count = 0;
  double payments = 0;
  int open_balances = 0;  // customers whose ending balance is not 0
  int entries = 0;        // entries of this period
  AgeingIntervals intervals{};

  void add(const CustomerBalance& balance);
  // What the customers owe at the end: brought forward, plus charges, less
  // payments (payments are negative amounts).
  double ending() const { return brought_forward + charges + payments; }
};

// The share of each interval in the positive interval totals, in tenths of
// a percent (0 for an interval that is not positive). Rounding is made good
// on interval 0, so that the shares add up to 1000 whenever they add up to
// anything.
std::array<int, kAgeingIntervals> ageing_percentages(const AgeingIntervals& totals);
// Tenths of a percent with the point before the last digit: 250 "25.0%",
// 5 ".5%".
std::string percentage_text(int tenths);

// The interval length in days, configuration number 11; a length outside
// 1 .. 999 days is taken as the usual 30.
int ageing_interval_days(const CompanyConfig& config);

// The ledger and the aged receivables pad their labels to eight characters
// ("  0-30  ", " 31-60  ", " 61-90  ", " Over 90"); the account analysis and
// the mailing labels name the last interval by its first day, unpadded
// ("  0-30", " 31-60", " 61-90", " 91 & OVER").
enum class IntervalLabelForm { kLedger, kAnalysis };
std::array<std::string, kAgeingIntervals> interval_labels(int days, IntervalLabelForm form);
// The ledger's labels without the blanks that pad them ("0-30", "31-60",
// "61-90", "Over 90"), where a label heads a column of its own.
std::array<std::string, kAgeingIntervals> interval_names(int days);

}  // namespace arbill
