// The date of an entry: month, day and year fields with their checks, as
// every entry screen reads them. In batch entry the month is asked only
// while it is empty, day and year on the batch's first entry, only the day
// on later new entries, none on a later entry under review; the values
// carry over from entry to entry.
#include "date_fields.hpp"

#include <functional>

#include "batch_entry.hpp"
#include "entry_rules/entry_rules.hpp"
#include "help.hpp"
#include "messages.hpp"

namespace arbill::entry {

namespace {

constexpr int kMonthField = screen::kMonthLabelColumn + 6;  // after "Month:"
constexpr int kDayField = screen::kDayLabelColumn + 4;      // after "Day:"
constexpr int kYearField = screen::kYearLabelColumn + 5;    // after "Year:"

}  // namespace

// ---- the fields ----

namespace {

int value_of(const std::string& text) { return text.empty() ? 0 : std::stoi(text); }

// The number a date field gave: the typed value, the kept one on an empty
// Enter. Nothing kept or a single blank gives a value no check takes (an
// empty year is not 00).
constexpr int kNoAnswer = -1;
int date_value(const FieldResult& result) {
  if (result.exit == exit_code::kBlank || result.text.empty()) return kNoAnswer;
  return static_cast<int>(result.value);
}

std::string& part_text(DateFields& date, DatePart part) {
  switch (part) {
    case DatePart::kMonth:
      return date.month;
    case DatePart::kDay:
      return date.day;
    case DatePart::kYear:
      break;
  }
  return date.year;
}

std::string part_rule(DatePart part) {
  switch (part) {
    case DatePart::kMonth:
      return std::string(field_rule::kMonth);
    case DatePart::kDay:
      return std::string(field_rule::kDay);
    case DatePart::kYear:
      break;
  }
  return field_rule::year();
}

// The year takes two digits more than it keeps, so that a year typed with
// all four digits is refused instead of cut to two that the window reads as
// another year (2027 as 20).
constexpr int kTypedYearWidth = 4;
int typed_width(DatePart part) {
  return part == DatePart::kYear ? kTypedYearWidth : screen::kDateWidth;
}

std::string_view check_part(const DateFields& date, DatePart part, int value) {
  switch (part) {
    case DatePart::kMonth:
      return check_month(value);
    case DatePart::kDay:
      return check_day(value, date.month_value());
    case DatePart::kYear:
      break;
  }
  return check_year(value);
}

}  // namespace

Date DateFields::date() const { return {windowed_year(year_value()), month_value(), day_value()}; }
int DateFields::number() const { return date_number(date()); }
int DateFields::month_value() const { return value_of(month); }
int DateFields::day_value() const { return value_of(day); }
int DateFields::year_value() const { return value_of(year); }

DateFields date_fields(int number) {
  Date date = stored_date(number).value_or(Date{});
  return {two_digits(date.month), two_digits(date.day), two_digits(two_digit_year(date.year))};
}

DatePartResult read_date_part(Ui& ui, const DatePartField& field, DateFields& date) {
  std::string& kept = part_text(date, field.part);
  int width = typed_width(field.part);
  auto show_kept = [&] {
    ui.locate(field.row, field.column);
    ui.clear_characters(width);
    field.draw(ui, kept);
  };
  ui.describe_next_field({part_rule(field.part), {}, {}});
  FieldResult result = ui.field_default_at(field.row, field.column, field::kDigits, width, kept);
  if (result.exit == exit_code::kBack || is_function_exit(result.exit)) {
    show_kept();
    return {DatePartExit::kLeft, result.exit};
  }
  int number = date_value(result);
  if (std::string_view problem = check_part(date, field.part, number); !problem.empty()) {
    ui.message(problem);
    show_kept();
    return {DatePartExit::kRefused, result.exit};
  }
  kept = two_digits(number);
  show_kept();
  if (is_false_leap_day(date.month_value(), date.day_value(), date.year_value())) {
    ui.message(message::kInvalidDate);
    return {DatePartExit::kFalseLeapDay, result.exit};
  }
  return {DatePartExit::kTaken, result.exit};
}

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

// What tells the month, day and year fields apart.
struct DateField {
  Step here;
  DatePartField field;
  std::function<Step()> back;  // the step a back-space goes to
  std::function<Step()> next;  // the step after the value is taken
};

Step BatchEntry::date_field(const DateField& date) {
  use_key_set(ui_, entry_keys());
  DatePartResult result = read_date_part(ui_, date.field, dates_);
  switch (result.exit) {
    case DatePartExit::kLeft:
      if (result.field_exit == exit_code::kBack) return date.back();
      return function_key(result.field_exit, date.here);
    case DatePartExit::kRefused:
      return date.here;
    case DatePartExit::kFalseLeapDay:
      return Step::kYear;
    case DatePartExit::kTaken:
      break;
  }
  return date.next();
}

Step BatchEntry::month_field() {
  return date_field({Step::kMonth,
                     {DatePart::kMonth, screen::kDateRow, kMonthField, draw_month},
                     [this] { return back_before_dates(Step::kMonth); },
                     [this] { return asks_day() ? Step::kDay : step_after_dates(); }});
}

Step BatchEntry::day_field() {
  return date_field({Step::kDay,
                     {DatePart::kDay, screen::kDateRow, kDayField, draw_day},
                     [] { return Step::kMonth; },
                     [this] { return asks_year() ? Step::kYear : step_after_dates(); }});
}

Step BatchEntry::year_field() {
  return date_field({Step::kYear,
                     {DatePart::kYear, screen::kDateRow, kYearField, draw_year},
                     [] { return Step::kDay; },
                     [this] { return step_after_dates(); }});
}

}  // namespace arbill::entry
