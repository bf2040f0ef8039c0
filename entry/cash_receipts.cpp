// Command 12, the cash receipts journal: under the open-item method every
// receipt names the invoice it pays (or "ALL"); with the invoice index the
// invoice supplies the customer. Amounts are stored as entered.
#include "batch_entry.hpp"
#include "entry_rules/entry_rules.hpp"
#include "journals.hpp"
#include "messages.hpp"

namespace arbill::entry {

namespace {

// Holds no state of its own: what a receipt gathers lives in the BatchEntry passed to each method.
class CashReceipts : public Journal {
 public:
  BatchJournal kind() const override { return BatchJournal::kCashReceipts; }
  std::string_view screen_title() const override { return "A/R - Cash Receipts Journal: "; }
  std::string_view about() const override {
    return "Receipts go into a batch: the invoice paid, date, customer, description, then the "
           "lines of accounts and amounts. F3 on a new entry ends the batch and saves it; 22 "
           "prints the journal and 31 posts it.";
  }
  std::string invoice_rule(const Company& company) const override {
    return receipt_invoice_rule(company.numeric_numbering());
  }
  std::string_view total_label() const override { return "        Total "; }
  // Back-space from the dates consults this too, so it must agree with start_entry() on when the
  // invoice field exists.
  bool has_invoice_field(const Company& company) const override { return company.open_item(); }

  Step start_entry(BatchEntry& entry) override {
    if (entry.company().open_item()) return Step::kInvoiceNumber;
    return entry.first_date_step();
  }

  Step invoice_number_field(BatchEntry& entry) override {
    std::string text;
    if (std::optional<Step> left = entry.read_invoice_number(text)) return *left;
    Ui& ui = entry.ui();
    WorkingEntry& work = entry.work();
    const Company& company = entry.company();
    std::string_view problem = check_receipt_invoice_number(text, company.numeric_numbering());
    if (!problem.empty()) return entry.refuse_invoice_number(problem);
    // Here the number cannot supply a customer. The flag is cleared because an earlier number of
    // the same entry may have set it, and skips_customer() would then pass over the customer field
    // of a new entry.
    if (applies_to_all_invoices(text) || !company.keeps_index()) {
      work.invoice = text;
      work.customer_from_index = false;
      draw_invoice_number(ui, text);
      return entry.first_date_step();
    }
    int customer = 0;
    problem = invoice_customer(entry, text, customer);
    if (problem.empty()) problem = entry.customer_check(customer);
    // customer_field() makes this check for entries that go through it; a receipt whose invoice
    // supplies the customer skips that field, so it is made here. An existing entry already has
    // its place in the batch.
    if (problem.empty() && !entry.is_existing() && entry.batch().full())
      problem = message::kBatchSpaceExhausted;
    // Nothing in the working entry has changed up to here, so a refused number leaves its invoice
    // and customer as they were.
    if (!problem.empty()) return entry.refuse_invoice_number(problem);
    work.invoice = text;
    work.customer_from_index = true;
    draw_invoice_number(ui, text);
    // With true, a new entry gets fresh preset lines even when a second invoice number leads to
    // the same customer; an entry under review keeps its lines unless the customer differs.
    entry.take_customer(customer, true);
    entry.show_customer();
    return entry.first_date_step();
  }

  bool customer_word(const std::string&, int&) const override { return false; }
  std::string_view customer_words() const override { return {}; }

  // The same conditions as the index branch of invoice_number_field(); change the two together.
  bool invoice_gives_customer(const Company& company, const std::string& invoice) const override {
    return company.open_item() && company.keeps_index() && !applies_to_all_invoices(invoice);
  }

 private:
  // The customer of the invoice: from another receipt of the batch for the
  // same invoice, else from the invoice index.
  static std::string_view invoice_customer(const BatchEntry& entry, const std::string& invoice,
                                           int& customer) {
    // The current entry is left out of the search, so retyping its own number does not find
    // itself. Index 0 is a valid match; only -1 means none.
    int other = entry.batch_invoice(invoice);
    bool found = other >= 0;
    if (found)
      customer = entry.batch().entry(other).customer;
    else
      found = entry.company().find_invoice(invoice, customer);
    return check_paid_invoice(found, customer);
  }
};

}  // namespace

void run_cash_receipts(Program& program, Company& company) {
  // BatchEntry works through a reference to this local, which stays alive because
  // run_batch_entry() does not return.
  CashReceipts journal;
  run_batch_entry(program, company, journal);
}

}  // namespace arbill::entry
