// The form checks of the sign-in values.
#include <gtest/gtest.h>

#include "menu/sign_in_checks.hpp"

namespace arbill::menu {
namespace {

// A code passes with exactly six characters, a letter first; "A-----" shows that hyphens may fill
// the rest, while a space or an underscore is refused.
TEST(MenuSignInChecks, CompanyCodes) {
  struct Case {
    const char* code;
    // The flag alone refuses nothing: "XXXXXX" fails only with it set, and "ACME01" passes with
    // it.
    bool kept_default;
    bool valid;
  } cases[] = {
      {"AB-123", false, true},   {"ACME01", false, true},  {"A-----", false, true},
      {"1ABCDE", false, false},  {"-ABCDE", false, false}, {"ABCDE", false, false},
      {"ABCDEFG", false, false}, {"AB 123", false, false}, {"AB_123", false, false},
      {"XXXXXX", false, true},   {"XXXXXX", true, false},  {"ACME01", true, true},
      {"", false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(company_code_valid(c.code, c.kept_default), c.valid)
        << c.code << (c.kept_default ? " (kept)" : "");
}

// Month and day may come with one digit, the year ends up as two, and year 00 counts as a leap
// year, so 02/29/00 stands while 02/29/85 is refused.
TEST(MenuSignInChecks, DatesAreNormalisedAndMustBeOnTheCalendar) {
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: refused
  } cases[] = {
      {"02/29/84", "02/29/84"}, {"2/29/84", "02/29/84"},  {"02-29-84", "02/29/84"},
      {"2-29-84", "02/29/84"},  {"1/5/86", "01/05/86"},   {"010586", "01/05/86"},
      {"12/31/99", "12/31/99"}, {"01/01/80", "01/01/80"}, {"02/29/85", nullptr},
      {"02/29/00", "02/29/00"}, {"1/4/27", "01/04/27"},   {"12/31/79", "12/31/79"},
      {"02/29/27", nullptr},    {"13/01/86", nullptr},    {"00/10/86", nullptr},
      {"04/31/86", nullptr},    {"01/00/86", nullptr},    {"01/05/2027", nullptr},
      {"01/05/1986", nullptr},  {"MM/DD/YY", nullptr},    {"1/5/8", "01/05/08"},
      {"ab/cd/ef", nullptr},    {"1/5", nullptr},         {"", nullptr},
      {"01.05.86", nullptr},    {"0105", nullptr},
  };
  for (const auto& c : cases) {
    std::optional<std::string> got = normalised_date(c.typed);
    // A null expectation must branch off here, since comparing a string with a null pointer is
    // undefined.
    if (c.stored == nullptr) {
      EXPECT_FALSE(got.has_value()) << c.typed << " gave " << got.value_or("");
    } else {
      // ASSERT leaves the test before an empty optional is dereferenced below.
      ASSERT_TRUE(got.has_value()) << c.typed;
      EXPECT_EQ(*got, c.stored) << c.typed;
    }
  }
}

}  // namespace
}  // namespace arbill::menu
