/*
 * Asks the yes/no questions of the configuration dialogs, each drawn after clearing the screen
 * from its own row down. The answers all come through yes_no, which leaves the meaning of going
 * back to the caller.
 */
#include "configuration_prompts.hpp"

#include "dos_files.hpp"

namespace arbill::menu {

namespace {

constexpr int kRetrieveRow = 12;

// A yes/no field with its default: Y, N, or back on backspace; anything
// else is asked again.
Answer yes_no(Ui& ui, std::string_view default_answer) {
  // The starting column is kept because typing moves the cursor; each new try goes back to the
  // same place.
  for (int column = ui.column();;) {
    ui.locate(ui.row(), column);
    ui.colour(Colour::kData);
    FieldResult answer = ui.field_default(field::kYesNo, 1, default_answer);
    if (answer.exit == exit_code::kBack) return Answer::kBack;
    if (answer.text == "Y") return Answer::kYes;
    if (answer.text == "N") return Answer::kNo;
  }
}

}  // namespace

Answer retrieve_prompt(MenuState& state, std::string_view question) {
  Ui& ui = state.ui;
  ui.clear_from(kRetrieveRow);
  ui.centre_at(kRetrieveRow, question, Colour::kLabel);
  std::string_view from = "from program disk? (Y/N)  ";
  // The answer stands after the question, the line centred with it.
  ui.print_at(kRetrieveRow + 1, ui.centred_column(static_cast<int>(from.size()) + 1), from);
  return yes_no(ui, "N");
}

Answer ok_prompt(MenuState& state) {
  Ui& ui = state.ui;
  ui.clear_from(kOkRow);
  ui.print_at(kOkRow, ui.centre() - 7, "OK? (Y/N) ", Colour::kLabel);
  return yes_no(ui, "Y");
}

// True means the dialog is finished, whether the operator saved, declined or the save failed. A
// failed save is only reported, so the values in use are not held up by a protected disk.
bool save_prompt(MenuState& state, const std::function<int()>& save) {
  Ui& ui = state.ui;
  ui.clear_from(kOkRow);
  int column = ui.centre() - 12;
  ui.print_at(kOkRow, column, "Save  configuration  on", Colour::kLabel);
  ui.print_at(kOkRow + 1, column, "program disk? (Y/N) ");
  Answer answer = yes_no(ui, "N");
  if (answer == Answer::kBack) return false;
  if (answer == Answer::kNo) return true;
  // A result of 0 is success and shows nothing.
  if (int error = save())
    ui.message(error == dos::kWriteProtected ? "Program Disk Write Protected"
                                             : "Configuration Not Saved");
  return true;
}

}  // namespace arbill::menu
