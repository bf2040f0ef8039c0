// The checks of the fields of an entry, and the forms of numbers typed into
// the text fields of the entry screens.
#include "entry_rules/entry_rules.hpp"

#include <cmath>
#include <cstdio>

#include "codec.hpp"
#include "entry_rules/entry_messages.hpp"
#include "files/journal_file.hpp"
#include "program.hpp"

namespace arbill::entry {

// ---- dates ----

namespace {

constexpr int kFebruary = 2;

// February is left out because check_day gives it its own limit; month 0, an empty month field,
// counts as a long month.
bool is_short_month(int month) { return month == 4 || month == 6 || month == 9 || month == 11; }

}  // namespace

std::string_view check_month(int month) {
  return month >= 1 && month <= 12 ? std::string_view() : message::kInvalidMonth;
}

// With month 0 neither month test applies, so a day up to 31 passes until the month is known. Day
// 29 of February passes here whatever the year, because the year is not passed in;
// is_false_leap_day settles that once it is.
std::string_view check_day(int day, int month) {
  if (day < 1 || day > 31) return message::kInvalidDay;
  if (month == kFebruary && day > 29) return message::kInvalidDay;
  if (is_short_month(month) && day > 30) return message::kInvalidDay;
  return {};
}

std::string_view check_year(int year) {
  return year >= 0 && year <= 99 ? std::string_view() : message::kInvalidYear;
}

bool is_false_leap_day(int month, int day, int year) {
  // The leap-year test gets the full year the window gives: 29 February of 80 is read as 1980 and
  // is a real day, while 79 is read as 2079 and makes this true.
  return month == kFebruary && day == 29 && !is_leap_year(windowed_year(year));
}

std::string two_digits(int value) {
  char text[8];
  // The remainder keeps the text to two digits, so 1903 gives "03", and the result fits the buffer
  // whatever the value.
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

std::string_view check_date(const Date& date) {
  if (std::string_view problem = check_month(date.month); !problem.empty()) return problem;
  if (std::string_view problem = check_day(date.day, date.month); !problem.empty()) return problem;
  // The range is tested on the full year before it is cut to two digits. Without this, 1903 would
  // become 03 and be judged as 2003.
  if (date.year < kFirstDateYear || date.year > kLastDateYear) return message::kInvalidYear;
  if (is_false_leap_day(date.month, date.day, two_digit_year(date.year)))
    return message::kInvalidDate;
  return {};
}

// ---- numbers typed in fields ----

bool is_plain_whole_number(std::string_view text, size_t max_digits) {
  // The empty test comes first so that text[0] exists. Refusing a leading zero also refuses "0"
  // itself, which is why the numbers start at 1.
  if (text.empty() || text[0] == '0') return false;
  if (max_digits != 0 && text.size() > max_digits) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string field_text(std::string_view typed) {
  std::string text = to_upper(typed);
  // Blanks inside the text stay: " ab 1 " becomes "AB 1".
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  // Trailing blanks are what the stored text is padded with anyway.
  return rtrim(text.substr(start));
}

namespace {

// The longest invoice number a general-journal line names with numeric
// numbering.
constexpr size_t kJournalLineInvoiceDigits = 6;

// "R/C" or "F/C" followed by a whole number (by the customer's own number
// when one is given): an invoice of the repetitive-charge or finance-charge
// command.
bool is_charge_invoice(const std::string& text, int customer) {
  std::string_view prefix = charge_invoice_prefix(text);
  // A bare "R/C" is refused here, as it names no charge.
  if (prefix.empty() || text.size() <= prefix.size()) return false;
  std::string_view number = std::string_view(text).substr(prefix.size());
  // The texts are compared, not the values: for customer 12 "R/C12" passes, but "R/C012" and "R/C
  // 12" do not.
  if (customer != 0) return number == std::to_string(customer);
  return is_plain_whole_number(number);
}

}  // namespace

// The negated test also catches a NaN, for which both comparisons are false, and it keeps the cast
// below to values an int can hold. With largest 99999, 0 gives 1, 99998 gives 99999, and 99999
// gives 1 again.
int next_number_after(double after, int largest) {
  // A value read from a file that is no number of the range starts again.
  if (!(after >= 0 && after < largest)) return 1;
  return static_cast<int>(after) + 1;
}

bool applies_to_all_invoices(const std::string& text) { return text == kAllInvoices; }

std::string_view check_applied_invoice_number(const std::string& text, bool numeric_numbering,
                                              const AppliedInvoiceRules& rules) {
  // This must come before the numeric test, which would refuse the word. The match is exact, so
  // the text needs its capitals already, as field_text gives them.
  if (applies_to_all_invoices(text)) return {};
  if (numeric_numbering)
    return is_plain_whole_number(text, rules.max_digits) ||
                   is_charge_invoice(text, rules.charge_customer)
               ? std::string_view()
               : message::kInvalidInvoice;
  if (text.empty()) return message::kInvoiceRequired;
  return {};
}

std::string receipt_invoice_rule(bool numeric_numbering) {
  std::string all = std::string(kAllInvoices) + " when it pays no invoice in particular.";
  if (numeric_numbering)
    return "The invoice the receipt pays: its number, or R/C or F/C and a number for a "
           "charge, or " +
           all;
  return "The invoice the receipt pays, as it was numbered, or " + all;
}

std::string journal_line_invoice_rule(bool numeric_numbering) {
  std::string all = std::string(kAllInvoices) + " for none in particular.";
  if (numeric_numbering)
    return "The invoice the line applies to: its number of at most " +
           std::to_string(kJournalLineInvoiceDigits) +
           " digits, R/C or F/C and this customer's number for a charge, or " + all;
  return "The invoice the line applies to, as it was numbered, or " + all;
}

std::string_view check_receipt_invoice_number(const std::string& text, bool numeric_numbering) {
  // The default rules set no digit limit and no customer. An empty text is reported as invalid
  // under numeric numbering and as required under free text.
  return check_applied_invoice_number(text, numeric_numbering, {});
}

std::string_view check_journal_line_invoice(const std::string& text, bool numeric_numbering,
                                            int customer) {
  // Under either numbering a line on the receivables account names the
  // invoice it applies to.
  if (text.empty()) return message::kInvoiceRequired;
  // The six digits limit plain numbers; the number after a charge prefix is held to the customer's
  // instead.
  return check_applied_invoice_number(text, numeric_numbering,
                                      {kJournalLineInvoiceDigits, customer});
}

// ---- the invoice register ----

namespace {

// The check of new invoice numbers, the check of charge invoices and the help text all draw on
// this table, so a prefix added here reaches all three.
constexpr std::string_view kChargePrefixes[] = {"R/C", "F/C"};

}  // namespace

std::string_view charge_invoice_prefix(std::string_view text) {
  // A text shorter than the prefix is compared whole and simply does not match. The view returned
  // points into the table, not into the text.
  for (std::string_view prefix : kChargePrefixes)
    if (text.substr(0, prefix.size()) == prefix) return prefix;
  return {};
}

std::string_view check_invoice_number(const std::string& text, bool numeric_numbering) {
  // Five digits without a leading zero give exactly 1 to 99999, so kNumericInvoiceDigits and
  // kLargestInvoiceNumber must change together.
  if (numeric_numbering)
    return is_plain_whole_number(text, kNumericInvoiceDigits) ? std::string_view()
                                                              : message::kInvalidInvoice;
  if (text.empty()) return message::kInvoiceRequired;
  // An invoice numbered "ALL" could not be told from a receipt for no invoice in particular. Any
  // text that begins with a charge prefix is refused, whatever follows it.
  if (applies_to_all_invoices(text) || !charge_invoice_prefix(text).empty())
    return message::kInvalidInvoice;
  return {};
}

std::string invoice_number_rule(bool numeric_numbering) {
  if (numeric_numbering)
    return "The invoice number, a whole number from 1 to " + std::to_string(kLargestInvoiceNumber) +
           "; the next one is offered, Enter takes it.";
  std::string rule = "The invoice number, up to " + std::to_string(journal_layout::kInvoiceWidth) +
                     " characters; not " + std::string(kAllInvoices) + ", and not beginning";
  for (std::string_view prefix : kChargePrefixes) rule += " " + std::string(prefix);
  return rule + " (the charges of 14 and 32).";
}

int next_invoice_number(double after) { return next_number_after(after, kLargestInvoiceNumber); }

// The customer is left unchanged when the text is neither word.
bool invoice_customer_word(const std::string& text, int& customer) {
  if (text == kCashSaleWord)
    customer = kCashSaleCustomer;
  else if (text == kVoidInvoiceWord)
    customer = kVoidInvoiceCustomer;
  else
    return false;
  return true;
}

std::string_view check_paid_invoice(bool found, int customer) {
  // This comes first because the customer number means nothing when no invoice was found.
  if (!found) return message::kInvoiceMissing;
  if (customer == kCashSaleCustomer) return message::kCashInvoice;
  if (customer == kVoidInvoiceCustomer) return message::kVoidInvoice;
  return {};
}

// ---- customers ----

namespace {

constexpr size_t kCustomerDigits = 4;

}  // namespace

int customer_number_of(const std::string& text) {
  // At most four digits reach std::stoi, so it can neither throw nor overflow. Zero is free to
  // mean "not a number" because "0" fails this test too.
  if (!is_plain_whole_number(text, kCustomerDigits)) return 0;
  return std::stoi(text);
}

std::string_view check_entry_customer(const Directory& directory, const CustomerFile& customers,
                                      int number) {
  // The directory gives position 0 for a number it does not hold, so the record is read only for a
  // customer that was found.
  int position = directory.find_customer(number);
  if (position == 0) return message::kInvalidCustomer;
  Customer customer;
  must(customers.read_at(directory, position, customer));
  // Posting links at most 600 entries into one customer's chain.
  if (customer.counters[counter_slot::kChainEntries] >= kCustomerChainLimit)
    return message::kTooManyTransactions;
  return {};
}

// ---- line amounts ----

std::string_view check_line_amount(double amount, bool may_be_zero) {
  // The magnitude is tested, so credits have the same limit as charges, and an amount of exactly
  // the limit passes.
  if (std::fabs(amount) > kLargestEntryAmount) return message::kInvalidAmount;
  if (amount == 0 && !may_be_zero) return message::kInvalidAmount;
  return {};
}

}  // namespace arbill::entry
