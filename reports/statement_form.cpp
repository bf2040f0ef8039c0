// The statement form: 42 lines of preprinted paper, the company at the top,
// the customer's address in the window, the items with a running balance in
// the middle, the minimum payment, the ageing line and the special messages
// at the foot. A customer with more items than the middle holds goes on to
// further forms.
#include <cstdio>

#include "balances/ageing_summary.hpp"
#include "dates.hpp"
#include "ledger_export/ledger_text.hpp"
#include "report/amount_format.hpp"
#include "statements.hpp"

namespace arbill::reports {

namespace {

// Where everything stands on the form: lines from 1, columns from 1.
namespace form {
constexpr int kLines = 42;
// The company heading: its name on line 1 and its four texts on lines 2-5.
constexpr int kPageLabelEnd = 67;  // "Page", on line 1
constexpr int kPageLabelStart = kPageLabelEnd - 3;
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
// The columns the items' fields start at, as the alignment pattern shows
// them: date, reference, description, charge, credit, balance.
constexpr int kChargeColumn = 40;
constexpr int kCreditColumn = 53;
constexpr int kBalanceColumn = 65;
constexpr int kLastColumn = 79;
constexpr int kCompanyTextLines = 5;  // the name and its four texts
}  // namespace form

constexpr std::string_view kPastDueBanner = "*** PAST DUE NOTICE *** PAST DUE NOTICE ***";
constexpr std::string_view kPaymentDue = "Payment due by ";
constexpr std::string_view kBalanceForward = "Balance Forward";
constexpr std::string_view kSeeNextPage = "(See Next Page)";
constexpr std::string_view kMinimumPayment = "Minimum Payment ";

// What the preprinted stock says, for a printer that draws it.
namespace stock {
constexpr std::string_view kAccount = "Account";
constexpr std::string_view kStatementDate = "Date";
constexpr std::string_view kItemColumns[] = {"Date", "Reference", "Description"};
constexpr int kItemColumnStarts[] = {form::kItemDateColumn, form::kReferenceColumn,
                                     form::kDescriptionColumn};
constexpr std::string_view kCharges = "Charges";
constexpr std::string_view kCredits = "Payments & Credits";
constexpr std::string_view kBalance = "Balance";
constexpr std::string_view kBalanceDue = "Balance Due";
constexpr std::string_view kAmountDue = "Amount Due";
constexpr std::string_view kDays = " Days";
constexpr std::string_view kPage = "Page";
constexpr int kPastDueEnd = form::kPastDueColumn + static_cast<int>(kPastDueBanner.size()) - 1;
// The files of the PDF printer: a statement or a notice for each customer,
// listed in an index of each.
constexpr const char* kStatementDocument = "statement-%04d";
constexpr const char* kNoticeDocument = "notice-%04d";
constexpr std::string_view kStatementIndex = "statements";
constexpr std::string_view kNoticeIndex = "notices";
}  // namespace stock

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

// The first line of the items: the balance forward or the first item,
// below the banner or the due date when the form has that line.
int StatementForm::first_body_line() const {
  bool notice_line = run_.option == statement_option::kPastDueNotices || !run_.due_date.empty();
  return form::kNoticeLine + (notice_line ? 1 : 0) + form::kBlanksAfterNotice;
}

// Everything the stock shows whoever the statement is for: the company's
// letterhead unless the lines print it, the fold marks and the envelope's
// window, the item columns with their rules, and the boxes of the ageing
// line and the balance. A revolving customer's form also has the box of
// the minimum payment; page numbers are counted out of the forms in all.
// billing: the customer's billing type letter.
print_stream::Form StatementForm::stock(char billing, bool page_numbers) const {
  using print_stream::Art;
  print_stream::Form paper;
  paper.lines = form::kLines;
  auto add = [&paper](Art kind, int line, int column, int to_line, int to_column,
                      std::string_view text = "") {
    paper.art.push_back({kind, line, column, to_line, to_column, std::string(text)});
  };
  add(Art::kFoldMarks, 1, 1, 1, 1);
  if (config_.numbers[config_number::kCompanyHeading] != 1) {
    add(Art::kLetterhead, 1, 1, 1, ReportOutput::kLineWidth, config_.name);
    for (int k = 0; k < form::kCompanyTexts; ++k)
      if (!config_.texts[static_cast<size_t>(k)].empty())
        add(Art::kLetterheadLine, 2 + k, 1, 2 + k, ReportOutput::kLineWidth,
            config_.texts[static_cast<size_t>(k)]);
  }
  add(Art::kRule, form::kCompanyTextLines + 1, 1, 1, form::kLastColumn);
  // "of 2" after the page number the lines print, or the whole "Page 1 of
  // 2" where they print none.
  if (page_numbers)
    add(Art::kPageCount, 1, form::kPageNumberColumn, 1, form::kPageNumberColumn);
  else
    add(Art::kPageCount, 1, form::kPageLabelStart, 1, form::kPageLabelStart, stock::kPage);
  add(Art::kWindow, form::kCustomerLine, form::kAddressColumn, form::kCustomerLine + 3,
      form::kAddressColumn + customer_layout::kAddressWidth - 1);
  add(Art::kRightCaption, form::kCustomerLine, 1, 1, form::kNumberEnd, stock::kAccount);
  add(Art::kCaption, form::kCustomerLine, form::kDateColumn, 1, 1, stock::kStatementDate);
  if (run_.option == statement_option::kPastDueNotices)
    add(Art::kShadedBox, form::kNoticeLine, form::kPastDueColumn, form::kNoticeLine,
        stock::kPastDueEnd);

  int first = first_body_line();
  add(Art::kShadedBox, first - 1, 1, first - 1, form::kLastColumn);
  for (size_t k = 0; k < std::size(stock::kItemColumns); ++k)
    add(Art::kCaption, first, stock::kItemColumnStarts[k], 1, 1, stock::kItemColumns[k]);
  add(Art::kRightCaption, first, 1, 1, form::kChargeEnd, stock::kCharges);
  add(Art::kRightCaption, first, 1, 1, form::kCreditEnd, stock::kCredits);
  add(Art::kRightCaption, first, 1, 1, form::kBalanceEnd, stock::kBalance);
  add(Art::kBox, first - 1, 1, form::kLastItemLine, form::kLastColumn);
  for (int column : {form::kReferenceColumn, form::kDescriptionColumn, form::kChargeColumn,
                     form::kCreditColumn, form::kBalanceColumn})
    add(Art::kColumnRule, first - 1, column, form::kLastItemLine, column);
  if (billing == billing_type::kVariable)
    add(Art::kShadedBox, form::kMinimumPaymentLine, form::kBalanceColumn, form::kMinimumPaymentLine,
        form::kLastColumn);

  // The ageing line under the intervals' names, the balance boxed.
  std::array<std::string, kAgeingIntervals> names = interval_names(ageing_interval_days(config_));
  for (int k = 0; k < kAgeingIntervals; ++k)
    add(Art::kRightCaption, form::kAgeingLine, 1, 1, form::kAgeingEnd[k],
        names[static_cast<size_t>(k)] + std::string(stock::kDays));
  add(Art::kBox, form::kAgeingLine, 1, form::kAgeingLine, form::kLastColumn);
  add(Art::kShadedBox, form::kAgeingLine, form::kBalanceColumn, form::kAgeingLine,
      form::kLastColumn);
  add(Art::kRightCaption, form::kAgeingLine, 1, 1, form::kBalanceEnd,
      billing == billing_type::kFixed ? stock::kAmountDue : stock::kBalanceDue);
  return paper;
}

void StatementForm::begin_first_form(const Customer& customer, const StatementBalance& statement,
                                     const Page& page) {
  print_stream::Form paper = stock(customer.billing_letter(), page.number > 0);
  bool notice = run_.option == statement_option::kPastDueNotices;
  char name[32];
  std::snprintf(name, sizeof name, notice ? stock::kNoticeDocument : stock::kStatementDocument,
                customer.number);
  print_stream::Document document;
  document.name = name;
  if (auto date = date_number(statement_date_))
    document.date = ledger_export::date_text(*date).value_or("");
  document.index = notice ? stock::kNoticeIndex : stock::kStatementIndex;
  document.customer = customer.number;
  document.customer_name = customer.name;
  document.balance = statement.ending;
  document.past_due = gets_past_due_notice(statement);
  paper.document = std::move(document);
  report_.begin_form(paper);
}

void StatementForm::begin_further_form(const Customer& customer, const Page& page) {
  print_stream::Form paper = stock(customer.billing_letter(), page.number > 0);
  paper.continues_document = true;
  report_.begin_form(paper);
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
  begin_further_form(*page.customer, page);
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
  begin_first_form(customer, statement, page);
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
  report_.begin_form(stock(' ', false));
  for (const PatternLines& lines : kAlignmentPattern) {
    for (int i = 0; i < lines.count; ++i) {
      if (!lines.text.empty()) report_.place(lines.column, lines.text);
      if (!lines.second_text.empty()) report_.place(lines.second_column, lines.second_text);
      put_line();
    }
  }
}

}  // namespace arbill::reports
