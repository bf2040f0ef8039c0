// The statement form: 42 lines of preprinted paper, the company at the top,
// the customer's address in the window, the items with a running balance in
// the middle, the minimum payment, the ageing line and the special messages
// at the foot. A customer with more items than the middle holds goes on to
// further forms.
#include "dates.hpp"
#include "report/amount_format.hpp"
#include "statements.hpp"

namespace arbill::reports {

namespace {

// Where everything stands on the form: lines from 1, columns from 1.
namespace form {
constexpr int kLines = 42;
// The company heading: its name on line 1 and its four texts on lines 2-5.
constexpr int kPageLabelEnd = 67;  // "Page", on line 1
constexpr int kPageNumberColumn = 69;
constexpr int kCompanyTexts = 4;
// The customer.
constexpr int kCustomerLine = 11;
constexpr int kAddressColumn = 10;  // name and address lines
constexpr int kNumberEnd = 68;
constexpr int kDateColumn = 71;
constexpr int kNoticeLine = 18;  // the past-due banner or the payment-due date
constexpr int kPastDueColumn = 14;
constexpr int kDueDateColumn = 26;
constexpr int kBlanksAfterNotice = 3;
constexpr int kForwardColumn = 19;
// The items.
constexpr int kItemDateColumn = 1;
constexpr int kReferenceColumn = 10;
constexpr int kDescriptionColumn = 19;
constexpr size_t kDescriptionWidth = 20;
constexpr int kChargeEnd = 51;
constexpr int kCreditEnd = 63;
constexpr int kBalanceEnd = 79;
constexpr int kLastItemLine = 33;
constexpr int kContinuedLine = 38;
constexpr int kContinuedColumn = 29;
// The foot.
constexpr int kMinimumPaymentLine = 32;
constexpr int kMinimumPaymentLabelEnd = 60;
constexpr int kAgeingLine = 36;
constexpr int kAgeingEnd[kAgeingIntervals] = {19, 34, 49, 64};
constexpr int kMessageWidth = 72;
constexpr int kBlanksAtFoot = 3;
// A customer with more items than this gets page numbers on its forms.
constexpr size_t kItemsWithoutPageNumbers = 11;
}  // namespace form

constexpr std::string_view kPastDueBanner = "*** PAST DUE NOTICE *** PAST DUE NOTICE ***";
constexpr std::string_view kPaymentDue = "Payment due by ";
constexpr std::string_view kBalanceForward = "Balance Forward";
constexpr std::string_view kSeeNextPage = "(See Next Page)";
constexpr std::string_view kMinimumPayment = "Minimum Payment ";

// The alignment pattern, line after line: how many lines, and on each a
// text at a column and perhaps a second one (no text: blank lines).
struct PatternLines {
  int count;
  int column;
  std::string_view text;
  int second_column = 0;
  std::string_view second_text = "";
};
constexpr std::string_view kX30 = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";
constexpr PatternLines kAlignmentPattern[] = {
    {5, 26, kX30},
    {5, 1, ""},
    {1, 10, kX30, 62, "XXXXXXXX XX/XX/XX"},
    {3, 10, kX30},
    {2, 1, ""},
    {1, 31, "Payment due by XX/XX/XX"},
    {4, 1, ""},
    {12, 1, "XX/XX/XX XXXXXXXX XXXXXXXXXXXXXXXXXXXX  XXXXXXX.XX- XXXXXXX.XX- XXX,XXX,XXX.XX-"},
    {2, 1, ""},
    {1, 1, "   XXX,XXX,XXX.XX- XXX,XXX,XXX.XX-XXX,XXX,XXX.XX-XXX,XXX,XXX.XX-XXX,XXX,XXX.XX-"},
    {1, 1, ""},
    {2, 1, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
    {3, 1, ""},
};

}  // namespace

StatementForm::StatementForm(ReportOutput& report, const StatementRun& run,
                             const CompanyConfig& config, std::string statement_date)
    : report_(report),
      run_(run),
      config_(config),
      statement_date_(std::move(statement_date)),
      balance_forward_(ledger_method(config) == LedgerMethod::kBalanceForward),
      next_line_(form::kLines + 1) {
  // The balance column ends the form's widest lines: on the screen they show
  // whole, the date and the balance with them.
  report_.set_widest_line(form::kBalanceEnd);
}

void StatementForm::put_line() {
  report_.put_line();
  ++next_line_;
}

void StatementForm::blank_lines(int count) {
  if (count <= 0) return;
  report_.put_blank_lines(count);
  next_line_ += count;
}

void StatementForm::blank_until(int line) { blank_lines(line - next_line_); }

// The paper is run on to the top of the next form.
void StatementForm::start_form() {
  blank_lines(form::kLines + 1 - next_line_);
  next_line_ = 1;
}

void StatementForm::heading(const Page& page) {
  bool company_heading = config_.numbers[config_number::kCompanyHeading] == 1;
  if (company_heading) report_.centre(config_.name);
  if (page.number > 0) {
    report_.right_align(form::kPageLabelEnd, "Page");
    report_.place(form::kPageNumberColumn, std::to_string(page.number));
  }
  put_line();
  for (int k = 0; k < form::kCompanyTexts; ++k) {
    const std::string& text = config_.texts[static_cast<size_t>(k)];
    if (company_heading && !text.empty()) report_.centre(text);
    put_line();
  }
  blank_until(form::kCustomerLine);

  const Customer& customer = *page.customer;
  report_.place(form::kAddressColumn, customer.name);
  report_.right_align(form::kNumberEnd, std::to_string(customer.number));
  report_.place(form::kDateColumn, statement_date_);
  put_line();
  // The address shows in the envelope's window of the first form only.
  for (const std::string& line : customer.address) {
    if (page.first && !line.empty()) report_.place(form::kAddressColumn, line);
    put_line();
  }
  blank_until(form::kNoticeLine);

  if (run_.option == statement_option::kPastDueNotices) {
    report_.place(form::kPastDueColumn, kPastDueBanner);
    put_line();
  } else if (!run_.due_date.empty()) {
    report_.place(form::kDueDateColumn, std::string(kPaymentDue) + run_.due_date);
    put_line();
  }
  blank_lines(form::kBlanksAfterNotice);
}

// Charges in one column, credits in the other, both without sign; the
// running balance shows the sign.
void StatementForm::item_line(const BalanceItem& item, double balance) {
  report_.place(form::kItemDateColumn, date_text(item.entry.date));
  report_.place(form::kReferenceColumn, item.entry.reference);
  report_.place(form::kDescriptionColumn,
                item.entry.description_shown().substr(0, form::kDescriptionWidth));
  std::string amount = format_amount(item.amount);
  amount.pop_back();
  report_.right_align(item.amount >= 0 ? form::kChargeEnd : form::kCreditEnd, amount);
  report_.right_align(form::kBalanceEnd, format_amount(balance));
  put_line();
}

void StatementForm::continue_on_next_form(Page& page) {
  blank_until(form::kContinuedLine);
  report_.place(form::kContinuedColumn, kSeeNextPage);
  put_line();
  if (page.number > 0) ++page.number;
  page.first = false;
  start_form();
  heading(page);
}

void StatementForm::foot(const Customer& customer, const StatementBalance& statement) {
  if (customer.billing_letter() == billing_type::kVariable) {
    blank_until(form::kMinimumPaymentLine);
    report_.right_align(form::kMinimumPaymentLabelEnd, kMinimumPayment);
    report_.right_align(form::kBalanceEnd, format_amount(statement.minimum_due));
    put_line();
  }
  blank_until(form::kAgeingLine);
  StatementAgeing ageing = statement_ageing(customer, statement);
  for (int k = 0; k < kAgeingIntervals; ++k)
    report_.right_align(form::kAgeingEnd[k], format_amount(ageing.intervals[k]));
  report_.right_align(form::kBalanceEnd, format_amount(ageing.total));
  put_line();
  put_blank_line();
  for (const std::string& message : run_.messages) {
    if (!message.empty())
      report_.place((form::kMessageWidth - static_cast<int>(message.size())) / 2, message);
    put_line();
  }
  blank_lines(form::kBlanksAtFoot);
}

void StatementForm::print(const Customer& customer, const CustomerBalance& balance,
                          const StatementBalance& statement) {
  const std::vector<BalanceItem>& items = balance.items;
  Page page{&customer, items.size() > form::kItemsWithoutPageNumbers ? 1 : 0, true};
  start_form();
  heading(page);
  if (balance_forward_) {
    report_.place(form::kForwardColumn, kBalanceForward);
    report_.right_align(form::kBalanceEnd, format_amount(statement.beginning));
    put_line();
  }
  bool variable = customer.billing_letter() == billing_type::kVariable;
  double running = statement.beginning;
  for (size_t i = 0; i < items.size(); ++i) {
    running += items[i].amount;
    item_line(items[i], running);
    int printed = next_line_ - 1;
    bool more = i + 1 < items.size();
    // The middle of the form is full; or a revolving customer's last item
    // took the line of the minimum payment.
    if ((more && printed >= form::kLastItemLine) ||
        (!more && variable && printed == form::kMinimumPaymentLine))
      continue_on_next_form(page);
  }
  foot(customer, statement);
}

void StatementForm::print_alignment_pattern() {
  start_form();
  for (const PatternLines& lines : kAlignmentPattern) {
    for (int i = 0; i < lines.count; ++i) {
      if (!lines.text.empty()) report_.place(lines.column, lines.text);
      if (!lines.second_text.empty()) report_.place(lines.second_column, lines.second_text);
      put_line();
    }
  }
}

}  // namespace arbill::reports
