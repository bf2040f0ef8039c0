// 02SCHED, the schedules program (command 73): the lists a bookkeeper checks
// the company's books against — the G/L accounts, the customers by number,
// by name, by category and by billing type, and the repetitive charges —
// printed through the report layer on the run's destination. It reads the
// company files once, whole, and writes none of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/customer_file.hpp"
#include "files/directory.hpp"
#include "files/gl_account_file.hpp"
#include "files/repetitive_charge_file.hpp"
#include "program.hpp"
#include "report/report_output.hpp"

namespace arbill::sched {

// What the schedules are printed from: the company name, the accounts the
// configuration names, and the items of the three lists in list order.
struct ScheduleBooks {
  std::string company_name;
  int receivables_account = 0;
  int cash_account = 0;
  int finance_charge_account = 0;
  std::vector<GlAccount> accounts;
  std::vector<RepetitiveCharge> charges;
  std::vector<Customer> customers;
};

// The raw bytes of the three data files.
struct ListFiles {
  std::vector<uint8_t> accounts;
  std::vector<uint8_t> charges;
  std::vector<uint8_t> customers;
};

// Decodes the items the directory's lists name from the files' bytes into
// books. False when an entry names a record the file does not hold whole:
// the directory and the file do not belong together.
bool decode_lists(const Directory& directory, const ListFiles& files, ScheduleBooks& books);

// The schedule options of command 73.
namespace option {
constexpr int kGlAccounts = 1;
constexpr int kCustomersByNumber = 2;
constexpr int kCustomersByName = 3;
constexpr int kCustomersByCategory = 4;
constexpr int kCustomersByBillingType = 5;
constexpr int kRepetitiveCharges = 6;
constexpr int kAll = 99;
}  // namespace option

struct Schedule {
  int option;
  const char* title;         // the report title
  const char* screen_title;  // row 1 of the screen while it prints
  void (*print)(ReportOutput& report, const ScheduleBooks& books, std::string_view title);
};

// The schedule of an option 1-6; nullptr for any other.
const Schedule* find_schedule(int option);
// What an option prints: its schedule, or all six in order for 99; empty
// for an option that names none.
std::vector<const Schedule*> schedules_of(int option);

// Each schedule sets its heading with the title and prints its pages, from
// the first heading to its totals; the caller opens and ends the report.
void print_gl_accounts(ReportOutput& report, const ScheduleBooks& books, std::string_view title);
void print_customers_by_number(ReportOutput& report, const ScheduleBooks& books,
                               std::string_view title);
void print_customers_by_name(ReportOutput& report, const ScheduleBooks& books,
                             std::string_view title);
void print_customers_by_category(ReportOutput& report, const ScheduleBooks& books,
                                 std::string_view title);
void print_customers_by_billing_type(ReportOutput& report, const ScheduleBooks& books,
                                     std::string_view title);
void print_repetitive_charges(ReportOutput& report, const ScheduleBooks& books,
                              std::string_view title);

// Prints the schedules of one command, each a report of its own that starts
// at page 1. The operator's END or FLUSH ends the command: the schedules
// after the one that was ended are not printed. True when the command ran
// to its end.
bool print_command(ReportOutput& report, const ScheduleBooks& books, int option,
                   const std::function<void(const Schedule&)>& starting = nullptr);

// What the schedules share: the heading of the run's as-of date with the
// title and column headings, printed at once so that an empty list still
// shows what it is; an amount of the report format without its leading
// blanks, so that a column placed before it is never cut ("12.34 ",
// "5.00-"); and the rules under and after a money column.
void begin_schedule(ReportOutput& report, std::string_view title,
                    std::vector<std::string> column_headings);
std::string amount_text(double cents);
// A key stored as a number (a configured account, a type P customer's
// charge code) as the 16-bit key it stands for: a value no key can hold is
// taken as the nearest one, which the lists are then unlikely to hold.
int key_of(double number);
// The word after a count: "1 Customer", "3 Customers".
std::string_view counted(size_t count, std::string_view one, std::string_view many);
constexpr std::string_view kTotalRule = "------------";
constexpr std::string_view kDoubleRule = "============";

// Start-up: the heading, the company's files, then the schedules of the
// current command and of the schedule commands queued right after it.
// Does not return.
void run_current_command(Program& program);

}  // namespace arbill::sched
