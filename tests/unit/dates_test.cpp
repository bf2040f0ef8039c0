#include "dates.hpp"

#include <gtest/gtest.h>

namespace arbill {
namespace {

// MM/DD/YY from a stored YYMMDD, each part two digits.
TEST(DateText, MonthDayYearOfAStoredDate) {
  struct {
    double stored;
    const char* shown;
  } cases[] = {
      {860105, "01/05/86"},
      {991231, "12/31/99"},
      {-860105, "01/05/86"},  // the first entry of a batch
      {50102, "01/02/05"},    // a year below ten keeps its zero
      {860105.4, "01/05/86"},
      {860104.5, "01/05/86"},  // a stored single rounds to the day
      {0, ""},
      {0.4, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(date_text(c.stored), c.shown) << c.stored;
}

}  // namespace
}  // namespace arbill
