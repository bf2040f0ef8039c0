// The month, day and year fields of the entry screens: the two-digit texts
// they keep, and reading one of them with its check.
#pragma once

#include <string>

#include "ui.hpp"

namespace arbill::entry {

// Month, day and year as two-digit texts; they carry over from entry to
// entry (and, in batch entry, from batch to batch).
struct DateFields {
  std::string month, day, year;
  int number() const;  // YYMMDD
  int month_value() const;
  int day_value() const;
  int year_value() const;
};

enum class DatePart { kMonth, kDay, kYear };

// Where one part of a date is read and how its value is shown there.
struct DatePartField {
  DatePart part;
  int row;
  int column;
  void (*draw)(Ui&, const std::string&);
};

enum class DatePartExit {
  kTaken,         // the value passed its check and is kept
  kLeft,          // back-space or a function key: field_exit says which
  kRefused,       // its check failed: the message was shown, the value stays
  kFalseLeapDay,  // kept, but the date reads day 29 of month 2 in a year not divisible by 4
};

struct DatePartResult {
  DatePartExit exit = DatePartExit::kTaken;
  int field_exit = 0;
};

// Reads one part over its kept value: an empty Enter checks the kept value
// again, a single blank counts as 0. The month is checked alone, the day
// against the month, the year for its range. With the leap-year test a
// taken part that makes the date read 02/29 of a year not divisible by 4
// shows "Invalid Date" (the batch journals); the general journal makes no
// such test. The value is shown again whatever the outcome.
DatePartResult read_date_part(Ui& ui, const DatePartField& field, DateFields& date,
                              bool leap_year_test);

}  // namespace arbill::entry
