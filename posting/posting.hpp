// 02POSTS, the posting program: it prints the three journals, posts the
// receivables ledger and, as they are built, carries out the other posting
// commands. Every command starts from the company's status file, company
// configuration and directory, and hands back to the queue runner.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_numbers.hpp"
#include "commit/company_write.hpp"
#include "config/company_config.hpp"
#include "files/directory.hpp"
#include "files/journal_file.hpp"
#include "files/status_file.hpp"
#include "program.hpp"

namespace arbill::posting {

// What every command of the program works from, read when it starts.
struct Company {
  CompanyStatus status;
  CompanyConfig config;
  Directory directory;
};

// The messages of the program.
namespace message {
constexpr std::string_view kNoCustomers = "No Customers in A/R Ledger";
constexpr std::string_view kDiskFull = "Disk Capacity Exceeded";
constexpr std::string_view kJournalLimit = " - Journal Limit Exceeded";  // after "C" + number
constexpr std::string_view kFinanceChargesPosted = "Finance Charges Already Posted";
constexpr std::string_view kLedgerNotPosted = "A/R Ledger Not Posted";
constexpr std::string_view kRepetitiveChargesPosted = "Repetitive Charges Already Posted";
// The entries of a run would reach past record 32767, which no link can name.
constexpr std::string_view kJournalFull = "Journal File Full";
}  // namespace message

// The most entries a customer chain is meant to hold.
constexpr int kJournalLimit = 600;

// Start-up: the heading, the company's files, the empty-customer-list check,
// then the current command. Does not return.
void run_current_command(Program& program);

// The screen title of a command of this program ("" for another's).
std::string_view command_title(int number);

// The screen heading: the installation title on row 0, the command title on
// row 1 and the company line "Company Code: (C) ACME01" on row 2, centred.
void draw_heading(Program& program, std::string_view title);

// The session's as-of date as stored, the date of the run's entries and of
// the posting.
std::optional<int> as_of_date(const Session& session);

// The message on the message line, a key waited for, and back to the queue
// runner: a command refused or stopped.
[[noreturn]] void end_with_message(Program& program, std::string_view text,
                                   std::string_view advice = {});

// An open-item company that keeps the invoice index gets an index record
// for every invoice the charge commands make.
bool indexes_charges(const CompanyConfig& config);

// Do the entries fit the journal after its last record in use? Links are
// 16-bit record numbers: no entry may reach past record 32767.
bool fits_journal(const CompanyStatus& status, const std::vector<NewEntry>& entries);

// The changes gathered and the status file as it is now, in one company
// write. False when the data disk was full: its message is shown and every
// file is as it was. Any other failure is a terminal error.
bool commit_with_status(Program& program, CompanyWrite& write, const CompanyStatus& status);

// The status file written back as the command's last step; a full data
// disk shows its message instead and leaves the file as it was.
void save_status(Program& program, const CompanyStatus& status);

// Commands.
[[noreturn]] void post_ledger(Program& program, Company& company);               // 31
[[noreturn]] void print_journals(Program& program, Company& company);            // 21, 22, 23
void print_general_ledger(Program& program, Company& company);                   // 33
[[noreturn]] void post_finance_charges(Program& program, Company& company);      // 32
[[noreturn]] void enter_repetitive_charges(Program& program, Company& company);  // 14
void transfer_to_ga(Program& program, Company& company);                         // 51

}  // namespace arbill::posting
