// The invoice register, and the form it shares with the cash receipts
// journal: entries in journal order, one line per distribution, the net
// amount of each entry, a batch total wherever a new batch starts, and the
// journal totals.
#include "dates.hpp"
#include "journal_listing.hpp"
#include "report/amount_format.hpp"

namespace arbill::posting {

namespace {

// Columns of the journal form (1 = first).
namespace column {
constexpr int kDate = 1;
constexpr int kCustomerNumberEnd = 13;
constexpr int kName = 15;  // also "Void", the description and the totals' words
constexpr int kInvoiceEnd = 44;
// signed_number_text puts a blank or a minus first, so the digits start at column 46.
constexpr int kAccount = 45;
constexpr int kDetailEnd = 65;
constexpr int kNetEnd = 74;
}  // namespace column

// A name fills at most columns 15 to 36, which leaves 37 to 44 for the invoice number and the
// blank before it.
constexpr size_t kNameWidth = 22;
constexpr const char* kRule = "----------";
constexpr const char* kDoubleRule = "==========";

// Lines asked for before each group.
constexpr int kRoomForDetailLine = 1;
constexpr int kRoomForBatchTotal = 5;
constexpr int kRoomForJournalTotals = 4;

struct RegisterTotals {
  double batch = 0;
  bool batch_started = false;  // a distribution line printed since the last batch total
  double credit_invoices = 0;
  double cash_invoices = 0;
  double finance_charges = 0;
};

// Walks the journal once, printing each distribution and adding it to the totals in the same step.
// The totals start at zero with the object, so one object serves one journal.
class RegisterListing {
 public:
  RegisterListing(JournalListing& listing, const RegisterForm& form)
      : listing_(listing), report_(listing.report()), form_(form) {}

  void print() {
    report_.set_heading(journal_heading(form_.title, kRegisterColumnHeadings));
    listing_.for_each_item([this](const JournalItem& item) {
      if (item.type != entry_type::kGeneralJournal && is_listed(item.entry))
        print_entry(item.entry);
    });
    // The walk prints a batch total only when a later batch begins, so the last batch is closed
    // here. A ReportStopped thrown out of the walk skips this and everything after it.
    if (totals_.batch != 0) print_batch_total();
    print_journal_totals();
    print_summary(listing_, totals_.finance_charges);
  }

 private:
  // Entries carried from an earlier period are not this period's journal.
  bool is_listed(const JournalEntry& entry) const {
    if (entry.flag > 0) return false;
    return entry.type == form_.entry_type ||
           (form_.finance_charges && entry.type == entry_type::kFinanceCharge);
  }

  void print_entry(const JournalEntry& entry) {
    // Runs before the new entry adds anything, so its amounts fall in the new batch. The flag is
    // tested, not the sum: a batch of 50.00 and -50.00 still gets its total here, and the
    // journal's first batch has no empty total printed ahead of it.
    if (totals_.batch_started && entry.first_of_batch) print_batch_total();
    // A void entry without distributions gets one line and leaves the totals and batch_started
    // alone; any other entry without distributions prints nothing.
    if (entry.distributions.empty()) {
      if (entry.is_void()) print_void_line(entry);
      return;
    }
    print_distribution_lines(entry);
  }

  void print_void_line(const JournalEntry& entry) {
    report_.need_room(kRoomForDetailLine);
    report_.place(column::kDate, date_text(entry.date));
    report_.place(column::kName, "Void");
    report_.right_align(column::kInvoiceEnd, " " + entry.invoice);
    report_.put_line();
  }

  // Prints one line per distribution and then the net line. The description goes on the second
  // line printed: with three distributions beside the second one, with a single distribution
  // beside the net.
  void print_distribution_lines(const JournalEntry& entry) {
    bool finance_charge = entry.type == entry_type::kFinanceCharge;
    bool cash_sale = form_.cash_sales && entry.type == entry_type::kInvoice &&
                     entry.customer == kCashSaleCustomer;
    std::string description = entry.description.empty() ? "" : "(" + entry.description + ")";
    double net = 0;
    for (size_t i = 0; i < entry.distributions.size(); ++i) {
      const Distribution& line = entry.distributions[i];
      report_.need_room(kRoomForDetailLine);
      if (i == 0) place_entry_heading(entry, cash_sale);
      if (i == 1) report_.place(column::kName, description);
      // The sign is turned once, before the net, the totals and the account sums take the amount:
      // with sign_reversed, a stored -125.00 prints and counts as 125.00, on the summary page too.
      double amount = form_.sign_reversed ? -line.amount : line.amount;
      report_.place(column::kAccount, signed_number_text(line.account));
      report_.right_align(column::kDetailEnd, format_amount(amount));
      report_.put_line();
      net += amount;
      add_to_totals(line.account, amount, finance_charge, cash_sale);
    }
    report_.need_room(kRoomForDetailLine);
    // With one distribution line the description waits for the net line.
    if (entry.distributions.size() == 1) report_.place(column::kName, description);
    report_.right_align(column::kNetEnd, format_amount(net));
    report_.put_line();
  }

  void place_entry_heading(const JournalEntry& entry, bool cash_sale) {
    report_.place(column::kDate, date_text(entry.date));
    if (cash_sale) {
      report_.place(column::kName, "Cash");
    } else {
      report_.right_align(column::kCustomerNumberEnd, std::to_string(entry.customer));
      report_.place(column::kName, listing_.customer_name(entry.customer).substr(0, kNameWidth));
    }
    report_.right_align(column::kInvoiceEnd, " " + entry.invoice);
  }

  // Finance charges have their own line on the summary, after the accounts.
  void add_to_totals(int account, double amount, bool finance_charge, bool cash_sale) {
    totals_.batch += amount;
    totals_.batch_started = true;
    // Each amount counts as credit first; a cash sale of 80.00 is added here, then goes to
    // cash_invoices and is taken off again below.
    totals_.credit_invoices += amount;
    // A finance charge stays in the batch and credit totals but is kept out of the account sums,
    // because print_summary receives its total separately and would otherwise count it twice.
    if (finance_charge)
      totals_.finance_charges += amount;
    else
      listing_.add_to_account(account, amount);
    if (cash_sale) {
      totals_.cash_invoices += amount;
      totals_.credit_invoices -= amount;
    }
  }

  void print_batch_total() {
    report_.need_room(kRoomForBatchTotal);
    report_.put_blank_line();
    report_.right_align(column::kNetEnd, kRule);
    report_.put_line();
    report_.place(column::kName, "Batch Total");
    report_.right_align(column::kNetEnd, format_amount(totals_.batch));
    report_.put_line();
    report_.right_align(column::kNetEnd, kRule);
    report_.put_line();
    // Both are cleared together: a sum left over would run into the next batch, and a flag left
    // set could print a total for a batch with no distribution lines.
    totals_.batch = 0;
    totals_.batch_started = false;
  }

  void print_total_line(const char* words, double amount) {
    report_.place(column::kName, words);
    report_.right_align(column::kNetEnd, format_amount(amount));
    report_.put_line();
  }

  void print_journal_totals() {
    report_.need_room(kRoomForJournalTotals);
    // The split is shown only when both kinds are present: 300.00 on credit and 80.00 in cash
    // print two lines and then 380.00; without cash sales only the final total appears.
    if (totals_.credit_invoices != 0 && totals_.cash_invoices != 0) {
      print_total_line("Total Credit Invoices", totals_.credit_invoices);
      print_total_line("Total Cash Invoices", totals_.cash_invoices);
      if (form_.cash_sales) {
        report_.right_align(column::kNetEnd, kRule);
        report_.put_line();
      }
    }
    print_total_line("Total ", totals_.credit_invoices + totals_.cash_invoices);
    report_.right_align(column::kNetEnd, kDoubleRule);
    report_.put_line();
  }

  JournalListing& listing_;
  ReportOutput& report_;
  const RegisterForm& form_;
  RegisterTotals totals_;
};

// After the entry type the three flags stand in member order: finance_charges, sign_reversed,
// cash_sales.
constexpr RegisterForm kInvoiceRegister = {
    "Invoice Register", entry_type::kInvoice, true, true, true,
};

}  // namespace

void print_register_form(JournalListing& listing, const RegisterForm& form) {
  RegisterListing(listing, form).print();
}

void print_invoice_register(JournalListing& listing) {
  print_register_form(listing, kInvoiceRegister);
}

}  // namespace arbill::posting
