// The invoice index of an open-item company that keeps it holds, record
// for record, what the journal's entries put there: the open items carried
// from the last period, then every invoice (cash sales and void invoices
// too) and every finance charge in the order they were entered. A
// balance-forward company's index holds only the invoices typed in, and is
// not compared.
#include "audit/checks.hpp"
#include "balances/customer_balance.hpp"
#include "ledger_export/ledger_text.hpp"

namespace arbill::audit {

namespace {

struct Indexed {
  std::string invoice;
  int customer = 0;
  int record = 0;  // of the journal entry; of the index record
  bool operator==(const Indexed& other) const {
    return invoice == other.invoice && customer == other.customer;
  }
};

std::string without_leading_blanks(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::vector<Indexed> journal_invoices(const JournalWalk& walk) {
  std::vector<Indexed> invoices;
  for (const JournalItem& item : walk.items) {
    if (item.type == entry_type::kGeneralJournal) continue;
    const JournalEntry& entry = item.entry;
    bool indexed = entry.flag > 0 || entry.type == entry_type::kInvoice ||
                   entry.type == entry_type::kFinanceCharge;
    if (indexed)
      invoices.push_back({without_leading_blanks(entry.invoice), entry.customer, item.record});
  }
  return invoices;
}

// An invoice number as the report shows it: its characters of the PC
// character set in UTF-8, control characters as blanks.
std::string shown(const std::string& invoice) { return ledger_export::clean_text(invoice); }

std::string journal_side(const Indexed& invoice) {
  return "invoice \"" + shown(invoice.invoice) + "\" of customer " +
         std::to_string(invoice.customer) + " (journal record " + std::to_string(invoice.record) +
         ")";
}

std::string index_side(const Indexed& record) {
  return "index record " + std::to_string(record.record) + " (invoice \"" + shown(record.invoice) +
         "\" of customer " + std::to_string(record.customer) + ")";
}

// The two lists side by side: a record left out or put in is named as
// such, and the lists go on together after it.
void compare(const std::vector<Indexed>& index, const std::vector<Indexed>& journal,
             Findings& findings) {
  size_t i = 0, j = 0;
  while (i < index.size() || j < journal.size()) {
    if (i < index.size() && j < journal.size() && index[i] == journal[j]) {
      ++i, ++j;
    } else if (j < journal.size() &&
               (i == index.size() || (j + 1 < journal.size() && index[i] == journal[j + 1]))) {
      findings.differs("the index leaves out the " + journal_side(journal[j++]));
    } else if (i < index.size() &&
               (j == journal.size() || (i + 1 < index.size() && index[i + 1] == journal[j]))) {
      findings.differs(index_side(index[i++]) + " names no invoice of the journal");
    } else {
      findings.differs(index_side(index[i++]) + " stands where the journal has the " +
                       journal_side(journal[j++]));
    }
  }
}

}  // namespace

CheckResult check_invoice_index(const AuditContext& context) {
  Findings findings(CheckId::kInvoiceIndex);
  const AuditBooks& books = context.books;
  if (books.config.numbers[config_number::kKeepIndex] != 1)
    return findings.not_checked("the company keeps no invoice index");
  if (ledger_method(books.config) != LedgerMethod::kOpenItem)
    return findings.not_checked("a balance-forward index holds typed invoices only");
  int in_use = books.status.item_int(status_item::kIndexRecords);
  int in_file = books.invoice_index.records();
  if (in_use > in_file)
    findings.differs("index records " + std::to_string(in_file + 1) + "-" + std::to_string(in_use) +
                     " in use (status item 15) are not in the file");
  std::vector<Indexed> index;
  for (int r = 1; r <= std::min(in_use, in_file); ++r) {
    InvoiceIndexRecord record;
    books.invoice_index.read(r, record);
    index.push_back({without_leading_blanks(record.invoice), record.customer, r});
  }
  std::vector<Indexed> journal = journal_invoices(context.walk);
  compare(index, journal, findings);
  return findings.result(counted(static_cast<int>(index.size()), "record", "records") +
                         ", one for each invoice of the journal");
}

}  // namespace arbill::audit
