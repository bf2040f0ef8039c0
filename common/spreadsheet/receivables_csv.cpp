/*
 * Turns the books into CSV text, one string per report, and recognises the header rows it writes
 * itself. Both reports walk the customers in book order, get each balance through balance_of,
 * append rows with csv_line and add up the same figures for a closing total row. The column lists
 * at the top serve both the writing and the recognising, so a change to a heading also changes
 * which files is_receivables_header accepts. No state is kept between calls.
 */
#include "spreadsheet/receivables_csv.hpp"

#include <cmath>

#include "balances/ageing_summary.hpp"
#include "balances/customer_balance.hpp"
#include "cp437.hpp"
#include "files/csv_accounts.hpp"
#include "ledger_export/ledger_text.hpp"

namespace arbill::spreadsheet {

namespace {

constexpr std::string_view kTotal = "Total";
constexpr std::string_view kYes = "Y";
constexpr std::string_view kNo = "N";

// The aged receivables: the interval columns are named for the company's
// interval length, between these.
const std::vector<std::string> kAgedFirstColumns = {"Customer", "Name", "Billing Type"};
const std::vector<std::string> kAgedLastColumns = {"Balance", "Past Due", "Last Transaction"};

// The order here is the order of the cells in ledger_report_csv: each row there, the total
// included, must supply ten cells, blank ones too, or its figures land under the wrong heading.
const std::vector<std::string> kLedgerColumns = {
    "Customer", "Name", "Balance Forward", "Reference", "Entry",
    "Folio",    "Date", "Description",     "Amount",    "Ending Balance"};

std::string header_text(const std::vector<std::string>& columns) {
  std::string line = csv_line(columns);
  return line.substr(0, line.size() - 2);  // without its CR LF
}

// "1986-01-31" for a stored date (its magnitude); empty for none.
std::string date_of(double yymmdd) {
  // Zero stands for no date and gives an empty cell; a date that date_text cannot convert also
  // ends up empty instead of stopping the export.
  if (yymmdd == 0) return "";
  return ledger_export::date_text(yymmdd).value_or("");
}

// The customer's balance from its chain, as the reports read the chain:
// its first 601 entries.
CustomerBalance balance_of(const ledger_export::LedgerBooks& books, const Customer& customer,
                           const BalanceOptions& options, JournalFile::TextReading texts) {
  CustomerChain chain = read_customer_chain(
      books.journal, customer.chain_head, books.status.item_int(status_item::kLastJournalRecord),
      kChainEntryLimit, ZeroAmounts::kTaken, customer.counters[counter_slot::kChainEntries], texts);
  return compute_balance(customer, std::move(chain), options);
}

std::vector<std::string> aged_columns(const CompanyConfig& config) {
  std::vector<std::string> columns = kAgedFirstColumns;
  for (const std::string& name : interval_names(ageing_interval_days(config)))
    columns.push_back(name);
  columns.insert(columns.end(), kAgedLastColumns.begin(), kAgedLastColumns.end());
  return columns;
}

// Past due as the account analysis has it: the revolving pre-step found
// the payment due unpaid, or something is owed in an older interval.
bool past_due(const CustomerBalance& balance) {
  // The first interval alone does not count: 100, 0, 0, 0 gives N unless the pre-step set the
  // flag, while 0, 0, 25, 0 gives Y. Intervals are tested one by one, so a credit in one older
  // interval does not cancel a debt in another: 0, -50, 25, 0 is still Y.
  return balance.past_due || balance.intervals[1] > 0 || balance.intervals[2] > 0 ||
         balance.intervals[3] > 0;
}

}  // namespace

std::string aged_receivables_csv(const ledger_export::LedgerBooks& books) {
  BalanceOptions options = balance_options(books.config);
  std::string text = csv_line(aged_columns(books.config));
  AgeingIntervals totals{};
  double ending = 0;
  for (const Customer& customer : books.customers) {
    CustomerBalance balance =
        balance_of(books, customer, options, JournalFile::TextReading::kChecked);
    std::vector<std::string> row = {std::to_string(customer.number),
                                    cp437_text_to_utf8(customer.name),
                                    cp437_text_to_utf8(customer.billing)};
    for (int k = 0; k < kAgeingIntervals; ++k) {
      row.push_back(csv_amount(balance.intervals[k]));
      // The totals add the computed amounts, not the formatted text of the cells.
      totals[k] += balance.intervals[k];
    }
    row.push_back(csv_amount(balance.ending));
    row.push_back(std::string(past_due(balance) ? kYes : kNo));
    row.push_back(date_of(customer.last_date));
    ending += balance.ending;
    text += csv_line(row);
  }
  std::vector<std::string> total = {std::string(kTotal), "", ""};
  for (double interval : totals) total.push_back(csv_amount(interval));
  total.push_back(csv_amount(ending));
  // Blank cells under Past Due and Last Transaction keep the total row as wide as the header.
  total.insert(total.end(), {"", ""});
  return text + csv_line(total);
}

std::string ledger_report_csv(const ledger_export::LedgerBooks& books) {
  BalanceOptions options = balance_options(books.config);
  options.sort_by_date = true;
  bool forward = options.method == LedgerMethod::kBalanceForward;
  std::string text = csv_line(kLedgerColumns);
  double forward_total = 0, amount_total = 0, ending_total = 0;
  for (const Customer& customer : books.customers) {
    CustomerBalance balance = balance_of(books, customer, options, JournalFile::TextReading::kRead);
    // Nothing brought forward and nothing posted: not in the ledger.
    if (balance.beginning == 0 && customer.chain_head == 0) continue;
    std::string number = std::to_string(customer.number);
    std::string name = cp437_text_to_utf8(customer.name);
    // Under other methods the column stays blank and out of the total, yet a beginning balance
    // that is not zero still keeps the customer in the ledger through the test above.
    std::string brought = forward ? csv_amount(balance.beginning) : "";
    std::string ended = csv_amount(balance.ending);
    if (forward) forward_total += balance.beginning;
    ending_total += balance.ending;
    // A customer with a balance but no items still gets one row, since the loop below would write
    // none and the ending balance would be in the total without appearing in a row.
    if (balance.items.empty()) {
      text += csv_line({number, name, brought, "", "", "", "", "", "", ended});
      continue;
    }
    for (size_t i = 0; i < balance.items.size(); ++i) {
      const BalanceItem& item = balance.items[i];
      const ChainEntry& entry = item.entry;
      bool journal_line = entry.type == entry_type::kGeneralJournal;
      amount_total += item.amount;
      // With three items the balance forward stands on the first row and the ending balance on the
      // third; with one item both share the row. Blanks elsewhere let each column be summed
      // without counting a customer twice.
      text += csv_line({number, name, i == 0 ? brought : "", cp437_text_to_utf8(entry.reference),
                        journal_line ? std::to_string(std::lround(entry.entry_number)) : "",
                        entry.folio(), date_of(entry.date),
                        cp437_text_to_utf8(entry.description_shown()), csv_amount(item.amount),
                        i + 1 == balance.items.size() ? ended : ""});
    }
  }
  return text + csv_line({std::string(kTotal), "", forward ? csv_amount(forward_total) : "", "", "",
                          "", "", "", csv_amount(amount_total), csv_amount(ending_total)});
}

bool is_receivables_header(std::string_view line) {
  if (line == header_text(kLedgerColumns)) return true;
  // The interval headings vary with the company's interval length, so only the fixed columns on
  // either side are compared and whatever lies between them is accepted. The line must come
  // without its CR LF, or neither comparison can match.
  std::string first = header_text(kAgedFirstColumns) + ",";
  std::string last = "," + header_text(kAgedLastColumns);
  return line.starts_with(first) && line.ends_with(last);
}

}  // namespace arbill::spreadsheet
