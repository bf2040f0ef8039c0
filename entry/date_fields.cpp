// The date of an entry: month, day and year fields with their checks. The
// month is asked only while it is empty, day and year on the batch's first
// entry, only the day on later new entries, none on a later entry under
// review; the values carry over from entry to entry.
#include <cstdio>

#include "batch_entry.hpp"
#include "entry_rules.hpp"
#include "messages.hpp"

namespace arbill::entry {

namespace {

constexpr int kMonthField = screen::kMonthLabelColumn + 6;  // after "Month:"
constexpr int kDayField = screen::kDayLabelColumn + 4;      // after "Day:"
constexpr int kYearField = screen::kYearLabelColumn + 5;    // after "Year:"
constexpr int kFebruary = 2;

bool is_short_month(int month) { return month == 4 || month == 6 || month == 9 || month == 11; }

}  // namespace

// ---- the rules ----

std::string_view check_month(int month) {
  return month >= 1 && month <= 12 ? std::string_view() : message::kInvalidMonth;
}

std::string_view check_day(int day, int month) {
  if (day < 1 || day > 31) return message::kInvalidDay;
  if (month == kFebruary && day > 29) return message::kInvalidDay;
  if (is_short_month(month) && day > 30) return message::kInvalidDay;
  return {};
}

std::string_view check_year(int year) {
  return year >= kFirstYear && year <= kLastYear ? std::string_view() : message::kInvalidYear;
}

bool is_false_leap_day(int month, int day, int year) {
  return month == kFebruary && day == 29 && year % 4 != 0;
}

std::string two_digits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

int date_number(int month, int day, int year) { return year * 10000 + month * 100 + day; }

// ---- the fields ----

bool BatchEntry::asks_day() const { return !is_existing() || current_ == 0; }
bool BatchEntry::asks_year() const { return current_ == 0; }

Step BatchEntry::first_date_step() {
  if (dates_.month.empty()) return Step::kMonth;
  if (asks_day()) return Step::kDay;
  return step_after_dates();
}

Step BatchEntry::lines_from_start() {
  line_ = 0;
  line_at_amount_ = false;
  return Step::kLines;
}

Step BatchEntry::step_after_dates() {
  if (work_.customer_from_index) return lines_from_start();
  return Step::kCustomer;
}

// What a back-space before the customer reaches: the last date field the
// entry asks, else the field before the dates.
Step BatchEntry::step_before_customer() {
  if (asks_year()) return Step::kYear;
  if (asks_day()) return Step::kDay;
  return back_before_dates(Step::kCustomer);
}

Step BatchEntry::back_before_dates(Step here) {
  if (journal_.has_invoice_field(company_)) return Step::kInvoiceNumber;
  return review(here);
}

namespace {

// The number a date field gave: the typed value, the kept one on an empty
// Enter; a single blank counts as 0.
int date_value(const FieldResult& result) {
  return result.exit == exit_code::kBlank ? 0 : static_cast<int>(result.value);
}

}  // namespace

Step BatchEntry::date_accepted(Step next) {
  int month = dates_.month.empty() ? 0 : std::stoi(dates_.month);
  int day = dates_.day.empty() ? 0 : std::stoi(dates_.day);
  int year = dates_.year.empty() ? 0 : std::stoi(dates_.year);
  if (is_false_leap_day(month, day, year)) {
    ui_.message(message::kInvalidDate);
    return Step::kYear;
  }
  return next;
}

Step BatchEntry::month_field() {
  use_key_set(ui_, entry_keys());
  FieldResult result = ui_.field_default_at(screen::kDateRow, kMonthField, field::kDigits,
                                            screen::kDateWidth, dates_.month);
  if (result.exit == exit_code::kBack) {
    draw_month(ui_, dates_.month);
    return back_before_dates(Step::kMonth);
  }
  if (is_function_exit(result.exit)) {
    draw_month(ui_, dates_.month);
    return function_key(result.exit, Step::kMonth);
  }
  int month = date_value(result);
  if (std::string_view problem = check_month(month); !problem.empty()) {
    ui_.message(problem);
    draw_month(ui_, dates_.month);
    return Step::kMonth;
  }
  dates_.month = two_digits(month);
  draw_month(ui_, dates_.month);
  return date_accepted(asks_day() ? Step::kDay : step_after_dates());
}

Step BatchEntry::day_field() {
  use_key_set(ui_, entry_keys());
  FieldResult result = ui_.field_default_at(screen::kDateRow, kDayField, field::kDigits,
                                            screen::kDateWidth, dates_.day);
  if (result.exit == exit_code::kBack) {
    draw_day(ui_, dates_.day);
    return Step::kMonth;
  }
  if (is_function_exit(result.exit)) {
    draw_day(ui_, dates_.day);
    return function_key(result.exit, Step::kDay);
  }
  int day = date_value(result);
  int month = dates_.month.empty() ? 0 : std::stoi(dates_.month);
  if (std::string_view problem = check_day(day, month); !problem.empty()) {
    ui_.message(problem);
    draw_day(ui_, dates_.day);
    return Step::kDay;
  }
  dates_.day = two_digits(day);
  draw_day(ui_, dates_.day);
  return date_accepted(asks_year() ? Step::kYear : step_after_dates());
}

Step BatchEntry::year_field() {
  use_key_set(ui_, entry_keys());
  FieldResult result = ui_.field_default_at(screen::kDateRow, kYearField, field::kDigits,
                                            screen::kDateWidth, dates_.year);
  if (result.exit == exit_code::kBack) {
    draw_year(ui_, dates_.year);
    return Step::kDay;
  }
  if (is_function_exit(result.exit)) {
    draw_year(ui_, dates_.year);
    return function_key(result.exit, Step::kYear);
  }
  int year = date_value(result);
  if (std::string_view problem = check_year(year); !problem.empty()) {
    ui_.message(problem);
    draw_year(ui_, dates_.year);
    return Step::kYear;
  }
  dates_.year = two_digits(year);
  draw_year(ui_, dates_.year);
  return date_accepted(step_after_dates());
}

}  // namespace arbill::entry
