// The invoice-number field of an entry: leaving it by back-space or a
// function key is the same in both journals; what is typed there each
// journal checks by its own rules.
#include "batch_entry.hpp"
#include "entry_rules/entry_rules.hpp"

namespace arbill::entry {

std::optional<Step> BatchEntry::read_invoice_number(std::string& typed) {
  use_key_set(ui_, entry_keys());
  ui_.describe_next_field({journal_.invoice_rule(company_), {}, {}});
  FieldResult result = ui_.field_default_at(screen::kInvoiceRow, screen::kInvoiceColumn,
                                            field::kText, screen::kInvoiceWidth, work_.invoice);
  if (result.exit == exit_code::kBack) {
    draw_invoice_number(ui_, work_.invoice);
    return review(Step::kInvoiceNumber);
  }
  if (is_function_exit(result.exit)) {
    draw_invoice_number(ui_, work_.invoice);
    return function_key(result.exit, Step::kInvoiceNumber);
  }
  typed = field_text(result.text);
  return std::nullopt;
}

Step BatchEntry::refuse_invoice_number(std::string_view problem) {
  show_entry_number();
  ui_.message(problem);
  work_.invoice.clear();
  draw_invoice_number(ui_, std::string(screen::kInvoiceWidth, ' '));
  return Step::kInvoiceNumber;
}

}  // namespace arbill::entry
