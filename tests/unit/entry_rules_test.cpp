// The checks of batch entry's fields: dates, invoice numbers of invoices and
// receipts, customer numbers, and automatic invoice numbering.
#include "entry_rules/entry_rules.hpp"

#include <gtest/gtest.h>

#include "date_fields.hpp"

namespace arbill::entry {
namespace {

// An empty message means the value is accepted. check_day knows the month but not the year, so it
// must let 29 February through; is_false_leap_day catches it once the year is known.
TEST(EntryRules, DateFieldsTakeRealDatesOf1980To2079) {
  EXPECT_EQ(check_month(0), "Invalid Month");
  EXPECT_EQ(check_month(1), "");
  EXPECT_EQ(check_month(12), "");
  EXPECT_EQ(check_month(13), "Invalid Month");

  struct DayCase {
    int day, month;
    std::string_view expected;
  };
  const DayCase days[] = {
      {0, 1, "Invalid Day"},
      {1, 1, ""},
      {31, 1, ""},
      {32, 1, "Invalid Day"},
      {29, 2, ""},
      {30, 2, "Invalid Day"},
      {30, 4, ""},
      {31, 4, "Invalid Day"},
      {31, 6, "Invalid Day"},
      {31, 9, "Invalid Day"},
      {31, 11, "Invalid Day"},
      {31, 12, ""},
  };
  for (const auto& c : days)
    EXPECT_EQ(check_day(c.day, c.month), c.expected) << c.month << "/" << c.day;

  // Every two digits are a year of the window; a single blank is none.
  for (int year : {0, 27, 79, 80, 99}) EXPECT_EQ(check_year(year), "") << year;
  // A refused field arrives as -1, because 0 is a real year here, 2000, and could not stand for a
  // bad entry.
  EXPECT_EQ(check_year(-1), "Invalid Year");
  EXPECT_EQ(check_month(-1), "Invalid Month");
  EXPECT_EQ(check_day(-1, 1), "Invalid Day");

  // The year is two digits and is placed in the window before the leap rule applies: 87 is 1987
  // and has no 29 February, while 0 is 2000 and has one.
  EXPECT_TRUE(is_false_leap_day(2, 29, 87));
  EXPECT_FALSE(is_false_leap_day(2, 29, 88));
  EXPECT_FALSE(is_false_leap_day(2, 29, 0));  // 2000
  EXPECT_TRUE(is_false_leap_day(2, 29, 27));  // 2027
  EXPECT_FALSE(is_false_leap_day(2, 28, 87));
  EXPECT_FALSE(is_false_leap_day(3, 29, 87));
  EXPECT_EQ(two_digits(3), "03");
  EXPECT_EQ(two_digits(12), "12");
}

// The two-digit fields store the date in the window's century, and a
// stored date under review fills them again.
TEST(EntryRules, DateFieldsAndTheStoredDate) {
  struct Case {
    DateFields fields;
    int stored;
  } cases[] = {
      {{"03", "15", "87"}, 870315},
      {{"12", "31", "99"}, 991231},
      {{"01", "01", "00"}, 1000101},
      {{"01", "04", "27"}, 1270104},
  };
  for (const Case& c : cases) {
    // The stored number is the years since 1900, then month and day in two digits each. Year 87
    // gives 870315, but 00 is 2000, so it counts as 100 and gives 1000101; stored dates therefore
    // keep their order across the century.
    EXPECT_EQ(c.fields.number(), c.stored) << c.stored;
    // Going back must restore the leading zeros as well, since the fields are compared as text:
    // 1000101 gives "01", "01", "00".
    DateFields shown = date_fields(c.stored);
    EXPECT_EQ(shown.month, c.fields.month) << c.stored;
    EXPECT_EQ(shown.day, c.fields.day) << c.stored;
    EXPECT_EQ(shown.year, c.fields.year) << c.stored;
  }
}

TEST(EntryRules, FieldTextIsCapitalsWithoutSurroundingBlanks) {
  EXPECT_EQ(field_text("  a100 "), "A100");
  EXPECT_EQ(field_text("   "), "");
  EXPECT_EQ(field_text("cash"), "CASH");
}

// One text with the message expected from each of the two checks; an empty message means accepted.
struct InvoiceCase {
  std::string text;
  bool numeric;
  std::string_view invoice_message;  // on an invoice
  std::string_view receipt_message;  // on a receipt
};

// Words such as ALL, F/C7 and R/C120 are accepted on a receipt but refused as the number of a new
// invoice. With numeric numbering the part after F/C must itself be a number without a leading
// zero, so F/C07 fails; without it F/CX passes. The leading zero of "0012" matters only when
// numbers are numeric.
TEST(EntryRules, InvoiceNumbersOfInvoicesAndReceipts) {
  const InvoiceCase cases[] = {
      {"123", true, "", ""},
      {"0123", true, "Invalid Invoice Number", "Invalid Invoice Number"},
      {"99999", true, "", ""},
      {"123456", true, "Invalid Invoice Number", ""},  // receipts set no length limit
      {"", true, "Invalid Invoice Number", "Invalid Invoice Number"},
      {"12A", true, "Invalid Invoice Number", "Invalid Invoice Number"},
      {"-5", true, "Invalid Invoice Number", "Invalid Invoice Number"},
      {"ALL", true, "Invalid Invoice Number", ""},
      {"F/C7", true, "Invalid Invoice Number", ""},
      {"R/C120", true, "Invalid Invoice Number", ""},
      {"F/C07", true, "Invalid Invoice Number", "Invalid Invoice Number"},
      {"F/C", true, "Invalid Invoice Number", "Invalid Invoice Number"},
      {"X/C7", true, "Invalid Invoice Number", "Invalid Invoice Number"},
      {"A100", false, "", ""},
      {"", false, "Invoice Number Required", "Invoice Number Required"},
      {"ALL", false, "Invalid Invoice Number", ""},
      {"R/C12", false, "Invalid Invoice Number", ""},
      {"F/CX", false, "Invalid Invoice Number", ""},
      {"0012", false, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(check_invoice_number(c.text, c.numeric), c.invoice_message)
        << "invoice \"" << c.text << "\" numeric " << c.numeric;
    EXPECT_EQ(check_receipt_invoice_number(c.text, c.numeric), c.receipt_message)
        << "receipt \"" << c.text << "\" numeric " << c.numeric;
  }
}

// After 99999 the count goes to 1 and not to 0; 0 is accepted as a starting point and leads to 1.
TEST(EntryRules, TheNextInvoiceNumberWrapsAfter99999) {
  EXPECT_EQ(next_invoice_number(0), 1);
  EXPECT_EQ(next_invoice_number(41), 42);
  EXPECT_EQ(next_invoice_number(99998), 99999);
  EXPECT_EQ(next_invoice_number(99999), 1);
}

// Zero is the answer for every refused text, so it cannot be told from a customer number 0. A
// leading zero is refused, not dropped: "0501" does not become 501.
TEST(EntryRules, CustomerNumbersAreOneToFourDigits) {
  EXPECT_EQ(customer_number_of("501"), 501);
  EXPECT_EQ(customer_number_of("9999"), 9999);
  EXPECT_EQ(customer_number_of("0501"), 0);
  EXPECT_EQ(customer_number_of("10000"), 0);
  EXPECT_EQ(customer_number_of("-5"), 0);
  EXPECT_EQ(customer_number_of("5-"), 0);
  EXPECT_EQ(customer_number_of(""), 0);
  EXPECT_EQ(customer_number_of("CASH"), 0);
}

// A whole date, as a file brings it, gets the message of the first field
// that would refuse it.
TEST(EntryRules, AWholeDateIsCheckedFieldByField) {
  // The order of the checks is month, day, year, then the leap day. 31 April 1979 is wrong in day
  // and year and must report the day; 29 February 2027 passes the first three and fails at the
  // last.
  struct Case {
    Date date;
    std::string_view message;
  } cases[] = {
      {{2027, 1, 15}, ""},
      {{1980, 1, 1}, ""},
      {{2079, 12, 31}, ""},
      {{2027, 13, 15}, "Invalid Month"},
      {{2027, 0, 15}, "Invalid Month"},
      {{2027, 4, 31}, "Invalid Day"},  // the day before the year
      {{1979, 4, 31}, "Invalid Day"},
      {{1979, 12, 31}, "Invalid Year"},
      {{2080, 1, 1}, "Invalid Year"},
      {{2027, 2, 29}, "Invalid Date"},
      {{2028, 2, 29}, ""},
      {{2000, 2, 29}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(check_date(c.date), c.message)
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

// The limit itself is allowed in both signs and one more is refused. The flag permits a zero
// amount and does nothing to lift the limit.
TEST(EntryRules, LineAmountsTheirLimitAndZero) {
  EXPECT_EQ(check_line_amount(100000000000.0, false), "");
  EXPECT_EQ(check_line_amount(-100000000000.0, false), "");
  EXPECT_EQ(check_line_amount(100000000001.0, true), "Invalid Amount");
  EXPECT_EQ(check_line_amount(0, false), "Invalid Amount");
  EXPECT_EQ(check_line_amount(0, true), "") << "a preset line, or one under review";
}

TEST(EntryRules, TheWordsOfTheCustomerFieldAndTheInvoicesAReceiptPays) {
  // Starts at a value neither word produces, so the 0 after CASH proves that the call wrote it.
  int customer = 7;
  EXPECT_TRUE(invoice_customer_word("CASH", customer));
  EXPECT_EQ(customer, 0);
  EXPECT_TRUE(invoice_customer_word("VOID", customer));
  EXPECT_EQ(customer, -1);
  EXPECT_FALSE(invoice_customer_word("501", customer));
  EXPECT_FALSE(invoice_customer_word("cash", customer)) << "the field's text is in capitals";

  EXPECT_EQ(check_paid_invoice(true, 501), "");
  // Customer 0 would also mean a cash invoice, so this shows that existence is checked first.
  EXPECT_EQ(check_paid_invoice(false, 0), "Invoice Does Not Exist");
  EXPECT_EQ(check_paid_invoice(true, 0), "Cash Invoice");
  EXPECT_EQ(check_paid_invoice(true, -1), "Void Invoice");
}

}  // namespace
}  // namespace arbill::entry
