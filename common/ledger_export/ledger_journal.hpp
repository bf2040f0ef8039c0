// The company's books as a plain-text accounting journal that `ledger` and
// `hledger` read: one transaction per journal entry, the customers'
// balances brought forward as one opening transaction, and every amount
// in dollars, exact to the cent. Summed by either tool, every G/L account
// comes to the net amount the A/R general ledger prints for it, and every
// customer's account under the receivables account to the ending balance
// of the A/R ledger.
//
// The mapping:
// - an invoice, cash receipt or finance charge debits the receivables side
//   with minus its entry amount (an invoice's distributions are stored
//   negated) and posts each distribution, as stored, to its G/L account;
//   the receivables side is the customer's account under the receivables
//   account ("1100 Accounts Receivable:101 Baker Hardware"), the cash
//   account for a cash sale, and the receivables account itself for an
//   entry that names no customer;
// - a general-journal entry posts each line to its account, a line that
//   names a customer to the customer's account under the line's account;
// - a void invoice is a comment;
// - what comes from earlier periods carries the tag "brought-forward" and
//   is set against the opening-balances account: under the balance-forward
//   method each customer's balance (its four intervals and the unaged
//   balance) in one transaction dated the start of the period (for a
//   company never closed, the day before its earliest entry), under the
//   open-item method the open items carried from earlier periods, which are
//   in the journal. Left out with the tag, the rest is the period the A/R
//   general ledger shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/company_config.hpp"
#include "files/account_books.hpp"
#include "files/customer_file.hpp"
#include "files/gl_account_file.hpp"
#include "files/journal_file.hpp"
#include "files/status_file.hpp"

namespace arbill::ledger_export {

// The journal's accounts that are not G/L accounts of the company (whose
// names start with their numbers).
constexpr std::string_view kOpeningAccount = "Equity:Opening Balances";
// Where the difference of a general-journal entry whose lines do not sum to
// zero goes, so that the tools read the journal and the accounts keep the
// amounts the A/R general ledger prints.
constexpr std::string_view kUnbalancedAccount = "Equity:Unbalanced Journal Entries";

// Tags of the transactions.
constexpr std::string_view kFolioTag = "folio";
constexpr std::string_view kBroughtForwardTag = "brought-forward";

// What the export reads, each file whole and once.
struct LedgerBooks {
  std::string code;
  CompanyConfig config;
  CompanyStatus status;
  std::vector<GlAccount> accounts;  // in directory-list order
  std::vector<Customer> customers;  // in directory-list order
  JournalFile journal;
};

// The configuration, status, accounts and customers of the open books, and
// the journal read from the drive (none for a company without a journal
// file). A DOS error number or 0.
int gather_books(const CompanyBooks& books, LedgerBooks& ledger);

struct JournalExport {
  std::string text;
  int transactions = 0;   // journal entries written as transactions
  int void_invoices = 0;  // written as comments
  // What the tools sum for the receivables account with its customers'
  // accounts beneath it, in cents: the customers' balances brought forward
  // and every entry on the receivables side since.
  int64_t receivables = 0;
  // Empty when the journal was written; otherwise what in the company's
  // files keeps it from being written ("record 12: ...").
  std::string problem;
};

// The journal written, or only summed (its text left empty): the audit
// wants the receivables as the tools would sum them, not the text.
enum class ExportText { kWritten, kSummedOnly };
JournalExport write_journal(const LedgerBooks& books, ExportText text = ExportText::kWritten);

}  // namespace arbill::ledger_export
