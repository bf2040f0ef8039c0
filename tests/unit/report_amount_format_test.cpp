#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace arbill
