/*
 * Follows the links of a customer or account chain through the journal file and gives each stop as
 * one uniform ChainEntry, whichever of the two record shapes it came from. ChainWalk::next reads
 * an item at the current link, moves its fields into the caller's entry and steps on to the link
 * found there; walk_chain and period_activity are loops around it. A failed read or an impossible
 * link goes to terminal_error, so callers get no error code to test. The walk holds the journal by
 * reference, so the journal must outlive it.
 */
#include "files/chains.hpp"

#include "program.hpp"

namespace arbill {

namespace {

[[noreturn]] void damaged_chain() { terminal_error(error_code::kDamagedFile); }

void check(int error) {
  if (error) damaged_chain();
}

// The entry read is taken over: its texts and distributions move, not copy.
// Every field of the chain entry is set, so one entry can be read into
// again and again.
void take_entry(JournalEntry&& entry, ChainEntry& out) {
  out.record = entry.record;
  out.type = entry.type;
  out.date = entry.date;
  out.first_of_batch = entry.first_of_batch;
  out.flag = entry.flag;
  out.has_customer = entry.customer >= 1;
  out.customer = entry.customer;
  out.reference = std::move(entry.invoice);
  // The sum has to be taken before the next line moves the distributions out of the entry.
  out.amount = entry.amount();
  out.distributions = std::move(entry.distributions);
  out.description = std::move(entry.description);
  out.entry_number = 0;
  // An entry used for a general-journal line before this one would otherwise keep that line's
  // texts.
  out.texts.statement.clear();
  out.texts.explanation_lines.clear();
  out.next = entry.customer_link;
}

void take_line(JournalLine&& line, ChainKind kind, ChainEntry& out) {
  out.record = line.record;
  out.type = entry_type::kGeneralJournal;
  out.date = line.date;
  out.first_of_batch = false;
  out.flag = 0;
  out.has_customer = line.has_customer;
  out.customer = line.customer;
  out.reference = std::move(line.invoice);
  out.amount = line.amount;
  out.distributions.assign(1, {line.account, line.amount});
  out.description.clear();
  out.entry_number = line.entry_number;
  // A line sits in two chains at once, so the kind of walk decides which of its links is followed.
  out.next = kind == ChainKind::kCustomer ? line.customer_link : line.account_link;
}

}  // namespace

double ChainEntry::ledger_amount() const {
  // A line that debits 5000 to the receivables account counts as -5000 here; other types keep
  // their sign.
  return type == entry_type::kGeneralJournal ? -amount : amount;
}

const std::string& ChainEntry::description_shown() const {
  return type == entry_type::kGeneralJournal ? texts.statement : description;
}

ChainWalk::ChainWalk(const JournalFile& journal, ChainKind kind, int head, int last_record,
                     JournalFile::TextReading texts)
    : journal_(journal), kind_(kind), link_(head), last_record_(last_record), texts_(texts) {}

bool ChainWalk::next(ChainEntry& entry) {
  if (link_ == 0) return false;
  // Every entry takes at least two records, so a chain longer than the
  // records in use has come round on itself.
  if (link_ < 0 || link_ > last_record_ || steps_ >= last_record_) damaged_chain();
  ++steps_;
  int type = journal_.type_at(link_);
  if (type == entry_type::kGeneralJournal) {
    JournalLine line;
    check(journal_.read_line(link_, line, last_record_));
    // The texts go straight into the caller's entry, because take_line leaves that field alone.
    check(journal_.read_texts(line, entry.texts, last_record_,
                              JournalFile::TextReading::kChecked, texts_));
    take_line(std::move(line), kind_, entry);
  } else {
    if (kind_ == ChainKind::kAccount) damaged_chain();
    JournalEntry read;
    check(journal_.read_entry(link_, read, last_record_, texts_));
    take_entry(std::move(read), entry);
  }
  // The walk keeps its own copy of the link, so the caller may change or reuse the entry between
  // calls.
  link_ = entry.next;
  return true;
}

std::vector<ChainEntry> walk_chain(const JournalFile& journal, ChainKind kind, int head,
                                   int last_record) {
  std::vector<ChainEntry> entries;
  ChainWalk walk(journal, kind, head, last_record);
  // One entry serves the whole loop, so it is copied into the list, not moved.
  ChainEntry entry;
  while (walk.next(entry)) entries.push_back(entry);
  return entries;
}

PeriodActivity period_activity(const JournalFile& journal, int head, int last_record) {
  PeriodActivity activity;
  ChainWalk walk(journal, ChainKind::kCustomer, head, last_record);
  ChainEntry entry;
  while (walk.next(entry)) {
    double amount = entry.ledger_amount();
    // Ledger amounts 5000, -2000 and -300 give credits 5000, charges -2300 and 3 entries.
    if (amount > 0)
      activity.credits += amount;
    else
      activity.charges += amount;
    ++activity.entries;
  }
  if (activity.charges < kLowestPeriodCharges) activity.charges = kLowestPeriodCharges;
  return activity;
}

}  // namespace arbill
