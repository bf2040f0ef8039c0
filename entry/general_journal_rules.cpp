// The limits of a general-journal entry that need no screen.
#include <algorithm>
#include <cmath>

#include "entry_rules/entry_rules.hpp"
#include "general_journal.hpp"
#include "messages.hpp"

namespace arbill::entry {

// These counts must agree with draw_line, which puts the customer one row and the invoice two rows
// below the account.
int rows_for_account(bool receivables, bool open_item) {
  if (!receivables) return 1;
  return open_item ? 3 : 2;
}

int rows_of(const std::vector<JournalEntryLine>& lines) {
  int rows = 0;
  for (const JournalEntryLine& line : lines) rows += line.rows();
  return rows;
}

double total_of(const std::vector<JournalEntryLine>& lines) {
  double total = 0;
  for (const JournalEntryLine& line : lines) total += line.amount;
  return total;
}

int next_journal_entry_number(double last) {
  return next_number_after(last, kLargestJournalEntryNumber);
}

std::string_view check_journal_amount(double amount) {
  // Both limits apply to the size of the amount, so -1 passes while 0 and -0.5 are refused.
  if (std::fabs(amount) < 1 || std::fabs(amount) > kLargestEntryAmount)
    return message::kInvalidAmount;
  return {};
}

int explanation_used(const std::vector<std::string>& lines) {
  int used = 0;
  // An empty line still costs 1 for its separator. Lines of 30 and 20 characters use 31 + 21 = 52.
  for (const std::string& line : lines) used += static_cast<int>(line.size()) + 1;
  return used;
}

int explanation_field_width(const std::vector<std::string>& lines) {
  // The last line's separator must fit in the 253 too.
  int left = kLongestExplanation - 1 - explanation_used(lines);
  // A full explanation gives width 0, never a negative one.
  return std::clamp(left, 0, kExplanationLineWidth);
}

std::string_view check_explanation_line(const std::vector<std::string>& lines, int line_rows) {
  // Counts the line about to be added, so the check has to run before it is pushed.
  int count = static_cast<int>(lines.size()) + 1;
  if (count > kExplanationLines || line_rows + count > kLineAndExplanationRows)
    return message::kTooManyExplanationLines;
  return {};
}

}  // namespace arbill::entry
