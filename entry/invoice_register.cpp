// Command 11, the invoice register: invoice numbers counted up or typed
// freely, cash sales and void invoices, line amounts stored as charges
// (sign inverted), and an index record for every invoice saved.
#include "batch_entry.hpp"
#include "entry_rules/entry_rules.hpp"
#include "journals.hpp"
#include "messages.hpp"

namespace arbill::entry {

namespace {

// The invoice side of the batch entry that run_batch_entry drives through these overrides.
// next_number_ picks the mode: above 0, start_entry fills in the number and skips its field; at 0
// the operator types one for each entry.
class InvoiceRegister : public Journal {
 public:
  BatchJournal kind() const override { return BatchJournal::kInvoiceRegister; }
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
    // A counted number is looked up only for an open-item company that keeps an index. If it is
    // taken, the refusal clears it and the operator types another.
    if (company.open_item() && company.keeps_index() && is_used(entry, entry.work().invoice))
      return entry.refuse_invoice_number(message::kInvoiceExists);
    return entry.first_date_step();
  }

  Step invoice_number_field(BatchEntry& entry) override {
    std::string text;
    // A step comes back when the field was left by back-space or a function key. In that case text
    // was never filled and must not be checked.
    if (std::optional<Step> left = entry.read_invoice_number(text)) return *left;
    std::string_view problem = check_invoice_number(text, entry.company().numeric_numbering());
    // The lookup runs only on a number that has passed the rules, so an invalid one is reported as
    // invalid rather than as existing.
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
    return invoice_customer_word(text, customer);
  }

  void new_entry_stored(const BatchEntryHeader& header) override {
    // Counting goes on from the number actually stored, not from the one offered. If 121 was taken
    // and the operator typed 130, the next number is worked out from 130.
    if (next_number_ != 0) next_number_ = next_invoice_number(numeric_value(header.invoice));
  }

 private:
  // The number belongs to another invoice of the batch or of the index.
  static bool is_used(const BatchEntry& entry, const std::string& invoice) {
    int customer = 0;
    // A result of 0 from batch_invoice already means found. customer only serves as the second
    // argument of find_invoice, and its value is not used.
    return entry.batch_invoice(invoice) >= 0 || entry.company().find_invoice(invoice, customer);
  }

  int next_number_ = 0;  // 0: invoice numbers are typed freely
};

}  // namespace

void run_invoice_register(Program& program, Company& company) {
  // The journal can live on the stack because this function is declared [[noreturn]]: its frame
  // lasts as long as the command runs.
  InvoiceRegister journal;
  run_batch_entry(program, company, journal);
}

}  // namespace arbill::entry
