// The rules of the entry screens that need no screen: date checks, the
// forms of invoice and customer numbers, automatic numbering, the customers
// and line amounts an entry may take and the limits of the entry and batch
// totals. The entry screens and the import of entries from a file both
// check by them. Each returns the message to show, or an empty text when
// the value passes.
#pragma once

#include <string>
#include <string_view>

#include "dates.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"

namespace arbill::entry {

// Largest magnitude of an amount, an entry total and a batch total (cents).
constexpr double kLargestEntryAmount = 100000000000.0;

// ---- dates ----

// A value of -1 is a field left empty or answered with a single blank,
// which no check takes.
std::string_view check_month(int month);
// The day against the month it is in; the month may still be empty (0).
std::string_view check_day(int day, int month);
// Any two digits: the window reads them as a year of 1980-2079.
std::string_view check_year(int year);
// Day 29 of month 2 in a year (two digits, read in the window) that is no
// leap year.
bool is_false_leap_day(int month, int day, int year);
// The two-digit text a date field keeps: "03" for 3.
std::string two_digits(int value);
// A whole date, checked as the month, day and year fields check it one
// after another: the month, the day in its month, the year (1980-2079) and
// day 29 of month 2 in a year that is no leap year ("Invalid Date").
std::string_view check_date(const Date& date);

// ---- numbers typed in fields ----

// A whole number from 1 upward typed with digits only and no leading zero;
// max_digits 0 sets no length limit.
bool is_plain_whole_number(std::string_view text, size_t max_digits = 0);

// What the invoice-number and customer fields work with: capitals, blanks
// around the text removed, and a text of blanks only counted as empty.
std::string field_text(std::string_view typed);

// ---- the invoice register ----

constexpr int kLargestInvoiceNumber = 99999;
// The longest description of an invoice or a receipt.
constexpr int kLongestDescription = 16;

// The words the invoice register's customer field takes besides customer
// numbers: a cash sale (customer 0) and a void invoice (customer -1).
constexpr std::string_view kCashSaleWord = "CASH";
constexpr std::string_view kVoidInvoiceWord = "VOID";
// The customer number the word stands for; false for a text that is none.
bool invoice_customer_word(const std::string& text, int& customer);

// The invoices of the repetitive-charge and finance-charge commands are
// numbered "R/C" or "F/C" and a number: the prefix a text starts with, or
// an empty text for none.
std::string_view charge_invoice_prefix(std::string_view text);
constexpr size_t kNumericInvoiceDigits = 5;

// The form of an invoice number on an invoice (not yet the duplicate check).
std::string_view check_invoice_number(const std::string& text, bool numeric_numbering);
// The number offered after the given one: one more, from 99999 back to 1.
int next_invoice_number(double after);
// One more than after, from largest back to 1; a value that is no number
// from 0 to largest - 1 (a status item out of its range) gives 1.
int next_number_after(double after, int largest);

// ---- invoices that a receipt or a journal line applies to ----

// The invoice of a receipt or line that applies to no invoice in particular.
constexpr std::string_view kAllInvoices = "ALL";

// How the numbers of the receipts and of the general journal's lines on the
// receivables account differ.
struct AppliedInvoiceRules {
  size_t max_digits = 0;  // of a plain number; 0 sets no limit
  // "R/C" and "F/C" followed by this customer's number only; 0 takes them
  // followed by any whole number.
  int charge_customer = 0;
};

// "ALL" is always accepted; with numeric numbering a whole number, or "R/C"
// or "F/C" followed by one, as the rules say; with free text anything not
// empty.
std::string_view check_applied_invoice_number(const std::string& text, bool numeric_numbering,
                                              const AppliedInvoiceRules& rules);
// A receipt: numbers of any length, charge invoices of any customer.
std::string_view check_receipt_invoice_number(const std::string& text, bool numeric_numbering);
// A general-journal line of the customer: an empty text is "Invoice Number
// Required" under both numberings; plain numbers of at most 6 digits, and
// "R/C" or "F/C" only with the line's own customer number.
std::string_view check_journal_line_invoice(const std::string& text, bool numeric_numbering,
                                            int customer);
bool applies_to_all_invoices(const std::string& text);
// The invoice a receipt pays, as the index (or another receipt of the
// batch) knows it: "Invoice Does Not Exist" when it was not found, "Cash
// Invoice" and "Void Invoice" when it names no customer who could pay it.
std::string_view check_paid_invoice(bool found, int customer);

// What the help says each of these fields takes.
std::string invoice_number_rule(bool numeric_numbering);
std::string receipt_invoice_rule(bool numeric_numbering);
std::string journal_line_invoice_rule(bool numeric_numbering);

// ---- customers ----

constexpr int kLargestCustomerNumber = 9999;
constexpr int kCustomerChainLimit = 600;

// A customer number as the customer field takes it: 1 .. 9999, typed
// without leading zeros or signs. 0 when the text is not one.
int customer_number_of(const std::string& text);
// The checks of the customer list: the message, or empty when entries may
// name the customer. A customer record that cannot be read is a terminal
// error.
std::string_view check_entry_customer(const Directory& directory, const CustomerFile& customers,
                                      int number);

// ---- line amounts ----

// The amount of a distribution line: at most 100000000000 cents, and not 0
// unless the line may be (a preset line, a line of an entry under review).
std::string_view check_line_amount(double amount, bool may_be_zero);

// ---- totals ----

enum class TotalCheck { kOk, kEntryTotalTooLarge, kBatchTotalTooLarge };

// A line amount changes from old_amount to new_amount in an entry whose
// total is entry_total; the other entries of the batch hold others.
TotalCheck check_totals(double others, double entry_total, double old_amount, double new_amount);
std::string_view total_message(TotalCheck check);

}  // namespace arbill::entry
