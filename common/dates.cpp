/*
 * Converts dates between YYMMDD numbers and slashed texts, and knows the lengths of the months.
 * The steps for typed input build on one another: date_in_shape tidies the text, date_number
 * demands the exact form, and is_calendar_date judges whether the day exists. The first two do not
 * test month or day ranges.
 */
#include "dates.hpp"

#include <cmath>
#include <cstdio>

namespace arbill {

// 860115 splits into 01, 15 and 86, stored in screen order, and gives "01/15/86".
std::string date_text(double yymmdd) {
  long number = std::lround(std::fabs(yymmdd));
  if (number == 0) return "";
  long parts[3] = {(number / 100) % 100, number % 100, (number / 10000) % 100};
  char text[8];
  for (int i = 0; i < 3; ++i) {
    text[3 * i] = static_cast<char>('0' + parts[i] / 10);
    text[3 * i + 1] = static_cast<char>('0' + parts[i] % 10);
    if (i < 2) text[3 * i + 2] = '/';
  }
  return std::string(text, 8);
}

// "01/15/86" gives 860115. "13/45/86" is accepted too and gives 861345, since only the form is
// tested.
std::optional<int> date_number(std::string_view text) {
  if (text.size() != 8 || text[2] != '/' || text[5] != '/') return std::nullopt;
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    char tens = text[3 * i], units = text[3 * i + 1];
    if (tens < '0' || tens > '9' || units < '0' || units > '9') return std::nullopt;
    parts[i] = (tens - '0') * 10 + (units - '0');
  }
  return parts[2] * 10000 + parts[0] * 100 + parts[1];
}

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

}  // namespace arbill
