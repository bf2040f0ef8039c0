// Drawing the general journal's screen.
#include "general_journal_screen.hpp"

#include "entry_screen.hpp"

namespace arbill::entry::journal_screen {

namespace {

// Puts the journal's labels, values and prompts at the rows and columns its header sets. Fixed
// texts pass through label_at, and values mostly through value_at or rest_of_row, which return the
// colour to normal afterwards. Where a drawer clears its row, it does so before printing, so a
// caller can redraw a field without knowing what stood there.
void label_at(Ui& ui, int row, int column, std::string_view text) {
  ui.print_at(row, column, text, Colour::kLabel);
}

// A value over the width of its field, so that a shorter value leaves no
// trace of a longer one.
void value_at(Ui& ui, int row, int column, const std::string& text, int width) {
  // Cut first, then padded: in the entry number's width of 5, "42" becomes "42" and three blanks.
  std::string shown = text.substr(0, static_cast<size_t>(width));
  shown.resize(static_cast<size_t>(width), ' ');
  ui.print_at(row, column, shown, Colour::kData);
  ui.colour(Colour::kNormal);
}

// A value from its column to the end of the row.
void rest_of_row(Ui& ui, int row, int column, const std::string& text) {
  ui.locate_clear_line(row, column);
  // Cut to the columns left, so that it cannot run past the row's end: from column 16 of an
  // 80-column row, 64 characters.
  ui.print_at(row, column, text.substr(0, static_cast<size_t>(ui.width() - column)), Colour::kData);
  ui.colour(Colour::kNormal);
}

}  // namespace

void draw_title(Ui& ui, const Session& session) {
  ui.locate_clear_line(kTitleRow, 0);
  ui.print_at(kTitleRow, ui.centre() - kTitleLeftOfCentre,
              "  A/R - General Journal: " + company_on_drive(session) + " ", Colour::kHeading);
  draw_command_label(ui, session);
  ui.colour(Colour::kNormal);
}

void draw_header_labels(Ui& ui) {
  ui.locate_clear_line(kHeaderRow, 0);
  label_at(ui, kHeaderRow, kMonthLabel, "Month:");
  label_at(ui, kHeaderRow, kDayLabel, "Day:");
  label_at(ui, kHeaderRow, kYearLabel, "Year:");
  label_at(ui, kHeaderRow, kEntryNumberLabel, "JE#:");
}

void draw_month(Ui& ui, const std::string& month) {
  value_at(ui, kHeaderRow, kMonthValue, month, screen::kDateWidth);
}
void draw_day(Ui& ui, const std::string& day) {
  value_at(ui, kHeaderRow, kDayValue, day, screen::kDateWidth);
}
void draw_year(Ui& ui, const std::string& year) {
  value_at(ui, kHeaderRow, kYearValue, year, screen::kDateWidth);
}
void draw_entry_number(Ui& ui, int number) {
  value_at(ui, kHeaderRow, kEntryNumberValue, std::to_string(number), kEntryNumberWidth);
}

void draw_statement(Ui& ui, const std::string& statement, bool asked) {
  ui.locate_clear_line(kStatementRow, 0);
  // The row is already cleared here, so an unasked, empty statement leaves it blank, label
  // included.
  if (!asked && statement.empty()) return;
  label_at(ui, kStatementRow, kStatementLabel, "Statement Explanation: ");
  value_at(ui, kStatementRow, kStatementValue, statement, kStatementWidth);
}

void draw_account(Ui& ui, int row, int account, const std::string& name) {
  // This also wipes an amount on the same row, so the amount has to be drawn after the account.
  ui.locate_clear_line(row, 0);
  value_at(ui, row, kAccountColumn, std::to_string(account), kAccountWidth);
  value_at(ui, row, kNameColumn, name, kNameWidth);
}

void draw_customer(Ui& ui, int row, const std::string& shown) {
  ui.locate_clear_line(row, 0);
  rest_of_row(ui, row, kNameColumn, shown);
}

void draw_invoice(Ui& ui, int row, const std::string& invoice) {
  ui.locate_clear_line(row, 0);
  label_at(ui, row, kInvoiceLabel, "Invoice Number==>");
  value_at(ui, row, kInvoiceValue, invoice, kInvoiceWidth);
}

void draw_amount(Ui& ui, int row, double amount) {
  std::string shown = amount_text(amount);
  // Right-aligned on column 63: a text of 9 characters starts at 63 + 1 - 9 = 55.
  int column = kAmountEnd + 1 - static_cast<int>(shown.size());
  ui.locate(row, column);
  ui.clear_line();
  if (amount != 0) value_at(ui, row, column, shown, static_cast<int>(shown.size()));
}

void clear_row(Ui& ui, int row) { ui.locate_clear_line(row, 0); }

void clear_rows_from(Ui& ui, int from) {
  // Keeps the count passed below positive: from row 20 it is 3, rows 20 to 22, and the total on
  // row 23 stays.
  if (from >= kTotalRow) return;
  ui.locate(from, 0);
  ui.clear_rows(kTotalRow - from);
}

void draw_prompt(Ui& ui, int row, std::string_view prompt) {
  ui.locate_clear_line(row, 0);
  label_at(ui, row, kPromptColumn, prompt);
  ui.colour(Colour::kNormal);
}

void draw_total(Ui& ui, double total) {
  ui.locate_clear_line(kTotalRow, 0);
  label_at(ui, kTotalRow, kTotalColumn, "TOTAL ");
  // The column is read once the label is printed, so the amount follows it directly.
  ui.print_at(kTotalRow, ui.column(), amount_text(total), Colour::kData);
  ui.colour(Colour::kNormal);
}

}  // namespace arbill::entry::journal_screen
