// 02EDIT, the edit-accounts program (command 72): the company's
// configuration, G/L accounts, repetitive charges, customers and preset
// account lists, and the import and export of the lists as CSV files.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/account_books.hpp"
#include "program.hpp"

namespace arbill::edit {

// Rows every screen of the program shares.
namespace screen_row {
constexpr int kTitle = 0;
constexpr int kCommandTitle = 1;
constexpr int kCompany = 2;
constexpr int kSubtitle = 4;
constexpr int kHint = 23;
}  // namespace screen_row

// Function-key actions of this program: F1 END, F2 FLUSH.
namespace key_action {
constexpr int kEnd = 1;
constexpr int kFlush = 2;
}  // namespace key_action

struct EditState {
  explicit EditState(Program& program)
      : program(program), session(program.session()), ui(program.ui()) {}
  Program& program;
  Session& session;
  Ui& ui;
  CompanyBooks books;
};

// ---- the frame of every screen (screen_frame.cpp) ----

// Clears the screen and draws the heading: the installation title with the
// command label at the right, "A/R - Edit Accounts", the company line.
void draw_heading(EditState& state);
// The heading and, centred on row 4 in inverse, the screen's own title.
void draw_screen(EditState& state, std::string_view subtitle);
// A line of help on the hint row.
void show_hint(EditState& state, std::string_view text);
// Key sets: END and FLUSH (the edit menu), END only (every other screen).
void keys_end_flush(EditState& state);
void keys_end_only(EditState& state);
// Waits for the Enter key after a report of what was done.
void wait_for_enter(EditState& state, int row);
// Shows a refusal on the message line; false when there was none.
bool refused(EditState& state, Refusal refusal);

// Amounts as a field shows and takes them: "1234.56", "-5.00".
std::string amount_field_text(double cents);
// The text of a field: as typed or kept with Enter, trailing blanks
// removed; a single blank clears it.
std::string entered_text(const FieldResult& result);

// ---- forms of fields (form.cpp) ----

struct FormField {
  int row = 0;
  int column = 0;
  int type = field::kText;
  int width = 1;
  // The value the field shows and Enter keeps.
  std::function<std::string()> shown;
  // Takes what was entered (exit 1, the default kept with exit 2, or a
  // single blank with exit 6); returns the message of a refusal, or "" when
  // the value is taken.
  std::function<std::string(const FieldResult&)> accept;
  // Is the field asked just now? (nullptr: always.)
  std::function<bool()> asked;
  int page = 0;
};

struct Form {
  std::vector<FormField> fields;
  // Draws the labels and values of a page (forms of more than one page).
  std::function<void(int page)> draw_page;
  int confirm_row = 22;
  int confirm_column = 10;
};

enum class FormEnd { kAccepted, kLeft };

// Draws every field's value, then asks the fields in order: Enter goes on,
// back-space on an empty field goes back one field, END leaves without
// keeping anything. After the last field "OK? (Y/N) ": Y accepts, N goes
// back to the first field.
FormEnd run_form(EditState& state, Form& form);
// Shows a field's value in the data colour, padded to its width.
void show_field(EditState& state, const FormField& field);

// ---- the lists (list_screen.cpp) ----

struct ListScreen {
  std::string title;           // " G/L Accounts "
  std::string column_heading;  // over the listed items
  std::string key_label;       // "Account Number: "
  std::string hint;
  int list = directory_list::kGlAccounts;
  // The listed line of the item at a directory position.
  std::function<std::string(int position)> line;
  // Adds (position 0) or changes and deletes the item with the key.
  std::function<void(int key, int position)> open_item;
  // What the help says of the key field, and for customers the find key's
  // list, made afresh for each key asked (the list changes in between).
  std::function<FieldHelp()> key_help;
};

// Lists the items a page at a time and asks for the key of the item to add,
// change or delete, until END.
void run_list_screen(EditState& state, const ListScreen& screen);

// What the operator wants with an existing item: change it, delete it, or
// nothing (back to the list).
enum class ItemAction { kChange, kDelete, kBack };
ItemAction ask_item_action(EditState& state, int row);
// "Delete? (Y/N) "; true for Y.
bool confirm_delete(EditState& state, int row);
// The operator's work on an item once its screen is drawn: an existing item
// (position not 0) is changed, deleted or left alone, a new one entered. An
// accepted form is kept through save, a confirmed deletion made through
// remove; the refusal of either is shown.
void edit_item(EditState& state, int position, int action_row, Form& form,
               const std::function<Refusal()>& save, const std::function<Refusal()>& remove);
// The hint of an item's form.
constexpr std::string_view kItemFormHint =
    "Enter keeps a value, a single blank clears it; F1 leaves unchanged";

// ---- the screens ----

enum class EditEnd { kEnd, kFlush };
EditEnd run_edit_menu(EditState& state);
void edit_company_settings(EditState& state);
void edit_gl_accounts(EditState& state);
void edit_repetitive_charges(EditState& state);
void edit_customers(EditState& state);
void edit_preset_lists(EditState& state);
void import_accounts(EditState& state);
void export_accounts(EditState& state);
void export_ledger_journal(EditState& state);

// ---- start and end (main.cpp) ----

void run_edit_accounts(Program& program);

}  // namespace arbill::edit
