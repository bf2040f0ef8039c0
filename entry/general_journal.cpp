// The course of a general-journal entry through its fields: the header
// (month, day, year, and the entry number reached by going back), the
// lines, the explanations and "OK? (Y/N) ". There is no batch: every
// accepted entry is saved at once, and the next one starts with the same
// date and the following number.
#include "general_journal.hpp"

#include "ending.hpp"
#include "entry_rules/entry_rules.hpp"
#include "entry_screen.hpp"
#include "general_journal_screen.hpp"
#include "messages.hpp"

namespace arbill::entry {

namespace js = journal_screen;

// Holds references only, so the program and the company must outlive this object.
GeneralJournal::GeneralJournal(Program& program, Company& company)
    : program_(program), ui_(program.ui()), company_(company) {}

// The loop has no exit of its own. Each step returns the one to run next, and the command is left
// from inside a step through a call that never returns, such as end_command.
void GeneralJournal::run() {
  // The number has to be set before start_entry, which draws it in the header.
  entry_number_ =
      next_journal_entry_number(company_.status.item(status_item::kLastJournalEntryNumber));
  JournalStep step = start_entry();
  for (;;) step = run_step(step);
}

// A handler that returns its own step has its field asked again; going back and moving on are
// likewise just the step returned.
JournalStep GeneralJournal::run_step(JournalStep step) {
  switch (step) {
    case JournalStep::kMonth:
      return date_part(DatePart::kMonth);
    case JournalStep::kDay:
      return date_part(DatePart::kDay);
    case JournalStep::kYear:
      return date_part(DatePart::kYear);
    case JournalStep::kEntryNumber:
      return entry_number_field();
    case JournalStep::kAccount:
      return account_field();
    case JournalStep::kCustomer:
      return customer_field();
    case JournalStep::kInvoice:
      return invoice_field();
    case JournalStep::kAmount:
      return amount_field();
    case JournalStep::kStatement:
      return statement_field();
    case JournalStep::kExplanation:
      return explanation_field();
    case JournalStep::kOk:
      return ok_field();
  }
  // Every listed step returns above, so this only gives the function a value on the remaining
  // path.
  return step;
}

// ---- starting an entry ----

JournalStep GeneralJournal::start_entry() {
  // The date and entry number are left alone here. With a full date kept from the entry before,
  // first_empty_header_field goes straight to the first account.
  lines_.clear();
  line_ = JournalEntryLine{};
  statement_.clear();
  explanation_.clear();
  draw_screen();
  return first_empty_header_field();
}

// Unlike start_entry, this keeps the header and clears only the rows from the first line down. The
// line being entered must be reset before show_total, which counts its amount.
void GeneralJournal::restart_lines() {
  lines_.clear();
  line_ = JournalEntryLine{};
  statement_.clear();
  explanation_.clear();
  js::draw_statement(ui_, statement_, false);
  js::clear_rows_from(ui_, js::kFirstLineRow);
  show_total();
}

// Redraws from the members and changes none of them, so accepted lines survive a redraw.
void GeneralJournal::draw_screen() {
  ui_.clear_screen();
  js::draw_title(ui_, program_.session());
  ui_.set_screen_help(
      {"A/R - General Journal",
       "Journal entries: number, date, statement explanation, then the lines of accounts and "
       "amounts, a debit as typed and a credit with a minus, that sum to zero; a line on the "
       "receivables account names its customer. 23 prints the journal and 31 posts it.",
       {}});
  draw_header();
  js::draw_statement(ui_, statement_, false);
  draw_lines();
  show_total();
  use_key_set(ui_, KeySet::kEndFlush);
}

void GeneralJournal::draw_header() {
  js::draw_header_labels(ui_);
  js::draw_month(ui_, dates_.month);
  js::draw_day(ui_, dates_.day);
  js::draw_year(ui_, dates_.year);
  js::draw_entry_number(ui_, entry_number_);
}

// Lines differ in height: one with a customer and an invoice takes three rows, so the next starts
// three rows lower, not one.
void GeneralJournal::draw_lines() {
  int row = js::kFirstLineRow;
  for (const JournalEntryLine& line : lines_) {
    draw_line(row, line);
    row += line.rows();
  }
}

// The line being entered counts too. With accepted lines of 5000 and -3000 cents and 1000 in
// line_, the total is 3000. A line added to lines_ must therefore be reset in line_ before this
// runs, or it counts twice.
void GeneralJournal::show_total() { js::draw_total(ui_, total_of(lines_) + line_.amount); }

void GeneralJournal::draw_bottom(int row, std::string_view prompt) {
  js::clear_rows_from(ui_, row + 1);
  if (!prompt.empty()) js::draw_prompt(ui_, row + 2, prompt);
}

// ---- the header ----

JournalStep GeneralJournal::first_empty_header_field() {
  // The entry number is never chosen here, since it always has a value; a complete date leads
  // directly to the account.
  if (dates_.month.empty()) return JournalStep::kMonth;
  if (dates_.day.empty()) return JournalStep::kDay;
  if (dates_.year.empty()) return JournalStep::kYear;
  return JournalStep::kAccount;
}

JournalStep GeneralJournal::header_function_key(int exit, JournalStep here) {
  // A half-typed entry goes with the command.
  if (exit == exit_code::kAction1) end_command(program_, company_, EndKey::kEnd);
  // Neither end_command call returns, so the line below is reached only by other keys, which leave
  // the operator on the same field.
  if (exit == exit_code::kAction2) end_command(program_, company_, EndKey::kFlush);
  return here;
}

namespace {

DatePartField header_field(DatePart part) {
  switch (part) {
    case DatePart::kMonth:
      return {part, js::kHeaderRow, js::kMonthValue, js::draw_month};
    case DatePart::kDay:
      return {part, js::kHeaderRow, js::kDayValue, js::draw_day};
    case DatePart::kYear:
      break;
  }
  return {DatePart::kYear, js::kHeaderRow, js::kYearValue, js::draw_year};
}

JournalStep step_of(DatePart part) {
  switch (part) {
    case DatePart::kMonth:
      return JournalStep::kMonth;
    case DatePart::kDay:
      return JournalStep::kDay;
    case DatePart::kYear:
      break;
  }
  return JournalStep::kYear;
}

}  // namespace

JournalStep GeneralJournal::date_part(DatePart part) {
  use_key_set(ui_, KeySet::kEndFlush);
  DatePartResult result = read_date_part(ui_, header_field(part), dates_);
  switch (result.exit) {
    case DatePartExit::kLeft:
      // Only the back key moves between date parts; any other key that left the field is handled
      // as a function key.
      if (result.field_exit != exit_code::kBack)
        return header_function_key(result.field_exit, step_of(part));
      if (part == DatePart::kDay) return JournalStep::kMonth;
      if (part == DatePart::kYear) return JournalStep::kDay;
      // Nothing comes before the month: the screen is drawn afresh and entry
      // goes on where something is missing.
      draw_screen();
      return first_empty_header_field();
    case DatePartExit::kRefused:
      return step_of(part);
    // Whether February 29 exists depends on the year, so the year is asked again whichever part
    // was just typed.
    case DatePartExit::kFalseLeapDay:
      return JournalStep::kYear;
    case DatePartExit::kTaken:
      break;
  }
  return after_date_part(part);
}

JournalStep GeneralJournal::after_date_part(DatePart part) {
  // A month changed on the way back must not leave a day it does not have
  // (January 31 becoming February 31): the day is asked again.
  if (part == DatePart::kMonth && !dates_.day.empty()) {
    // The day stays filled in, so first_empty_header_field would pass over it; the step back to it
    // has to be returned explicitly.
    if (std::string_view problem = check_day(dates_.day_value(), dates_.month_value());
        !problem.empty()) {
      ui_.message(problem);
      return JournalStep::kDay;
    }
  }
  return first_empty_header_field();
}

JournalStep GeneralJournal::entry_number_field() {
  use_key_set(ui_, KeySet::kEndFlush);
  FieldResult result = ui_.field_default_at(js::kHeaderRow, js::kEntryNumberValue, field::kDigits,
                                            js::kEntryNumberWidth, std::to_string(entry_number_));
  if (result.exit == exit_code::kBack) {
    js::draw_entry_number(ui_, entry_number_);
    return JournalStep::kYear;
  }
  if (is_function_exit(result.exit)) {
    js::draw_entry_number(ui_, entry_number_);
    return header_function_key(result.exit, JournalStep::kEntryNumber);
  }
  // A single blank is not counted as a function exit, so it gets this far; it becomes 0 and is
  // refused below like a typed 0.
  int number = result.exit == exit_code::kBlank ? 0 : static_cast<int>(result.value);
  if (number < 1) {
    ui_.message(message::kInvalidEntryNumber);
    js::draw_entry_number(ui_, entry_number_);
    return JournalStep::kEntryNumber;
  }
  // A number accepted here starts the entry over from its first line.
  entry_number_ = number;
  // The lines typed so far are dropped even when the number accepted is the one already shown; the
  // date stays.
  js::draw_entry_number(ui_, entry_number_);
  restart_lines();
  return JournalStep::kAccount;
}

void run_general_journal(Program& program, Company& company) {
  GeneralJournal journal(program, company);
  journal.run();
}

}  // namespace arbill::entry
