// The texts of a general-journal entry once its lines balance: the
// statement explanation on row 4, the journal explanation under the lines,
// and "OK? (Y/N) " under the explanation.
#include "codec.hpp"
#include "entry_screen.hpp"
#include "general_journal.hpp"
#include "general_journal_screen.hpp"
#include "messages.hpp"

namespace arbill::entry {

namespace js = journal_screen;

// Two rows under the last line.
int GeneralJournal::explanation_prompt_row() const {
  return js::kFirstLineRow + rows_of(lines_) + 1;
}

JournalStep GeneralJournal::statement_field() {
  use_key_set(ui_, KeySet::kNone);
  draw_bottom(explanation_prompt_row() - 2, js::kStatementPrompt);
  js::draw_statement(ui_, statement_, true);
  FieldResult result = ui_.field_default_at(js::kStatementRow, js::kStatementValue, field::kText,
                                            js::kStatementWidth, statement_);
  if (result.exit == exit_code::kBack) {
    // Back to a new line under the balanced ones.
    statement_.clear();
    js::draw_statement(ui_, statement_, false);
    return JournalStep::kAccount;
  }
  if (result.exit == exit_code::kEntered)
    statement_ = rtrim(result.text);
  else if (result.exit == exit_code::kBlank)
    statement_.clear();
  js::draw_statement(ui_, statement_, false);
  return JournalStep::kExplanation;
}

JournalStep GeneralJournal::explanation_field() {
  int prompt_row = explanation_prompt_row();
  int row = prompt_row + 1 + static_cast<int>(explanation_.size());
  js::draw_prompt(ui_, prompt_row, js::kExplanationPrompt);
  js::clear_rows_from(ui_, row);
  FieldResult result =
      ui_.field_at(row, js::kPromptColumn, field::kText, explanation_field_width(explanation_));
  if (result.exit == exit_code::kBack) {
    if (explanation_.empty()) {
      js::clear_rows_from(ui_, prompt_row);
      return JournalStep::kStatement;
    }
    // The line before is taken out and typed again.
    explanation_.pop_back();
    js::clear_rows_from(ui_, row - 1);
    return JournalStep::kExplanation;
  }
  if (result.exit == exit_code::kEmpty) return JournalStep::kOk;
  if (std::string_view problem = check_explanation_line(explanation_, rows_of(lines_));
      !problem.empty()) {
    ui_.message(problem);
    return JournalStep::kExplanation;
  }
  // A single blank makes an empty line of the explanation.
  explanation_.push_back(result.exit == exit_code::kBlank ? std::string() : rtrim(result.text));
  js::clear_row(ui_, row);
  ui_.print_at(row, js::kPromptColumn, explanation_.back(), Colour::kData);
  ui_.colour(Colour::kNormal);
  return JournalStep::kExplanation;
}

JournalStep GeneralJournal::ok_field() {
  int row = explanation_prompt_row() + 1 + static_cast<int>(explanation_.size());
  js::clear_rows_from(ui_, row);
  ui_.print_at(row, js::kPromptColumn, js::kOkPrompt, Colour::kLabel);
  FieldResult answer = ui_.field_at(row, js::kOkAnswerColumn, field::kYesNo, 1);
  if (answer.exit == exit_code::kBack || answer.text == "N") {
    js::clear_rows_from(ui_, row);
    return JournalStep::kExplanation;
  }
  if (answer.text != "Y") return JournalStep::kOk;
  return save_entry();
}

}  // namespace arbill::entry
