// The posted ledger: chains of journal entries linked through the journal
// file. A customer chain links, in journal order, every entry naming the
// customer (types 2-4 through the header's customer chain link, general-
// journal lines through their link record's); an account chain links the
// general-journal lines of one G/L account. A link is the record number of
// the next entry; 0 ends the chain.
//
// A chain that cannot be what it claims — a link below 0 or past the last
// record in use, a loop, an entry that runs past the end, an account chain
// reaching an entry that is not a general-journal line — ends the command
// through the terminal-error path with the damaged-file error.
#pragma once

#include <string>
#include <vector>

#include "files/journal_file.hpp"

namespace arbill {

enum class ChainKind { kCustomer, kAccount };

struct ChainEntry {
  int record = 0;  // first record of the entry or line group
  int type = 0;
  double date = 0;  // as stored (dates.hpp), positive
  bool first_of_batch = false;
  int flag = 0;  // age in periods (types 2-4)
  bool has_customer = false;
  int customer = 0;
  std::string reference;  // invoice number
  // Types 2-4: the sum of the distributions; a general-journal line: its
  // account amount (debits positive).
  double amount = 0;
  std::vector<Distribution> distributions;  // a line: its one account and amount
  std::string description;                  // types 2-4
  double entry_number = 0;                  // a line: its journal entry number
  JournalTexts texts;                       // a line: its entry's statement explanation
  int next = 0;                             // the link followed to the next entry

  std::string folio() const { return arbill::folio(type); }
  // The amount as the customer's ledger counts it: a payment or credit
  // positive, a charge negative. A general-journal line debits the
  // receivables account to charge the customer, so its sign turns.
  double ledger_amount() const;
  // What a ledger or statement line says of the entry: a general-journal
  // line's statement explanation, any other entry's description.
  const std::string& description_shown() const;
};

class ChainWalk {
 public:
  // last_record: status item 11, the last journal record in use. With texts
  // kChecked, an entry's description and a line's statement explanation are
  // checked to be there but not read: the entries come without them.
  ChainWalk(const JournalFile& journal, ChainKind kind, int head, int last_record,
            JournalFile::TextReading texts = JournalFile::TextReading::kRead);
  // The next entry of the chain; false at its end. A damaged chain goes to
  // the terminal-error path.
  bool next(ChainEntry& entry);
  int steps() const { return steps_; }

 private:
  const JournalFile& journal_;
  ChainKind kind_;
  int link_;
  int last_record_;
  JournalFile::TextReading texts_;
  int steps_ = 0;
};

// Every entry of a chain, in order.
std::vector<ChainEntry> walk_chain(const JournalFile& journal, ChainKind kind, int head,
                                   int last_record);

// A customer's period credits (the positive ledger amounts) and charges (the
// zero and negative ones, never below -1e12 cents), and the entries counted.
struct PeriodActivity {
  double credits = 0;
  double charges = 0;
  int entries = 0;
};
constexpr double kLowestPeriodCharges = -1e12;
PeriodActivity period_activity(const JournalFile& journal, int head, int last_record);

}  // namespace arbill
