// The dates of the books, from 1980 to 2079.
//
// Typed and shown as "MM/DD/YY": a two-digit year is read in a window, 80-99
// being 1980-1999 and 00-79 2000-2079. In the files a date is one number
// that sorts in date order: (year - 1900) x 10000 + month x 100 + day, which
// for a year of the 1900s is the YYMMDD the files have always held
// (01/31/86 is 860131) and from 2000 on has a seventh digit (01/04/27 is
// 1270104); a single-precision real holds every one of them exactly. 0 is
// no date. A stored date before 1980 stays readable: a new company's
// January 1, 1977 (770101) and an old journal's dates of 1977-1979.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace arbill {

struct Date {
  int year = 0;  // all four digits
  int month = 0;
  int day = 0;
  // Earlier dates are less.
  friend auto operator<=>(const Date&, const Date&) = default;
};

// The years a date may be typed in.
constexpr int kFirstDateYear = 1980;
constexpr int kLastDateYear = 2079;

// What a date field shows before a date is set.
constexpr std::string_view kDatePlaceholder = "MM/DD/YY";
// A field for a whole date takes two characters more than "MM/DD/YY", so
// that a year typed with all four digits is refused instead of cut to two
// that the window reads as another year ("01/04/2027" as 01/04/20).
constexpr int kTypedDateWidth = 10;

// ---- the calendar (Gregorian: 2000 is a leap year) ----

bool is_leap_year(int year);
int days_in_month(int month, int year);
// Month 1-12 and a day that month has in that year.
bool is_calendar_date(int year, int month, int day);
// A calendar date of 1980-2079.
bool is_books_date(const Date& date);

// Days since December 31, 1899: January 1, 1900 is day 1. Two dates' day
// numbers differ by the days between them.
int day_number(const Date& date);

// ---- typed dates ----

// The year of the window a two-digit year names: 80-99 → 1980-1999, 00-79
// → 2000-2079.
int windowed_year(int two_digit_year);
// The two digits a year is typed and shown with.
int two_digit_year(int year);

// A typed date brought to the shape "MM/DD/YY": "-" as a separator, parts of
// one digit ("1/5/86") and six digits without separators ("011586") are
// taken; any other text comes back as it was typed.
std::string date_in_shape(std::string_view typed);

// The date of a typed text in any shape date_in_shape takes, its year read
// in the window; nullopt when it is no calendar date of 1980-2079.
std::optional<Date> parse_date(std::string_view typed);
// The same for a text that may also give the year in four digits
// ("01/04/2027", "1/4/2027"), as the files brought in from outside do.
std::optional<Date> parse_date_or_long(std::string_view text);

// ---- stored dates ----

// The number the files hold for a date.
int date_number(const Date& date);
// The stored number of a typed date (parse_date); nullopt when it is none.
std::optional<int> date_number(std::string_view typed);
// The date a stored number holds: a whole number of a calendar date from
// 1900 to 2079; nullopt for 0 (no date) and for anything else.
std::optional<Date> stored_date(double number);
// What a reader takes where a date is stored: 0 (no date) or a date.
bool is_stored_date(double number);

// ---- shown dates ----

// "MM/DD/YY".
std::string date_text(const Date& date);
// "MM/DD/YY" for a stored number (its magnitude, rounded to the day: batch
// starts are negated); blank for 0.
std::string date_text(double number);
// "MM/DD/YYYY", as the CSV files hold dates.
std::string long_date_text(const Date& date);
// "YYYY-MM-DD", as ledger journals hold dates.
std::string iso_date_text(const Date& date);

}  // namespace arbill
