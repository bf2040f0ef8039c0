#include "balances/percentage.hpp"

#include <cmath>
#include <cstdint>

#include "files/value_checks.hpp"

namespace arbill {

namespace {

using Wide = __int128;

// 10000 hundredths of a percent make the whole.
constexpr int64_t kWholeRate = 10000;
// A rate is taken to millionths of a hundredth of a percent: the finance
// charge's rates may be stored with a fraction (112.5 for 1.125 %), which
// is then read as the decimal it was written as.
constexpr int64_t kRateFraction = 1000000;
// Rates up to this are worked exactly: scaled, they stay well within 64
// bits, and their product with any sum of cents within Wide.
constexpr double kLargestExactRate = 1e12;

// The largest whole number not above numerator / denominator (denominator > 0).
Wide floor_divide(Wide numerator, Wide denominator) {
  Wide quotient = numerator / denominator;
  if (numerator % denominator != 0 && numerator < 0) --quotient;
  return quotient;
}

// What floating point makes of it, for what is no whole number of cents
// within the sums of the files, or a rate beyond any a company holds.
double floating_percentage(double cents, double rate, CentRounding rounding) {
  double part = cents * rate / kWholeRate;
  return std::floor(rounding == CentRounding::kNearest ? part + 0.5 : part);
}

}  // namespace

double percentage_of(double cents, double rate, CentRounding rounding) {
  if (!value_check::total(cents) || !(std::fabs(rate) <= kLargestExactRate))
    return floating_percentage(cents, rate, rounding);
  Wide scaled_rate = std::llround(rate * kRateFraction);
  Wide product = static_cast<Wide>(static_cast<int64_t>(cents)) * scaled_rate;
  Wide divisor = static_cast<Wide>(kWholeRate) * kRateFraction;
  if (rounding == CentRounding::kNearest) product += divisor / 2;
  return static_cast<double>(floor_divide(product, divisor));
}

int share_in_tenths(double part, double whole) {
  if (!(whole > 0)) return 0;  // a total of nothing has no shares
  if (!value_check::total(part) || !value_check::total(whole))
    return static_cast<int>(std::floor(part / whole * kWholeInTenths + 0.5));
  // INT(part / whole x 1000 + 1/2) = INT((2000 part + whole) / (2 whole)).
  Wide whole_cents = static_cast<int64_t>(whole);
  Wide numerator = 2 * kWholeInTenths * static_cast<Wide>(static_cast<int64_t>(part)) + whole_cents;
  return static_cast<int>(floor_divide(numerator, 2 * whole_cents));
}

}  // namespace arbill
