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

// A typed date brought to the shape "MM/DD/YY": "-" as a separator, parts of
// one digit ("1/5/86") and six digits without separators ("011586") are
// taken; any other text comes back as it was typed.
std::string date_in_shape(std::string_view typed);

bool is_leap_year(int year);
int days_in_month(int month, int year);

// A real calendar date: month 1-12 and a day that month has in that year.
bool is_calendar_date(int year, int month, int day);

}  // namespace arbill
