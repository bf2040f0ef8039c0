// What a number read from a company file may be. Every reader checks the
// numbers it takes where it takes them, so that a damaged file ends the
// command through the terminal-error path (error 57) before anything is
// written, instead of a value no program expects travelling on.
#pragma once

#include <cmath>

#include "dates.hpp"

namespace arbill::value_check {

// The damaged-file error of the terminal-error report (error_code in
// program.hpp), for readers that do not include the program layer.
constexpr int kDamagedFile = 57;

// The largest magnitude of an amount, in cents.
constexpr double kLargestAmount = 100000000000.0;
// Sums of amounts (the period totals, an account's totals) stay below this.
constexpr double kLargestTotal = 9007199254740992.0;  // 2^53: whole numbers stay exact
// The largest record number a 16-bit field can name.
constexpr int kLargestRecord = 32767;

// A whole number from low to high.
inline bool whole_in(double value, double low, double high) {
  return std::isfinite(value) && value == std::floor(value) && value >= low && value <= high;
}

// A date number: 0 (no date) or a calendar date as the files store it.
inline bool date_number(double value) { return is_stored_date(value); }

// A sum of amounts.
inline bool total(double value) { return whole_in(value, -kLargestTotal, kLargestTotal); }

// A record number of a 16-bit field: 0 (none) or a record.
inline bool record_or_none(int value) { return value >= 0 && value <= kLargestRecord; }

}  // namespace arbill::value_check
