// The statements' run dialog: whether statements of nothing owed are
// printed, the two special message lines, the payment-due date, and for
// selective statements the customer of each statement.
#include <algorithm>

#include "dates.hpp"
#include "reports.hpp"
#include "statements.hpp"

namespace arbill::reports {

namespace {

constexpr int kFirstRowBelowHeading = 3;
// The zero-balance question.
constexpr int kZeroQuestionRow = 10;
// The first line of the question is 32 characters long, so starting it 16 left of the centre
// centres it.
constexpr int kZeroQuestionFromCentre = -16;
// The dialog: its left column is this far left of the centre, or the left
// edge of a narrow screen.
constexpr int kDialogFromCentre = -30;
constexpr int kCustomerRow = 7;
constexpr std::string_view kCustomerPrompt = "Customer: ";
constexpr int kCustomerWidth = 4;
constexpr int kMessageLabelRow[2] = {9, 12};  // the text is entered on the row below
constexpr int kMessageWidth = 50;
constexpr int kDueDateRow = 16;
constexpr std::string_view kDueDatePrompt = "Date Payment Due: ";
constexpr int kPromptRow = 20;
constexpr std::string_view kOk = "OK? (Y/N) ";

// With the centre at column 40 the dialog starts at 10; with the centre at 20 the sum is -10 and
// is held at 0.
int dialog_column(const Ui& ui) { return std::max(0, ui.centre() + kDialogFromCentre); }

// True for an empty text as well, so the caller tests the length first.
bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One row serves both the prompts and the OK question, so it is cleared before each use; an empty
// text just wipes it.
void show_prompt(Ui& ui, std::string_view text, bool with_end_key) {
  ui.locate_clear_line(kPromptRow, 0);
  ui.print_at(kPromptRow, dialog_column(ui), text, Colour::kLabel);
  // The key label follows directly on the text, at the column where the print before it left the
  // cursor.
  if (with_end_key) ui.print_at(kPromptRow, ui.column(), ui.key_label(1), Colour::kInverse);
  ui.colour(Colour::kNormal);
}

void show_due_date(Ui& ui, const StatementRun& run) {
  int column = dialog_column(ui) + static_cast<int>(kDueDatePrompt.size());
  ui.print_at(kDueDateRow, column, run.due_date.empty() ? kDatePlaceholder : run.due_date,
              Colour::kData);
}

// Draws everything below the heading from the values held in the run, so it can be called again at
// any time. Past due notices get no due-date row, which is why the step functions skip that field
// for them.
void draw_dialog(Ui& ui, const StatementRun& run) {
  int column = dialog_column(ui);
  ui.clear_from(kFirstRowBelowHeading);
  ui.colour(Colour::kLabel);
  if (run.option == statement_option::kSelective)
    ui.print_at(kCustomerRow, column, kCustomerPrompt);
  for (int k = 0; k < 2; ++k) {
    ui.print_at(kMessageLabelRow[k], column, "Special Message Line " + std::to_string(k + 1) + ":",
                Colour::kLabel);
    ui.print_at(kMessageLabelRow[k] + 1, column, run.messages[static_cast<size_t>(k)],
                Colour::kData);
  }
  if (run.option != statement_option::kPastDueNotices) {
    ui.print_at(kDueDateRow, column, kDueDatePrompt, Colour::kLabel);
    show_due_date(ui, run);
  }
  ui.colour(Colour::kNormal);
}

// The fields of the dialog, in the order they are asked.
enum class Step { kMessage1, kMessage2, kDueDate, kConfirm, kDone, kEnded };

// Relies on the order of the enumerators: the next field is the next value. For past due notices,
// going on from the second message line gives the due date, which is replaced by the confirmation.
Step next_step(Step step, const StatementRun& run) {
  Step next = static_cast<Step>(static_cast<int>(step) + 1);
  if (next == Step::kDueDate && run.option == statement_option::kPastDueNotices)
    return Step::kConfirm;
  return next;
}

// Mirror of next_step. Going back from the first field stays there, and going back from the
// confirmation of past due notices passes over the due date to the second message line.
Step previous_step(Step step, const StatementRun& run) {
  if (step == Step::kMessage1) return step;
  Step previous = static_cast<Step>(static_cast<int>(step) - 1);
  if (previous == Step::kDueDate && run.option == statement_option::kPastDueNotices)
    return Step::kMessage2;
  return previous;
}

// A message line is kept as typed; Enter keeps the line shown, a single
// blank empties it.
Step message_step(Ui& ui, Step step, StatementRun& run) {
  size_t k = step == Step::kMessage1 ? 0 : 1;
  show_prompt(ui, "Enter message line", false);
  ui.colour(Colour::kData);
  FieldResult typed = ui.field_default_at(kMessageLabelRow[k] + 1, dialog_column(ui), field::kText,
                                          kMessageWidth, run.messages[k]);
  switch (typed.exit) {
    case exit_code::kEntered:
    case exit_code::kEmpty:
      run.messages[k] = typed.text;
      return next_step(step, run);
    case exit_code::kBlank:
      run.messages[k].clear();
      return next_step(step, run);
    case exit_code::kBack:
      return previous_step(step, run);
    case exit_code::kAction1:
      return Step::kEnded;
    default:
      // Any other way of leaving the field asks the same line again, with the run unchanged.
      return step;
  }
}

// Enter on the date shown keeps it (the mask: no date); a blank clears it.
Step due_date_step(Ui& ui, Step step, StatementRun& run) {
  show_prompt(ui, "", false);
  int column = dialog_column(ui) + static_cast<int>(kDueDatePrompt.size());
  ui.colour(Colour::kData);
  FieldResult typed = ui.field_default_at(kDueDateRow, column, field::kText, kTypedDateWidth,
                                          run.due_date.empty() ? kDatePlaceholder : run.due_date);
  // Staying on this step is the outcome unless a case below moves on, so a refused date is asked
  // for again.
  Step next = step;
  switch (typed.exit) {
    case exit_code::kEntered:
      // The date is kept as payment_due_date writes it, not as typed, and a refused entry leaves
      // the earlier date in place.
      if (std::optional<std::string> date = payment_due_date(typed.text)) {
        run.due_date = *date;
        next = next_step(step, run);
      } else {
        ui.message("Invalid Date");
      }
      break;
    case exit_code::kEmpty:
      next = next_step(step, run);
      break;
    case exit_code::kBlank:
      run.due_date.clear();
      next = next_step(step, run);
      break;
    case exit_code::kBack:
      next = previous_step(step, run);
      break;
    case exit_code::kAction1:
      return Step::kEnded;
    default:
      break;
  }
  // What was typed may differ from what is kept, as with six digits or a refused date, so the
  // field is wiped and the kept date or the placeholder is shown again.
  ui.locate(kDueDateRow, column);
  ui.clear_characters(kTypedDateWidth);
  show_due_date(ui, run);
  return next;
}

// "N" goes back to the first message line with all answers still in the run, where they come up as
// the defaults. Any other accepted answer finishes the dialog.
Step confirm_step(Ui& ui, Step step, const StatementRun& run) {
  int column = dialog_column(ui);
  ui.locate_clear_line(kPromptRow, 0);
  ui.print_at(kPromptRow, column, kOk, Colour::kLabel);
  ui.colour(Colour::kData);
  FieldResult answer =
      ui.field_default_at(kPromptRow, column + static_cast<int>(kOk.size()), field::kYesNo, 1, "Y");
  switch (answer.exit) {
    case exit_code::kEntered:
    case exit_code::kEmpty:
      return answer.text == "N" ? Step::kMessage1 : Step::kDone;
    case exit_code::kBack:
      return previous_step(step, run);
    case exit_code::kAction1:
      return Step::kEnded;
    default:
      return step;
  }
}

}  // namespace

std::optional<std::string> payment_due_date(std::string_view typed) {
  // Not every shape sign-in takes: "1/5/86" and "01-05-86" are refused.
  bool six_digits = typed.size() == 6 && all_digits(typed);
  // Only the length and the places of the slashes are tested here; whether the rest makes a date
  // is left to parse_date. Wrong shape and impossible date both end in no value.
  bool slashed = typed.size() == 8 && typed[2] == '/' && typed[5] == '/';
  if (!six_digits && !slashed) return std::nullopt;
  std::optional<Date> date = parse_date(typed);
  if (!date) return std::nullopt;
  return date_text(*date);
}

// Returns false only for function key 1, leaving the run as it was. A "N" makes the later
// selection pass over customers who have neither a balance nor activity.
bool ask_zero_balances(Ui& ui, StatementRun& run) {
  int column = ui.centre() + kZeroQuestionFromCentre;
  ui.clear_from(kFirstRowBelowHeading);
  ui.colour(Colour::kLabel);
  constexpr std::string_view kQuestion = "with zero balances?  (Y/N) ";
  ui.lines_at(kZeroQuestionRow, column, {"Do you wish to print statements ", kQuestion});
  // The second line of the question is 27 characters long: with the centre at 40 it starts at 24
  // and the answer is typed at 51.
  int answer_column = column + static_cast<int>(kQuestion.size());
  for (;;) {
    ui.colour(Colour::kData);
    FieldResult answer =
        ui.field_default_at(kZeroQuestionRow + 1, answer_column, field::kYesNo, 1, "Y");
    if (answer.exit == exit_code::kAction1) return false;
    if (answer.exit == exit_code::kEntered || answer.exit == exit_code::kEmpty) {
      run.print_zero_balances = answer.text != "N";
      return true;
    }
  }
}

// Each step returns the step to go to, so the loop moves forward, back or stays without knowing
// the fields. After false the run may already hold some of the new answers.
bool ask_run_settings(Ui& ui, StatementRun& run) {
  use_end_key_only_after_printing(ui);
  draw_dialog(ui, run);
  Step step = Step::kMessage1;
  while (step != Step::kDone && step != Step::kEnded) {
    switch (step) {
      case Step::kMessage1:
      case Step::kMessage2:
        step = message_step(ui, step, run);
        break;
      case Step::kDueDate:
        step = due_date_step(ui, step, run);
        break;
      // Only the confirmation gets here, as the loop condition keeps out the two final steps.
      default:
        step = confirm_step(ui, step, run);
        break;
    }
  }
  show_prompt(ui, "", false);
  return step == Step::kDone;
}

// Returns the position of the chosen customer, or 0 when the operator ends the run; the caller's
// loop stops on 0. The caller owns the shown text, so it lasts from one statement to the next.
int ask_statement_customer(Ui& ui, ReportCompany& company, const StatementRun& run,
                           std::string& shown) {
  use_end_key_only_after_printing(ui);
  // Drawn again each time: a statement printed on the screen scrolls over it.
  draw_dialog(ui, run);
  int column = dialog_column(ui) + static_cast<int>(kCustomerPrompt.size());
  for (;;) {
    show_prompt(ui, "Enter customer number or ", true);
    // The customer printed last stays shown until a number is typed over it.
    ui.print_at(kCustomerRow, column, shown, Colour::kData);
    // The field must cover all of the old text, not just the four digits: "1234 - " and a
    // ten-letter name make 17 columns. With nothing shown it is 4.
    int shown_width = std::max(kCustomerWidth, static_cast<int>(shown.size()));
    ui.describe_next_field(company.customer_field());
    FieldResult typed =
        ui.field_over_at(kCustomerRow, column, field::kDigits, kCustomerWidth, shown_width);
    // Cleared as soon as the field is left, so that neither a refused number nor the end of the
    // run keeps the old customer.
    shown.clear();
    if (typed.exit == exit_code::kAction1) return 0;
    // Position 0 stands for no customer. It comes from an unknown number, which gets the message,
    // or from leaving the field without a number, which is just asked again.
    int position = typed.exit == exit_code::kEntered
                       ? company.directory().find_customer(static_cast<int>(typed.value))
                       : 0;
    if (typed.exit == exit_code::kEntered && position == 0) ui.message("Invalid Customer Number");
    // Clearing starts after the label, which this loop does not draw again.
    ui.locate_clear_line(kCustomerRow, column);
    if (position == 0) continue;
    const Customer& customer = company.customer_at(position);
    shown = std::to_string(customer.number) + " - " + customer.name;
    ui.print_at(kCustomerRow, column, shown, Colour::kData);
    ui.colour(Colour::kNormal);
    return position;
  }
}

}  // namespace arbill::reports
