// The entry screen of the invoice register and the cash receipts journal:
// where each field and text stands, the key sets, and the drawing of an
// entry's parts.
#pragma once

#include <string>
#include <string_view>

#include "entry_rules/entry_rules.hpp"
#include "session.hpp"
#include "ui.hpp"

namespace arbill::entry {

namespace screen {
constexpr int kTitleRow = 0;
constexpr int kEntryNumberRow = 1;
constexpr int kReviewPromptColumn = 41;
constexpr int kReviewPromptWidth = 2;
constexpr int kInvoiceRow = 2;
constexpr int kLabelColumn = 10;
constexpr int kInvoiceColumn = 22;
constexpr int kInvoiceWidth = 8;
constexpr int kDateRow = 4;
constexpr int kMonthLabelColumn = 10;
constexpr int kDayLabelColumn = 34;
constexpr int kYearLabelColumn = 54;
constexpr int kDateWidth = 2;
constexpr int kCustomerRow = 6;
constexpr int kValueColumn = 23;
constexpr int kCustomerWidth = 6;
constexpr int kDescriptionRow = 7;
constexpr int kDescriptionWidth = kLongestDescription;
constexpr int kFirstLineRow = 8;
constexpr int kAccountColumn = 10;
constexpr int kAccountWidth = 4;
constexpr int kAccountDashColumn = 15;  // "- " while a line is entered
constexpr int kAccountTextColumn = 14;  // " - " or three blanks, then the name
constexpr int kAmountColumn = 60;
constexpr int kAmountWidth = 12;
constexpr int kAmountEnd = 74;  // shown amounts end here
constexpr int kTotalColumn = 45;
constexpr int kOkColumn = 10;
constexpr int kOkAnswerColumn = 20;
constexpr int kBatchRow = 23;
constexpr int kBatchOkColumn = 10;
constexpr int kBatchOkAnswerColumn = 26;
}  // namespace screen

enum class KeySet { kEndFlush, kBatchReview, kNone };

// A field ended by a function key (exit codes 4-9 but the single blank).
inline bool is_function_exit(int exit) {
  return exit >= exit_code::kAction1 && exit != exit_code::kBlank;
}

// The amount an amount field gave: what was typed, the kept amount on an
// empty Enter, 0 for a single blank.
inline double field_amount(const FieldResult& result, double kept) {
  if (result.exit == exit_code::kEntered) return result.value;
  if (result.exit == exit_code::kBlank) return 0;
  return kept;
}

// "$" and the amount in the 15-character amount format.
std::string amount_text(double cents);

// A title centred on row 0 with the command label.
void draw_title_row(Ui& ui, const Session& session, std::string_view title);

void use_key_set(Ui& ui, KeySet set);

// The rows of the entry screen.
void draw_entry_number(Ui& ui, int number, int count, bool review);
void draw_invoice_label(Ui& ui);
void draw_invoice_number(Ui& ui, const std::string& invoice);
void draw_date_labels(Ui& ui);
void draw_month(Ui& ui, const std::string& month);
void draw_day(Ui& ui, const std::string& day);
void draw_year(Ui& ui, const std::string& year);
void draw_customer_label(Ui& ui);
void draw_customer(Ui& ui, const std::string& shown);
void draw_description_label(Ui& ui);
void draw_description(Ui& ui, const std::string& description);
int line_row(int line);
void clear_line_row(Ui& ui, int line);
// A line while it is entered: number, "- " and the name.
void draw_line_account(Ui& ui, int line, int account, const std::string& name);
// A line of an entry shown for review: " - " for preset lines, three blanks
// for the others.
void draw_review_line(Ui& ui, int line, int account, const std::string& name, bool preset);
void draw_line_amount(Ui& ui, int line, double amount);
// Rows below the last line: the entry total two rows under it and, while
// lines are entered, the line prompt three rows under it.
void draw_entry_total(Ui& ui, int last_line, std::string_view label, double total,
                      bool line_prompt);
int ok_row(int last_line);
void draw_batch_total(Ui& ui, double total);
void clear_batch_prompt(Ui& ui);

}  // namespace arbill::entry
