// G/L accounts: the receivables general-ledger accounts, by number and name.
#include <cstdio>

#include "edit.hpp"
#include "report/amount_format.hpp"

namespace arbill::edit {

namespace {

// Fills in the general list screen for the G/L accounts and supplies the screen of one account.
// edit_gl_accounts hands run_list_screen the texts and callbacks. When a number is typed,
// open_account gets it with its directory position, 0 for a number not in the list, and passes a
// form with save and remove actions to edit_item. One local GlAccount is shared by the drawing,
// the form and those actions, so the books change only through the add, change or delete call at
// the end.
constexpr int kLabelColumn = 10;
constexpr int kValueColumn = 26;
constexpr int kNumberRow = 7;
constexpr int kNameRow = 9;
constexpr int kInvoiceTotalRow = 12;
constexpr int kReceiptsTotalRow = 13;
constexpr int kActionRow = 20;

std::string listed_account(const EditState& state, int position) {
  GlAccount account = state.books.account_at(position);
  char line[64];
  std::snprintf(line, sizeof line, "%4d    %s", account.number, account.name.c_str());
  return line;
}

void draw_account(EditState& state, const GlAccount& account, bool is_new) {
  Ui& ui = state.ui;
  draw_screen(state, is_new ? " New G/L Account " : " G/L Account ");
  ui.print_at(kNumberRow, kLabelColumn, "Account Number: ", Colour::kLabel);
  ui.print_at(kNumberRow, kValueColumn, std::to_string(account.number), Colour::kData);
  ui.print_at(kNameRow, kLabelColumn, "Account Name  : ", Colour::kLabel);
  ui.print_at(kNameRow, kValueColumn, account.name, Colour::kData);
  // A new account has no period totals yet, so only its number and name are drawn.
  if (is_new) return;
  ui.print_at(kInvoiceTotalRow, kLabelColumn, "Period Invoice Total : ", Colour::kLabel);
  // Both total labels are 23 characters long, so the amounts start at column 10 + 23 = 33.
  ui.print_at(kInvoiceTotalRow, kLabelColumn + 23, format_amount(account.invoice_total),
              Colour::kData);
  ui.print_at(kReceiptsTotalRow, kLabelColumn, "Period Receipts Total: ", Colour::kLabel);
  ui.print_at(kReceiptsTotalRow, kLabelColumn + 23, format_amount(account.receipts_total),
              Colour::kData);
  ui.colour(Colour::kLabel);
}

// The account's name is the one field; its number is the key.
Form account_form(GlAccount& account) {
  Form form;
  form.confirm_row = kActionRow;
  // The field reads and writes the caller's account by reference, so the account must outlive the
  // form.
  form.fields.push_back(
      {kNameRow, kValueColumn, field::kText, gl_account_layout::kNameWidth,
       [&] { return account.name; },
       [&](const FieldResult& result) -> std::string {
         account.name = entered_text(result);
         return account.name.empty() ? refusal_text(Refusal::kNameRequired) : "";
       },
       nullptr, 0});
  return form;
}

void open_account(EditState& state, int key, int position) {
  CompanyBooks& books = state.books;
  bool is_new = position == 0;
  GlAccount account;
  account.number = key;
  // account_at is asked only about a listed account; a new one starts with just the typed number.
  if (!is_new) account = books.account_at(position);
  draw_account(state, account, is_new);
  show_hint(state, kItemFormHint);
  Form form = account_form(account);
  // Position 0 makes edit_item skip the change-or-delete question, so the delete action is reached
  // only for a listed account.
  edit_item(
      state, position, kActionRow, form,
      [&] { return is_new ? books.add_account(account) : books.change_account(position, account); },
      [&] { return books.delete_account(position); });
}

}  // namespace

void edit_gl_accounts(EditState& state) {
  ListScreen screen;
  screen.title = " G/L Accounts ";
  screen.column_heading = "Number  Account Name";
  screen.key_label = "Account Number: ";
  screen.hint = "Type a number to add, change or delete it; Enter shows the next page";
  screen.list = directory_list::kGlAccounts;
  screen.line = [&state](int position) { return listed_account(state, position); };
  screen.open_item = [&state](int key, int position) { open_account(state, key, position); };
  screen.key_help = [] {
    return FieldHelp{
        "A G/L account number, 1 to 9999: a number not in the list adds an account; "
        "one of the list changes or deletes it.",
        {},
        {}};
  };
  run_list_screen(state, screen);
}

}  // namespace arbill::edit
