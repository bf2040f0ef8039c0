// The rules of a general-journal entry that need no screen: the invoice a
// line on the receivables account applies to, the limits of the journal
// explanation, line amounts, and the entry number that follows the last.
#include <gtest/gtest.h>

#include <cmath>

#include "entry_rules/entry_rules.hpp"
#include "general_journal.hpp"

namespace arbill::entry {
namespace {

// One row of the table: the field's text, whether invoice numbers must be numeric, and the message
// expected for customer 42. An empty message means the text is accepted.
struct LineInvoiceCase {
  std::string text;
  // When false, any text passes but the empty one, so R/C43 is refused in one mode and accepted in
  // the other.
  bool numeric;
  std::string_view expected;
};

TEST(EntryGeneralJournalRules, TheInvoiceOfALineOfCustomer42) {
  const LineInvoiceCase cases[] = {
      {"R/C42", true, ""},
      {"F/C42", true, ""},
      {"R/C43", true, "Invalid Invoice Number"},  // another customer's charge
      {"R/C042", true, "Invalid Invoice Number"},
      {"R/C", true, "Invalid Invoice Number"},
      {"ALL", true, ""},
      {"123456", true, ""},
      {"1234567", true, "Invalid Invoice Number"},  // six digits at most
      {"0123", true, "Invalid Invoice Number"},
      {"12A", true, "Invalid Invoice Number"},
      {"", true, "Invoice Number Required"},
      {"", false, "Invoice Number Required"},
      {"R/C43", false, ""},  // free text takes anything
      {"ALL", false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(check_journal_line_invoice(c.text, c.numeric, 42), c.expected)
        << "\"" << c.text << "\" numeric " << c.numeric;
}

std::vector<std::string> lines_of(int count, size_t length) {
  // Parentheses matter here: braces around length and 'x' would make a two-character string.
  return std::vector<std::string>(static_cast<size_t>(count), std::string(length, 'x'));
}

TEST(EntryGeneralJournalRules, TheExplanationFieldShrinksToWhatIsLeftOf253) {
  EXPECT_EQ(explanation_field_width({}), 36);
  // Each line costs its length plus one: 10 * (24 + 1) = 250.
  EXPECT_EQ(explanation_used(lines_of(10, 24)), 250);
  // The line to be typed needs its extra one too: 253 - 250 - 1 = 2. With no lines yet the same
  // sum gives 252, which is cut to 36.
  EXPECT_EQ(explanation_field_width(lines_of(10, 24)), 2);
  EXPECT_EQ(explanation_field_width(lines_of(6, 36)), 30);
  std::vector<std::string> full = lines_of(6, 36);
  full.push_back(std::string(30, 'x'));
  EXPECT_EQ(explanation_used(full), 253);
  // 253 - 253 - 1 would be -1; the width stops at 0.
  EXPECT_EQ(explanation_field_width(full), 0);
}

// The lines passed are those already entered, and the check asks whether one more fits. The second
// argument is the rows the entry's lines take.
TEST(EntryGeneralJournalRules, ExplanationLinesAreTenAndShareFourteenRowsWithTheLines) {
  EXPECT_EQ(check_explanation_line(lines_of(9, 1), 2), "");
  EXPECT_EQ(check_explanation_line(lines_of(10, 1), 2), "Too Many Explanation Lines");
  EXPECT_EQ(check_explanation_line(lines_of(9, 1), 4), "");  // 4 + 10 rows
  EXPECT_EQ(check_explanation_line(lines_of(9, 1), 5), "Too Many Explanation Lines");
  EXPECT_EQ(check_explanation_line(lines_of(1, 1), 12), "");
  // 12 rows, 2 lines and the new one make 15, over the 14, though far below ten lines.
  EXPECT_EQ(check_explanation_line(lines_of(2, 1), 12), "Too Many Explanation Lines");
}

TEST(EntryGeneralJournalRules, ARowForTheLineItsCustomerAndItsInvoice) {
  // The second flag adds a row only when the first is set.
  EXPECT_EQ(rows_for_account(false, true), 1);
  EXPECT_EQ(rows_for_account(true, false), 2);
  EXPECT_EQ(rows_for_account(true, true), 3);
  std::vector<JournalEntryLine> lines = {
      {1100, 100, true, 501, "1001"}, {1100, -50, true, 502, ""}, {4000, -50, false, 0, ""}};
  // 3 rows with customer and invoice, 2 with an empty invoice, 1 for account 4000.
  EXPECT_EQ(rows_of(lines), 6);
  EXPECT_EQ(total_of(lines), 0);
}

TEST(EntryGeneralJournalRules, LineAmountsAreNotZeroAndWithinTheLargest) {
  EXPECT_EQ(check_journal_amount(0), "Invalid Amount");
  EXPECT_EQ(check_journal_amount(1), "");
  EXPECT_EQ(check_journal_amount(-1), "");
  EXPECT_EQ(check_journal_amount(100000000000.0), "");
  EXPECT_EQ(check_journal_amount(-100000000000.0), "");
  // A double holds whole numbers of this size exactly, so one past the limit is distinct from it.
  EXPECT_EQ(check_journal_amount(100000000001.0), "Invalid Amount");
}

TEST(EntryGeneralJournalRules, TheNextEntryNumberWrapsAfter99999) {
  EXPECT_EQ(next_journal_entry_number(0), 1);
  EXPECT_EQ(next_journal_entry_number(41), 42);
  EXPECT_EQ(next_journal_entry_number(99998), 99999);
  EXPECT_EQ(next_journal_entry_number(99999), 1);
  // A status item out of its range starts the numbers again.
  EXPECT_EQ(next_journal_entry_number(-5), 1);
  EXPECT_EQ(next_journal_entry_number(1e12), 1);
  // NaN compares false with everything, so a test only for below 0 or above 99999 would let it
  // through.
  EXPECT_EQ(next_journal_entry_number(std::nan("")), 1);
}

}  // namespace
}  // namespace arbill::entry
