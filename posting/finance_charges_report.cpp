// The finance-charge report: every customer charged on two lines, with its
// current charges and charge on the first, the amount subject to the
// charge and the ending balance on the second; then the summary page.
#include "finance_charges.hpp"
#include "report/amount_format.hpp"

namespace arbill::posting {

namespace {

constexpr std::string_view kTitle = "A/R Finance Charges";
// The padding sets the words over the columns defined below: "Subject" fills columns 43 to 49 and
// its amounts end at 50. Moving a column means changing both places.
const std::vector<std::string> kColumnHeadings = {
    std::string(42, ' ') + "Amount" + std::string(21, ' '),
    "Account" + std::string(25, ' ') + "Current   Subject   Finance    Ending",
    "No.  Customer Name              Charges   To F/C    Charges    Balance",
};

constexpr int kLinesPerCustomer = 4;  // room asked for: a blank line and two lines
constexpr int kNameColumn = 6;
constexpr int kCurrentChargesEnd = 40;
constexpr int kChargeEnd = 60;
// The second line's amounts are staggered against the first line's: 50 lies between 40 and 60, and
// 71 is to the right of both.
constexpr int kSubjectEnd = 50;
constexpr int kEndingBalanceEnd = 71;

constexpr std::string_view kSummaryTitle = "S u m m a r y";
constexpr int kSummaryTitleColumn = 30;
constexpr int kBlankLinesUnderTitle = 6;
constexpr int kSummaryColumn = 12;
constexpr int kRuleEnd = 59;
constexpr std::string_view kRule = "--------------";
constexpr std::string_view kDoubleRule = "==============";

}  // namespace

void FinanceChargeTotals::add(const CustomerFinanceCharge& charge) {
  ++customers;
  current_charges += charge.current_charges;
  subject += charge.subject;
  charges += charge.charge;
  ending_balance += charge.ending_balance;
}

ReportHeading FinanceChargeReport::heading() {
  ReportHeading heading;
  heading.title = std::string(kTitle);
  heading.blank_line = false;
  heading.column_headings = kColumnHeadings;
  return heading;
}

void FinanceChargeReport::print_customer(int number, const std::string& name,
                                         const CustomerFinanceCharge& charge) {
  // Room for the whole group is asked once, before its first line, rather than line by line.
  report_.need_room(kLinesPerCustomer);
  report_.put_blank_line();
  report_.place(1, std::to_string(number));
  report_.place(kNameColumn, name);
  report_.right_align(kCurrentChargesEnd, format_amount(charge.current_charges));
  report_.right_align(kChargeEnd, format_amount(charge.charge));
  report_.put_line();
  report_.right_align(kSubjectEnd, format_amount(charge.subject));
  report_.right_align(kEndingBalanceEnd, format_amount(charge.ending_balance));
  report_.put_line();
  // Added after both lines are put out, so a customer whose printing is broken off by
  // ReportStopped is not in the totals.
  totals_.add(charge);
}

void FinanceChargeReport::summary_line(std::string_view label, double amount) {
  // The label and the amount are placed as one text, so the labels must all have the same length.
  // Each is padded to 33 characters, which from column 12 starts every amount at column 45.
  report_.place(kSummaryColumn, std::string(label) + format_amount(amount));
  report_.put_line();
}

// Prints what print_customer has gathered in this same object, so it comes after the last
// customer. With nobody charged it still prints a page, with 0 customers and totals of 0.
void FinanceChargeReport::print_summary() {
  // Switched off before the page is started, so that the summary page goes without the customer
  // columns. It is not switched on again here, so customers printed afterwards would lack their
  // headings.
  report_.heading().show_column_headings = false;
  report_.start_page();
  report_.place(kSummaryTitleColumn, kSummaryTitle);
  report_.put_line();
  for (int i = 0; i < kBlankLinesUnderTitle; ++i) report_.put_blank_line();
  report_.place(kSummaryColumn,
                "Finance charges posted for " + std::to_string(totals_.customers) + " customers.");
  report_.put_line();
  report_.put_blank_line();
  summary_line("Total Current Charges:           ", totals_.current_charges);
  summary_line("Total Subject To Finance Charge: ", totals_.subject);
  summary_line("Total Finance Charges Posted:    ", totals_.charges);
  report_.right_align(kRuleEnd, kRule);
  report_.put_line();
  // The sum of the customers' own ending balances. It is not the sum of the three amounts above
  // the rule, although the layout looks like an addition.
  summary_line("Total Ending Balance:            ", totals_.ending_balance);
  report_.right_align(kRuleEnd, kDoubleRule);
  report_.put_line();
}

}  // namespace arbill::posting
