// The summary page that ends each journal listing: the printed amounts by
// G/L account in directory order, their total and, in an invoice register
// with finance charges, the finance-charge account after them.
#include "journal_listing.hpp"
#include "report/amount_format.hpp"

namespace arbill::posting {

namespace {

namespace column {
constexpr int kTitle = 30;
constexpr int kAccountEnd = 10;
constexpr int kName = 14;
constexpr int kTotalEnd = 56;
}  // namespace column

constexpr int kRoomForAccountLine = 4;
constexpr int kRoomForTotalGroup = 5;

void print_account_line(ReportOutput& report, int account, const std::string& name, double amount) {
  report.right_align(column::kAccountEnd, std::to_string(account));
  report.place(column::kName, name);
  report.right_align(column::kTotalEnd, format_amount(amount));
  report.put_line();
}

// The double rule is left to print_summary, since only the last total gets it.
void print_total_line(ReportOutput& report, const char* words, double amount) {
  report.right_align(column::kTotalEnd, "----------");
  report.put_line();
  report.place(column::kName, words);
  report.right_align(column::kTotalEnd, format_amount(amount));
  report.put_line();
}

void print_summary_title(ReportOutput& report) {
  report.place(column::kTitle, "S u m m a r y");
  report.put_line();
  report.put_blank_line();
  report.put_blank_line();
  // Printed as text, because the page heading's own column headings are switched off on summary
  // pages.
  report.put_line("      Acct   Name                                  Total");
  report.put_blank_line();
}

}  // namespace

void print_summary(JournalListing& listing, double finance_charges) {
  // Finance charges are not in line_count, so a register holding nothing but finance charges still
  // gets its summary.
  if (listing.line_count() == 0 && finance_charges == 0) return;
  ReportOutput& report = listing.report();
  // Summary pages carry the heading without the column headings.
  report.heading().show_column_headings = false;
  report.start_page();
  print_summary_title(report);

  const Company& company = listing.company();
  const Directory& directory = company.directory;
  double total = 0;
  for (int p = directory.list_begin(directory_list::kGlAccounts);
       p < directory.list_end(directory_list::kGlAccounts); ++p) {
    // Lines are tested, not the sum: an account with 50.00 and -50.00 is listed with a zero total.
    // Of equal directory keys only the first position collects amounts, so this loop does not list
    // an account twice.
    if (listing.account_lines(p) == 0) continue;
    report.need_room(kRoomForAccountLine);
    int account = directory.key(p);
    print_account_line(report, account, listing.account_name(account), listing.account_total(p));
    total += listing.account_total(p);
  }

  bool with_finance_charges =
      listing.command() == command::kPrintInvoiceRegister && finance_charges != 0;
  report.need_room(kRoomForTotalGroup);
  // With 500.00 on the accounts and 12.00 of finance charges, this prints 500.00 as Total
  // Invoices, then the finance-charge account with 12.00 and a Total of 512.00.
  print_total_line(report, with_finance_charges ? "Total Invoices" : "Total", total);
  if (with_finance_charges) {
    report.need_room(kRoomForTotalGroup);
    // The account comes from the company configuration, not from the charges' distributions. If
    // ordinary distributions also went to it, it appears once in the list above and again here.
    int account = static_cast<int>(company.config.numbers[config_number::kFinanceCharge]);
    print_account_line(report, account, listing.account_name(account), finance_charges);
    print_total_line(report, "Total", total + finance_charges);
  }
  report.right_align(column::kTotalEnd, "==========");
  report.put_line();
}

}  // namespace arbill::posting
