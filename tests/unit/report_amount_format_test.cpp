/*
 * Checks format_amount, which turns a double in cents into a 15-character report column. A table
 * of named amounts is compared with fixed texts, and then plain_amount, a second formatter working
 * on printed digits, is set against it over the accepted range. Both follow the same rules: half
 * cents round upward, the last place holds the sign or a blank, and amounts beyond 1e11 cents
 * either way become stars.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "report/amount_format.hpp"

namespace arbill {
namespace {

struct AmountCase {
  const char* name;
  double cents;
  const char* shown;  // right-aligned in 15 characters
};

class AmountFormat : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountFormat, FifteenCharactersRightAligned) {
  const AmountCase& c = GetParam();
  // The shown text must not exceed 15 characters, since the subtraction is unsigned and would
  // wrap; "999,999,999.99-" is exactly 15 and gets no padding.
  std::string expected = std::string(15 - std::string(c.shown).size(), ' ') + c.shown;
  EXPECT_EQ(format_amount(c.cents), expected);
  EXPECT_EQ(format_amount(c.cents).size(), 15u);
}

INSTANTIATE_TEST_SUITE_P(
    Amount, AmountFormat,
    ::testing::Values(AmountCase{"Zero", 0, ".00 "}, AmountCase{"MinusFiveCents", -5, ".05-"},
                      AmountCase{"FiveCents", 5, ".05 "}, AmountCase{"TwoDigits", 99, ".99 "},
                      AmountCase{"OneUnit", 100, "1.00 "}, AmountCase{"PointGroup", 1234, "12.34 "},
                      AmountCase{"NegativePointGroup", -1234, "12.34-"},
                      AmountCase{"FullPointGroup", 99999, "999.99 "},
                      AmountCase{"FirstComma", 100000, "1,000.00 "},
                      AmountCase{"OneCommaFull", 99999999, "999,999.99 "},
                      AmountCase{"SecondComma", 100000000, "1,000,000.00 "},
                      AmountCase{"TwoCommasFull", 99999999999, "999,999,999.99 "},
                      AmountCase{"TwoCommasFullNegative", -99999999999, "999,999,999.99-"},
                      AmountCase{"LargestAmountKeepsItsDigits", 1e11, "1000000000.00 "},
                      AmountCase{"LargestNegativeAmount", -1e11, "1000000000.00-"},
                      AmountCase{"OneCentTooLarge", 1e11 + 1, "**** "},
                      AmountCase{"OneCentTooLargeNegative", -1e11 - 1, "**** "},
                      AmountCase{"HalfCentRoundsUp", 12.5, ".13 "},
                      AmountCase{"BelowHalfCentRoundsDown", 12.4, ".12 "},
                      AmountCase{"NegativeHalfCentRoundsTowardZero", -12.5, ".12-"},
                      AmountCase{"NegativeFractionBelowHalfIsZero", -0.4, ".00 "},
                      AmountCase{"NotANumber", std::nan(""), "**** "}),
    [](const ::testing::TestParamInfo<AmountCase>& info) { return info.param.name; });

// The amount column put together the plain way, from the printed digits of
// the whole cents: commas inserted every three digits from the point.
std::string plain_amount(double cents) {
  // Written as a negated comparison so that NaN, which compares false, gets the stars too. The
  // limit is tested before rounding.
  if (!(std::fabs(cents) <= 1e11)) return std::string(10, ' ') + "**** ";
  // Halves go toward plus infinity: 12.5 gives 13 and -12.5 gives -12, while -0.4 gives 0 and so
  // loses its sign.
  double rounded = std::floor(cents + 0.5);
  long long whole = static_cast<long long>(rounded);
  unsigned long long magnitude = static_cast<unsigned long long>(whole < 0 ? -whole : whole);
  std::string units = magnitude >= 100 ? std::to_string(magnitude / 100) : "";
  // Only 1e11 itself skips the commas, which would not fit in 15 places. Going from right to left
  // keeps the positions still to come valid: 1000000 takes commas at 4, then at 1.
  if (magnitude < 100000000000ULL)
    for (int at = static_cast<int>(units.size()) - 3; at > 0; at -= 3) units.insert(at, ",");
  char fraction[4];
  std::snprintf(fraction, sizeof fraction, ".%02llu", magnitude % 100);
  std::string text = units + fraction + (whole < 0 ? "-" : " ");
  return std::string(15 - text.size(), ' ') + text;
}

// Every digit count from one cent to the largest amount, both signs, the
// edges of each comma group and random amounts with and without half cents.
TEST(AmountFormat, MatchesThePlainWayOverTheWholeRange) {
  // 1e11 + 0.4 would round to the largest amount but already lies beyond the limit, so both
  // formatters must give stars.
  std::vector<double> amounts = {0, 0.5, -0.5, 0.49, 99.5, 1e11, -1e11, 1e11 - 1, 1e11 + 0.4};
  for (double power = 1; power <= 1e11; power *= 10)
    for (double near : {-1.0, 0.0, 1.0}) amounts.push_back(power + near);
  // The fixed seed makes each run test the same amounts.
  std::mt19937_64 random(20);
  for (int k = 0; k < 20000; ++k) {
    // Drawing the exponent evenly gives short amounts as large a share as long ones.
    double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(0, 11)(random));
    amounts.push_back(std::floor(magnitude) + (k % 4 == 0 ? 0.5 : 0));
  }
  for (double amount : amounts)
    for (double signed_amount : {amount, -amount})
      ASSERT_EQ(format_amount(signed_amount), plain_amount(signed_amount)) << signed_amount;
}

}  // namespace
}  // namespace arbill
