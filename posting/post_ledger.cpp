// Command 31, Post A/R Ledger: the journal's entries become the posted
// ledger. Posting rebuilds every chain from the first journal record, so it
// may run again after more entries were added; once the ledger is posted it
// does nothing.
#include <algorithm>
#include <cstdio>

#include "balances/period_totals.hpp"
#include "codec.hpp"
#include "files/chains.hpp"
#include "files/company_files.hpp"
#include "ledger_posting.hpp"
#include "outcome.hpp"
#include "posting.hpp"

namespace arbill::posting {

namespace {

namespace header = journal_layout::header;
namespace line_link = journal_layout::line_link;

constexpr int kStatusRow = 17;
constexpr int kStatusColumnFromCentre = -12;

// The links as the journal holds them now; the journal is in memory, so
// asking costs no read.
int customer_link_at(const JournalFile& journal, int record) {
  if (journal.type_at(record) == entry_type::kGeneralJournal) {
    const uint8_t* link = journal.record(record + 1);
    return link ? get_int16(link + line_link::kCustomerLink) : 0;
  }
  const uint8_t* head = journal.record(record);
  return head ? get_int16(head + header::kCustomerLink) : 0;
}

int account_link_at(const JournalFile& journal, int line_record) {
  const uint8_t* link = journal.record(line_record + 1);
  return link ? get_int16(link + line_link::kAccountLink) : 0;
}

}  // namespace

std::string status_line_text(std::string_view phase, int step, int steps) {
  char text[64];
  std::snprintf(text, sizeof text, "%.16s Status  %7d:%d", std::string(phase).c_str(), step, steps);
  return text;
}

// ---- the working tables ----

LedgerPosting::LedgerPosting(JournalFile& journal, CustomerFile& customers, GlAccountFile& accounts,
                             const Directory& directory, CompanyStatus& status, Observer observer)
    : journal_(journal),
      customers_(customers),
      accounts_(accounts),
      directory_(directory),
      status_(status),
      observer_(std::move(observer)),
      customer_index_(directory, directory_list::kCustomers),
      account_index_(directory, directory_list::kGlAccounts),
      last_record_(status.item_int(status_item::kLastJournalRecord)) {
  size_t positions = static_cast<size_t>(directory.positions());
  customer_head_.assign(positions, 0);
  customer_tail_.assign(positions, 0);
  customer_count_.assign(positions, 0);
  customer_credits_.assign(positions, 0);
  customer_charges_.assign(positions, 0);
  account_head_.assign(positions, 0);
  account_tail_.assign(positions, 0);
  account_invoice_total_.assign(positions, 0);
  account_receipts_total_.assign(positions, 0);
}

int LedgerPosting::customer_position(int number) const {
  int position = customer_index_.position(number);
  if (position == 0) terminal_error(error_code::kMissingKey);
  return position;
}

int LedgerPosting::account_position(int number) const {
  int position = account_index_.position(number);
  if (position == 0) terminal_error(error_code::kMissingKey);
  return position;
}

// The copies take any record; an error is a record number out of range.
void LedgerPosting::written(int error) { must(error); }

void LedgerPosting::show_status(std::string_view phase, int step, int steps) const {
  if (observer_.status) observer_.status(phase, step, steps);
}

// ---- sort phase ----

void LedgerPosting::sort_phase() {
  status_.totals.fill(0);
  int entries = status_.item_int(status_item::kEntryCount);
  int record = 1;
  // A journal that ends before its entry count ends the phase there.
  for (int step = 1; step <= entries && record <= last_record_; ++step) {
    show_status(kSortPhase, step, entries);
    JournalItem item;
    must(journal_.read_item(record, item, last_record_));
    if (item.type == entry_type::kGeneralJournal) {
      sort_line(item.line);
      // The lines of one journal entry count as one entry.
      if (!item.line.is_last_line()) --step;
    } else {
      sort_entry(item.entry);
    }
    record += item.span;
  }
  end_chains_at_their_tails();
}

// Entries carried from an earlier period (entry flag above 0) and entries
// without distributions join their customer's chain but count in no total.
void LedgerPosting::sort_entry(const JournalEntry& entry) {
  if (counts_in_period(entry)) {
    for (const Distribution& line : entry.distributions) {
      int position = account_position(line.account);
      auto& totals = counts_as_receipts(entry) ? account_receipts_total_ : account_invoice_total_;
      totals[static_cast<size_t>(position)] += line.amount;
    }
    add_to_period_totals(entry, status_.totals);
  }
  // Cash sales and void invoices belong to no customer.
  if (entry.customer >= 1)
    link_into_customer_chain(customer_position(entry.customer), entry.record, entry.amount());
}

void LedgerPosting::sort_line(const JournalLine& line) {
  if (line.has_customer) {
    // A debit to receivables charges the customer: the ledger turns its sign.
    link_into_customer_chain(customer_position(line.customer), line.record, -line.amount);
  } else if (line.customer_link != 0) {
    written(journal_.set_customer_link(line.record, 0));
  }
  link_into_account_chain(account_position(line.account), line.record);
}

// The link of the chain's tail is set to the new entry. A link that holds
// that value already (a posting run again) is not written a second time.
// The chain's period credits and charges are summed as it grows, in the
// order a walk of the finished chain would meet its entries.
void LedgerPosting::link_into_customer_chain(int position, int record, double ledger_amount) {
  size_t p = static_cast<size_t>(position);
  ++customer_count_[p];
  if (ledger_amount > 0)
    customer_credits_[p] += ledger_amount;
  else
    customer_charges_[p] += ledger_amount;
  if (customer_tail_[p] == 0) {
    customer_head_[p] = record;
  } else if (customer_link_at(journal_, customer_tail_[p]) != record) {
    written(journal_.set_customer_link(customer_tail_[p], record));
  }
  customer_tail_[p] = record;
}

void LedgerPosting::link_into_account_chain(int position, int line_record) {
  size_t p = static_cast<size_t>(position);
  if (account_tail_[p] == 0) {
    account_head_[p] = line_record;
  } else if (account_link_at(journal_, account_tail_[p]) != line_record) {
    written(journal_.set_account_link(account_tail_[p], line_record));
  }
  account_tail_[p] = line_record;
}

// The last entry of every chain links to nothing, whatever an earlier
// posting left in it.
void LedgerPosting::end_chains_at_their_tails() {
  for (int tail : customer_tail_)
    if (tail != 0 && customer_link_at(journal_, tail) != 0)
      written(journal_.set_customer_link(tail, 0));
  for (int tail : account_tail_)
    if (tail != 0 && account_link_at(journal_, tail) != 0)
      written(journal_.set_account_link(tail, 0));
}

// ---- post phase ----

void LedgerPosting::post_phase() {
  int customer_begin = directory_.list_begin(directory_list::kCustomers);
  int customer_end = directory_.list_end(directory_list::kCustomers);
  int account_begin = directory_.list_begin(directory_list::kGlAccounts);
  int account_end = directory_.list_end(directory_list::kGlAccounts);
  int steps = directory_.list_size(directory_list::kCustomers) +
              directory_.list_size(directory_list::kGlAccounts);
  int step = 0;
  for (int p = customer_begin; p < customer_end; ++p) {
    show_status(kPostPhase, ++step, steps);
    // Customers without entries are not touched.
    if (customer_head_[static_cast<size_t>(p)] != 0) post_customer(p);
  }
  for (int p = account_begin; p < account_end; ++p) {
    show_status(kPostPhase, ++step, steps);
    post_account(p);
  }
}

// The customer's records are changed where posting owns them; every other
// byte stays as read.
void LedgerPosting::post_customer(int position) {
  size_t p = static_cast<size_t>(position);
  int record = directory_.record(position);
  CustomerRecords records;
  must(customers_.read_records(record, records));
  double charges = std::max(customer_charges_[p], kLowestPeriodCharges);
  post_customer_records(records, customer_head_[p], customer_tail_[p], customer_credits_[p],
                        charges, customer_count_[p]);
  written(customers_.write_records(record, records));
  // The chain stays linked; the operator is only told.
  if (customer_count_[p] > kJournalLimit && observer_.journal_limit)
    observer_.journal_limit(get_int16(records.first.data() + customer_layout::first::kNumber));
}

void LedgerPosting::post_account(int position) {
  size_t p = static_cast<size_t>(position);
  GlAccount account;
  must(accounts_.read_at(directory_, position, account));
  account.first_line = account_head_[p];
  account.last_line = account_tail_[p];
  account.invoice_total = account_invoice_total_[p];
  account.receipts_total = account_receipts_total_[p];
  written(accounts_.write_at(directory_, position, account));
}

// ---- the command ----

void LedgerFiles::open(const Session& session) {
  char drive = session.data_drive();
  std::string code = session.company_code();
  must(journal.open_existing(company_file_name(drive, code, CompanyFileKind::kJournal)));
  must(customers.open_existing(company_file_name(drive, code, CompanyFileKind::kCustomers)));
  must(accounts.open_existing(company_file_name(drive, code, CompanyFileKind::kGlAccounts)));
}

void LedgerFiles::stage(CompanyWrite& write) const {
  journal.stage(write);
  customers.stage(write);
  accounts.stage(write);
}

namespace {

// The ledger is posted as of the session's as-of date.
void mark_posted(Program& program, CompanyStatus& status) {
  status.set_item(status_item::kJournalState, journal_state::kPosted);
  if (std::optional<int> date = as_of_date(program.session()))
    status.set_item(status_item::kLastPostingDate, *date);
}

// The status line on the screen, each drawn over the row cleared.
//
// Nothing shows the screen to the operator while the phases run, so the
// steps between a phase's first line and its last are kept, not drawn: the
// line last asked for is drawn when the next phase starts, before a
// message, at the end (flush), or when the command ends early. The screen
// then holds exactly what drawing every step would have left on it.
class StatusLine {
 public:
  StatusLine(Ui& ui, int row, int column) : ui_(ui), row_(row), column_(column) {}
  ~StatusLine() { flush(); }

  void show(std::string_view phase, int step, int steps) {
    if (waiting_ && phase != waiting_phase_) flush();
    bool first_of_phase = phase != drawn_phase_;
    waiting_ = true;
    waiting_phase_ = phase;
    waiting_step_ = step;
    waiting_steps_ = steps;
    if (first_of_phase) flush();
  }

  void flush() {
    if (!waiting_) return;
    waiting_ = false;
    drawn_phase_ = waiting_phase_;
    draw(waiting_phase_, waiting_step_, waiting_steps_);
  }

 private:
  void draw(std::string_view phase, int step, int steps) {
    ui_.locate_clear_line(row_, column_);
    ui_.print_at(row_, column_, status_line_text(phase, step, steps), Colour::kLabel);
  }

  Ui& ui_;
  int row_, column_;
  // The phase names are the posting's constants.
  std::string_view drawn_phase_;
  bool waiting_ = false;
  std::string_view waiting_phase_;
  int waiting_step_ = 0, waiting_steps_ = 0;
};

}  // namespace

void post_ledger_files(Program& program, LedgerFiles& files, const Directory& directory,
                       CompanyStatus& status) {
  Ui& ui = program.ui();
  LedgerPosting::Observer observer;
  int column = ui.centre() + kStatusColumnFromCentre;
  StatusLine status_line(ui, kStatusRow, column);
  observer.status = [&status_line](std::string_view phase, int step, int steps) {
    status_line.show(phase, step, steps);
  };
  observer.journal_limit = [&ui, &status_line](int customer) {
    status_line.flush();
    ui.message("C" + std::to_string(customer) + std::string(message::kJournalLimit));
  };

  LedgerPosting posting(files.journal, files.customers, files.accounts, directory, status,
                        observer);
  posting.sort_phase();
  posting.post_phase();
  status_line.flush();
  mark_posted(program, status);
}

// What the posting changed, the status file last among it, goes to the
// disk in one company write. On a full disk nothing is written: the ledger
// state remains 1 and the next posting rebuilds everything.
void post_ledger(Program& program, Company& company) {
  CompanyStatus& status = company.status;
  if (status.item_int(status_item::kJournalState) == journal_state::kPosted) {
    save_status(program, status);
    record_outcome("Post A/R Ledger: posted already, no entry since");
    program.hand_off("QRN");
  }
  int entries = status.item_int(status_item::kEntryCount);
  CompanyWrite write;
  LedgerFiles files;
  if (status.item_int(status_item::kEntryCount) == 0) {
    mark_posted(program, status);
  } else {
    files.open(program.session());
    post_ledger_files(program, files, company.directory, status);
    files.stage(write);
  }
  if (commit_with_status(program, write, status))
    record_outcome("Post A/R Ledger: " + counted(entries, "entry", "entries") + " posted");
  else
    record_outcome("Post A/R Ledger: nothing posted, the data disk is full");
  program.hand_off("QRN");
}

}  // namespace arbill::posting
