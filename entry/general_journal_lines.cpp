// The lines of a general-journal entry: account, then on the receivables
// account the customer and (open item) the invoice, then the amount. The
// lines accepted so far stand one after another from row 6; the line being
// entered is the next, and going back from its account takes up the line
// before it again, at its amount.
#include "customer_field.hpp"
#include "entry_rules/entry_rules.hpp"
#include "entry_screen.hpp"
#include "general_journal.hpp"
#include "general_journal_screen.hpp"
#include "help.hpp"
#include "messages.hpp"

namespace arbill::entry {

namespace js = journal_screen;

// Counts only the accepted lines, not line_, so the row stays put while the customer and invoice
// of the line being entered are filled in. With accepted lines of 3 and 1 rows the next one starts
// at row 6 + 4 = 10.
int GeneralJournal::line_row() const { return js::kFirstLineRow + rows_of(lines_); }

bool GeneralJournal::is_receivables(int account) const {
  return account == company_.config.numbers[config_number::kReceivables];
}

void GeneralJournal::draw_line(int row, const JournalEntryLine& line) {
  js::draw_account(ui_, row, line.account, company_.account_name(line.account));
  draw_line_amount(row, line.amount);
  if (line.has_customer) js::draw_customer(ui_, row + 1, customer_shown(company_, line.customer));
  if (!line.invoice.empty()) js::draw_invoice(ui_, row + 2, line.invoice);
}

void GeneralJournal::draw_line_amount(int row, double amount) { js::draw_amount(ui_, row, amount); }

// ---- account ----

JournalStep GeneralJournal::account_field() {
  // END and FLUSH still work on the first line's account.
  bool first_line = lines_.empty();
  use_key_set(ui_, first_line ? KeySet::kEndFlush : KeySet::kNone);
  int row = line_row();
  draw_bottom(row, js::kAccountPrompt);
  ui_.describe_next_field({std::string(field_rule::kAccountNumber), {}, {}});
  FieldResult result =
      line_.account != 0 ? ui_.field_default_at(row, js::kAccountColumn, field::kDigits,
                                                js::kAccountWidth, std::to_string(line_.account))
                         : ui_.field_at(row, js::kAccountColumn, field::kDigits, js::kAccountWidth);
  // Puts the row back as line_ has it after a refused entry or a function key. This works because
  // line_.account is not changed until every check below has passed.
  auto redraw = [&] {
    if (line_.account == 0)
      js::clear_row(ui_, row);
    else
      js::draw_account(ui_, row, line_.account, company_.account_name(line_.account));
  };
  if (result.exit == exit_code::kBack) return account_back();
  if (is_function_exit(result.exit)) {
    redraw();
    return header_function_key(result.exit, JournalStep::kAccount);
  }
  // Only a line that has no account yet ends the entry. On a line taken up again the field shows a
  // default, and the same exit goes on to the checks with result.value.
  if (result.exit == exit_code::kEmpty && line_.account == 0) return end_of_lines();
  auto refuse = [&](std::string_view problem) {
    ui_.message(problem);
    redraw();
    return JournalStep::kAccount;
  };
  int used = rows_of(lines_);
  // Tested after the end of the lines, so that an entry whose rows are all used can still be
  // finished with an empty account.
  if (used >= kJournalLineRows) return refuse(message::kTooManyEntries);
  int account = result.exit == exit_code::kBlank ? 0 : static_cast<int>(result.value);
  if (account == 0 || company_.directory.find_account(account) == 0)
    return refuse(message::kInvalidAccount);
  // With two rows left an ordinary account still fits in its 1 row, while the receivables account
  // of an open-item company needs 3 and is refused.
  bool receivables = is_receivables(account);
  // The customer's and the invoice's rows count as well: a line that would
  // not fit whole is refused at its account.
  if (used + rows_for_account(receivables, company_.open_item()) > kJournalLineRows)
    return refuse(message::kTooManyEntries);
  // A line taken up again may still hold a customer and an invoice from when its account was
  // receivables. Left in place, has_customer would lead back-space at the amount to the customer
  // field, and journal_entry would save both with the line.
  if (!receivables) {
    line_.has_customer = false;
    line_.customer = 0;
    line_.invoice.clear();
  }
  line_.account = account;
  js::draw_account(ui_, row, account, company_.account_name(account));
  use_key_set(ui_, KeySet::kNone);
  return receivables ? JournalStep::kCustomer : JournalStep::kAmount;
}

// Lets the entry go on to its texts only when there is at least one line and the signed amounts
// add up to exactly 0: 500 and -500 pass, 500 and -499 do not. Either refusal asks for an account
// again, so that a further line can restore the balance.
JournalStep GeneralJournal::end_of_lines() {
  if (lines_.empty()) {
    ui_.message(message::kInvalidAccount);
    return JournalStep::kAccount;
  }
  if (total_of(lines_) != 0) {
    ui_.message(message::kBalanceNotZero);
    return JournalStep::kAccount;
  }
  return JournalStep::kStatement;
}

JournalStep GeneralJournal::account_back() {
  // The line being entered goes; the one before it is taken up again.
  js::clear_rows_from(ui_, line_row());
  line_ = JournalEntryLine{};
  show_total();
  if (lines_.empty()) return JournalStep::kEntryNumber;
  // The line moves out of lines_ with its amount, so total_of(lines_) + line_.amount, the sum
  // amount_field checks against, is the same after the move as before.
  line_ = lines_.back();
  lines_.pop_back();
  return JournalStep::kAmount;
}

// ---- customer and invoice ----

JournalStep GeneralJournal::customer_field() {
  int row = line_row() + 1;
  draw_bottom(row, js::kCustomerPrompt);
  js::clear_row(ui_, row);
  ui_.describe_next_field(customer_help(company_, std::string(field_rule::kCustomerNumber)));
  FieldResult result =
      line_.has_customer ? ui_.field_default_at(row, js::kNameColumn, field::kDigits,
                                                js::kCustomerWidth, std::to_string(line_.customer))
                         : ui_.field_at(row, js::kNameColumn, field::kDigits, js::kCustomerWidth);
  // An accepted customer stays in line_, as does the account, so both are offered as defaults when
  // the operator comes forward again with a receivables account.
  if (result.exit == exit_code::kBack) {
    js::clear_row(ui_, row);
    return JournalStep::kAccount;
  }
  // An empty exit counts as an answer only when a customer was offered as the default. Other exits
  // leave the number at 0, which is refused without asking check_entry_customer.
  bool typed = result.exit == exit_code::kEntered ||
               (result.exit == exit_code::kEmpty && line_.has_customer);
  int customer = typed ? static_cast<int>(result.value) : 0;
  std::string_view problem =
      customer == 0 ? message::kInvalidCustomer : check_entry_customer(company_, customer);
  if (!problem.empty()) {
    ui_.message(problem);
    return JournalStep::kCustomer;
  }
  line_.has_customer = true;
  line_.customer = customer;
  js::draw_customer(ui_, row, customer_shown(company_, customer));
  return company_.open_item() ? JournalStep::kInvoice : JournalStep::kAmount;
}

JournalStep GeneralJournal::invoice_field() {
  int row = line_row() + 2;
  draw_bottom(row, "");
  js::draw_invoice(ui_, row, "");
  ui_.describe_next_field({journal_line_invoice_rule(company_.numeric_numbering()), {}, {}});
  FieldResult result = line_.invoice.empty()
                           ? ui_.field_at(row, js::kInvoiceValue, field::kText, js::kInvoiceWidth)
                           : ui_.field_default_at(row, js::kInvoiceValue, field::kText,
                                                  js::kInvoiceWidth, line_.invoice);
  if (result.exit == exit_code::kBack) {
    // Back to the customer, which is asked afresh.
    line_.invoice.clear();
    line_.has_customer = false;
    line_.customer = 0;
    js::clear_row(ui_, row);
    return JournalStep::kCustomer;
  }
  std::string text = field_text(result.text);
  std::string_view problem =
      check_journal_line_invoice(text, company_.numeric_numbering(), line_.customer);
  if (!problem.empty()) {
    ui_.message(problem);
    // With the invoice cleared, the next pass opens an empty field instead of offering the earlier
    // invoice as its default.
    line_.invoice.clear();
    return JournalStep::kInvoice;
  }
  line_.invoice = text;
  js::draw_invoice(ui_, row, text);
  return JournalStep::kAmount;
}

// ---- amount ----

JournalStep GeneralJournal::field_before_amount() const {
  // has_customer can stand for the receivables account here, since account_field clears it for
  // every other account and customer_field must set it before the amount is reached.
  if (!line_.has_customer) return JournalStep::kAccount;
  return company_.open_item() ? JournalStep::kInvoice : JournalStep::kCustomer;
}

JournalStep GeneralJournal::amount_field() {
  int row = line_row();
  draw_bottom(row + line_.rows() - 1, "");
  ui_.describe_next_field({std::string(field_rule::kAmount), {}, {}});
  // The field takes 13 characters, but the shown amount covers columns 49 to 63, so the last
  // argument is 63 + 1 - 49 = 15.
  FieldResult result = ui_.field_over_at(row, js::kAmountColumn, field::kNumber, js::kAmountWidth,
                                         js::kAmountEnd + 1 - js::kAmountColumn);
  if (result.exit == exit_code::kBack) {
    // The amount leaves the total, and the field asked before it is asked again.
    line_.amount = 0;
    draw_line_amount(row, 0);
    show_total();
    return field_before_amount();
  }
  double amount = field_amount(result, line_.amount);
  auto refuse = [&](std::string_view problem) {
    ui_.message(problem);
    draw_line_amount(row, line_.amount);
    return JournalStep::kAmount;
  };
  if (std::string_view problem = check_journal_amount(amount); !problem.empty())
    return refuse(problem);
  // The second argument still includes the line's old amount, which is why that amount is passed
  // as well. With 300 on the accepted lines and a line of 200 changed to 250, the call gets 500,
  // 200 and 250. The leading 0 stands where the batch journals pass the total of the other
  // entries.
  if (check_totals(0, total_of(lines_) + line_.amount, line_.amount, amount) != TotalCheck::kOk)
    return refuse(message::kInvalidJournalTotal);
  line_.amount = amount;
  draw_line_amount(row, amount);
  // Only here does a line count as accepted. Resetting line_ afterwards gives the next account
  // field no default, and line_row now points below the line just added.
  lines_.push_back(line_);
  line_ = JournalEntryLine{};
  show_total();
  return JournalStep::kAccount;
}

}  // namespace arbill::entry
