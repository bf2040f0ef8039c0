/*
 * Adds each customer's computed balance into run totals, turns interval totals into shares of the
 * whole, and builds the ageing labels. The interval length read from the configuration feeds the
 * labels, and the trimmed names are cut from the padded ledger labels, so a change to those shows
 * in both. Shares are integers in tenths of a percent until they become text.
 */
#include "balances/ageing_summary.hpp"

#include "balances/percentage.hpp"

namespace arbill {

namespace {

constexpr int kUsualIntervalDays = 30;
constexpr int kLongestIntervalDays = 999;
constexpr int kLabelWidth = 8;
constexpr int kDayNumberWidth = 3;

// Padded with blanks to the width; a longer text is kept whole.
std::string right_aligned(const std::string& text, int width) {
  // The size is made signed so that a longer text gives a negative pad instead of wrapping round.
  int pad = width - static_cast<int>(text.size());
  return pad > 0 ? std::string(static_cast<size_t>(pad), ' ') + text : text;
}
std::string left_aligned(const std::string& text, int width) {
  int pad = width - static_cast<int>(text.size());
  return pad > 0 ? text + std::string(static_cast<size_t>(pad), ' ') : text;
}

}  // namespace

void LedgerTotals::add(const CustomerBalance& balance) {
  if (balance.has_brought_forward) ++brought_forward_count;
  brought_forward += balance.brought_forward;
  charge_count += balance.charge_count;
  charges += balance.charges;
  payment_count += balance.payment_count;
  payments += balance.payments;
  entries += balance.period_entries;
  for (int k = 0; k < kAgeingIntervals; ++k) intervals[k] += balance.intervals[k];
  // A credit balance counts as open too.
  if (balance.ending != 0) ++open_balances;
}

std::array<int, kAgeingIntervals> ageing_percentages(const AgeingIntervals& totals) {
  std::array<int, kAgeingIntervals> tenths{};
  // Credit intervals stay out of the divisor: totals 300, -50, 100, 0 are shared over 400, giving
  // 750, 0, 250, 0.
  double positive = 0;
  for (double total : totals)
    if (total > 0) positive += total;
  if (positive == 0) return tenths;
  int sum = 0;
  for (int k = 0; k < kAgeingIntervals; ++k) {
    if (totals[k] > 0) tenths[k] = share_in_tenths(totals[k], positive);
    sum += tenths[k];
  }
  // Totals 0, 100, 100, 100 round to 333 each, 999 together, so interval 0 takes the missing 1
  // although its own total is 0.
  if (sum != 0) tenths[0] += kWholeInTenths - sum;
  return tenths;
}

std::string percentage_text(int tenths) {
  std::string digits = std::to_string(tenths);
  std::string whole = digits.size() > 1 ? digits.substr(0, digits.size() - 1) : "";
  return whole + "." + digits.substr(digits.size() - 1) + "%";
}

int ageing_interval_days(const CompanyConfig& config) {
  double days = config.numbers[config_number::kAgeingInterval];
  // Written as a negated range so that NaN also falls back; a fraction is cut off below, 45.5 to
  // 45.
  if (!(days >= 1 && days <= kLongestIntervalDays)) return kUsualIntervalDays;
  return static_cast<int>(days);
}

std::array<std::string, kAgeingIntervals> interval_labels(int days, IntervalLabelForm form) {
  std::array<std::string, kAgeingIntervals> labels;
  labels[0] = "  0-" + std::to_string(days);
  for (int k = 1; k <= 2; ++k)
    labels[k] = right_aligned(std::to_string(k * days + 1), kDayNumberWidth) + "-" +
                std::to_string((k + 1) * days);
  if (form == IntervalLabelForm::kAnalysis) {
    labels[3] = right_aligned(std::to_string(3 * days + 1), kDayNumberWidth) + " & OVER";
    return labels;
  }
  labels[3] = "Over " + std::to_string(3 * days);
  for (int k = 0; k <= 2; ++k) labels[k] = left_aligned(labels[k], kLabelWidth);
  labels[3] = right_aligned(labels[3], kLabelWidth);
  return labels;
}

std::array<std::string, kAgeingIntervals> interval_names(int days) {
  std::array<std::string, kAgeingIntervals> labels =
      interval_labels(days, IntervalLabelForm::kLedger);
  for (std::string& label : labels) {
    // Every label holds digits, so both searches find a character.
    label.erase(0, label.find_first_not_of(' '));
    label.erase(label.find_last_not_of(' ') + 1);
  }
  return labels;
}

}  // namespace arbill
