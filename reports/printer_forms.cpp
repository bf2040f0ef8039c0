// The statements and the mailing labels print on paper of their own: the
// operator is asked to put it in before and to put the usual paper back
// after, whatever ended the command.
#include "reports.hpp"

namespace arbill::reports {

namespace {

constexpr int kFirstRowBelowHeading = 3;
constexpr int kInsertRow = 10;
constexpr int kReadyRow = 12;
constexpr int kInsertFromCentre = -19;
constexpr int kEndedRow = 8;
constexpr int kContinueRow = 13;
constexpr int kEndedFromCentre = -15;

// "<text>ENTER " with the key's name in inverse colours, then Enter on an
// empty field; anything else shows the line again.
void wait_for_enter(Ui& ui, int row, int column, std::string_view text) {
  for (;;) {
    ui.locate_clear_line(row, 0);
    ui.print_at(row, column, text, Colour::kLabel);
    ui.print_at(row, ui.column(), ui.settings().key_name, Colour::kInverse);
    ui.print_at(row, ui.column(), " ", Colour::kLabel);
    ui.colour(Colour::kData);
    if (ui.field(field::kText, 1).exit == exit_code::kEmpty) break;
  }
  ui.colour(Colour::kNormal);
}

}  // namespace

void use_end_key_only_after_printing(Ui& ui) {
  ui.locate_clear_line(ui.message_row(), 0);
  use_end_key_only(ui);
}

void wait_for_forms(Ui& ui, std::string_view insert_forms) {
  ui.clear_from(kFirstRowBelowHeading);
  int column = ui.centre() + kInsertFromCentre;
  ui.print_at(kInsertRow, column, insert_forms, Colour::kLabel);
  wait_for_enter(ui, kReadyRow, column, "When ready press ");
}

// Only the confirming key is asked for here: the printing keys' labels go.
void forms_end_notice(Ui& ui, std::string_view the_print_command) {
  ui.clear_from(kFirstRowBelowHeading);
  ui.locate_clear_line(ui.message_row(), 0);
  int column = ui.centre() + kEndedFromCentre;
  ui.colour(Colour::kLabel);
  ui.lines_at(kEndedRow, column,
              {the_print_command, "command has ended. Ensure that", "proper forms are inserted in",
               "the printer before continuing."});
  wait_for_enter(ui, kContinueRow, column, "To continue, press ");
}

}  // namespace arbill::reports
