// Command 33, Post A/R General Ledger: the receivables general ledger of the
// period as the ledger posting left it. For every G/L account with activity
// the summary lines of the period totals and of the account's own totals,
// its general-journal lines, and its net amount; then the grand total. It
// shows what the transfer to general accounting will carry, and changes no
// file.
#include <cmath>

#include "dates.hpp"
#include "files/cached_records.hpp"
#include "files/chains.hpp"
#include "files/company_files.hpp"
#include "files/gl_account_file.hpp"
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

// Summary kinds of the folio table.
namespace kind {
constexpr int kJournalLine = 1;
constexpr int kInvoiceRegister = 5;
constexpr int kCollections = 6;
}  // namespace kind

// The period totals of the status file, each on the configured account it
// belongs to.
struct PeriodSummary {
  int total;
  int configured_account;  // the configuration number naming the account
  int kind;
  std::string_view text;
  bool left_out_when_zero;
};
constexpr PeriodSummary kPeriodSummaries[] = {
    {period_total::kSales, config_number::kReceivables, 7, " Sales Summary", false},
    {period_total::kCollections, config_number::kReceivables, 8, " Collections Summary", false},
    {period_total::kCashSales, config_number::kCash, 9, " Sales Summary", false},
    {period_total::kFinanceCharges, config_number::kReceivables, 10, " Finance Charges Summary",
     true},
    {period_total::kFinanceIncome, config_number::kFinanceCharge, 11, " Finance Charges Summary",
     false},
};
constexpr int kConfiguredAccounts[] = {config_number::kReceivables, config_number::kCash,
                                       config_number::kFinanceCharge};

constexpr int kNameColumn = 6;
constexpr int kTextColumn = 6;
constexpr int kFolioColumn = 36;
constexpr int kDetailEnd = 56;
constexpr int kBalanceEnd = 70;
constexpr std::string_view kRule = "------------";
constexpr std::string_view kDoubleRule = "============";

bool is_configured_account(const CompanyConfig& config, int number, int configuration) {
  return config.numbers[configuration] == number;
}

bool is_any_configured_account(const CompanyConfig& config, int number) {
  for (int configuration : kConfiguredAccounts)
    if (is_configured_account(config, number, configuration)) return true;
  return false;
}

class GeneralLedgerReport {
 public:
  GeneralLedgerReport(ReportOutput& report, const Company& company, const JournalFile& journal)
      : report_(report), company_(company), journal_(journal) {}

  void print_account(const GlAccount& account);
  void print_totals();

 private:
  void summary_line(int kind, std::string_view text, double amount);
  bool has_activity(const GlAccount& account) const;

  ReportOutput& report_;
  const Company& company_;
  const JournalFile& journal_;
  double account_balance_ = 0;
  double grand_total_ = 0;
};

bool GeneralLedgerReport::has_activity(const GlAccount& account) const {
  return account.first_line != 0 || account.invoice_total != 0 || account.receipts_total != 0 ||
         is_any_configured_account(company_.config, account.number);
}

void GeneralLedgerReport::summary_line(int kind, std::string_view text, double amount) {
  report_.need_room(1);
  report_.place(kTextColumn, text);
  report_.place(kFolioColumn, folio(kind));
  report_.right_align(kDetailEnd, format_amount(amount));
  report_.put_line();
  account_balance_ += amount;
}

void GeneralLedgerReport::print_account(const GlAccount& account) {
  if (!has_activity(account)) return;
  const CompanyConfig& config = company_.config;
  report_.need_room(2);
  report_.put_blank_line();
  report_.place(1, std::to_string(account.number));
  report_.place(kNameColumn, account.name);
  report_.put_line();
  account_balance_ = 0;

  for (const PeriodSummary& summary : kPeriodSummaries) {
    if (!is_configured_account(config, account.number, summary.configured_account)) continue;
    double amount = company_.status.totals[summary.total];
    if (summary.left_out_when_zero && amount == 0) continue;
    summary_line(summary.kind, summary.text, amount);
  }
  // The finance-charge entries' distributions are in the account's invoice
  // total already, and their summary line has shown them.
  double invoices = account.invoice_total;
  if (is_configured_account(config, account.number, config_number::kFinanceCharge))
    invoices -= company_.status.totals[period_total::kFinanceIncome];
  if (invoices != 0) summary_line(kind::kInvoiceRegister, " Invoice Register Summary", invoices);
  if (account.receipts_total != 0)
    summary_line(kind::kCollections, " Collections Summary", account.receipts_total);

  int last_record = company_.status.item_int(status_item::kLastJournalRecord);
  ChainWalk lines(journal_, ChainKind::kAccount, account.first_line, last_record);
  ChainEntry line;
  while (lines.next(line))
    summary_line(kind::kJournalLine, " JE # " + std::to_string(std::lround(line.entry_number)),
                 line.amount);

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
  char drive = session.data_drive();
  std::string code = session.company_code();
  JournalFile journal;
  CachedRecords accounts;
  must(journal.read_all(company_file_name(drive, code, CompanyFileKind::kJournal)));
  must(accounts.read_all(company_file_name(drive, code, CompanyFileKind::kGlAccounts),
                         gl_account_layout::kRecordLength));

  ReportOutput report(session, program.ui(), company.config.name);
  report.set_heading(general_ledger_heading(company.status));
  report.open();
  GeneralLedgerReport ledger(report, company, journal);
  try {
    int end = directory.list_end(directory_list::kGlAccounts);
    for (int p = directory.list_begin(directory_list::kGlAccounts); p < end; ++p) {
      report.poll();
      GlAccount account;
      must(read_gl_account(accounts, directory.record(p), account));
      ledger.print_account(account);
    }
    ledger.print_totals();
  } catch (const ReportStopped&) {
    // The operator ended the report; it still gets its end.
  }
  report.end_report();
}

}  // namespace arbill::posting
