// 02POSTS, the posting program: it prints the three journals, posts the
// receivables ledger and, as they are built, carries out the other posting
// commands. Every command starts from the company's status file, company
// configuration and directory, and hands back to the queue runner.
#pragma once

#include <string>
#include <string_view>

#include "command_numbers.hpp"
#include "config/company_config.hpp"
#include "files/directory.hpp"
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

// The status file written back as the command's last step; a full data
// disk shows its message instead and leaves the file as it was.
void save_status(Program& program, const CompanyStatus& status);

// Commands.
[[noreturn]] void post_ledger(Program& program, Company& company);     // 31
[[noreturn]] void print_journals(Program& program, Company& company);  // 21, 22, 23
void print_general_ledger(Program& program, Company& company);         // 33

}  // namespace arbill::posting
