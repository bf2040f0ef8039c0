// Repetitive charges: the amounts billed every period to the customers of
// billing type P, each credited to a G/L account.
#include <cstdio>

#include "edit.hpp"
#include "report/amount_format.hpp"

namespace arbill::edit {

namespace {

constexpr int kLabelColumn = 10;
constexpr int kValueColumn = 30;
constexpr int kCodeRow = 7;
constexpr int kDescriptionRow = 9;
constexpr int kAccountRow = 10;
constexpr int kAmountRow = 11;
// The account field is four digits wide from column 30, so 35 leaves one space before the name.
constexpr int kAccountNameColumn = kValueColumn + 5;
constexpr int kAmountWidth = 14;
constexpr int kActionRow = 20;

// The widths match the column heading set in edit_repetitive_charges: the code takes 4 characters,
// the description starts at offset 6 and the account at 28. A change to one needs the same change
// in the other.
std::string listed_charge(const EditState& state, int position) {
  RepetitiveCharge charge = state.books.charge_at(position);
  char line[96];
  // snprintf stops at the end of the buffer, so an overlong line is cut and not written past it.
  std::snprintf(line, sizeof line, "%4d  %-20s  %4d  %s", charge.code,
                charge.description.c_str(), charge.account, format_amount(charge.amount).c_str());
  return line;
}

void show_account_name(EditState& state, int number) {
  Ui& ui = state.ui;
  // Clearing comes first, so the name of the previous account is gone even when the new number is
  // not found and the function returns early.
  ui.locate_clear_line(kAccountRow, kAccountNameColumn);
  int position = state.books.directory().find_account(number);
  if (position == 0) return;
  ui.print_at(kAccountRow, kAccountNameColumn, "- " + state.books.account_at(position).name,
              Colour::kData);
  ui.colour(Colour::kLabel);
}

void draw_charge(EditState& state, const RepetitiveCharge& charge, bool is_new) {
  Ui& ui = state.ui;
  draw_screen(state, is_new ? " New Repetitive Charge " : " Repetitive Charge ");
  ui.print_at(kCodeRow, kLabelColumn, "Charge Code       : ", Colour::kLabel);
  ui.print_at(kCodeRow, kValueColumn, std::to_string(charge.code), Colour::kData);
  ui.print_at(kDescriptionRow, kLabelColumn, "Description       : ", Colour::kLabel);
  ui.print_at(kAccountRow, kLabelColumn, "Credit G/L Account: ", Colour::kLabel);
  ui.print_at(kAmountRow, kLabelColumn, "Amount Per Period : ", Colour::kLabel);
  // A new charge has no account yet, so there is no name to look up; the account field shows it
  // once a valid number is entered.
  if (!is_new) show_account_name(state, charge.account);
}

// Description, credit account and amount; the code is the key.
Form charge_form(EditState& state, RepetitiveCharge& charge) {
  CompanyBooks& books = state.books;
  Form form;
  form.confirm_row = kActionRow;
  form.fields.push_back({kDescriptionRow, kValueColumn, field::kText,
                         repetitive_charge_layout::kDescriptionWidth,
                         [&] { return charge.description; },
                         [&](const FieldResult& result) -> std::string {
                           charge.description = entered_text(result);
                           if (charge.description.empty())
                             return refusal_text(Refusal::kDescriptionRequired);
                           return "";
                         },
                         nullptr, 0});
  // Account 0 stands for "not entered yet" and shows as an empty field. An empty answer becomes 0
  // and has to pass has_account like any typed number; the charge and the name beside it change
  // after that check.
  form.fields.push_back({kAccountRow, kValueColumn, field::kDigits, 4,
                         [&] { return charge.account ? std::to_string(charge.account) : ""; },
                         [&](const FieldResult& result) -> std::string {
                           int number = result.text.empty() ? 0 : static_cast<int>(result.value);
                           if (!books.has_account(number))
                             return refusal_text(Refusal::kInvalidAccount);
                           charge.account = number;
                           show_account_name(state, number);
                           return "";
                         },
                         nullptr, 0});
  // An empty field counts as 0 and is refused along with negative amounts, so a charge cannot be
  // accepted without an amount. The stored amount is replaced only after both tests pass.
  form.fields.push_back({kAmountRow, kValueColumn, field::kNumber, kAmountWidth,
                         [&] { return charge.amount ? amount_field_text(charge.amount) : ""; },
                         [&](const FieldResult& result) -> std::string {
                           double amount = result.text.empty() ? 0 : result.value;
                           if (amount <= 0 || !valid_amount(amount))
                             return refusal_text(Refusal::kInvalidAmount);
                           charge.amount = amount;
                           return "";
                         },
                         nullptr, 0});
  return form;
}

void open_charge(EditState& state, int key, int position) {
  CompanyBooks& books = state.books;
  // Position 0 comes from the list screen when the code is not in the list. It decides the title,
  // whether the record is loaded, and whether saving adds or changes.
  bool is_new = position == 0;
  RepetitiveCharge charge;
  charge.code = key;
  // Replaces the whole record, the code included, with the stored one; a new charge keeps just the
  // key that was typed.
  if (!is_new) charge = books.charge_at(position);
  draw_charge(state, charge, is_new);
  Form form = charge_form(state, charge);
  // Shows the current values before edit_item asks "Change or Delete?", so the operator sees which
  // charge the answer is about.
  for (const auto& field : form.fields) show_field(state, field);
  show_hint(state, kItemFormHint);
  // The form and the charge are local, and the callbacks refer to them, which works because
  // edit_item has finished with both when it returns. The delete callback is used for a charge
  // that exists, since edit_item asks for an action when the position is not 0.
  edit_item(
      state, position, kActionRow, form,
      [&] { return is_new ? books.add_charge(charge) : books.change_charge(position, charge); },
      [&] { return books.delete_charge(position); });
}

}  // namespace

void edit_repetitive_charges(EditState& state) {
  // Supplies what is particular to charges and leaves paging, key checks and the full-directory
  // test to run_list_screen. The two callbacks turn a directory position into a line of text and a
  // typed key into the charge's own screen.
  ListScreen screen;
  screen.title = " Repetitive Charges ";
  screen.column_heading = "Code  Description           Acct          Amount";
  screen.key_label = "Charge Code: ";
  screen.hint = "Type a code to add, change or delete it; Enter shows the next page";
  screen.list = directory_list::kRepetitiveCharges;
  screen.line = [&state](int position) { return listed_charge(state, position); };
  screen.open_item = [&state](int key, int position) { open_charge(state, key, position); };
  run_list_screen(state, screen);
}

}  // namespace arbill::edit
