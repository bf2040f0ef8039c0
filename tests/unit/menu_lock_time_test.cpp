// The time of a lock file as the locked screen shows it.
#include <gtest/gtest.h>

#include "company_lock.hpp"

namespace arbill {
namespace {

TEST(MenuLockTime, TwelveHourClockWithAmAndPm) {
  struct Case {
    const char* directory_time;
    const char* shown;
  } cases[] = {
      {"00:05:10", "12:05am"}, {"01:00:00", "01:00am"}, {"11:59:58", "11:59am"},
      {"12:30:00", "12:30pm"}, {"14:30:00", "02:30pm"}, {"23:59:58", "11:59pm"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(lock_time_text(c.directory_time), c.shown) << c.directory_time;
}

}  // namespace
}  // namespace arbill
