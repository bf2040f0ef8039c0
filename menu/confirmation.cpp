// The end-of-period and transfer confirmation (commands 41 and 51): both
// change the company for good, so the operator is reminded of the steps
// that must come first and queues the command only by typing "GO".
#include "codec.hpp"
#include "command_numbers.hpp"
#include "menu.hpp"

namespace arbill::menu {

namespace {

constexpr int kTextRow = 6;
constexpr int kStepsRow = 11;
constexpr int kQueueRow = 18;
constexpr int kFieldWidth = 2;

const char* const kSteps[] = {
    "(1) Enter Repetitive Charges",   "(2) Post A/R Ledger",
    "(3) Post Finance Charges",       "(4) Print Statements",
    "(5) Print Journals and Reports", "(6) Make a Backup Disk",
};

// Step (6) is made with the command-line tool: the free line under the
// steps names it, below the step's words.
constexpr const char* kBackupTool = "(arbill backup, see README)";
constexpr int kBackupToolIndent = 6;

int text_column(const Ui& ui) { return ui.centre() - 18; }

void draw_confirmation(MenuState& state, int command) {
  Ui& ui = state.ui;
  bool end_of_period = command == command::kEndOfPeriod;
  draw_dialog_heading(state, " 2." + std::to_string(command) + " ",
                      end_of_period ? "A/R - Process End-of-Month" : "A/R - Transfer to G/A");
  ui.colour(Colour::kLabel);
  int column = text_column(ui);
  ui.lines_at(
      kTextRow, column,
      {end_of_period ? "You have selected the End-of-Period" : "You have selected the 'Transfer'",
       "command.   Before continuing,  make", "sure   that  you   have   completed",
       "the  following  steps:"});
  int row = kStepsRow;
  for (const char* step : kSteps) ui.print_at(row++, column + 2, step);
  ui.print_at(row, column + kBackupToolIndent, kBackupTool);
  ui.print_at(kQueueRow, column, "To queue this command,");
  print_pieces(ui, kQueueRow + 1, column,
               {{"Enter '", Colour::kLabel}, {"GO", Colour::kInverse}, {"'", Colour::kLabel}});
  ui.print_at(kQueueRow + 3, column, "        Otherwise", Colour::kLabel);
  ui.print_at(kQueueRow + 4, column, "Press ");
  print_key_label(ui, 1);
}

}  // namespace

bool confirm_command(MenuState& state, int command) {
  Ui& ui = state.ui;
  for (;;) {
    draw_confirmation(state, command);
    // The answer is typed after "Enter 'GO'".
    ui.locate(kQueueRow + 1, text_column(ui) + 12);
    ui.colour(Colour::kData);
    FieldResult answer = ui.field(field::kText, kFieldWidth);
    if (answer.exit == exit_code::kAction1) return false;
    if (answer.exit == exit_code::kEntered && to_upper(answer.text) == "GO") return true;
  }
}

}  // namespace arbill::menu
