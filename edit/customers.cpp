// Customers: name and address, telephone, finance-charge flag, billing type
// with its minimum payment or repetitive charge, category, the opening
// balance over the ageing intervals and the year-to-date figures.
#include <cstdio>

#include "codec.hpp"
#include "customer_finder.hpp"
#include "dates.hpp"
#include "edit.hpp"
#include "help.hpp"
#include "report/amount_format.hpp"

namespace arbill::edit {

namespace {

// Screen layout. Left labels are 14 characters wide and right labels 16, so values start at
// columns 2 + 14 = 16 and 44 + 16 = 60. The five balances fill rows 15 to 19 above the total on
// row 20, and the year-to-date figures run beside them down to row 21, just above the action row.
constexpr int kLeftLabel = 2;
constexpr int kLeftValue = 16;
constexpr int kRightLabel = 44;
constexpr int kRightValue = 60;
constexpr int kNumberRow = 5;
constexpr int kNameRow = 6;
constexpr int kTelephoneRow = 10;
constexpr int kFlagsRow = 11;
constexpr int kPaymentRow = 12;
constexpr int kBalancesTitleRow = 14;
constexpr int kFirstBalanceRow = 15;
constexpr int kBalanceRow = 20;
constexpr int kLastDateRow = 21;
constexpr int kActionRow = 22;
constexpr int kAmountWidth = 14;
constexpr int kCounterWidth = 5;
constexpr int kTelephoneWidth = item_rules::kTelephoneWidth;
constexpr int kChargeCodeWidth = 4;
// The charge's description starts at column 16 + 4 + 2 = 22, two blanks after the widest charge
// code.
constexpr int kChargeNameColumn = kLeftValue + kChargeCodeWidth + 2;

// The opening balance slots, youngest interval first, then the unaged balance.
constexpr int kBalanceSlots[] = {amount_slot::kAged0, amount_slot::kAged1, amount_slot::kAged2,
                                 amount_slot::kAged3, amount_slot::kUnaged};

// One line of the right-hand block. The counter flag decides which array of the customer the slot
// indexes: counters when true, amounts when false, so flag and slot have to be changed together.
struct YearToDate {
  const char* label;
  bool counter;
  int slot;
};
// Position in the table is the screen row: entry i stands on row 15 + i for both its label and its
// field. The seven entries end on row 21, so one more would land on the action row.
constexpr YearToDate kYearToDate[] = {
    {"F.C. YTD      : ", false, amount_slot::kFinanceChargesYtd},
    {"Charges YTD   : ", false, amount_slot::kChargesYtd},
    {"High Balance  : ", false, amount_slot::kHighBalance},
    {"Billed YTD    : ", true, counter_slot::kBilledYtd},
    {"Billed Life   : ", true, counter_slot::kBilledLife},
    {"Past Due YTD  : ", true, counter_slot::kPastDueYtd},
    {"Past Due Life : ", true, counter_slot::kPastDueLife},
};

// Widens only; a text already longer than the width comes back whole.
std::string pad(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// "  0-30", " 31-60", " 61-90", "Over 90" and "Unaged" for an interval of 30 days.
std::vector<std::string> balance_labels(int interval) {
  // The lower limit is right-aligned in three places, so 0 and 31 line up under each other.
  auto range = [](int from, int to) {
    char text[24];
    std::snprintf(text, sizeof text, "%3d-%d", from, to);
    return std::string(text);
  };
  // Each range starts one day after the previous one ends: an interval of 30 gives 0-30, 31-60,
  // 61-90 and then over 90. The five labels have to stay in the order of kBalanceSlots, because
  // labels and fields are matched by index alone.
  return {range(0, interval), range(interval + 1, 2 * interval),
          range(2 * interval + 1, 3 * interval), "Over " + std::to_string(3 * interval), "Unaged"};
}

// Any letter other than the two special types counts as taking an amount, including an unknown
// letter carried over from a stored record. Callers test for an empty billing type themselves.
bool billing_takes_amount(char type) {
  return type != billing_type::kNoPayment && type != billing_type::kRepetitiveCharge;
}

// Has the payment field another meaning under the new billing type?
bool payment_changes_meaning(char before, char after) {
  // Types fall into three kinds: no payment, a charge code, or an amount. Going from F to V stays
  // within the amount kind and so is no change, while F to P is one.
  auto kind = [](char type) {
    if (type == billing_type::kNoPayment) return 0;
    if (type == billing_type::kRepetitiveCharge) return 1;
    return 2;
  };
  return kind(before) != kind(after);
}

// A date in any shape sign-in takes ("1/15/86", "01-15-86", "011586"); a
// blank means no date. Enter on the date shown keeps the stored one, which
// may be older than the years a date is typed in (a new company's 01/01/77
// read again would be 2077).
std::optional<double> typed_date(const FieldResult& result, double stored) {
  // Settled before the text is looked at, so the stored number is returned exactly and never goes
  // through its printed form.
  if (result.exit == exit_code::kEmpty) return stored;
  std::string text = entered_text(result);
  // Zero stands for no date and is a valid answer; only an empty optional means the text could not
  // be read. Callers must therefore test the optional, not the number.
  if (text.empty()) return 0.0;
  std::optional<int> number = date_number(text);
  if (!number) return std::nullopt;
  return *number;
}

std::string listed_customer(const EditState& state, int position) {
  Customer customer = state.books.customer_at(position);
  char line[96];
  // The column widths follow the list's heading: four digits and four blanks put the name at
  // offset 8, and 30 characters and two blanks put the type at offset 40. The buffer size cuts an
  // overlong line instead of overrunning it.
  std::snprintf(line, sizeof line, "%4d    %-30s  %-4s%s", customer.number,
                customer.name.c_str(), customer.billing.c_str(),
                format_amount(customer.balance()).c_str());
  return line;
}

// Edits one customer on a working copy. The form's closures hold this object's address and
// pointers into customer_, so the object must stay where it is while the form is in use. Accepted
// fields change only the copy; the books change when edit_item calls the save or remove function.
class CustomerScreen {
 public:
  // Position 0 means a new customer, which starts with the typed key and the finance-charge flag
  // at Y. For an existing one the stored record replaces the whole copy, these presets included,
  // so the read has to come after them.
  CustomerScreen(EditState& state, int key, int position)
      : state_(state), books_(state.books), position_(position) {
    customer_.number = key;
    customer_.finance_charge = "Y";
    if (position_ != 0) customer_ = books_.customer_at(position_);
    old_billing_ = position_ != 0 ? customer_.billing : "";
    // The opening balances can be typed only for a new customer or one without entries; otherwise
    // they are shown but skipped. A new customer is not looked up for entries at all.
    balances_editable_ = position_ == 0 || !books_.customer_has_entries(customer_);
  }

  // The form has to be built before drawing, because draw shows the values by walking the form's
  // fields.
  void run() {
    build_form();
    draw();
    // Both functions read position_ and customer_ when they are called, not when they are made, so
    // saving sees every value the form has taken by then.
    edit_item(
        state_, position_, kActionRow, form_,
        [this] {
          return position_ == 0 ? books_.add_customer(customer_)
                                : books_.change_customer(position_, customer_);
        },
        [this] { return books_.delete_customer(position_); });
  }

 private:
  char billing() const { return customer_.billing_letter(); }

  void draw() {
    Ui& ui = state_.ui;
    draw_screen(state_, position_ == 0 ? " New Customer " : " Customer ");
    ui.colour(Colour::kLabel);
    ui.lines_at(kNumberRow, kLeftLabel,
                {"Customer No.: ", "Name        : ", "Address 1   : ", "Address 2   : ",
                 "Address 3   : ", "Telephone   : ", "Charge F.C.?: "});
    ui.print_at(kNumberRow, kLeftValue, std::to_string(customer_.number), Colour::kData);
    ui.print_at(kFlagsRow, kRightLabel, "Billing Type  : ", Colour::kLabel);
    ui.print_at(kFlagsRow, kRightValue + 2, "(A, F, P or V)", Colour::kLabel);
    ui.print_at(kPaymentRow, kRightLabel, "Category      : ", Colour::kLabel);
    ui.print_at(kBalancesTitleRow, kLeftLabel,
                balances_editable_ ? "Opening Balance" : "Balance (has entries)", Colour::kLabel);
    ui.print_at(kBalancesTitleRow, kRightLabel, "Year to Date", Colour::kLabel);
    // The labels follow the company's configured ageing interval, so another interval changes the
    // wording but not the rows. Padding to 12 plus the colon and blank brings each label up to the
    // value column.
    std::vector<std::string> labels =
        balance_labels(static_cast<int>(books_.config().numbers[config_number::kAgeingInterval]));
    for (size_t i = 0; i < labels.size(); ++i)
      ui.print_at(kFirstBalanceRow + static_cast<int>(i), kLeftLabel, pad(labels[i], 12) + ": ",
                  Colour::kLabel);
    ui.print_at(kBalanceRow, kLeftLabel, "Balance     : ", Colour::kLabel);
    ui.print_at(kLastDateRow, kLeftLabel, "Last Trans. : ", Colour::kLabel);
    for (size_t i = 0; i < std::size(kYearToDate); ++i)
      ui.print_at(kFirstBalanceRow + static_cast<int>(i), kRightLabel, kYearToDate[i].label,
                  Colour::kLabel);
    show_payment_label();
    show_balance();
    // Shows fields that will not be asked too, such as locked balances, so the operator sees the
    // whole record.
    for (const auto& field : form_.fields) show_field(state_, field);
    show_charge_name();
    show_hint(state_, kItemFormHint);
  }

  // The label starts as blanks of full label width, which wipes an earlier label when the type
  // takes no payment or has not been entered yet.
  void show_payment_label() {
    Ui& ui = state_.ui;
    const char* label = "              ";
    if (billing() == billing_type::kRepetitiveCharge)
      label = "Charge Code : ";
    else if (billing_takes_amount(billing()) && !customer_.billing.empty())
      label = "Min. Payment: ";
    ui.print_at(kPaymentRow, kLeftLabel, label, Colour::kLabel);
  }

  // The payment row after the billing type changed: label, value and the
  // charge's description.
  void refresh_payment() {
    Ui& ui = state_.ui;
    ui.locate(kPaymentRow, kLeftLabel);
    ui.clear_characters(kRightLabel - kLeftLabel - 1);
    show_payment_label();
    show_field(state_, form_.fields[payment_field_]);
    show_charge_name();
  }

  void show_charge_name() {
    Ui& ui = state_.ui;
    ui.locate(kPaymentRow, kChargeNameColumn);
    ui.clear_characters(kRightLabel - kChargeNameColumn - 1);
    if (billing() != billing_type::kRepetitiveCharge) return;
    // Position 0 means no charge has this code, and then no description is printed.
    int position = books_.directory().find_charge(customer_.charge_code());
    if (position == 0) return;
    std::string name = "- " + books_.charge_at(position).description;
    ui.print_at(kPaymentRow, kChargeNameColumn, name, Colour::kData);
    ui.colour(Colour::kLabel);
  }

  void show_balance() {
    Ui& ui = state_.ui;
    // Cleared first, since a shorter balance would otherwise leave digits of a longer one
    // standing.
    ui.locate(kBalanceRow, kLeftValue);
    ui.clear_characters(kAmountWidth);
    ui.print_at(kBalanceRow, kLeftValue, amount_field_text(customer_.balance()), Colour::kData);
    ui.colour(Colour::kLabel);
  }

  // Adds a text field bound to a string of the working copy. A refusal returns before the
  // assignment, so the previous value stays. Only a required field refuses a blank; the others are
  // emptied by it.
  void add_text(int row, int column, int width, std::string* value, bool required) {
    form_.fields.push_back({row, column, field::kText, width, [value] { return *value; },
                            [value, required](const FieldResult& result) -> std::string {
                              std::string text = entered_text(result);
                              if (required && text.empty())
                                return refusal_text(Refusal::kNameRequired);
                              *value = text;
                              return "";
                            },
                            nullptr, 0});
  }

  // Adds an amount field bound to one slot of the working copy. An empty entry counts as zero, and
  // a null asked function means the field is always asked.
  void add_amount(int row, int column, double* value, std::function<bool()> asked) {
    form_.fields.push_back({row, column, field::kNumber, kAmountWidth,
                            [value] { return amount_field_text(*value); },
                            [this, value](const FieldResult& result) -> std::string {
                              double amount = result.text.empty() ? 0 : result.value;
                              if (!valid_amount(amount))
                                return refusal_text(Refusal::kInvalidAmount);
                              *value = amount;
                              // Comes after the assignment because the total is worked out afresh
                              // from customer_.
                              show_balance();
                              return "";
                            },
                            std::move(asked), 0});
  }

  void add_counter(int row, int column, int* value) {
    form_.fields.push_back({row, column, field::kDigits, kCounterWidth,
                            [value] { return std::to_string(*value); },
                            [value](const FieldResult& result) -> std::string {
                              // The limit is checked while the count is still a double, so a
                              // number too large for an int is refused before the conversion.
                              double count = result.text.empty() ? 0 : result.value;
                              if (count > item_rules::kLargestCounter)
                                return refusal_text(Refusal::kInvalidCount);
                              *value = static_cast<int>(count);
                              return "";
                            },
                            nullptr, 0});
  }

  // The payment field is the minimum payment, the repetitive charge code
  // for billing type P, and nothing for type A; it takes an amount or a
  // code as the billing type says.
  void set_payment_kind() {
    // Needs add_payment to have put the field into the form, since payment_field_ is only
    // meaningful from then on.
    FormField& field = form_.fields[payment_field_];
    bool code = billing() == billing_type::kRepetitiveCharge;
    field.type = code ? field::kDigits : field::kNumber;
    field.width = code ? kChargeCodeWidth : kAmountWidth;
  }

  void add_payment() {
    // The size before the push is the index the new field will get. An index stays good when later
    // pushes move the vector's storage, where a pointer or reference would not.
    payment_field_ = form_.fields.size();
    // Minimum payment and charge code share customer_.payment, so showing and accepting both look
    // at the billing type at the moment of the call. The field is skipped when the type takes no
    // payment or is still empty.
    form_.fields.push_back(
        {kPaymentRow, kLeftValue, field::kNumber, kAmountWidth,
         [this]() -> std::string {
           if (billing() == billing_type::kRepetitiveCharge)
             return customer_.charge_code() ? std::to_string(customer_.charge_code()) : "";
           if (!billing_takes_amount(billing()) || customer_.billing.empty()) return "";
           return amount_field_text(customer_.payment);
         },
         [this](const FieldResult& result) -> std::string {
           double value = result.text.empty() ? 0 : result.value;
           if (billing() == billing_type::kRepetitiveCharge) {
             int code = static_cast<int>(value);
             if (!books_.has_charge(code)) return refusal_text(Refusal::kInvalidCharge);
             // Stored before the description is shown, because show_charge_name looks the charge
             // up from the customer's own code.
             customer_.payment = code;
             show_charge_name();
             return "";
           }
           // A minimum payment may not be negative, a test the other amount fields do not make
           // themselves.
           if (value < 0 || !valid_amount(value)) return refusal_text(Refusal::kInvalidAmount);
           customer_.payment = value;
           return "";
         },
         [this] { return billing() != billing_type::kNoPayment && !customer_.billing.empty(); },
         0});
    // The field is created as an amount; this turns it into a four-digit code at once if the
    // stored customer already has a repetitive charge.
    set_payment_kind();
  }

  // Fields are asked in the order they are added here. Billing type must come before payment,
  // because accepting it decides whether payment is asked and in what form.
  void build_form() {
    using customer_layout::kAddressWidth;
    add_text(kNameRow, kLeftValue, kAddressWidth, &customer_.name, true);
    for (int line = 0; line < 3; ++line)
      add_text(kNameRow + 1 + line, kLeftValue, kAddressWidth, &customer_.address[line], false);
    form_.fields.push_back({kTelephoneRow, kLeftValue, field::kText, kTelephoneWidth,
                            [this] { return customer_.telephone_text(); },
                            [this](const FieldResult& result) -> std::string {
                              std::optional<double> number =
                                  telephone_number(entered_text(result));
                              if (!number) return refusal_text(Refusal::kInvalidTelephone);
                              customer_.telephone = *number;
                              return "";
                            },
                            nullptr, 0});
    form_.fields.push_back({kFlagsRow, kLeftValue, field::kYesNo, 1,
                            [this] { return customer_.finance_charge; },
                            [this](const FieldResult& result) -> std::string {
                              if (result.text != "Y" && result.text != "N")
                                return refusal_text(Refusal::kInvalidFinanceChargeFlag);
                              customer_.finance_charge = result.text;
                              return "";
                            },
                            nullptr, 0});
    form_.fields.push_back(
        {kFlagsRow, kRightValue, field::kText, 1, [this] { return customer_.billing; },
         [this](const FieldResult& result) -> std::string {
           // Small letters are accepted: "f" is stored as "F".
           std::string letter = to_upper(entered_text(result));
           bool known = letter == "A" || letter == "F" || letter == "P" || letter == "V";
           // A letter of another kind is carried as long as it stays.
           if (!known && (letter.empty() || letter != old_billing_))
             return refusal_text(Refusal::kInvalidBillingType);
           // Read before the assignment, as afterwards the old type is gone from customer_.
           char before = billing();
           customer_.billing = letter;
           // Clears a value that would be misread under the new type: a minimum payment of 25.00
           // is held as 2500 cents and would become charge code 2500 under P. A change from F to V
           // keeps it.
           if (payment_changes_meaning(before, billing())) customer_.payment = 0;
           // Type and width are set before the row is redrawn, because show_field pads the value
           // to the field's current width.
           set_payment_kind();
           refresh_payment();
           return "";
         },
         nullptr, 0});
    add_payment();
    add_text(kPaymentRow, kRightValue, item_rules::kCategoryWidth, &customer_.category, false);
    // Uses the same index as the labels in draw, so slot, label and row agree.
    for (size_t i = 0; i < std::size(kBalanceSlots); ++i)
      add_amount(kFirstBalanceRow + static_cast<int>(i), kLeftValue,
                 &customer_.amounts[kBalanceSlots[i]], [this] { return balances_editable_; });
    // These figures are asked even when the customer has entries, unlike the opening balances
    // beside them.
    for (size_t i = 0; i < std::size(kYearToDate); ++i) {
      int row = kFirstBalanceRow + static_cast<int>(i);
      const YearToDate& figure = kYearToDate[i];
      if (figure.counter)
        add_counter(row, kRightValue, &customer_.counters[figure.slot]);
      else
        add_amount(row, kRightValue, &customer_.amounts[figure.slot], nullptr);
    }
    form_.fields.push_back({kLastDateRow, kLeftValue, field::kText, kTypedDateWidth,
                            [this] { return date_text(customer_.last_date); },
                            [this](const FieldResult& result) -> std::string {
                              // The stored date is passed along so that Enter can return it
                              // unchanged; a blank stores zero.
                              std::optional<double> date =
                                  typed_date(result, customer_.last_date);
                              if (!date) return refusal_text(Refusal::kInvalidDate);
                              customer_.last_date = *date;
                              return "";
                            },
                            nullptr, 0});
    form_.confirm_row = kActionRow;
  }

  EditState& state_;
  CompanyBooks& books_;
  int position_;
  // The working copy that fields show and change; leaving the form without accepting drops it with
  // the screen.
  Customer customer_;
  // The billing type at opening, empty for a new customer. It is not updated as the type is
  // edited.
  std::string old_billing_;
  bool balances_editable_ = true;
  size_t payment_field_ = 0;
  Form form_;
};

}  // namespace

// Fills in the customer-specific parts of the shared list screen and runs it. The functions hold a
// reference to state, which outlives the call.
void edit_customers(EditState& state) {
  ListScreen screen;
  screen.title = " Customers ";
  screen.column_heading =
      "Number  Name                            Type       Balance";
  screen.key_label = "Customer Number: ";
  screen.hint = "Type a number to add, change or delete it; Enter shows the next page";
  screen.list = directory_list::kCustomers;
  screen.line = [&state](int position) { return listed_customer(state, position); };
  // Each key opens a fresh screen object, so nothing typed for one customer carries over to the
  // next.
  screen.open_item = [&state](int key, int position) {
    CustomerScreen(state, key, position).run();
  };
  screen.key_help = [&state] {
    return customer_field_help(
        [&state] {
          // The directory and records are read when the search runs, so customers added or deleted
          // since the list was opened are taken into account.
          const Directory& directory = state.books.directory();
          return found_customers(directory, [&state](int position, Customer& customer) {
            customer = state.books.customer_at(position);
            return true;
          });
        },
        std::string(field_rule::kCustomerNumber) +
            " A number not in the list adds a customer; one of the list changes or deletes it.");
  };
  run_list_screen(state, screen);
}

}  // namespace arbill::edit
