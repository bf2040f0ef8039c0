// Dates are YYMMDD numbers in the files and "MM/DD/YY" texts on the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace arbill {

// "MM/DD/YY" for a YYMMDD number (its magnitude: batch starts are negated);
// blank for 0.
std::string date_text(double yymmdd);

// YYMMDD for an "MM/DD/YY" text; nullopt when the text is not of that form.
std::optional<int> date_number(std::string_view mm_dd_yy);

bool is_leap_year(int year);
int days_in_month(int month, int year);

// A real calendar date: month 1-12 and a day that month has in that year.
bool is_calendar_date(int year, int month, int day);

}  // namespace arbill
