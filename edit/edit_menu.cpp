// The edit menu: what to edit, and the way out with END or FLUSH.
#include "edit.hpp"

namespace arbill::edit {

namespace {

// Draws the menu, reads a one-digit choice and runs the chosen screen, over and over until END or
// FLUSH. Each screen returns to the loop, which redraws everything, so the counts in the summary
// include what was just edited. The return value tells the caller which of the two keys ended the
// menu.
constexpr int kFirstItemRow = 7;
constexpr int kItemColumn = 24;
constexpr int kSummaryRow = 16;
constexpr int kPromptRow = 19;
constexpr const char* kPrompt = "Enter Selection ==> ";
constexpr const char* kInvalidSelection = "Invalid Selection";

struct MenuItem {
  const char* text;
  void (*run)(EditState&);
};
// The typed digit is the position in this table plus one, so the digits in the texts must follow
// the order: 4 runs kItems[3].
constexpr MenuItem kItems[] = {
    {"1  Company Configuration", edit_company_settings},
    {"2  G/L Accounts", edit_gl_accounts},
    {"3  Repetitive Charges", edit_repetitive_charges},
    {"4  Customers", edit_customers},
    {"5  Preset Account Lists", edit_preset_lists},
    {"6  Import Accounts from CSV Files", import_accounts},
    {"7  Export Accounts to CSV Files", export_accounts},
    {"8  Export Journal to Ledger File", export_ledger_journal},
};
// Eight items fill rows 7 to 14, above the summary in row 16; the one-digit field allows no choice
// beyond 9.
constexpr int kItemCount = static_cast<int>(std::size(kItems));

void draw_menu(EditState& state) {
  Ui& ui = state.ui;
  const Directory& directory = state.books.directory();
  draw_screen(state, " Edit Accounts Menu ");
  ui.colour(Colour::kLabel);
  for (int i = 0; i < kItemCount; ++i) ui.print_at(kFirstItemRow + i, kItemColumn, kItems[i].text);
  std::string summary =
      "G/L Accounts: " + std::to_string(directory.list_size(directory_list::kGlAccounts)) +
      "   Charges: " + std::to_string(directory.list_size(directory_list::kRepetitiveCharges)) +
      "   Customers: " + std::to_string(directory.list_size(directory_list::kCustomers)) +
      "   Room for: " + std::to_string(state.books.capacity() - directory.positions());
  ui.centre_at(kSummaryRow, summary, Colour::kLabel);
  if (state.books.config().numbers[config_number::kReceivables] == 0)
    ui.centre_at(kSummaryRow + 1,
                 "No receivables control account yet: data entry waits for it (item 1)",
                 Colour::kLabel);
  ui.print_at(kPromptRow, kItemColumn, kPrompt, Colour::kLabel);
}

}  // namespace

EditEnd run_edit_menu(EditState& state) {
  Ui& ui = state.ui;
  for (;;) {
    draw_menu(state);
    // Set again on every pass, because a form run by one of the screens switches to the END-only
    // keys.
    keys_end_flush(state);
    ui.colour(Colour::kData);
    // The prompt is 20 characters long, so the field starts at column 44.
    int column = kItemColumn + static_cast<int>(std::string_view(kPrompt).size());
    FieldResult choice = ui.field_at(kPromptRow, column, field::kDigits, 1);
    if (choice.exit == exit_code::kAction1) return EditEnd::kEnd;
    if (choice.exit == exit_code::kAction2) return EditEnd::kFlush;
    if (choice.exit != exit_code::kEntered) continue;
    int item = static_cast<int>(choice.value);
    // Catches 0 and 9, which the digit field lets through, before the table is indexed.
    if (item < 1 || item > kItemCount) {
      ui.message(kInvalidSelection);
      continue;
    }
    kItems[item - 1].run(state);
  }
}

}  // namespace arbill::edit
