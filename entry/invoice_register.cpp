// Command 11, the invoice register: invoice numbers counted up or typed
// freely, cash sales and void invoices, line amounts stored as charges
// (sign inverted), and an index record for every invoice saved.
#include "batch_entry.hpp"
#include "entry_rules.hpp"
#include "journals.hpp"
#include "messages.hpp"

namespace arbill::entry {

namespace {

constexpr std::string_view kCash = "CASH";
constexpr std::string_view kVoid = "VOID";
constexpr std::string_view kChargePrefixes[] = {"R/C", "F/C"};

class InvoiceRegister : public Journal {
 public:
  int entry_type() const override { return arbill::entry_type::kInvoice; }
  std::string_view screen_title() const override { return "A/R - Invoice Register: "; }
  std::string_view about() const override {
    return "Invoices go into a batch: number, date, customer, description, then the lines of "
           "accounts and amounts. F3 on a new entry ends the batch and saves it; 21 prints the "
           "register and 31 posts it.";
  }
  std::string invoice_rule(const Company& company) const override {
    return invoice_number_rule(company.numeric_numbering());
  }
  std::string_view total_label() const override { return "Invoice Total "; }
  int preset_list() const override { return preset_list::kInvoices; }
  bool has_invoice_field(const Company&) const override { return true; }

  void start_batch(const Company& company) override {
    next_number_ = company.numeric_numbering()
                       ? next_invoice_number(company.status.item(status_item::kLastInvoiceNumber))
                       : 0;
  }

  Step start_entry(BatchEntry& entry) override {
    if (next_number_ == 0) return Step::kInvoiceNumber;
    entry.work().invoice = std::to_string(next_number_);
    draw_invoice_number(entry.ui(), entry.work().invoice);
    const Company& company = entry.company();
    if (company.open_item() && company.keeps_index() && is_used(entry, entry.work().invoice))
      return entry.refuse_invoice_number(message::kInvoiceExists);
    return entry.first_date_step();
  }

  Step invoice_number_field(BatchEntry& entry) override {
    std::string text;
    if (std::optional<Step> left = entry.read_invoice_number(text)) return *left;
    std::string_view problem = check_invoice_number(text, entry.company().numeric_numbering());
    if (problem.empty() && entry.company().keeps_index() && is_used(entry, text))
      problem = message::kInvoiceExists;
    if (!problem.empty()) return entry.refuse_invoice_number(problem);
    entry.work().invoice = text;
    draw_invoice_number(entry.ui(), text);
    return entry.first_date_step();
  }

  std::string_view customer_words() const override {
    return "CASH is a cash sale, VOID a void invoice.";
  }

  bool customer_word(const std::string& text, int& customer) const override {
    if (text == kCash)
      customer = kCashSaleCustomer;
    else if (text == kVoid)
      customer = kVoidInvoiceCustomer;
    else
      return false;
    return true;
  }

  std::string default_description(int customer) const override {
    return customer == kCashSaleCustomer ? "Cash Sale" : "Charge";
  }

  // The journal holds a charge to the customer as a negative amount.
  double journal_amount(double entered) const override { return -entered; }

  void new_entry_stored(const BatchEntryHeader& header) override {
    if (next_number_ != 0) next_number_ = next_invoice_number(numeric_value(header.invoice));
  }

  int entry_saved(Company& company, const BatchEntryHeader& header,
                  CompanyStatus& status) override {
    if (!company.keeps_index()) return 0;
    return company.index.append(header.invoice, header.customer, status);
  }

  void batch_saved(const Batch& batch, CompanyStatus& status) const override {
    if (next_number_ == 0 || batch.empty()) return;
    status.set_item(status_item::kLastInvoiceNumber,
                    numeric_value(batch.entry(batch.count() - 1).invoice));
  }

 private:
  // The number belongs to another invoice of the batch or of the index.
  static bool is_used(const BatchEntry& entry, const std::string& invoice) {
    int customer = 0;
    return entry.batch_invoice(invoice) >= 0 || entry.company().find_invoice(invoice, customer);
  }

  int next_number_ = 0;  // 0: invoice numbers are typed freely
};

}  // namespace

std::string_view charge_invoice_prefix(std::string_view text) {
  for (std::string_view prefix : kChargePrefixes)
    if (text.substr(0, prefix.size()) == prefix) return prefix;
  return {};
}

std::string_view check_invoice_number(const std::string& text, bool numeric_numbering) {
  if (numeric_numbering)
    return is_plain_whole_number(text, kNumericInvoiceDigits) ? std::string_view()
                                                              : message::kInvalidInvoice;
  if (text.empty()) return message::kInvoiceRequired;
  if (applies_to_all_invoices(text) || !charge_invoice_prefix(text).empty())
    return message::kInvalidInvoice;
  return {};
}

std::string invoice_number_rule(bool numeric_numbering) {
  if (numeric_numbering)
    return "The invoice number, a whole number from 1 to " + std::to_string(kLargestInvoiceNumber) +
           "; the next one is offered, Enter takes it.";
  std::string rule = "The invoice number, up to " + std::to_string(screen::kInvoiceWidth) +
                     " characters; not " + std::string(kAllInvoices) + ", and not beginning";
  for (std::string_view prefix : kChargePrefixes) rule += " " + std::string(prefix);
  return rule + " (the charges of 14 and 32).";
}

int next_invoice_number(double after) { return next_number_after(after, kLargestInvoiceNumber); }

void run_invoice_register(Program& program, Company& company) {
  InvoiceRegister journal;
  run_batch_entry(program, company, journal);
}

}  // namespace arbill::entry
