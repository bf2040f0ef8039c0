// Command 13, the general journal: balanced journal entries entered one at a
// time, each appended to the journal file as soon as it is accepted. An
// entry is a date and an entry number, debit and credit lines on G/L
// accounts (those on the receivables account name a customer and, under the
// open-item method, the invoice), a statement explanation and a journal
// explanation of a few lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "company.hpp"
#include "date_fields.hpp"
#include "files/journal_file.hpp"
#include "program.hpp"

namespace arbill::entry {

// ---- the entry and its limits ----

constexpr int kLargestJournalEntryNumber = 99999;
// Rows of the screen the lines may take: a line takes one, its customer one
// more and its invoice number one more.
constexpr int kJournalLineRows = 12;
constexpr int kExplanationLines = 10;
constexpr int kExplanationLineWidth = 36;
// Lines of the entry and of its explanation together.
constexpr int kLineAndExplanationRows = 14;

struct JournalEntryLine {
  int account = 0;
  double amount = 0;  // cents, debits positive
  bool has_customer = false;
  int customer = 0;
  std::string invoice;  // empty: none

  // The rows of the screen the line takes.
  int rows() const { return 1 + (has_customer ? 1 : 0) + (invoice.empty() ? 0 : 1); }
};

// The rows a line on the account takes, once its customer and invoice are
// asked.
int rows_for_account(bool receivables, bool open_item);
int rows_of(const std::vector<JournalEntryLine>& lines);
double total_of(const std::vector<JournalEntryLine>& lines);

// The entry number offered after the last one used (status item 3): one
// more, from 99999 back to 1.
int next_journal_entry_number(double last);
// A line amount: "Invalid Amount" for zero or a magnitude past the largest.
std::string_view check_journal_amount(double amount);

// The journal explanation so far uses each line's length plus one
// separator; the next line is typed in a field of 36 characters, or of
// what is left of the 253 when that is less.
int explanation_used(const std::vector<std::string>& lines);
int explanation_field_width(const std::vector<std::string>& lines);
// A typed line added to the explanation: "Too Many Explanation Lines" when it
// would be the 11th, or would take the rows of lines and explanation past 14.
std::string_view check_explanation_line(const std::vector<std::string>& lines, int line_rows);

// ---- the screen ----

// The fields and prompts of an entry, in the order they are asked.
enum class JournalStep {
  kMonth,
  kDay,
  kYear,
  kEntryNumber,
  kAccount,
  kCustomer,
  kInvoice,
  kAmount,
  kStatement,
  kExplanation,
  kOk,
};

class GeneralJournal {
 public:
  GeneralJournal(Program& program, Company& company);

  // Entry until the operator ends the command; does not return.
  [[noreturn]] void run();

 private:
  JournalStep run_step(JournalStep step);

  // Starting an entry and drawing the screen.
  JournalStep start_entry();
  void restart_lines();
  void draw_screen();
  void draw_header();
  void draw_lines();
  void show_total();
  // The rows from the one under `row` down to the total are cleared; the
  // prompt, when there is one, is shown two rows under `row`.
  void draw_bottom(int row, std::string_view prompt);

  // The header fields.
  JournalStep date_part(DatePart part);
  JournalStep after_date_part(DatePart part);
  JournalStep first_empty_header_field();
  JournalStep entry_number_field();
  JournalStep header_function_key(int exit, JournalStep here);

  // The line being entered.
  int line_row() const;  // the row of its account
  bool is_receivables(int account) const;
  JournalStep account_field();
  JournalStep end_of_lines();
  JournalStep account_back();
  JournalStep customer_field();
  JournalStep invoice_field();
  JournalStep amount_field();
  JournalStep field_before_amount() const;
  void draw_line(int row, const JournalEntryLine& line);
  void draw_line_amount(int row, double amount);

  // The texts, accepting and saving.
  int explanation_prompt_row() const;
  JournalStep statement_field();
  JournalStep explanation_field();
  JournalStep ok_field();
  JournalStep save_entry();
  NewGeneralJournalEntry journal_entry() const;

  Program& program_;
  Ui& ui_;
  Company& company_;
  DateFields dates_;
  int entry_number_ = 1;
  std::vector<JournalEntryLine> lines_;  // the lines accepted so far
  JournalEntryLine line_;                // the line being entered
  std::string statement_;
  std::vector<std::string> explanation_;
};

[[noreturn]] void run_general_journal(Program& program, Company& company);

}  // namespace arbill::entry
