// The distribution lines of an entry, shared by the invoice register and
// the cash receipts journal, and the description reached by going back
// from the first line.
#include "batch_entry.hpp"
#include "codec.hpp"
#include "entry_rules/entry_rules.hpp"
#include "help.hpp"
#include "messages.hpp"

namespace arbill::entry {

Step BatchEntry::description_field() {
  use_key_set(ui_, KeySet::kNone);
  FieldResult result =
      ui_.field_default_at(screen::kDescriptionRow, screen::kValueColumn, field::kText,
                           screen::kDescriptionWidth, work_.description);
  if (result.exit == exit_code::kBack) {
    draw_description(ui_, work_.description);
    if (skips_customer()) return step_before_customer();
    if (!is_existing()) {
      // A new entry going back to its customer starts over from there.
      work_.has_customer = false;
      work_.customer = 0;
      work_.description.clear();
      work_.lines = {};
      draw_description(ui_, "");
      draw_lines();
      draw_bottom(false, -1);
      show_batch_total();
    }
    return Step::kCustomer;
  }
  if (result.exit == exit_code::kBlank)
    work_.description.clear();
  else if (result.exit == exit_code::kEntered)
    work_.description = rtrim(result.text);
  draw_description(ui_, work_.description);
  return lines_from_start();
}

Step BatchEntry::line_entry() {
  use_key_set(ui_, KeySet::kNone);
  for (;;) {
    if (line_ >= kEntryLines) return Step::kEntryOk;
    std::optional<Step> leaving = line_at_amount_ ? amount_field() : account_field();
    if (leaving) return *leaving;
  }
}

std::optional<Step> BatchEntry::account_field() {
  WorkingLine& line = work_.lines[line_];
  if (line.account != 0 && line.preset) {  // a preset line's account is fixed
    line_at_amount_ = true;
    return std::nullopt;
  }
  draw_bottom(true, line_);
  int row = line_row(line_);
  ui_.describe_next_field({std::string(field_rule::kAccountNumber), {}, {}});
  FieldResult result =
      line.account != 0
          ? ui_.field_default_at(row, screen::kAccountColumn, field::kDigits, screen::kAccountWidth,
                                 std::to_string(line.account))
          : ui_.field_at(row, screen::kAccountColumn, field::kDigits, screen::kAccountWidth);
  auto redraw = [&] {
    if (line.account == 0)
      clear_line_row(ui_, line_);
    else {
      draw_line_account(ui_, line_, line.account, company_.account_name(line.account));
      draw_line_amount(ui_, line_, line.amount);
    }
  };
  if (result.exit == exit_code::kBack) {
    redraw();
    if (line_ == 0) return Step::kDescription;
    --line_;
    line_at_amount_ = true;
    return std::nullopt;
  }
  if (result.exit == exit_code::kEmpty && line.account == 0) {
    if (line_ == 0) {  // an entry needs a line
      ui_.message(message::kInvalidAccount);
      return std::nullopt;
    }
    redraw();
    draw_bottom(false, -1);
    return Step::kEntryOk;
  }
  int account = result.exit == exit_code::kBlank ? 0 : static_cast<int>(result.value);
  if (account == 0 || company_.directory.find_account(account) == 0) {
    ui_.message(message::kInvalidAccount);
    redraw();
    return std::nullopt;
  }
  if (line.account != account) line.amount = 0;  // a changed account starts at 0
  line.account = account;
  draw_line_account(ui_, line_, account, company_.account_name(account));
  draw_line_amount(ui_, line_, line.amount);
  draw_bottom(true, line_);
  show_batch_total();
  line_at_amount_ = true;
  return std::nullopt;
}

std::optional<Step> BatchEntry::amount_field() {
  WorkingLine& line = work_.lines[line_];
  if (line.account == 0) {  // a slot emptied earlier: its account comes first
    line_at_amount_ = false;
    return std::nullopt;
  }
  draw_bottom(true, line_);
  // The field is narrower than the amount shown over it.
  ui_.describe_next_field({std::string(field_rule::kAmount), {}, {}});
  FieldResult result =
      ui_.field_over_at(line_row(line_), screen::kAmountColumn, field::kNumber,
                        screen::kAmountWidth, screen::kAmountEnd + 1 - screen::kAmountColumn);
  if (result.exit == exit_code::kBack) {
    draw_line_amount(ui_, line_, line.amount);
    if (line.preset) {
      if (line_ == 0) return Step::kDescription;
      --line_;
      return std::nullopt;
    }
    if (!line.reviewed) {
      // A line added during this entry goes again, amount and all.
      line = WorkingLine{};
      clear_line_row(ui_, line_);
      draw_bottom(true, line_);
      show_batch_total();
    }
    line_at_amount_ = false;
    return std::nullopt;
  }
  if (result.exit == exit_code::kEmpty && line.preset) {
    ++line_;
    line_at_amount_ = false;
    return std::nullopt;
  }
  double amount = field_amount(result, line.amount);
  auto refuse = [&](std::string_view problem) {
    ui_.message(problem);
    draw_line_amount(ui_, line_, line.amount);
    return std::nullopt;
  };
  // Zero drops a line of an entry under review when it is stored; on a new
  // line it is refused.
  if (std::string_view problem = check_line_amount(amount, line.preset || line.reviewed);
      !problem.empty())
    return refuse(problem);
  TotalCheck totals =
      check_totals(batch_.total_without(current_), work_.total(), line.amount, amount);
  if (totals != TotalCheck::kOk) return refuse(total_message(totals));
  line.amount = amount;
  draw_line_amount(ui_, line_, amount);
  show_batch_total();
  ++line_;
  line_at_amount_ = false;
  return std::nullopt;
}

}  // namespace arbill::entry
