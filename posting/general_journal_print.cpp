// The general journal: each journal entry with its date and number, one
// line per debit or credit (and the customer under a line on the
// receivables account), then its statement description and journal
// explanation; the debit and credit totals at the end.
#include <cmath>

#include "dates.hpp"
#include "journal_listing.hpp"
#include "report/amount_format.hpp"

namespace arbill::posting {

namespace {

// Columns (1 = first). A credit stands five columns right of a debit.
namespace column {
constexpr int kDate = 1;
constexpr int kEntryNumberEnd = 14;
constexpr int kDebitAccount = 16;
constexpr int kCreditAccount = 21;
constexpr int kNameAfterAccount = 5;
constexpr int kDebitEnd = 63;
constexpr int kCreditEnd = 74;
constexpr int kExplanation = 16;
constexpr int kTotalsWord = 16;
constexpr int kRulesEnd = 73;
}  // namespace column

constexpr int kRoomForLine = 3;
constexpr int kRoomForTotals = 4;

class GeneralJournalListing {
 public:
  explicit GeneralJournalListing(JournalListing& listing)
      : listing_(listing), report_(listing.report()) {}

  void print() {
    report_.set_heading(journal_heading("General Journal", kGeneralJournalColumnHeadings));
    listing_.for_each_item([this](const JournalItem& item) {
      if (item.type == entry_type::kGeneralJournal) print_line(item.line);
    });
    print_totals();
    print_summary(listing_, 0);
  }

 private:
  void print_line(const JournalLine& line) {
    report_.need_room(kRoomForLine);
    if (!in_entry_) {
      report_.place(column::kDate, date_text(line.date));
      report_.right_align(column::kEntryNumberEnd, std::to_string(std::lround(line.entry_number)));
      in_entry_ = true;
    }
    bool debit = line.amount > 0;
    int account_column = debit ? column::kDebitAccount : column::kCreditAccount;
    int name_column = account_column + column::kNameAfterAccount;
    report_.place(account_column, std::to_string(line.account));
    report_.place(name_column, listing_.account_name(line.account));
    // A line on the receivables account shows its customer under it, and
    // the amount there.
    if (line.has_customer) {
      report_.put_line();
      if (!line.invoice.empty()) report_.place(column::kDate, "Inv#" + line.invoice);
      report_.place(name_column + 1, "C" + std::to_string(line.customer) + " " +
                                         listing_.customer_name(line.customer));
    }
    report_.right_align(debit ? column::kDebitEnd : column::kCreditEnd, format_amount(line.amount));
    report_.put_line();
    if (debit)
      debit_total_ += line.amount;
    else
      credit_total_ -= line.amount;
    listing_.add_to_account(line.account, line.amount);
    if (line.is_last_line()) print_explanations(line);
  }

  void print_explanations(const JournalLine& line) {
    JournalTexts texts;
    must(listing_.journal().read_texts(line, texts, listing_.last_record()));
    if (!texts.statement.empty())
      print_explanation_line("Statement Description: " + texts.statement);
    for (const std::string& text : texts.explanation_lines) print_explanation_line(text);
    report_.put_blank_line();
    in_entry_ = false;
  }

  void print_explanation_line(const std::string& text) {
    report_.need_room(kRoomForLine);
    report_.place(column::kExplanation, text);
    report_.put_line();
  }

  void print_totals() {
    report_.need_room(kRoomForTotals);
    report_.right_align(column::kRulesEnd, "---------- ----------");
    report_.put_line();
    report_.place(column::kTotalsWord, "Totals");
    report_.right_align(column::kDebitEnd, format_amount(debit_total_));
    report_.put_line();
    report_.right_align(column::kCreditEnd, format_amount(credit_total_));
    report_.put_line();
    report_.right_align(column::kRulesEnd, "========== ==========");
    report_.put_line();
  }

  JournalListing& listing_;
  ReportOutput& report_;
  bool in_entry_ = false;  // lines of an entry printed, its explanations not yet
  double debit_total_ = 0;
  double credit_total_ = 0;  // the magnitudes of the credits
};

}  // namespace

void print_general_journal(JournalListing& listing) { GeneralJournalListing(listing).print(); }

}  // namespace arbill::posting
