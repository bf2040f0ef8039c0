// Command 37, Print Account Analysis: an eight-line block per customer with
// its balance over the ageing intervals, the year's and the account's life
// counters, the year's finance charges and charges, the high balance, the
// telephone and the category. The option chooses the customers: all,
// selected ones, those past due now, those past due this year, or those
// whose finance charges are waived. The company files are read, never
// written.
#include "account_analysis.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "balances/account_figures.hpp"
#include "balances/ageing_summary.hpp"
#include "command_numbers.hpp"
#include "dates.hpp"
#include "report/amount_format.hpp"
#include "report/report_output.hpp"
#include "reports.hpp"

namespace arbill::reports {

namespace {

struct OptionTexts {
  std::string_view screen_title;
  std::string_view subtitle;
};
constexpr OptionTexts kOptions[] = {
    {"", ""},
    {" A/R - Account Analysis - All ", "All Accounts"},
    {" A/R - Selective Accounts ", "Selected Accounts"},
    {" A/R - Current Past Due Accounts ", "Current Past Due Accounts"},
    {" A/R - YTD Past Due Accounts ", "YTD Past Due Accounts"},
    {" A/R - Waive Finance Charge Accounts ", "Waive Finance Charge Accounts"},
};
constexpr std::string_view kTitle = "Account Analysis";
constexpr int kPageEnd = 73;  // "Page n" ends here, and the rule is as long

// The block: a left part from column 1, an amount ending at column 38, a
// label, a value and its caption from column 60. The first line has its
// label and value one column further right.
constexpr int kBlockLines = 8;
constexpr int kBillingColumn = 7;
constexpr int kAmountEnd = 38;
constexpr int kLabelColumn = 40;
constexpr int kFirstLabelColumn = 42;
constexpr int kValueEnd = 58;
constexpr int kFirstValueEnd = 59;
constexpr int kCaptionColumn = 60;
constexpr std::string_view kBlockRule =
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";
constexpr std::string_view kFinanceChargesCharged = "Y";  // any other flag waives them

// "Accounts Printed" wants room for itself and the two blank lines above it.
constexpr int kCountRoom = 3;

// An option the menu cannot queue is taken as all accounts.
int analysis_option_of(const Session& session) {
  int option = session.current_command().option;
  return option >= analysis_option::kAll && option <= analysis_option::kWaiveFinanceCharge
             ? option
             : analysis_option::kAll;
}

// A number as the counters show it: with the blank of its sign.
std::string signed_text(int number) {
  return number < 0 ? std::to_string(number) : " " + std::to_string(number);
}

// An amount given as a value: without the blanks the amount format puts
// before it, so that it leaves the label beside it whole.
std::string value_amount(double cents) {
  std::string text = format_amount(cents);
  return text.substr(std::min(text.find_first_not_of(' '), text.size() - 1));
}

// The texts of a line stand where the customer, the figures or the block
// keep them; a line copies none of them.
struct BlockLine {
  std::string_view left;
  double amount;
  std::string_view label;
  std::string_view value;
  std::string_view caption;
};

class AccountAnalysis {
 public:
  AccountAnalysis(ReportCompany& company, int option)
      : company_(company),
        option_(option),
        labels_(
            interval_labels(ageing_interval_days(company.config()), IntervalLabelForm::kAnalysis)),
        options_(analysis_options(company.config())) {}

  void run() {
    if (option_ != analysis_option::kSelective) {
      print_all();
      return;
    }
    // Selections one after another, until the operator leaves the screen.
    for (;;) {
      Program& program = company_.program();
      draw_heading(program, kOptions[option_].screen_title, program.session().company_code());
      std::vector<int> positions = select_analysis_customers(program.ui(), company_);
      if (positions.empty()) return;
      print_selection(positions);
    }
  }

 private:
  void open_report() {
    Program& program = company_.program();
    report_ =
        std::make_unique<ReportOutput>(program.session(), program.ui(), company_.config().name);
    ReportHeading heading;
    heading.title = kTitle;
    heading.subtitle = kOptions[option_].subtitle;
    heading.date = company_.posting_date();
    heading.page_end_column = kPageEnd;
    heading.rule_width = kPageEnd;
    heading.blank_line = false;
    report_->set_heading(std::move(heading));
    report_->open();
  }

  void print_all() {
    open_report();
    try {
      report_->start_page();
      int printed = 0;
      for (int p = company_.customers_begin(); p < company_.customers_end(); ++p) {
        report_->poll();
        if (print_customer(p)) ++printed;
      }
      report_->need_room(kCountRoom);
      report_->put_blank_line();
      report_->put_blank_line();
      report_->put_line(signed_text(printed) + " Accounts Printed");
    } catch (const ReportStopped&) {
      // The operator ended the report; it still gets its end.
    }
    report_->end_report();
  }

  void print_selection(const std::vector<int>& positions) {
    open_report();
    try {
      for (size_t i = 0; i < positions.size(); ++i) {
        if (i == 0) {
          report_->start_page();
        } else {
          report_->poll();
        }
        print_customer(positions[i]);
      }
    } catch (const ReportStopped&) {
      // As above.
    }
    report_->end_report();
  }

  // The customer's block, unless the option passes it over.
  bool print_customer(int position) {
    const Customer& customer = company_.customer_at(position);
    if (option_ == analysis_option::kWaiveFinanceCharge &&
        customer.finance_charge == kFinanceChargesCharged)
      return false;
    CustomerChain chain = company_.chain_of(customer, analysis_chain_limit(options_.method),
                                            ZeroAmounts::kPassedOver);
    CustomerBalance balance = compute_balance(customer, std::move(chain), options_);
    AccountFigures figures = account_figures(customer, balance, options_.method);
    if (option_ == analysis_option::kCurrentPastDue && !figures.past_due) return false;
    if (option_ == analysis_option::kYtdPastDue && !figures.past_due &&
        customer.counters[counter_slot::kPastDueYtd] <= 0)
      return false;
    print_block(customer, balance, figures);
    return true;
  }

  void print_block(const Customer& customer, const CustomerBalance& balance,
                   const AccountFigures& figures) {
    report_->need_room(kBlockLines);
    const auto& counters = customer.counters;
    std::string last_date = date_text(figures.last_date);
    if (last_date.empty()) last_date = std::string(8, ' ');
    std::string number = std::to_string(customer.number);
    number.resize(kBillingColumn - 1, ' ');
    const std::string numbered = number + "(" + figures.billing + ")";
    const std::string finance_charges = value_amount(figures.finance_charges_ytd);
    const std::string billed_ytd = signed_text(counters[counter_slot::kBilledYtd]);
    const std::string billed_life = signed_text(counters[counter_slot::kBilledLife]);
    const std::string past_due_ytd = signed_text(counters[counter_slot::kPastDueYtd]);
    const std::string past_due_life = signed_text(counters[counter_slot::kPastDueLife]);
    const std::string phone = "Phone: " + customer.telephone_text();
    const std::string last_transaction = "Last Tran   " + last_date;
    const BlockLine lines[] = {
        {numbered, balance.ending, "Balance", finance_charges, "F.C. YTD "},
        {customer.name, balance.intervals[0], labels_[0], billed_ytd, "Billed YTD"},
        {customer.address[0], balance.intervals[1], labels_[1], billed_life, "Billed Life"},
        {customer.address[1], balance.intervals[2], labels_[2], past_due_ytd, "Past Due YTD"},
        {customer.address[2], balance.intervals[3], labels_[3], past_due_life, "Past Due Life"},
        {phone, figures.high_balance, "High Balance", customer.finance_charge, "Charge F.C.?"},
        {last_transaction, figures.charges_ytd, "Charges YTD", customer.category, "Category"},
    };
    bool first = true;
    for (const BlockLine& line : lines) {
      report_->place(1, line.left);
      report_->right_align(kAmountEnd, format_amount(line.amount));
      report_->place(first ? kFirstLabelColumn : kLabelColumn, line.label);
      report_->right_align(first ? kFirstValueEnd : kValueEnd, line.value);
      report_->place(kCaptionColumn, line.caption);
      report_->put_line();
      first = false;
    }
    report_->put_line(kBlockRule);
  }

  ReportCompany& company_;
  int option_;
  std::array<std::string, kAgeingIntervals> labels_;
  BalanceOptions options_;
  std::unique_ptr<ReportOutput> report_;
};

void run_current_analysis(ReportCompany& company) {
  AccountAnalysis(company, analysis_option_of(company.program().session())).run();
}

}  // namespace

void run_queued_analyses(ReportCompany& company) {
  Program& program = company.program();
  Session& session = program.session();
  while (session.ses(layout::ses::kNextCommand) == command::kAccountAnalysis) {
    session.advance_queue();
    draw_heading(program, kOptions[analysis_option_of(session)].screen_title,
                 session.company_code());
    run_current_analysis(company);
  }
  program.hand_off("QRN");
}

void print_account_analysis(Program& program) {
  ReportCompany company(program, kOptions[analysis_option_of(program.session())].screen_title);
  company.without_entry_texts();  // the blocks show no entry's texts
  run_current_analysis(company);
  run_queued_analyses(company);
}

}  // namespace arbill::reports
