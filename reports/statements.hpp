// Command 38, statements and past-due notices: what the run, its dialog and
// the statement form share.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "balances/statement_balance.hpp"
#include "config/company_config.hpp"
#include "report/report_output.hpp"
#include "report_company.hpp"

namespace arbill::reports {

// The statement options of the queue entry.
namespace statement_option {
constexpr int kAll = 1;
constexpr int kSelective = 2;
constexpr int kPastDueNotices = 3;
constexpr int kActive = 4;
}  // namespace statement_option

// What the operator chose for the run.
struct StatementRun {
  int option = statement_option::kAll;
  bool print_zero_balances = true;      // asked for all statements only
  std::array<std::string, 2> messages;  // the special message lines
  std::string due_date;                 // "MM/DD/YY"; empty: no due-date line
};

// ---- the run dialog (statement_dialog.cpp) ----

// "Do you wish to print statements with zero balances?"; false when the
// operator ended the run.
bool ask_zero_balances(Ui& ui, StatementRun& run);
// The special message lines and, but for past-due notices, the payment-due
// date, until the operator confirms them; false when the operator ended
// the run.
bool ask_run_settings(Ui& ui, StatementRun& run);
// Selective statements: the next customer's position in the customer list,
// its number and name shown beside the run's settings and kept in shown
// (what is shown until the next number is typed); 0 when the operator
// ended the run.
int ask_statement_customer(Ui& ui, ReportCompany& company, const StatementRun& run,
                           std::string& shown);
// A typed payment-due date as "MM/DD/YY": six digits MMDDYY or eight
// characters MM/DD/YY, of a real day of 1980-2079 (the year read in the
// window); nullopt when it is none.
std::optional<std::string> payment_due_date(std::string_view typed);

// ---- the statement form (statement_form.cpp) ----

class StatementForm {
 public:
  StatementForm(ReportOutput& report, const StatementRun& run, const CompanyConfig& config,
                std::string statement_date);

  // The statement of one customer, on as many forms as its items need.
  void print(const Customer& customer, const CustomerBalance& balance,
             const StatementBalance& statement);
  // One form of X's where each field of a statement goes.
  void print_alignment_pattern();

 private:
  struct Page {
    const Customer* customer;
    int number;  // 0: no page numbers
    bool first;
  };
  void put_line();
  void put_blank_line() { put_line(); }
  // count blank lines, the line being composed empty.
  void blank_lines(int count);
  // Blank lines until the line about to be printed is the given one.
  void blank_until(int line);
  void start_form();
  // A printer that draws the stock (the PDF printer) is told where each
  // form begins, what it shows, and whose statement it is.
  int first_body_line() const;
  print_stream::Form stock(char billing, bool page_numbers) const;
  void begin_first_form(const Customer& customer, const StatementBalance& statement,
                        const Page& page);
  void begin_further_form(const Customer& customer, const Page& page);
  void heading(const Page& page);
  void item_line(const BalanceItem& item, double balance);
  void continue_on_next_form(Page& page);
  void foot(const Customer& customer, const StatementBalance& statement);

  ReportOutput& report_;
  const StatementRun& run_;
  const CompanyConfig& config_;
  std::string statement_date_;
  bool balance_forward_;
  int next_line_;  // the line of the form about to be printed, from 1
};

}  // namespace arbill::reports
