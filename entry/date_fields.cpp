// The date of an entry: month, day and year fields with their checks. The
// month is asked only while it is empty, day and year on the batch's first
// entry, only the day on later new entries, none on a later entry under
// review; the values carry over from entry to entry.
#include <cstdio>
#include <functional>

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
bool BatchEntry::skips_customer() const { return work_.customer_from_index && !is_existing(); }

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
  if (skips_customer()) return lines_from_start();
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

// What tells the month, day and year fields apart.
struct DateField {
  Step here;
  int column;
  std::string& value;
  void (*draw)(Ui&, const std::string&);
  std::function<std::string_view(int)> check;
  std::function<Step()> back;  // the step a back-space goes to
  std::function<Step()> next;  // the step after the value is taken
};

Step BatchEntry::date_field(const DateField& date) {
  use_key_set(ui_, entry_keys());
  FieldResult result = ui_.field_default_at(screen::kDateRow, date.column, field::kDigits,
                                            screen::kDateWidth, date.value);
  if (result.exit == exit_code::kBack) {
    date.draw(ui_, date.value);
    return date.back();
  }
  if (is_function_exit(result.exit)) {
    date.draw(ui_, date.value);
    return function_key(result.exit, date.here);
  }
  int number = date_value(result);
  if (std::string_view problem = date.check(number); !problem.empty()) {
    ui_.message(problem);
    date.draw(ui_, date.value);
    return date.here;
  }
  date.value = two_digits(number);
  date.draw(ui_, date.value);
  return date_accepted(date.next());
}

Step BatchEntry::month_field() {
  return date_field({Step::kMonth, kMonthField, dates_.month, draw_month, check_month,
                     [this] { return back_before_dates(Step::kMonth); },
                     [this] { return asks_day() ? Step::kDay : step_after_dates(); }});
}

Step BatchEntry::day_field() {
  auto check = [this](int day) {
    return check_day(day, dates_.month.empty() ? 0 : std::stoi(dates_.month));
  };
  return date_field({Step::kDay, kDayField, dates_.day, draw_day, check,
                     [] { return Step::kMonth; },
                     [this] { return asks_year() ? Step::kYear : step_after_dates(); }});
}

Step BatchEntry::year_field() {
  return date_field({Step::kYear, kYearField, dates_.year, draw_year, check_year,
                     [] { return Step::kDay; }, [this] { return step_after_dates(); }});
}

}  // namespace arbill::entry
