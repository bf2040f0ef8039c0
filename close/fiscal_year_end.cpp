// The fiscal year-end question: in the company's fiscal year-end month the
// operator says whether the customers' year-to-date figures start again.
// Only a plain "N" keeps them; in any other month they are kept without a
// question.
#include "close/end_of_period.hpp"
#include "codec.hpp"
#include "dates.hpp"

namespace arbill::close {

namespace {

constexpr int kCautionRow = 6;
constexpr int kQuestionRow = 8;
constexpr int kQuestionColumn = 26;
constexpr int kAnswerRow = 11;
constexpr int kAnswerColumn = 53;

int month_of(int number) { return stored_date(number).value_or(Date{}).month; }

void show_caution(Program& program) {
  Ui& ui = program.ui();
  draw_command_heading(program, kTitle);
  ui.print_at(kCautionRow, static_cast<int>(ui.width() / 2.0 - 4.5), " CAUTION ", Colour::kInverse);
  ui.colour(Colour::kLabel);
  ui.lines_at(kQuestionRow, kQuestionColumn,
              {"You have selected this month", "as your End-of-Fiscal-Year.",
               "Do you wish to zero customer", "Year-to-Date totals? (Y/N) "});
}

}  // namespace

Next ask_fiscal_year_end(EndOfPeriod& state) {
  state.clear_year_to_date = false;
  double year_end_month = state.config.numbers[config_number::kFiscalYearEnd];
  if (month_of(state.as_of) != year_end_month) return Next::kGoOn;
  show_caution(state.program);
  Ui& ui = state.program.ui();
  for (;;) {
    FieldResult answer = ui.field_default_at(kAnswerRow, kAnswerColumn, field::kText, 1, "Y");
    if (answer.exit == exit_code::kBack) continue;
    if (answer.exit == exit_code::kAction1) return Next::kStartScreen;
    state.clear_year_to_date = to_upper(answer.text) != "N";
    return Next::kGoOn;
  }
}

}  // namespace arbill::close
