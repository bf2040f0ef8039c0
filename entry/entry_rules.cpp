// The forms of numbers typed into the text fields of the entry screens.
#include "entry_rules.hpp"

#include "codec.hpp"
#include "messages.hpp"

namespace arbill::entry {

bool is_plain_whole_number(std::string_view text, size_t max_digits) {
  if (text.empty() || text[0] == '0') return false;
  if (max_digits != 0 && text.size() > max_digits) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string field_text(std::string_view typed) {
  std::string text = to_upper(typed);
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
  if (prefix.empty() || text.size() <= prefix.size()) return false;
  std::string_view number = std::string_view(text).substr(prefix.size());
  if (customer != 0) return number == std::to_string(customer);
  return is_plain_whole_number(number);
}

}  // namespace

int next_number_after(double after, int largest) {
  // A value read from a file that is no number of the range starts again.
  if (!(after >= 0 && after < largest)) return 1;
  return static_cast<int>(after) + 1;
}

bool applies_to_all_invoices(const std::string& text) { return text == kAllInvoices; }

std::string_view check_applied_invoice_number(const std::string& text, bool numeric_numbering,
                                              const AppliedInvoiceRules& rules) {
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
  return check_applied_invoice_number(text, numeric_numbering, {});
}

std::string_view check_journal_line_invoice(const std::string& text, bool numeric_numbering,
                                            int customer) {
  // Under either numbering a line on the receivables account names the
  // invoice it applies to.
  if (text.empty()) return message::kInvoiceRequired;
  return check_applied_invoice_number(text, numeric_numbering,
                                      {kJournalLineInvoiceDigits, customer});
}

}  // namespace arbill::entry
