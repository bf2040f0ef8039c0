// Command 33, Post A/R General Ledger: the receivables general ledger of the
// period as the ledger posting left it. For every G/L account with activity
// the summary lines of the period totals and of the account's own totals,
// its general-journal lines, and its net amount; then the grand total. It
// shows what the transfer to general accounting will carry, and changes no
// file.
#include "dates.hpp"
#include "general_ledger_books.hpp"
#include "posting.hpp"
#include "report/amount_format.hpp"
#include "report/report_output.hpp"

namespace arbill::posting {

namespace {

constexpr std::string_view kTitle = "Accounts Receivable General Ledger";
const std::vector<std::string> kColumnHeadings = {
    "Acct" + std::string(47, ' ') + "Current Period",
    "No.  Account Name                Folio           Detail       Balance",
};

constexpr int kNameColumn = 6;
constexpr int kTextColumn = 6;
constexpr int kFolioColumn = 36;
constexpr int kDetailEnd = 56;
constexpr int kBalanceEnd = 70;
constexpr std::string_view kRule = "------------";
constexpr std::string_view kDoubleRule = "============";

class GeneralLedgerReport {
 public:
  GeneralLedgerReport(ReportOutput& report, const Company& company, const JournalFile& journal)
      : report_(report), company_(company), journal_(journal) {}

  void print_account(const GlAccount& account);
  void print_totals();

 private:
  void summary_line(int kind, std::string_view text, double amount);

  ReportOutput& report_;
  const Company& company_;
  const JournalFile& journal_;
  double account_balance_ = 0;
  double grand_total_ = 0;
};

void GeneralLedgerReport::summary_line(int kind, std::string_view text, double amount) {
  report_.need_room(1);
  report_.place(kTextColumn, text);
  report_.place(kFolioColumn, folio(kind));
  report_.right_align(kDetailEnd, format_amount(amount));
  report_.put_line();
  account_balance_ += amount;
}

void GeneralLedgerReport::print_account(const GlAccount& account) {
  if (!account_has_activity(company_.config, account)) return;
  report_.need_room(2);
  report_.put_blank_line();
  report_.place(1, std::to_string(account.number));
  report_.place(kNameColumn, account.name);
  report_.put_line();
  account_balance_ = 0;
  for (const AccountActivityLine& line :
       account_activity(company_.config, company_.status, journal_, account))
    summary_line(line.kind, line.text, line.amount);
  report_.right_align(kBalanceEnd, format_amount(account_balance_));
  report_.put_line();
  grand_total_ += account_balance_;
}

void GeneralLedgerReport::print_totals() {
  report_.need_room(4);
  report_.right_align(kDetailEnd, kRule);
  report_.right_align(kBalanceEnd, kRule);
  report_.put_line();
  report_.place(kTextColumn, "Totals");
  report_.right_align(kDetailEnd, format_amount(grand_total_));
  report_.put_line();
  report_.right_align(kBalanceEnd, format_amount(grand_total_));
  report_.put_line();
  report_.right_align(kDetailEnd, kDoubleRule);
  report_.right_align(kBalanceEnd, kDoubleRule);
  report_.put_line();
}

// The date of the heading is the last posting date, not the as-of date.
ReportHeading general_ledger_heading(const CompanyStatus& status) {
  ReportHeading heading;
  heading.title = std::string(kTitle);
  std::string date = date_text(status.item(status_item::kLastPostingDate));
  heading.date = date.empty() ? std::string(8, ' ') : date;
  heading.column_headings = kColumnHeadings;
  return heading;
}

}  // namespace

void print_general_ledger(Program& program, Company& company) {
  const Directory& directory = company.directory;
  if (directory.list_size(directory_list::kGlAccounts) <= 0) return;

  Session& session = program.session();
  GeneralLedgerBooks books;
  books.read(session);

  ReportOutput report(session, program.ui(), company.config.name);
  report.set_heading(general_ledger_heading(company.status));
  report.open();
  GeneralLedgerReport ledger(report, company, books.journal);
  try {
    int end = directory.list_end(directory_list::kGlAccounts);
    for (int p = directory.list_begin(directory_list::kGlAccounts); p < end; ++p) {
      report.poll();
      ledger.print_account(books.account_at(directory, p));
    }
    ledger.print_totals();
  } catch (const ReportStopped&) {
    // The operator ended the report; it still gets its end.
  }
  report.end_report();
}

}  // namespace arbill::posting
