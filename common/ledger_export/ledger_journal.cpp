#include "ledger_export/ledger_journal.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "files/company_files.hpp"
#include "files/directory.hpp"
#include "ledger_export/ledger_text.hpp"

namespace arbill::ledger_export {

namespace {

// The largest amount of a journal line that entry accepts, and the largest
// a six-byte amount of the customer record holds.
constexpr double kLargestEntryAmount = 100000000000.0;
constexpr double kLargestBalance = 32767.0 * 32767.0 * 32767.0 - 1;
constexpr double kLargestEntryNumber = 99999;

// A posting's amount ends at this column, unless its account is too long.
constexpr size_t kAmountEnd = 72;
constexpr std::string_view kIndent = "    ";

// The description of a transaction whose entry has none.
namespace default_description {
constexpr std::string_view kInvoice = "Invoice";
constexpr std::string_view kCashSale = "Cash sale";
constexpr std::string_view kReceipt = "Receipt";
constexpr std::string_view kFinanceCharge = "Finance charge";
// Ends in a blank because journal_entry appends the entry number directly.
constexpr std::string_view kJournalEntry = "Journal entry ";
constexpr std::string_view kOpening = "Balances brought forward";
constexpr std::string_view kVoidInvoice = "Void invoice";
}  // namespace default_description

// What keeps the journal from being written.
struct Unreadable {
  std::string what;
};

// One line of a transaction: a positive amount is a debit, a negative one a credit.
struct Posting {
  std::string account;
  int64_t cents = 0;
  std::string comment;
};

// A transaction before layout. The code is held without its parentheses, which put adds, and the
// postings must sum to zero or the reading tools reject the transaction; put does not check this.
struct Transaction {
  std::string date;
  std::string code;
  std::string description;
  std::vector<std::string> comments;  // "folio: IR", explanation lines
  std::vector<Posting> postings;
};

std::string record_problem(int record, std::string_view what) {
  return "record " + std::to_string(record) + ": " + std::string(what);
}

// Unlike date_text, which reports a bad date as nullopt, this one gives up the whole export and
// names the record to look at.
std::string date_of(double yymmdd, int record) {
  std::optional<std::string> date = date_text(yymmdd);
  if (!date) throw Unreadable{record_problem(record, "the date is not a calendar date")};
  return *date;
}

// The limit of 100000000000 cents also keeps the int64_t sums of the callers far from overflow: it
// would take more than 90 million such amounts to reach it.
int64_t entry_cents(double amount, int record) {
  std::optional<int64_t> cents = whole_cents(amount, kLargestEntryAmount);
  if (!cents)
    throw Unreadable{record_problem(record, "an amount is not a whole number of cents in range")};
  return *cents;
}

std::string folio_comment(int type) { return std::string(kFolioTag) + ": " + folio(type); }

std::string brought_forward_comment(std::string_view what) {
  return std::string(kBroughtForwardTag) + ": " + std::string(what);
}

// "4000 Sales", "101 Baker Hardware": the number, then the name when there is one.
std::string numbered_name(int number, const std::string& name) {
  std::string cleaned = clean_account_name(name);
  return std::to_string(number) + (cleaned.empty() ? "" : " " + cleaned);
}

// The configuration stores its numbers as doubles, so they are rounded to the nearest integer; an
// infinity or NaN, which lround cannot convert meaningfully, counts as 0.
int configured_account(const CompanyConfig& config, int number) {
  double value = config.numbers[number];
  return std::isfinite(value) ? static_cast<int>(std::lround(value)) : 0;
}

class JournalWriter {
 public:
  JournalWriter(const LedgerBooks& books, ExportText text);
  JournalExport run();

 private:
  std::string gl_account(int number) const;
  std::string customer_account(int parent, int customer) const;
  // The receivables account itself, or a customer's account beneath it.
  bool is_receivables(const std::string& account) const;
  // The account that takes the entry's amount on the customer's side.
  std::string receivables_side(const JournalEntry& entry) const;
  bool open_item() const;

  void heading();
  void opening_balances();
  std::string opening_date() const;
  void entries();
  void entry(const JournalEntry& entry);
  void journal_entry(const std::vector<JournalLine>& lines);
  void comment(const std::string& text);
  void put(const Transaction& transaction);
  void put_entry(const Transaction& transaction);

  // Text appended to the journal, unless only its sums are wanted.
  void write(const std::string& text);
  // The texts of the entries are read only when the journal is written;
  // otherwise they are checked to be there.
  JournalFile::TextReading texts() const {
    return text_ == ExportText::kWritten ? JournalFile::TextReading::kRead
                                         : JournalFile::TextReading::kChecked;
  }
  // A transaction's code, description and comments: of an entry of types
  // 2-4, and of a general-journal entry with its texts and number.
  void describe(const JournalEntry& entry, const std::string& code, Transaction& transaction) const;
  void describe(const JournalTexts& texts, const std::string& number,
                Transaction& transaction) const;

  const LedgerBooks& books_;
  ExportText text_;
  int receivables_;
  int cash_;
  std::string receivables_name_;
  int last_record_;
  std::unordered_map<int, std::string> account_names_;
  std::unordered_map<int, std::string> customer_names_;
  std::string earliest_entry_date_;  // "" until an entry is written
  JournalExport result_;
};

JournalWriter::JournalWriter(const LedgerBooks& books, ExportText text)
    : books_(books),
      text_(text),
      receivables_(configured_account(books.config, config_number::kReceivables)),
      cash_(configured_account(books.config, config_number::kCash)),
      last_record_(std::min(books.status.item_int(status_item::kLastJournalRecord),
                            books.journal.records())) {
  for (const GlAccount& account : books.accounts)
    account_names_.emplace(account.number, numbered_name(account.number, account.name));
  for (const Customer& customer : books.customers)
    customer_names_.emplace(customer.number, numbered_name(customer.number, customer.name));
  receivables_name_ = gl_account(receivables_);
}

bool JournalWriter::open_item() const {
  return configured_account(books_.config, config_number::kLedgerMethod) == 1;
}

// An account or customer the lists do not hold is named by its number.
std::string JournalWriter::gl_account(int number) const {
  auto found = account_names_.find(number);
  return found != account_names_.end() ? found->second : std::to_string(number);
}

// The colon makes the customer a sub-account of the parent. Cleaning has turned colons inside
// names into "-", so a name cannot add a level of its own. A customer missing from the list still
// gets a separate account, such as "1100 Accounts Receivable:205".
std::string JournalWriter::customer_account(int parent, int customer) const {
  auto found = customer_names_.find(customer);
  return gl_account(parent) + ":" +
         (found != customer_names_.end() ? found->second : std::to_string(customer));
}

bool JournalWriter::is_receivables(const std::string& account) const {
  return account.compare(0, receivables_name_.size(), receivables_name_) == 0 &&
         (account.size() == receivables_name_.size() || account[receivables_name_.size()] == ':');
}

// The order of the tests matters: a real customer number wins whatever the type, the cash account
// is used just for an invoice-type entry with the cash-sale number, and whatever is left falls to
// the receivables account itself.
std::string JournalWriter::receivables_side(const JournalEntry& entry) const {
  if (entry.customer >= 1) return customer_account(receivables_, entry.customer);
  if (entry.type == entry_type::kInvoice && entry.customer == kCashSaleCustomer)
    return gl_account(cash_);
  return gl_account(receivables_);
}

void JournalWriter::write(const std::string& text) {
  if (text_ == ExportText::kWritten) result_.text += text;
}

void JournalWriter::comment(const std::string& text) { write("; " + text + "\n"); }

void JournalWriter::put(const Transaction& transaction) {
  for (const Posting& posting : transaction.postings)
    if (is_receivables(posting.account)) result_.receivables += posting.cents;
  if (text_ == ExportText::kSummedOnly) return;
  std::string& out = result_.text;
  out += transaction.date;
  if (!transaction.code.empty()) out += " (" + transaction.code + ")";
  out += " " + transaction.description + "\n";
  for (const std::string& line : transaction.comments)
    out += std::string(kIndent) + "; " + line + "\n";
  for (const Posting& posting : transaction.postings) {
    std::string amount = amount_text(posting.cents);
    size_t used = kIndent.size() + shown_width(posting.account) + amount.size();
    out += std::string(kIndent) + posting.account;
    out += std::string(used + 2 <= kAmountEnd ? kAmountEnd - used : 2, ' ') + amount;
    if (!posting.comment.empty()) out += "  ; " + posting.comment;
    out += "\n";
  }
  out += "\n";
}

void JournalWriter::put_entry(const Transaction& transaction) {
  // The journal's dates compare as texts do.
  if (earliest_entry_date_.empty() || transaction.date < earliest_entry_date_)
    earliest_entry_date_ = transaction.date;
  put(transaction);
}

void JournalWriter::heading() {
  const CompanyStatus& status = books_.status;
  std::string name = clean_text(books_.config.name);
  comment("Company " + books_.code + (name.empty() ? "" : ", " + name) +
          ": the receivables journal written by arbill");
  comment(std::string("Ledger method: ") + (open_item() ? "open item" : "balance forward"));
  std::optional<std::string> posted = date_text(status.item(status_item::kLastPostingDate));
  int state = status.item_int(status_item::kJournalState);
  if (state == journal_state::kPosted)
    comment("The ledger is posted" + (posted ? ", as of " + *posted : ""));
  else if (state == journal_state::kEntriesAppended)
    comment("Entries were made since the ledger was last posted");
  write("\n");
}

// Under the balance-forward method the customer record holds what the
// customer owed when the period began; under the open-item method the open
// items carried from earlier periods are in the journal and the record's
// intervals are not part of the balance.
void JournalWriter::opening_balances() {
  if (open_item()) {
    comment("Open item method: balances come forward as the open items carried in the journal");
    write("\n");
    return;
  }
  Transaction opening;
  opening.description = std::string(default_description::kOpening);
  opening.comments.push_back(brought_forward_comment("customer balances"));
  int64_t total = 0;
  for (const Customer& customer : books_.customers) {
    double balance = customer.amounts[amount_slot::kAged0] + customer.amounts[amount_slot::kAged1] +
                     customer.amounts[amount_slot::kAged2] + customer.amounts[amount_slot::kAged3] +
                     customer.amounts[amount_slot::kUnaged];
    std::optional<int64_t> cents = whole_cents(balance, 5 * kLargestBalance);
    if (!cents)
      throw Unreadable{"customer " + std::to_string(customer.number) +
                       ": the balance is not a whole number of cents"};
    if (*cents == 0) continue;
    opening.postings.push_back({customer_account(receivables_, customer.number), *cents, ""});
    total += *cents;
  }
  if (opening.postings.empty()) return;
  opening.postings.push_back({std::string(kOpeningAccount), -total, ""});
  opening.date = opening_date();
  put(opening);
}

// The balances are those of the start of the period, which end-of-period
// sets. A company never closed still starts its period on the date every
// new company starts with (01/01/77); its balances were brought in before
// its first entry, and are dated the day before the earliest one. With no
// entry they are the balances as of the last posting (01/01/77 too when
// there was none).
std::string JournalWriter::opening_date() const {
  const CompanyStatus& status = books_.status;
  bool first_period = never_closed(status);
  if (first_period && !earliest_entry_date_.empty()) return day_before(earliest_entry_date_);
  std::optional<std::string> date = date_text(
      status.item(first_period ? status_item::kLastPostingDate : status_item::kPeriodStart));
  if (!date) date = date_text(status.item(status_item::kCreated));
  if (!date) throw Unreadable{"the status file holds no date the period started"};
  return *date;
}

// The entries as the ledger posting takes them: as many as the entry count
// says, from record 1 and within the records in use; the lines of one
// general-journal entry count once.
void JournalWriter::entries() {
  int count = books_.status.item_int(status_item::kEntryCount);
  int record = 1;
  std::vector<JournalLine> lines;
  for (int step = 1; step <= count && record <= last_record_; ++step) {
    JournalItem item;
    if (books_.journal.read_item(record, item, last_record_, texts()) != 0 || item.span < 1)
      throw Unreadable{record_problem(record, "the journal is damaged here")};
    if (item.type == entry_type::kGeneralJournal) {
      lines.push_back(item.line);
      if (item.line.is_last_line()) {
        journal_entry(lines);
        lines.clear();
      } else {
        --step;
      }
    } else {
      if (!lines.empty()) journal_entry(lines);
      lines.clear();
      entry(item.entry);
    }
    record += item.span;
  }
  // A journal that ends inside an entry: its lines as far as they go.
  if (!lines.empty()) journal_entry(lines);
}

void JournalWriter::describe(const JournalEntry& entry, const std::string& code,
                             Transaction& transaction) const {
  transaction.code = code;
  transaction.description = clean_description(entry.description);
  if (transaction.description.empty()) {
    using namespace default_description;
    if (entry.type == entry_type::kCashReceipt)
      transaction.description = std::string(kReceipt);
    else if (entry.type == entry_type::kFinanceCharge)
      transaction.description = std::string(kFinanceCharge);
    else
      transaction.description =
          std::string(entry.customer == kCashSaleCustomer ? kCashSale : kInvoice);
  }
  transaction.comments.push_back(folio_comment(entry.type));
}

void JournalWriter::describe(const JournalTexts& texts, const std::string& number,
                             Transaction& transaction) const {
  transaction.code = "JE " + number;
  transaction.description = clean_description(texts.statement);
  if (transaction.description.empty()) {
    for (const std::string& line : texts.explanation_lines)
      if (transaction.description.empty()) transaction.description = clean_description(line);
  }
  if (transaction.description.empty())
    transaction.description = std::string(default_description::kJournalEntry) + number;
  transaction.comments.push_back(folio_comment(entry_type::kGeneralJournal));
  for (const std::string& line : texts.explanation_lines)
    if (std::string text = clean_text(line); !text.empty()) transaction.comments.push_back(text);
}

void JournalWriter::entry(const JournalEntry& entry) {
  std::string code = clean_code(entry.invoice);
  if (entry.customer == kVoidInvoiceCustomer && entry.type == entry_type::kInvoice &&
      entry.distributions.empty()) {
    std::optional<std::string> date = date_text(entry.date);
    comment((date ? *date : "(no date)") + (code.empty() ? "" : " (" + code + ")") + " " +
            std::string(default_description::kVoidInvoice));
    ++result_.void_invoices;
    return;
  }
  Transaction transaction;
  transaction.date = date_of(entry.date, entry.record);
  if (text_ == ExportText::kWritten) describe(entry, code, transaction);

  int64_t amount = 0;
  std::vector<Posting> distributions;
  for (const Distribution& line : entry.distributions) {
    int64_t cents = entry_cents(line.amount, entry.record);
    amount += cents;
    distributions.push_back({gl_account(line.account), cents, ""});
  }
  transaction.postings.push_back({receivables_side(entry), -amount, ""});
  if (entry.flag > 0) {
    // Carried from an earlier period: its distributions went to the G/L
    // accounts then.
    if (text_ == ExportText::kWritten)
      transaction.comments.push_back(brought_forward_comment(
          "open item of an earlier period, age " + std::to_string(entry.flag)));
    transaction.postings.push_back({std::string(kOpeningAccount), amount, ""});
  } else {
    for (Posting& posting : distributions) transaction.postings.push_back(std::move(posting));
  }
  put_entry(transaction);
  ++result_.transactions;
}

void JournalWriter::journal_entry(const std::vector<JournalLine>& lines) {
  const JournalLine& first = lines.front();
  // Every line's link record names the same explanation records.
  JournalTexts texts;
  if (books_.journal.read_texts(first, texts, last_record_, this->texts(), this->texts()) != 0)
    throw Unreadable{record_problem(first.record, "the entry's explanation is damaged")};
  if (!(std::fabs(first.entry_number) <= kLargestEntryNumber))
    throw Unreadable{record_problem(first.record, "the journal entry number is out of range")};

  Transaction transaction;
  transaction.date = date_of(first.date, first.record);
  if (text_ == ExportText::kWritten)
    describe(texts, std::to_string(std::lround(first.entry_number)), transaction);

  int64_t sum = 0;
  for (const JournalLine& line : lines) {
    int64_t cents = entry_cents(line.amount, line.record);
    sum += cents;
    std::string invoice = text_ == ExportText::kWritten ? clean_text(line.invoice) : "";
    transaction.postings.push_back({line.has_customer
                                        ? customer_account(line.account, line.customer)
                                        : gl_account(line.account),
                                    cents, invoice.empty() ? "" : "invoice: " + invoice});
  }
  if (sum != 0) transaction.postings.push_back({std::string(kUnbalancedAccount), -sum, ""});
  put_entry(transaction);
  ++result_.transactions;
}

JournalExport JournalWriter::run() {
  try {
    heading();
    // The balances brought forward come first, but may be dated by the
    // entries: the entries are written, then the balances put before them.
    size_t after_heading = result_.text.size();
    entries();
    std::string entries_text = result_.text.substr(after_heading);
    result_.text.resize(after_heading);
    opening_balances();
    result_.text += entries_text;
  } catch (const Unreadable& unreadable) {
    JournalExport refused;
    refused.problem = unreadable.what;
    return refused;
  }
  return std::move(result_);
}

}  // namespace

// Refills a LedgerBooks that may have been used before, which is why both lists are cleared. On an
// error from the journal the other fields are already filled, so check the return value before
// using the ledger.
int gather_books(const CompanyBooks& books, LedgerBooks& ledger) {
  ledger.code = books.code();
  ledger.config = books.config();
  ledger.status = books.status();
  const Directory& directory = books.directory();
  ledger.accounts.clear();
  for (int p = directory.list_begin(directory_list::kGlAccounts);
       p < directory.list_end(directory_list::kGlAccounts); ++p)
    ledger.accounts.push_back(books.account_at(p));
  ledger.customers.clear();
  for (int p = directory.list_begin(directory_list::kCustomers);
       p < directory.list_end(directory_list::kCustomers); ++p)
    ledger.customers.push_back(books.customer_at(p));
  int error = ledger.journal.read_all(books.file(CompanyFileKind::kJournal));
  if (error == dos::kFileNotFound) {
    // Replaces any journal from an earlier call with an empty one, and the missing file counts as
    // success.
    ledger.journal.load({});
    return dos::kOk;
  }
  return error;
}

JournalExport write_journal(const LedgerBooks& books, ExportText text) {
  return JournalWriter(books, text).run();
}

}  // namespace arbill::ledger_export
