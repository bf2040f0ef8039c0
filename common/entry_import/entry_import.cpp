/*
 * Turns files of invoices and receipts into a plan of journal batches, and appends such a plan to
 * the books. plan_entries() drives one Planner, which parses each file, gathers its rows into
 * entries, checks them and places them in batches. The numbers given out, invoices known, journal
 * records used and entries seen carry over from file to file, so the order of the files matters.
 * Problems are collected so that one run shows many of them, and a single one empties the plan.
 * append_entries() then writes the batches in plan order.
 */
#include "entry_import/entry_import.hpp"

#include <optional>
#include <unordered_map>

#include "codec.hpp"
#include "entry_import/duplicates.hpp"
#include "entry_import/import_values.hpp"
#include "entry_rules/entry_messages.hpp"
#include "entry_rules/entry_rules.hpp"
#include "ui.hpp"

namespace arbill::entry_import {

namespace {

using entry::Batch;
using entry::BatchEntryHeader;
using entry::BatchJournal;
using entry::EntryLine;
namespace message = entry::message;

bool is_invoices(BatchJournal journal) { return journal == BatchJournal::kInvoiceRegister; }

// A problem names the message of the entry's check and what led to it.
std::string with_detail(std::string_view message, const std::string& detail) {
  return detail.empty() ? std::string(message) : std::string(message) + " (" + detail + ")";
}

// An account as the account field takes it: up to four digits, not 0.
int account_number_of(const std::string& text) {
  // The limit of four digits also keeps std::stoi from overflowing. 0 stands for text that is no
  // account: "0012" gives 12, while "0000", "12a" and an empty text give 0.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return std::stoi(text);
}

struct LineCells {
  int line = 0;
  std::string account, amount;
};

// A row's fields in the PC character set, without the blanks around them.
struct RowCells {
  int line = 0;
  std::string date, invoice, customer, description;
  std::vector<LineCells> lines;
};

// One entry of a file: its first row and the lines of every row of it
// (those of the first row too, taken out of it).
struct FileEntry {
  RowCells first;
  std::vector<LineCells> lines;
};

// The total checks of the entry screens, line by line in the order of the
// lines, with the other entries of the batch at others.
entry::TotalCheck check_entry_totals(double others, const std::vector<EntryLine>& lines) {
  // Each line is checked against the sum of the lines before it: for 5000 and then -2000 the
  // running values are 0 and 5000. The first failure is returned, so the order of the lines can
  // decide the result.
  double running = 0;
  for (const EntryLine& line : lines) {
    entry::TotalCheck check = entry::check_totals(others, running, 0, line.amount);
    if (check != entry::TotalCheck::kOk) return check;
    running += line.amount;
  }
  return entry::TotalCheck::kOk;
}

// Plans the files of one import. It keeps references to the books, options, plan and problem list,
// which must outlive it. read_journal() has to run before the first plan_file(), or entries the
// journal already holds would not be recognized.
class Planner {
 public:
  Planner(const EntryBooks& books, const ImportOptions& options, EntryPlan& plan,
          std::vector<ImportProblem>& problems)
      : books_(books), options_(options), plan_(plan), problems_(problems) {
    const CompanyStatus& status = books.status;
    // Starts at the journal's last record and grows with each entry placed, so room is judged as
    // if the plan so far were already written.
    records_used_ = status.item_int(status_item::kLastJournalRecord);
    if (books.config.numeric_numbering())
      next_number_ = entry::next_invoice_number(status.item(status_item::kLastInvoiceNumber));
    if (books.config.keeps_invoice_index()) {
      int in_use = status.item_int(status_item::kIndexRecords);
      // Ends at the smaller of the two counts: with 40 records in the status and 38 in the index,
      // 38 are read. If a number occurs twice, emplace keeps the customer of the first.
      for (int record = 1; record <= in_use && record <= books.index.records(); ++record) {
        InvoiceIndexRecord known;
        if (books.index.read(record, known)) invoices_.emplace(known.invoice, known.customer);
      }
    }
  }

  // False, with the problem, when the journal cannot be walked.
  bool read_journal() {
    // records_used_ still means the records really in the journal here; once entries are placed it
    // also counts planned ones, which cannot be read.
    if (duplicates_.add_journal(books_.journal, records_used_) == 0) return true;
    problems_.push_back(
        {"", 0, "",
         "the journal of company " + books_.code + " cannot be read: its records are damaged"});
    return false;
  }

  void plan_file(const EntryFile& file, const Progress& progress);

 private:
  void problem(int line, Column column, const std::string& text) {
    problems_.push_back({file_->name, line, std::string(column_name(column)), text});
  }
  void row_problem(int line, const std::string& text) {
    problems_.push_back({file_->name, line, "", text});
  }
  Column invoice_column() const {
    return is_invoices(journal_) ? Column::kInvoice : Column::kReference;
  }

  bool read_cell(const CsvRow& row, int place, Column column, std::string& out);
  bool read_row(const CsvRow& row, RowCells& cells);
  bool continues(const FileEntry& entry, const RowCells& cells);
  void plan_entry(const FileEntry& entry);
  void plan_invoice(const FileEntry& entry);
  void plan_receipt(const FileEntry& entry);
  std::optional<int> entry_date(const RowCells& cells);
  std::string_view customer_refusal(int customer);
  bool is_account(int account);
  std::optional<int> customer_of(const RowCells& cells);
  std::optional<int> paying_customer(const RowCells& cells);
  std::string description_of(const RowCells& cells, int customer);
  std::optional<std::vector<EntryLine>> lay_out_lines(const std::vector<LineCells>& cells,
                                                      int first_line);
  // numbered: the import gave the invoice its number.
  void place_entry(int line, const BatchEntryHeader& header, const std::vector<EntryLine>& lines,
                   bool numbered = false);
  bool fits_journal(int line, int records);
  bool is_unlike_others(int line, const BatchEntryHeader& header,
                        const std::vector<EntryLine>& lines, bool numbered);

  const EntryBooks& books_;
  const ImportOptions& options_;
  EntryPlan& plan_;
  std::vector<ImportProblem>& problems_;

  // The file being planned. plan_file() sets it before anything else, since problem() and
  // row_problem() take the file's name from it.
  const EntryFile* file_ = nullptr;
  BatchJournal journal_ = BatchJournal::kInvoiceRegister;
  ColumnPlaces places_;
  // The invoice numbers known: those of the index, then those planned.
  std::unordered_map<std::string, int> invoices_;
  int next_number_ = 0;  // 0: invoice numbers are free text
  Duplicates duplicates_;
  // The refusal for each customer asked about so far, empty when the customer may take entries.
  // Views are kept here, so the texts behind them must last as long as the Planner.
  std::unordered_map<int, std::string_view> customer_refusals_;
  std::unordered_map<int, bool> accounts_;
  int records_used_ = 0;
  // Set by the first entry that does not fit; fits_journal() then refuses the later ones without
  // another problem.
  bool journal_full_ = false;
};

bool Planner::read_cell(const CsvRow& row, int place, Column column, std::string& out) {
  out.clear();
  // A negative place means the file has no such column. That is no error here: the cell reads as
  // empty and the caller decides what this means.
  if (place < 0) return true;
  std::string problem_text;
  if (!field_in_code_page(trim(row.fields[static_cast<size_t>(place)]), options_.read.encoding, out,
                          problem_text)) {
    problem(row.line, column, problem_text);
    return false;
  }
  return true;
}

bool Planner::read_row(const CsvRow& row, RowCells& cells) {
  // Checked before any cell is read, because read_cell() uses a column's place as an index into
  // the fields without testing it.
  if (static_cast<int>(row.fields.size()) != places_.count) {
    row_problem(row.line, std::to_string(row.fields.size()) + " fields where " +
                              std::to_string(places_.count) + " are expected");
    return false;
  }
  cells = RowCells{};
  cells.line = row.line;
  bool ok = read_cell(row, places_.date, Column::kDate, cells.date);
  // The call stands before "&& ok" so that it is made even after an earlier cell failed. The other
  // way round, only the first bad cell of a row would be reported.
  ok = read_cell(row, places_.invoice, invoice_column(), cells.invoice) && ok;
  ok = read_cell(row, places_.customer, Column::kCustomer, cells.customer) && ok;
  ok = read_cell(row, places_.description, Column::kDescription, cells.description) && ok;
  for (const LineColumns& columns : places_.lines) {
    LineCells line{row.line, "", ""};
    ok = read_cell(row, columns.account, Column::kAccount, line.account) && ok;
    ok = read_cell(row, columns.amount, Column::kAmount, line.amount) && ok;
    cells.lines.push_back(line);
  }
  // Both are brought to the form of the entry fields here, before continues() compares invoice
  // numbers and the checks look at them.
  cells.invoice = entry::field_text(cells.invoice);
  cells.customer = entry::field_text(cells.customer);
  return ok;
}

// A row with the invoice number of the invoice before it is one more line
// of that invoice; its date, customer and description are those of the
// invoice's first row, or left empty.
bool Planner::continues(const FileEntry& entry, const RowCells& cells) {
  // Receipts never continue one another, not even with the same reference, and neither do invoices
  // without a number: each such row is an entry of its own.
  if (!is_invoices(journal_) || cells.invoice.empty() || entry.first.invoice != cells.invoice)
    return false;
  // Compares the texts as written, not their meaning: with 01/15/27 in the first row, a later
  // 1/15/27 is reported as different.
  auto same = [&](const std::string& value, const std::string& first, Column column) {
    if (!value.empty() && value != first)
      problem(cells.line, column,
              "differs from line " + std::to_string(entry.first.line) +
                  ", the first row of invoice " + cells.invoice);
  };
  same(cells.date, entry.first.date, Column::kDate);
  same(cells.customer, entry.first.customer, Column::kCustomer);
  same(cells.description, entry.first.description, Column::kDescription);
  // Also true after a difference was reported. The row still belongs to this invoice, and the
  // problem already keeps the plan from being used.
  return true;
}

void Planner::plan_file(const EntryFile& file, const Progress& progress) {
  file_ = &file;
  journal_ = file.journal;
  std::string_view text = file.text;
  // Left in place, the mark would become part of the first column's name in the header row.
  if (options_.read.encoding == Encoding::kUtf8 && starts_with_byte_order_mark(text))
    text.remove_prefix(kByteOrderMark.size());
  std::vector<CsvRow> rows;
  int bad_line = 0;
  if (!parse_csv(text, rows, bad_line, separator_of(text))) {
    row_problem(bad_line, "a quoted field is never closed");
    return;
  }
  if (rows.empty()) {
    row_problem(0, "has no header row");
    return;
  }
  std::string why;
  std::optional<ColumnPlaces> places =
      column_places(journal_, rows.front().fields, options_.read.columns, why);
  if (!places) {
    row_problem(rows.front().line, why);
    return;
  }
  places_ = *places;
  // The header row is not counted: a file of four rows has a total of 3, and r runs from 1 to 3.
  int total = static_cast<int>(rows.size()) - 1;
  // The entry still being gathered. It is planned only when a row arrives that does not continue
  // it, or at the end of the file, because its totals need the lines of all its rows.
  std::optional<FileEntry> pending;
  for (int r = 1; r <= total; ++r) {
    RowCells cells;
    bool readable = read_row(rows[static_cast<size_t>(r)], cells);
    if (readable && pending && continues(*pending, cells)) {
      pending->lines.insert(pending->lines.end(), cells.lines.begin(), cells.lines.end());
    } else {
      // A row that cannot be read ends the entry before it as well, so a later row with the same
      // invoice number starts a new entry instead of joining the old one.
      if (pending) plan_entry(*pending);
      pending.reset();
      if (readable) {
        // Taken out before cells itself is moved, which leaves first.lines empty and keeps the
        // entry's lines in one place.
        std::vector<LineCells> lines = std::move(cells.lines);
        pending = FileEntry{std::move(cells), std::move(lines)};
      }
    }
    if (progress && total > kProgressRows && (r % kProgressStep == 0 || r == total))
      progress(file.name, r, total);
  }
  if (pending) plan_entry(*pending);
}

void Planner::plan_entry(const FileEntry& entry) {
  if (is_invoices(journal_))
    plan_invoice(entry);
  else
    plan_receipt(entry);
}

std::optional<int> Planner::entry_date(const RowCells& cells) {
  std::string form;
  // Two steps: the text must first read as a date in the chosen day and month order, and that date
  // must then pass the rules for entries. Either failure is reported here, so callers only test
  // for an empty result.
  std::optional<Date> date = date_parts(cells.date, options_.read.day_first, form);
  if (!date) {
    problem(cells.line, Column::kDate, with_detail(message::kInvalidDate, form));
    return std::nullopt;
  }
  if (std::string_view refusal = entry::check_date(*date); !refusal.empty()) {
    problem(cells.line, Column::kDate, with_detail(refusal, cells.date));
    return std::nullopt;
  }
  return date_number(*date);
}

// The checks of the customer list, made once for each customer: a file
// names its customers again and again, and neither the list nor a
// customer's chain changes while it is checked.
std::string_view Planner::customer_refusal(int customer) {
  // emplace adds an empty placeholder and tells whether the customer is new; only then is the real
  // check made and stored over it.
  auto [at, fresh] = customer_refusals_.emplace(customer, std::string_view());
  if (fresh) at->second = entry::check_entry_customer(books_.directory, books_.customers, customer);
  return at->second;
}

// Remembers its answers in the way customer_refusal() does, so find_account() is asked once for
// each account number.
bool Planner::is_account(int account) {
  auto [at, fresh] = accounts_.emplace(account, false);
  if (fresh) at->second = books_.directory.find_account(account) != 0;
  return at->second;
}

// A customer number of the customer list that may take entries.
std::optional<int> Planner::customer_of(const RowCells& cells) {
  int customer = entry::customer_number_of(cells.customer);
  // A number of 0 is refused without a look-up. The detail keeps the two cases apart: text that
  // gives 0 is shown as it stands, while 905 refused with the same message becomes "905 is not in
  // the customer list".
  std::string_view refusal = customer == 0 ? message::kInvalidCustomer : customer_refusal(customer);
  if (refusal.empty()) return customer;
  std::string detail = cells.customer.empty() ? "no customer" : cells.customer;
  if (customer != 0 && refusal == message::kInvalidCustomer)
    detail += " is not in the customer list";
  problem(cells.line, Column::kCustomer, with_detail(refusal, detail));
  return std::nullopt;
}

// The description column gives each entry its own (an empty one none);
// without the column an entry takes the description the screen offers.
std::string Planner::description_of(const RowCells& cells, int customer) {
  if (places_.description < 0) return entry::default_description(journal_, customer);
  // Only reported here; the text is still returned. The callers notice that problems_ has grown
  // and drop the entry.
  if (static_cast<int>(cells.description.size()) > entry::kLongestDescription)
    problem(cells.line, Column::kDescription,
            "longer than " + std::to_string(entry::kLongestDescription) + " characters");
  return rtrim(cells.description);
}

// The lines of the entry as the screen lays them out: the preset lines
// first, each taking the amount of a row's line for its account (or of a
// line that names no account, in turn), then the other lines in the order
// of the file.
std::optional<std::vector<EntryLine>> Planner::lay_out_lines(const std::vector<LineCells>& cells,
                                                             int first_line) {
  std::vector<EntryLine> lines;
  for (int account : entry::preset_line_accounts(journal_, books_.presets))
    lines.push_back({account, 0, true});
  std::vector<bool> taken(lines.size(), false);
  // Remembers where this entry's own problems begin. The loop goes on after a bad line so that all
  // of them are reported, and the count is compared at the end.
  size_t before = problems_.size();
  for (const LineCells& cell : cells) {
    // A row has a pair of cells for every account and amount column of the file, so a short entry
    // leaves some pairs blank. A pair with an account but no amount is still an error.
    if (cell.account.empty() && cell.amount.empty()) continue;
    std::optional<double> amount = amount_cents(cell.amount, options_.read.amounts);
    if (!amount) {
      problem(cell.line, Column::kAmount,
              with_detail(message::kInvalidAmount,
                          cell.amount.empty()
                              ? "no amount"
                              : "not an amount such as " + amount_example(options_.read.amounts)));
      continue;
    }
    int slot = -1;
    int account = 0;
    if (cell.account.empty()) {
      for (size_t k = 0; k < lines.size() && slot < 0; ++k)
        if (!taken[k]) slot = static_cast<int>(k);
      if (slot < 0) {
        problem(cell.line, Column::kAccount,
                with_detail(message::kInvalidAccount, "no account, and no preset line is left"));
        continue;
      }
    } else {
      account = account_number_of(cell.account);
      if (account == 0 || !is_account(account)) {
        problem(cell.line, Column::kAccount,
                with_detail(message::kInvalidAccount,
                            cell.account + " is not in the G/L account list"));
        continue;
      }
      // A preset line is filled once. With a preset line for 4100 and two file lines of 50.00 and
      // 20.00 for it, the first fills the preset line and the second becomes a further line.
      for (size_t k = 0; k < taken.size() && slot < 0; ++k)
        if (!taken[k] && lines[k].account == account) slot = static_cast<int>(k);
    }
    // The rule is told whether the amount goes into a preset line, so the slot has to be settled
    // first.
    if (std::string_view refusal = entry::check_line_amount(*amount, slot >= 0); !refusal.empty()) {
      problem(cell.line, Column::kAmount, with_detail(refusal, cell.amount));
      continue;
    }
    if (slot >= 0) {
      lines[static_cast<size_t>(slot)].amount = *amount;
      taken[static_cast<size_t>(slot)] = true;
    } else if (lines.size() >= static_cast<size_t>(entry::kEntryLines)) {
      // The limit counts the preset lines too, even those still at 0: with two of them, only
      // kEntryLines - 2 other lines fit.
      problem(cell.line, Column::kAccount,
              "an entry holds at most " + std::to_string(entry::kEntryLines) + " lines");
    } else {
      lines.push_back({account, *amount, false});
    }
  }
  if (problems_.size() != before) return std::nullopt;
  // Preset lines that nothing filled stay at 0, so an entry whose cells are all blank gets this
  // far and is refused here, on its first row for want of a better one.
  if (!entry::has_nonzero_line(lines)) {
    problem(first_line, Column::kAmount, std::string(message::kAllAmountsZero));
    return std::nullopt;
  }
  return lines;
}

void Planner::plan_invoice(const FileEntry& entry) {
  const RowCells& first = entry.first;
  // The checks below do not stop at the first failure, so the operator sees the invoice's date,
  // number, customer and line problems in one run.
  size_t before = problems_.size();
  std::optional<int> date = entry_date(first);

  const CompanyConfig& config = books_.config;
  std::string invoice = first.invoice;
  // Only an empty cell under numeric numbering gets a number: with 1042 next, the invoice becomes
  // "1042". With free-text numbers it stays empty and goes to the check as it is.
  bool offered = invoice.empty() && next_number_ != 0;
  if (offered) invoice = std::to_string(next_number_);
  std::string_view refusal = entry::check_invoice_number(invoice, config.numeric_numbering());
  if (refusal.empty() && invoice.size() > static_cast<size_t>(journal_layout::kInvoiceWidth))
    refusal = message::kInvalidInvoice;
  // An offered number is looked up only under the open-item method; one
  // typed whenever the index is kept.
  bool looked_up = config.keeps_invoice_index() && (!offered || config.open_item());
  if (refusal.empty() && looked_up && invoices_.count(invoice)) refusal = message::kInvoiceExists;
  if (!refusal.empty()) {
    std::string detail = invoice.empty() ? "" : (offered ? "the next number, " : "") + invoice;
    problem(first.line, Column::kInvoice, with_detail(refusal, detail));
  }

  int customer = 0;
  // A word the entry rules know settles the customer, and a plain 0 leaves it at 0; neither is
  // looked up in the customer list. When customer_of() refuses, 0 stands in so that the remaining
  // checks can run, and its problem stops the entry below.
  if (!entry::invoice_customer_word(first.customer, customer) && first.customer != "0")
    customer = customer_of(first).value_or(0);
  // A void invoice bypasses description_of(), which would give it the default text when the file
  // has no description column, and lay_out_lines(), which would insist on an amount that is not
  // zero.
  bool is_void = customer == kVoidInvoiceCustomer;
  std::string description = is_void ? "" : description_of(first, customer);
  std::vector<EntryLine> lines;
  if (is_void) {
    if (!first.description.empty())
      problem(first.line, Column::kDescription, "a void invoice has no description");
    for (const LineCells& cell : entry.lines)
      if (!cell.account.empty() || !cell.amount.empty()) {
        problem(cell.line, Column::kAmount, "a void invoice has no lines");
        break;
      }
  } else if (std::optional<std::vector<EntryLine>> laid_out =
                 lay_out_lines(entry.lines, first.line)) {
    lines = *laid_out;
  }
  if (problems_.size() != before || !date) return;
  BatchEntryHeader header{*date, invoice, customer, description};
  place_entry(first.line, header, lines, offered);
  // A refusal by place_entry() shows as a new problem, except for entries after the journal was
  // reported full. For those the numbers below still move on, but the plan is emptied in the end.
  if (problems_.size() != before) return;
  if (config.keeps_invoice_index()) invoices_.emplace(invoice, customer);
  // Follows the number just used, whether typed or given: after a typed 2000, the next empty cell
  // continues from 2000 and not from the number that was due before. A refused invoice uses up no
  // number.
  if (next_number_ != 0) next_number_ = entry::next_invoice_number(numeric_value(invoice));
}

void Planner::plan_receipt(const FileEntry& entry) {
  const RowCells& first = entry.first;
  size_t before = problems_.size();
  std::optional<int> date = entry_date(first);

  const CompanyConfig& config = books_.config;
  // For receipts the invoice cell holds the reference column, as invoice_column() has it.
  const std::string& reference = first.invoice;
  // With the index an invoice names the customer who pays it.
  bool from_invoice = config.open_item() && config.keeps_invoice_index() &&
                      !entry::applies_to_all_invoices(reference);
  bool reference_ok = true;
  if (!config.open_item()) {
    // Under the balance-forward method receipts carry no invoice number.
    if (!reference.empty()) {
      problem(first.line, Column::kReference,
              "the company's ledger is balance forward: its receipts name no invoice");
      reference_ok = false;
    }
  } else {
    std::string_view refusal =
        entry::check_receipt_invoice_number(reference, config.numeric_numbering());
    if (refusal.empty() && reference.size() > static_cast<size_t>(journal_layout::kInvoiceWidth))
      refusal = message::kInvalidInvoice;
    if (!refusal.empty()) {
      problem(first.line, Column::kReference, with_detail(refusal, reference));
      reference_ok = false;
    }
  }
  std::optional<int> customer;
  // There are three outcomes: the customer comes from the row's own cell, or from the invoice
  // paid, or stays empty because the reference was refused. In the last case no look-up is made,
  // which would only add a second problem for the same cell.
  if (!from_invoice)
    customer = customer_of(first);
  else if (reference_ok)
    customer = paying_customer(first);
  // Without a customer 0 stands in, just so that the description's length is still checked; the
  // entry is dropped below.
  std::string description = description_of(first, customer.value_or(0));
  std::optional<std::vector<EntryLine>> lines = lay_out_lines(entry.lines, first.line);
  if (problems_.size() != before || !date || !customer || !lines) return;
  place_entry(first.line, {*date, reference, *customer, description}, *lines);
}

// The customer of the invoice a receipt pays, as the index (or an invoice
// of the file before) has it.
std::optional<int> Planner::paying_customer(const RowCells& cells) {
  const std::string& reference = cells.invoice;
  // Holds the invoices planned in this run as well as those of the index, so a receipt can pay an
  // invoice that comes in with the same import.
  auto found = invoices_.find(reference);
  int paying = found == invoices_.end() ? 0 : found->second;
  std::string_view refusal = entry::check_paid_invoice(found != invoices_.end(), paying);
  // The customer was never typed, so a refusal of it is reported against the reference that led to
  // it.
  if (refusal.empty()) refusal = customer_refusal(paying);
  if (!refusal.empty()) {
    problem(cells.line, Column::kReference, with_detail(refusal, reference));
    return std::nullopt;
  }
  // The customer cell may be left empty here. If filled, it must match the number's plain decimal
  // text: "501" for customer 501.
  if (!cells.customer.empty() && cells.customer != std::to_string(paying)) {
    problem(cells.line, Column::kCustomer,
            "invoice " + reference + " is customer " + std::to_string(paying) + "'s, not " +
                cells.customer + "'s");
    return std::nullopt;
  }
  return paying;
}

bool Planner::fits_journal(int line, int records) {
  // After the first entry that does not fit, later ones are not tried even if they are small
  // enough; otherwise the plan would have gaps in the order of the file.
  if (journal_full_) return false;
  // An entry may end exactly on the last addressable record: with 3 records left, one of 3 fits,
  // and one of 4 is refused with a room of 3.
  if (records_used_ + records <= journal_layout::kLastAddressable) return true;
  journal_full_ = true;
  int room = journal_layout::kLastAddressable - records_used_;
  row_problem(line, with_detail(message::kJournalFull,
                                "the journal has room for " + counted_items(room, "more record") +
                                    "; the entries from this row on do not fit"));
  return false;
}

bool Planner::is_unlike_others(int line, const BatchEntryHeader& header,
                               const std::vector<EntryLine>& lines, bool numbered) {
  EntryLikeness like =
      likeness(journal_, header.date, header.customer, header.invoice, entry::lines_total(lines));
  // For an invoice numbered by the import the reference is ignored. Two unnumbered invoices with
  // the same date, customer and total therefore clash, although they would get different numbers.
  const SeenEntry* seen = duplicates_.find(like, numbered);
  if (seen && !options_.allow_duplicates) {
    row_problem(line,
                "looks like " + seen_text(*seen) + ": give --allow-duplicates if it is meant");
    return false;
  }
  // Added only after the look-up, which would otherwise find the entry itself. The name is kept as
  // a pointer, so the caller's files must stay in place while the Planner works.
  duplicates_.add({like, 0, line, &file_->name});
  return true;
}

// The entry joins the last batch of its journal, or starts the next one
// when that batch is full or its total would pass the limit.
void Planner::place_entry(int line, const BatchEntryHeader& header,
                          const std::vector<EntryLine>& lines, bool numbered) {
  std::vector<PlannedBatch>& batches = plan_.batches;
  // Only the very last batch can be joined, and only by an entry of its own journal. An earlier
  // file of that journal may have begun it.
  PlannedBatch* last =
      batches.empty() || batches.back().journal != journal_ ? nullptr : &batches.back();
  bool fresh = !last || last->batch.room_for(last->batch.count(), lines) != entry::BatchRoom::kOk;
  entry::TotalCheck totals = check_entry_totals(fresh ? 0 : last->batch.total(), lines);
  // The entry may be too much only together with the others, so it is checked again on its own. If
  // a batch could total 100 and held 90, an entry of 20 would start a new batch, while one of 120
  // would fail there too and be reported.
  if (!fresh && totals == entry::TotalCheck::kBatchTotalTooLarge) {
    fresh = true;
    totals = check_entry_totals(0, lines);
  }
  if (totals != entry::TotalCheck::kOk) {
    problem(line, Column::kAmount, std::string(entry::total_message(totals)));
    return;
  }
  int records = entry::entry_journal_records(header, lines);
  // Room is checked before likeness because is_unlike_others() also records the entry as seen. The
  // new batch is added after both, so a refused entry leaves no empty batch behind.
  if (!fits_journal(line, records)) return;
  if (!is_unlike_others(line, header, lines, numbered)) return;
  if (fresh) batches.push_back({journal_, file_->name, Batch(), {}});
  // Fetched anew, since push_back may have moved the batches and left last pointing at the old
  // place.
  PlannedBatch& batch = batches.back();
  batch.batch.store(batch.batch.count(), header, lines);
  batch.lines.push_back(line);
  records_used_ += records;
}

}  // namespace

int EntryPlan::entries(BatchJournal journal) const {
  int count = 0;
  for (const PlannedBatch& batch : batches)
    if (batch.journal == journal) count += batch.batch.count();
  return count;
}

int EntryPlan::batch_count(BatchJournal journal) const {
  int count = 0;
  for (const PlannedBatch& batch : batches)
    if (batch.journal == journal) ++count;
  return count;
}

std::vector<ImportProblem> plan_entries(const EntryBooks& books,
                                        const std::vector<EntryFile>& files,
                                        const ImportOptions& options, EntryPlan& plan,
                                        const Progress& progress) {
  std::vector<ImportProblem> problems;
  // Whatever the caller's plan held is discarded, also when the checks below end the call early.
  plan = EntryPlan{};
  // What keeps the entry screens from being reached keeps the import out.
  if (books.config.numbers[config_number::kReceivables] == 0)
    problems.push_back({"", 0, "",
                        "the configuration of company " + books.code +
                            " has never been specified (it names no receivables control "
                            "account): set it in Edit Accounts (72) first"});
  if (books.directory.list_size(directory_list::kCustomers) == 0)
    problems.push_back({"", 0, "", std::string(message::kNoCustomers)});
  // Leaves only after both checks, so a company that lacks the configuration and the customers
  // hears of both at once.
  if (!problems.empty()) return problems;
  Planner planner(books, options, plan, problems);
  if (!planner.read_journal()) return problems;
  // The invoices first: a receipt may pay one of them.
  for (BatchJournal journal : {BatchJournal::kInvoiceRegister, BatchJournal::kCashReceipts})
    for (const EntryFile& file : files)
      if (file.journal == journal) planner.plan_file(file, progress);
  // All or nothing: one bad row in one file empties the whole plan, so no part of an import can be
  // appended while another part is in doubt.
  if (!problems.empty()) plan = EntryPlan{};
  return problems;
}

// Stops at the first error and returns it. The batches before it have gone through append_batch()
// by then, so the books and the status may already hold part of the plan.
int append_entries(EntryBooks& books, const EntryPlan& plan, CompanyStatus& status) {
  entry::BatchBooks target{books.journal,
                           books.config.keeps_invoice_index() ? &books.index : nullptr,
                           books.config.numeric_numbering()};
  for (const PlannedBatch& batch : plan.batches)
    if (int error = entry::append_batch(batch.journal, target, batch.batch, status)) return error;
  return 0;
}

}  // namespace arbill::entry_import
