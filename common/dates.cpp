#include "dates.hpp"

#include <cmath>
#include <cstdio>

namespace arbill {

namespace {

constexpr int kCenturyBase = 1900;  // the stored year counts from it
constexpr int kWindowPivot = 80;    // two-digit years below it are of the 2000s
// The largest number a date is stored as: December 31, 2079.
constexpr double kLatestStoredNumber = (kLastDateYear - kCenturyBase) * 10000 + 1231;

// The parts a stored number is made of, whether or not they are a date.
Date parts_of(long number) {
  return {kCenturyBase + static_cast<int>(number / 10000), static_cast<int>(number / 100 % 100),
          static_cast<int>(number % 100)};
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number of the digits text holds from at, count of them; -1 when one
// is not a digit.
int digits_at(std::string_view text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (!is_digit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "MM/DD/" followed by a year of year_digits digits; nullopt for another
// text. The date is not checked.
std::optional<Date> split_date(std::string_view text, size_t year_digits) {
  if (text.size() != 6 + year_digits || text[2] != '/' || text[5] != '/') return std::nullopt;
  int month = digits_at(text, 0, 2), day = digits_at(text, 3, 2),
      year = digits_at(text, 6, year_digits);
  if (month < 0 || day < 0 || year < 0) return std::nullopt;
  return Date{year, month, day};
}

std::optional<Date> books_date(const Date& date) {
  if (!is_books_date(date)) return std::nullopt;
  return date;
}

std::string two_digits(int value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02d", ((value % 100) + 100) % 100);
  return text;
}

}  // namespace

// ---- the calendar ----

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int month, int year) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero days for a bad month keeps the table index in range and makes is_calendar_date refuse any
  // day of it.
  if (month < 1 || month > 12) return 0;
  return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

bool is_calendar_date(int year, int month, int day) {
  return day >= 1 && day <= days_in_month(month, year);
}

bool is_books_date(const Date& date) {
  return date.year >= kFirstDateYear && date.year <= kLastDateYear &&
         is_calendar_date(date.year, date.month, date.day);
}

int day_number(const Date& date) {
  // Days from March 1 of year 0 of the proleptic calendar, so that the leap
  // day is the last of its year; then counted from December 31, 1899.
  int year = date.month <= 2 ? date.year - 1 : date.year;
  int era = (year >= 0 ? year : year - 399) / 400;
  int year_of_era = year - era * 400;
  int day_of_year = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  constexpr int kMarch1Of0ToDecember31Of1899 = 693900;
  return era * 146097 + day_of_era - kMarch1Of0ToDecember31Of1899;
}

// ---- typed dates ----

int windowed_year(int two_digit_year) {
  return (two_digit_year < kWindowPivot ? 2000 : kCenturyBase) + two_digit_year;
}

int two_digit_year(int year) { return ((year % 100) + 100) % 100; }

std::string date_in_shape(std::string_view typed) {
  std::string text(typed);
  for (char& c : text)
    if (c == '-') c = '/';
  size_t first = text.find('/');
  size_t second = first == std::string::npos ? first : text.find('/', first + 1);
  // Exactly two separators are needed. "1-5-86" becomes "01/05/86", and an empty part is filled up
  // to "00".
  if (second != std::string::npos && text.find('/', second + 1) == std::string::npos) {
    std::string parts[3] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                            text.substr(second + 1)};
    for (std::string& part : parts)
      if (part.size() < 2) part.insert(0, 2 - part.size(), '0');
    return parts[0] + "/" + parts[1] + "/" + parts[2];
  }
  if (text.size() == 6 && text.find_first_not_of("0123456789") == std::string::npos)
    return text.substr(0, 2) + "/" + text.substr(2, 2) + "/" + text.substr(4, 2);
  return text;
}

std::optional<Date> parse_date(std::string_view typed) {
  std::optional<Date> date = split_date(date_in_shape(typed), 2);
  if (!date) return std::nullopt;
  date->year = windowed_year(date->year);
  return books_date(*date);
}

std::optional<Date> parse_date_or_long(std::string_view text) {
  if (std::optional<Date> date = split_date(date_in_shape(text), 4)) return books_date(*date);
  return parse_date(text);
}

// ---- stored dates ----

int date_number(const Date& date) {
  return (date.year - kCenturyBase) * 10000 + date.month * 100 + date.day;
}

std::optional<int> date_number(std::string_view typed) {
  std::optional<Date> date = parse_date(typed);
  if (!date) return std::nullopt;
  return date_number(*date);
}

std::optional<Date> stored_date(double number) {
  if (!std::isfinite(number) || number != std::floor(number) || number < 1 ||
      number > kLatestStoredNumber)
    return std::nullopt;
  Date date = parts_of(static_cast<long>(number));
  if (!is_calendar_date(date.year, date.month, date.day)) return std::nullopt;
  return date;
}

bool is_stored_date(double number) { return number == 0 || stored_date(number).has_value(); }

// ---- shown dates ----

std::string date_text(const Date& date) {
  return two_digits(date.month) + "/" + two_digits(date.day) + "/" +
         two_digits(two_digit_year(date.year));
}

std::string date_text(double number) {
  if (!std::isfinite(number)) return "";
  long whole = std::lround(std::fabs(number));
  if (whole == 0) return "";
  return date_text(parts_of(whole));
}

std::string long_date_text(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month, date.day, date.year);
  return text;
}

std::string iso_date_text(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace arbill
