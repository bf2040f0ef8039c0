// Drawing the entry screen: title row with the command label, entry number,
// invoice number, date, customer, description, lines and totals.
#include "entry_screen.hpp"

#include "report/amount_format.hpp"

namespace arbill::entry {

namespace {

// Puts each part of the entry screen at the fixed rows and columns of the screen constants, with
// labels and values in their own colours. No state is kept here: the Ui holds the cursor, and some
// functions read it back to place the next text after the one just printed. The label functions
// for the date, customer and description clear their whole row, so they must run before the values
// are drawn. Line rows count from the first line row, and the totals are placed relative to the
// last line.
constexpr std::string_view kLinePrompt = " Enter account number:";

void label_at(Ui& ui, int row, int column, std::string_view text) {
  ui.print_at(row, column, text, Colour::kLabel);
}

void value_at(Ui& ui, int row, int column, std::string_view text) {
  ui.print_at(row, column, text, Colour::kData);
}

// A value field: cleared to the end of the row, then the value.
void field_value(Ui& ui, int row, int column, std::string_view text) {
  // Clearing first removes the tail of a longer old value, while the label to the left stays.
  ui.locate_clear_line(row, column);
  value_at(ui, row, column, text);
}

}  // namespace

std::string amount_text(double cents) { return "$" + format_amount(cents); }

void draw_title_row(Ui& ui, const Session& session, std::string_view title) {
  ui.locate_clear_line(screen::kTitleRow, 0);
  ui.centre_at(screen::kTitleRow, title, Colour::kHeading);
  draw_command_label(ui, session);
}

void use_key_set(Ui& ui, KeySet set) {
  // The old mappings go first, since kNone maps nothing itself and relies on this to switch the
  // earlier keys off.
  ui.clear_key_map();
  switch (set) {
    case KeySet::kEndFlush:
      ui.map_key(1, 1);
      ui.map_key(2, 2);
      ui.key_labels(std::vector<KeyLabel>{{23, "1: END "}, {46, "2: FLUSH "}});
      break;
    case KeySet::kBatchReview:
      ui.map_key(3, 4);
      ui.map_key(4, 5);
      ui.key_labels(std::vector<KeyLabel>{{23, "3: BATCH "}, {46, "4: REVIEW "}});
      break;
    case KeySet::kNone:
      ui.key_labels(std::vector<KeyLabel>{});
      break;
  }
}

void draw_entry_number(Ui& ui, int number, int count, bool review) {
  constexpr std::string_view kLabel = "Entry No: ";
  // The label ends just before the centre and the value starts on it: with the centre at 40, the
  // 10-character label takes columns 30 to 39.
  int column = ui.centre() - static_cast<int>(kLabel.size());
  ui.locate_clear_line(screen::kEntryNumberRow, 0);
  label_at(ui, screen::kEntryNumberRow, column, kLabel);
  value_at(ui, screen::kEntryNumberRow, ui.centre(),
           " " + std::to_string(number) + " of " + std::to_string(count) + " ");
  // Printed where the cursor was left by the value, so it follows the numbers however many digits
  // they have.
  if (review) ui.print_at(ui.row(), ui.column(), " Review ", Colour::kInverse);
  ui.colour(Colour::kNormal);
}

void draw_invoice_label(Ui& ui) {
  label_at(ui, screen::kInvoiceRow, screen::kLabelColumn, "Invoice No: ");
}

void draw_invoice_number(Ui& ui, const std::string& invoice) {
  field_value(ui, screen::kInvoiceRow, screen::kInvoiceColumn, invoice);
}

void draw_date_labels(Ui& ui) {
  ui.locate_clear_line(screen::kDateRow, 0);
  label_at(ui, screen::kDateRow, screen::kMonthLabelColumn, "Month:");
  label_at(ui, screen::kDateRow, screen::kDayLabelColumn, "Day:");
  label_at(ui, screen::kDateRow, screen::kYearLabelColumn, "Year:");
}

namespace {
// The label length must match the text in draw_date_labels: "Month:" is 6 long, so its value
// stands at 10 + 6 = 16.
void date_value(Ui& ui, int label_column, int label_length, const std::string& value) {
  std::string shown = value;
  // Padding overwrites an old value without clearing to the end of the row, which would wipe the
  // fields further right. "5" becomes "5 ", and an empty value blanks the field.
  shown.resize(screen::kDateWidth, ' ');
  value_at(ui, screen::kDateRow, label_column + label_length, shown);
}
}  // namespace

void draw_month(Ui& ui, const std::string& month) {
  date_value(ui, screen::kMonthLabelColumn, 6, month);
}
void draw_day(Ui& ui, const std::string& day) { date_value(ui, screen::kDayLabelColumn, 4, day); }
void draw_year(Ui& ui, const std::string& year) {
  date_value(ui, screen::kYearLabelColumn, 5, year);
}

void draw_customer_label(Ui& ui) {
  ui.locate_clear_line(screen::kCustomerRow, 0);
  label_at(ui, screen::kCustomerRow, screen::kLabelColumn, "Customer No: ");
}

void draw_customer(Ui& ui, const std::string& shown) {
  // A long text is cut at the edge of the screen: a width of 80 leaves 57 characters from column
  // 23.
  int room = ui.width() - screen::kValueColumn;
  field_value(ui, screen::kCustomerRow, screen::kValueColumn, shown.substr(0, room));
}

void draw_description_label(Ui& ui) {
  ui.locate_clear_line(screen::kDescriptionRow, 0);
  label_at(ui, screen::kDescriptionRow, screen::kLabelColumn, "Description:");
}

void draw_description(Ui& ui, const std::string& description) {
  field_value(ui, screen::kDescriptionRow, screen::kValueColumn, description);
}

int line_row(int line) { return screen::kFirstLineRow + line; }

void clear_line_row(Ui& ui, int line) { ui.locate_clear_line(line_row(line), 0); }

void draw_line_account(Ui& ui, int line, int account, const std::string& name) {
  clear_line_row(ui, line);
  value_at(ui, line_row(line), screen::kAccountColumn, std::to_string(account));
  value_at(ui, line_row(line), screen::kAccountDashColumn, "- " + name);
}

void draw_review_line(Ui& ui, int line, int account, const std::string& name, bool preset) {
  clear_line_row(ui, line);
  value_at(ui, line_row(line), screen::kAccountColumn, std::to_string(account));
  // Both prefixes are three characters, so names start at column 17 for preset and other lines
  // alike, as they do in draw_line_account.
  value_at(ui, line_row(line), screen::kAccountTextColumn, (preset ? " - " : "   ") + name);
}

void draw_line_amount(Ui& ui, int line, double amount) {
  std::string shown = amount_text(amount);
  // Right-aligned to end at column 74: "$" and 15 characters make 16, so the text starts at 75 -
  // 16 = 59.
  int column = screen::kAmountEnd + 1 - static_cast<int>(shown.size());
  ui.locate(line_row(line), column);
  ui.clear_line();
  value_at(ui, line_row(line), column, shown);
}

int ok_row(int last_line) { return line_row(last_line) + 2; }

void draw_entry_total(Ui& ui, int last_line, std::string_view label, double total,
                      bool line_prompt) {
  ui.locate(line_row(last_line) + 1, 0);
  ui.clear_rows(screen::kBatchRow - ui.row());
  label_at(ui, ok_row(last_line), screen::kTotalColumn, label);
  value_at(ui, ok_row(last_line), screen::kTotalColumn + static_cast<int>(label.size()),
           amount_text(total));
  if (line_prompt) label_at(ui, ok_row(last_line) + 1, screen::kLabelColumn, kLinePrompt);
  ui.colour(Colour::kNormal);
}

void draw_batch_total(Ui& ui, double total) {
  // Clearing starts at the total's column, so a prompt to its left on the same row is kept.
  ui.locate(screen::kBatchRow, screen::kTotalColumn);
  ui.clear_line();
  label_at(ui, screen::kBatchRow, screen::kTotalColumn, "Batch Total ");
  value_at(ui, screen::kBatchRow, ui.column(), amount_text(total));
  ui.colour(Colour::kNormal);
}

void clear_batch_prompt(Ui& ui) {
  ui.locate(screen::kBatchRow, 0);
  // The counterpart of draw_batch_total: only columns 0 to 44 are blanked, and the total from
  // column 45 stays.
  ui.clear_characters(screen::kTotalColumn);
}

}  // namespace arbill::entry
