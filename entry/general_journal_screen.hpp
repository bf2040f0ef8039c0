// The general journal's screen: where each field and text stands, and the
// drawing of its parts.
#pragma once

#include <string>
#include <string_view>

#include "session.hpp"
#include "ui.hpp"

namespace arbill::entry::journal_screen {

constexpr int kTitleRow = 0;
constexpr int kTitleLeftOfCentre = 18;  // the title starts this far left of the centre
constexpr int kHeaderRow = 2;
constexpr int kMonthLabel = 10;
constexpr int kMonthValue = 16;
constexpr int kDayLabel = 27;
constexpr int kDayValue = 31;
constexpr int kYearLabel = 42;
constexpr int kYearValue = 47;
constexpr int kEntryNumberLabel = 58;
constexpr int kEntryNumberValue = 62;
constexpr int kEntryNumberWidth = 5;
constexpr int kStatementRow = 4;
constexpr int kStatementLabel = 10;
constexpr int kStatementValue = 33;
constexpr int kStatementWidth = 16;
constexpr int kFirstLineRow = 6;
constexpr int kAccountColumn = 10;
constexpr int kAccountWidth = 4;
constexpr int kNameColumn = 16;  // the account's name, and the customer on its row
constexpr int kNameWidth = 27;   // of an account's name
constexpr int kCustomerWidth = 4;
constexpr int kInvoiceLabel = 18;
constexpr int kInvoiceValue = 35;
constexpr int kInvoiceWidth = 8;
constexpr int kAmountEnd = 63;  // shown amounts end here, "$" first
constexpr int kAmountColumn = 49;
constexpr int kAmountWidth = 13;
constexpr int kPromptColumn = 10;  // prompts, explanation lines and "OK? (Y/N) "
constexpr int kOkAnswerColumn = 20;
constexpr int kTotalRow = 23;
constexpr int kTotalColumn = 42;

constexpr std::string_view kAccountPrompt = "Enter account number:";
constexpr std::string_view kCustomerPrompt = "Enter Customer Number.";
constexpr std::string_view kStatementPrompt = "Enter statement explanation.";
constexpr std::string_view kExplanationPrompt = "Enter journal explanation:  ";
constexpr std::string_view kOkPrompt = "OK? (Y/N) ";

void draw_title(Ui& ui, const Session& session);
void draw_header_labels(Ui& ui);
// The values of the header, each over the width of its field.
void draw_month(Ui& ui, const std::string& month);
void draw_day(Ui& ui, const std::string& day);
void draw_year(Ui& ui, const std::string& year);
void draw_entry_number(Ui& ui, int number);
// Row 4: the label while the statement explanation is asked, and once it
// holds a text; cleared otherwise.
void draw_statement(Ui& ui, const std::string& statement, bool asked);

// The rows of a line.
void draw_account(Ui& ui, int row, int account, const std::string& name);
void draw_customer(Ui& ui, int row, const std::string& shown);
void draw_invoice(Ui& ui, int row, const std::string& invoice);
void draw_amount(Ui& ui, int row, double amount);  // 0 clears the amount's place
void clear_row(Ui& ui, int row);

// Rows from `from` down to the one above the total cleared.
void clear_rows_from(Ui& ui, int from);
void draw_prompt(Ui& ui, int row, std::string_view prompt);
void draw_total(Ui& ui, double total);

}  // namespace arbill::entry::journal_screen
