// The two phases of the ledger posting. The sort phase reads the journal
// once from its first record, links every entry into its customer's chain
// and every general-journal line into its account's chain, and totals the
// period by kind of entry, the distributions by G/L account and each
// chain's credits and charges; the post phase writes the customer records
// and the G/L account records.
//
// Every working table lives in memory, indexed by directory position, and
// so do the files: both phases change the copies of the journal, customer
// and G/L account files, which the command then writes as one company
// write. A customer or account missing from the directory ends the posting
// through the terminal-error path (error 127), before anything is written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "commit/company_write.hpp"
#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/gl_account_file.hpp"
#include "files/journal_file.hpp"
#include "files/status_file.hpp"
#include "key_index.hpp"
#include "program.hpp"

namespace arbill::posting {

// "Sort Status      3:40": the phase, the step right-aligned in seven
// characters and the number of steps.
std::string status_line_text(std::string_view phase, int step, int steps);

class LedgerPosting {
 public:
  // What the posting tells the screen.
  struct Observer {
    std::function<void(std::string_view phase, int step, int steps)> status;
    // A customer posted with more entries than the journal limit.
    std::function<void(int customer)> journal_limit;
  };

  static constexpr std::string_view kSortPhase = "Sort";
  static constexpr std::string_view kPostPhase = "Post";

  LedgerPosting(JournalFile& journal, CustomerFile& customers, GlAccountFile& accounts,
                const Directory& directory, CompanyStatus& status, Observer observer);

  // The sort phase sets the period totals of the status.
  void sort_phase();
  void post_phase();

 private:
  void sort_entry(const JournalEntry& entry);
  void sort_line(const JournalLine& line);
  void link_into_customer_chain(int position, int record, double ledger_amount);
  void link_into_account_chain(int position, int line_record);
  void end_chains_at_their_tails();
  void post_customer(int position);
  void post_account(int position);
  int customer_position(int number) const;
  int account_position(int number) const;
  void written(int error);
  void show_status(std::string_view phase, int step, int steps) const;

  JournalFile& journal_;
  CustomerFile& customers_;
  GlAccountFile& accounts_;
  const Directory& directory_;
  CompanyStatus& status_;
  Observer observer_;
  KeyIndex customer_index_;
  KeyIndex account_index_;
  int last_record_;

  // By directory position.
  std::vector<int> customer_head_, customer_tail_, customer_count_;
  std::vector<double> customer_credits_, customer_charges_;
  std::vector<int> account_head_, account_tail_;
  std::vector<double> account_invoice_total_, account_receipts_total_;
};

// The company files the ledger posting changes, read whole; the posting
// changes the copies, and the command's company write takes them to the
// disk.
struct LedgerFiles {
  JournalFile journal;
  CustomerFile customers;
  GlAccountFile accounts;

  void open(const Session& session);
  void stage(CompanyWrite& write) const;
};

// The ledger posted on the files in memory: both phases, with their status
// line on row 17 and the journal-limit message on the screen, then the
// ledger state "posted" and the as-of date as the last posting date in the
// status. Nothing is written; the caller commits. Finance charges post the
// ledger this way after their entries, in the same run and the same write.
void post_ledger_files(Program& program, LedgerFiles& files, const Directory& directory,
                       CompanyStatus& status);

}  // namespace arbill::posting
