// The month, day and year fields of the entry screens: the two-digit texts
// they keep, and reading one of them with its check.
#pragma once

#include <string>

#include "dates.hpp"
#include "ui.hpp"

namespace arbill::entry {

// Month, day and year as two-digit texts; they carry over from entry to
// entry (and, in batch entry, from batch to batch).
struct DateFields {
  std::string month, day, year;
  Date date() const;   // the year read in the window
  int number() const;  // as the journal stores it
  int month_value() const;
  int day_value() const;
  int year_value() const;  // the two digits
};

// The fields that show a stored date.
DateFields date_fields(int number);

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
  kFalseLeapDay,  // kept, but the date reads day 29 of month 2 in a year that is no leap year
};

struct DatePartResult {
  DatePartExit exit = DatePartExit::kTaken;
  int field_exit = 0;
};

// Reads one part over its kept value: an empty Enter checks the kept value
// again, an empty one or a single blank is refused. The month is checked
// alone, the day against the month, the year for its two digits (four
// typed are refused). A taken part that makes the date read 02/29 of a
// year that is no leap year shows "Invalid Date". The value is shown again
// whatever the outcome.
DatePartResult read_date_part(Ui& ui, const DatePartField& field, DateFields& date);

}  // namespace arbill::entry
