// Command 38, Print Statements: a statement form per customer from the
// posted ledger, for every customer, selected customers, the customers past
// due (the notices) or those with anything owed or posted. On the printer
// the forms are put in and aligned first, and the operator is reminded to
// take them out at the end, however the run ended. The company files are
// read, never written.
#include "statements.hpp"

#include "dates.hpp"
#include "help.hpp"
#include "reports.hpp"

namespace arbill::reports {

namespace {

constexpr std::string_view kScreenTitles[] = {
    "",
    " A/R - Print All Statements ",
    " A/R - Selective Statements ",
    " A/R - Past Due Notices ",
    " A/R - Print Active Statements ",
};
constexpr std::string_view kLedgerNotPosted = "A/R Ledger Not Posted";
constexpr std::string_view kInsertForms = "Insert statement forms in the printer.";
constexpr std::string_view kEndedCommand = "The Print Statements";
constexpr int kAlignRow = 12;
constexpr int kAlignFromCentre = -16;

// An option the menu cannot queue is taken as all statements.
int statement_option_of(const Session& session) {
  int option = session.current_command().option;
  return option >= statement_option::kAll && option <= statement_option::kActive
             ? option
             : statement_option::kAll;
}

// "Align the form?" until the answer is "N", an alignment pattern for each
// "Y"; false when the operator ended the run.
bool forms_aligned(Ui& ui, StatementForm& form) {
  std::string_view question = "Align the form? (Y/N)";
  for (;;) {
    int column = ui.centre() + kAlignFromCentre;
    ui.locate_clear_line(kAlignRow, 0);
    ui.print_at(kAlignRow, column, question, Colour::kLabel);
    ui.colour(Colour::kData);
    FieldResult answer = ui.field_default_at(
        kAlignRow, column + static_cast<int>(question.size()) + 1, field::kYesNo, 1, "Y");
    ui.colour(Colour::kNormal);
    if (answer.exit == exit_code::kAction1) return false;
    if (answer.exit != exit_code::kEntered && answer.exit != exit_code::kEmpty) continue;
    if (answer.text == "N") return true;
    form.print_alignment_pattern();
    question = "Another alignment? (Y/N)";
  }
}

// The forms, the zero-balance question and the dialog; false when the
// operator ended the run on the way.
bool ready_to_print(Ui& ui, bool on_forms, StatementForm& form, StatementRun& run) {
  use_end_key_only_after_printing(ui);
  if (on_forms) {
    wait_for_forms(ui, kInsertForms);
    if (!forms_aligned(ui, form)) return false;
  }
  if (run.option == statement_option::kAll && !ask_zero_balances(ui, run)) return false;
  return ask_run_settings(ui, run);
}

bool is_selected(const StatementRun& run, const Customer& customer,
                 const StatementBalance& statement) {
  if (run.option == statement_option::kPastDueNotices) return gets_past_due_notice(statement);
  if (run.option == statement_option::kActive ||
      (run.option == statement_option::kAll && !run.print_zero_balances))
    return has_balance_or_activity(customer, statement);
  return true;
}

class StatementPrinting {
 public:
  StatementPrinting(ReportCompany& company, StatementForm& form, const StatementRun& run)
      : company_(company), form_(form), run_(run), options_(statement_options(company.config())) {}

  void print_customer(int position) {
    const Customer& customer = company_.customer_at(position);
    CustomerBalance balance = compute_balance(customer, company_.chain_of(customer), options_);
    StatementBalance statement = settle_statement(customer, balance, options_);
    if (is_selected(run_, customer, statement)) form_.print(customer, balance, statement);
  }

 private:
  ReportCompany& company_;
  StatementForm& form_;
  const StatementRun& run_;
  BalanceOptions options_;
};

void print_run(ReportCompany& company, ReportOutput& report, StatementForm& form,
               const StatementRun& run) {
  Ui& ui = company.program().ui();
  StatementPrinting printing(company, form, run);
  if (run.option == statement_option::kSelective) {
    std::string shown;
    while (int position = ask_statement_customer(ui, company, run, shown)) {
      report.draw_printing_keys();
      printing.print_customer(position);
    }
    return;
  }
  report.draw_printing_keys();
  for (int p = company.customers_begin(); p < company.customers_end(); ++p) {
    report.poll();
    printing.print_customer(p);
  }
}

}  // namespace

void print_statements(Program& program) {
  Session& session = program.session();
  Ui& ui = program.ui();
  StatementRun run;
  run.option = statement_option_of(session);
  std::string_view title = kScreenTitles[run.option];
  ReportCompany company(program, title);
  if (company.status().item_int(status_item::kJournalState) != journal_state::kPosted) {
    ui.message(kLedgerNotPosted, advice::kPostLedgerFirst);
    program.hand_off("QRN");
  }

  ReportOutput report(session, ui, company.config().name);
  report.open();
  bool on_forms = report.destination() != report_destination::kScreen;
  StatementForm form(report, run, company.config(),
                     date_text(company.status().item(status_item::kLastPostingDate)));
  try {
    if (ready_to_print(ui, on_forms, form, run)) print_run(company, report, form, run);
  } catch (const ReportStopped&) {
    // The operator ended the run; it still gets its end.
  }
  draw_heading(program, title, session.company_code());
  report.end_report();
  if (on_forms) forms_end_notice(ui, kEndedCommand);
  program.hand_off("QRN");
}

}  // namespace arbill::reports
