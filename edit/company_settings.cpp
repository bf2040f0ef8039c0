// The company configuration: name, password and statement heading on the
// first page; how the ledger is kept, the control accounts, finance
// charges, ageing and the fiscal year on the second.
#include <cstdio>

#include "codec.hpp"
#include "edit.hpp"

namespace arbill::edit {

namespace {

constexpr int kLabelColumn = 4;
constexpr int kCompanyValueColumn = 36;
constexpr int kLedgerValueColumn = 57;
// A four-digit number fills columns 57 to 60 and one blank follows, so names start at column 62.
// On 80 columns that leaves 18 characters.
constexpr int kAccountNameColumn = kLedgerValueColumn + 5;  // after "1100 "
// The ledger page fills rows 6 to 19, which leaves row 20 and row 22 for whole names and row 21
// for the confirmation. Another ledger line would run into them.
constexpr int kConfirmRow = 21;
// The account names too long for the room after their numbers are shown
// whole below the ledger lines, around the confirmation row.
constexpr int kWholeNameRows[] = {kConfirmRow - 1, kConfirmRow + 1};
constexpr int kWholeNameGap = 3;
constexpr int kAmountWidth = 14;
constexpr int kRateWidth = 6;
constexpr char kScrambledEndOfFile = 26;  // would end the configuration file early

namespace page {
// Each field is added under one of these numbers, and draw_page receives the same numbers to
// choose what to draw.
constexpr int kCompany = 0;
constexpr int kLedger = 1;
}  // namespace page

// The messages of this screen.
namespace message {
constexpr const char* kInvalidPassword = "Invalid Password";
constexpr const char* kInvalidChoice = "Invalid Choice";
constexpr const char* kInvalidRate = "Invalid Rate";
constexpr const char* kInvalidPercentage = "Invalid Percentage";
constexpr const char* kInvalidInterval = "Invalid Interval";
constexpr const char* kInvalidMonth = "Invalid Month";
}  // namespace message

// Printed one per row from kCompanyFirstRow. The empty entries hold rows 8 and 13 open, so they
// cannot be dropped without moving the row constants below.
constexpr const char* kCompanyLabels[] = {
    "Company Name . . . . . . . . :",  //
    "Password . . . . . . . . . . :",  //
    "",
    "Statement Heading Line 1 . . :",  //
    "Statement Heading Line 2 . . :",  //
    "Statement Heading Line 3 . . :",  //
    "Statement Heading Line 4 . . :",  //
    "",
    "Print Heading on Statements (Y/N) :",
};
// The offsets follow the positions in kCompanyLabels: name on row 6, password on 7, headings from
// 9 and the print question on 14. A label put in or taken out means changing them too.
constexpr int kCompanyFirstRow = 6;
constexpr int kNameRow = kCompanyFirstRow;
constexpr int kPasswordRow = kCompanyFirstRow + 1;
constexpr int kHeadingRow = kCompanyFirstRow + 3;
constexpr int kPrintHeadingRow = kCompanyFirstRow + 8;

// The second page, one line per number in the order asked.
enum LedgerLine {
  // The position in this list is both the index of the label and the offset of the row, so the
  // order here and in kLedgerLabels must stay the same. kLedgerLines comes last and is the count.
  kLedgerMethod,
  kInvoiceNumbering,
  kKeepIndex,
  kReceivables,
  kCash,
  kFinanceAccount,
  kFirstRate,
  kRateBreak,
  kSecondRate,
  kMinimumSubject,
  kMinimumPayment,
  kAgeingInterval,
  kYearEndMonth,
  kTransfer,
  kLedgerLines
};
// A line added to the enum without a label here would leave a null pointer at the end of the
// array. The labels are 52 characters long and end at column 55, one blank before the values at
// column 57.
constexpr const char* kLedgerLabels[kLedgerLines] = {
    "Ledger Method (O = Open Item, B = Balance Forward) :",
    "Invoice Numbers (N = Numeric, F = Free Text) . . . :",
    "Keep an Invoice Index (Y/N)  . . . . . . . . . . . :",
    "Receivables Control Account  . . . . . . . . . . . :",
    "Cash Account . . . . . . . . . . . . . . . . . . . :",
    "Finance Charge Account (0 = No Finance Charges)  . :",
    "Finance Charge Rate, % per Period  . . . . . . . . :",
    "  Charged on Balances up to (0 = the Whole)  . . . :",
    "  Rate on the Balance above That, % per Period . . :",
    "Smallest Balance Subject to Finance Charge . . . . :",
    "Minimum Payment, % of the Balance  . . . . . . . . :",
    "Ageing Interval in Days (1-99) . . . . . . . . . . :",
    "Fiscal Year-End Month (1-12) . . . . . . . . . . . :",
    "Transfer to General Accounting Configured (Y/N)  . :",
};
constexpr int kLedgerFirstRow = 6;

// kReceivables is 3, so it stands on row 9; kTransfer is 13 and stands on row 19.
int row_of(LedgerLine line) { return kLedgerFirstRow + static_cast<int>(line); }

std::string yes_no(bool yes) { return yes ? "Y" : "N"; }

// Edits a copy of the company configuration through a two-page form. Each field has one function
// that gives the text to show and one that checks an entry; the second stores the value in the
// copy and returns "", or returns the refusal text and leaves the copy as it was. The books get
// the copy only when the whole form is accepted. The form's functions hold the address of this
// object, so it must not be copied or moved once the form is built.
class SettingsScreen {
 public:
  explicit SettingsScreen(EditState& state)
      : state_(state), books_(state.books), config_(state.books.config()) {}

  // Leaving the form in another way than by accepting it drops the copy, and the books keep what
  // they had. A full disk is reported to the operator; other results of the save go to must.
  void run() {
    build_form();
    if (run_form(state_, form_) != FormEnd::kAccepted) return;
    books_.config() = config_;
    int error = books_.save_config();
    if (error == dos::kDiskFull) {
      refused(state_, Refusal::kDiskFull);
      return;
    }
    must(error);
  }

 private:
  // Returns a reference into the working copy, so assigning to number(item) changes the entry but
  // not yet the books.
  double& number(int item) { return config_.numbers[static_cast<size_t>(item)]; }
  double& amount(int item) { return config_.doubles[static_cast<size_t>(item)]; }

  // Draws the fixed parts of a page: title, labels, account names and hint. The names are read
  // from the working copy, so coming back to the page shows accounts changed but not yet saved.
  void draw_page(int which) {
    Ui& ui = state_.ui;
    draw_screen(state_, which == page::kCompany ? " Company Configuration - Company (1 of 2) "
                                                : " Company Configuration - Ledger (2 of 2) ");
    ui.colour(Colour::kLabel);
    if (which == page::kCompany) {
      int row = kCompanyFirstRow;
      for (const char* label : kCompanyLabels) ui.print_at(row++, kLabelColumn, label);
      // The note starts at column 44, clear of the six masked characters at columns 36 to 41.
      ui.print_at(kPasswordRow, kCompanyValueColumn + 8, "(a single blank: no password)");
    } else {
      for (int line = 0; line < kLedgerLines; ++line)
        ui.print_at(row_of(static_cast<LedgerLine>(line)), kLabelColumn, kLedgerLabels[line]);
      // Comes after the labels, because showing a name also writes the two rows around the
      // confirmation.
      for (LedgerLine line : {kReceivables, kCash, kFinanceAccount}) show_account_name(line);
    }
    show_hint(state_, "Enter keeps a value, a single blank clears a text; F1 leaves unchanged");
  }

  // The name of the line's account, or "" when the list holds none.
  std::string account_name(LedgerLine line) const {
    // Account numbers are kept as doubles in the configuration and are turned into whole numbers
    // for the lookup.
    int account = static_cast<int>(config_.numbers[static_cast<size_t>(account_item(line))]);
    int position = books_.directory().find_account(account);
    return position == 0 ? std::string() : books_.account_at(position).name;
  }

  int name_room() const { return state_.ui.width() - kAccountNameColumn; }

  // Clears to the end of the row first, so a short name leaves nothing of a longer one before it.
  // The lines of whole names are rebuilt each time, as one changed account can add or remove an
  // entry there.
  void show_account_name(LedgerLine line) {
    Ui& ui = state_.ui;
    int row = row_of(line);
    ui.locate_clear_line(row, kAccountNameColumn);
    std::string name = account_name(line);
    if (static_cast<int>(name.size()) > name_room()) name.resize(static_cast<size_t>(name_room()));
    ui.print_at(row, kAccountNameColumn, name, Colour::kData);
    ui.colour(Colour::kLabel);
    show_whole_names();
  }

  // Gathers the account names that were cut beside their numbers and packs them into two rows. The
  // entries are built from the working copy on each call, and an account used on two lines is
  // listed twice.
  void show_whole_names() {
    Ui& ui = state_.ui;
    std::vector<std::string> whole;
    for (LedgerLine line : {kReceivables, kCash, kFinanceAccount}) {
      std::string name = account_name(line);
      if (static_cast<int>(name.size()) <= name_room()) continue;
      whole.push_back(std::to_string(static_cast<int>(
                          config_.numbers[static_cast<size_t>(account_item(line))])) +
                      " " + name);
    }
    size_t next = 0;
    for (int row : kWholeNameRows) {
      // Cleared even when no name is left for the row, so entries from an earlier call go away.
      ui.locate_clear_line(row, 0);
      std::string text;
      while (next < whole.size()) {
        std::string longer =
            text.empty() ? whole[next] : text + std::string(kWholeNameGap, ' ') + whole[next];
        // With 76 columns free, two entries of 30 take 30 + 3 + 30 = 63 and share a row; a third
        // would need 96 and moves to the next. The first entry of a row is taken whatever its
        // length and cut when printed, or it would hold up those after it.
        if (static_cast<int>(longer.size()) > ui.width() - kLabelColumn && !text.empty()) break;
        text = longer;
        ++next;
      }
      ui.print_at(row, kLabelColumn, text.substr(0, static_cast<size_t>(ui.width() - kLabelColumn)),
                  Colour::kData);
    }
    ui.colour(Colour::kLabel);
  }

  // Meant for the three account lines only: any other line would fall into the default and give
  // the finance charge account.
  static int account_item(LedgerLine line) {
    switch (line) {
      case kReceivables: return config_number::kReceivables;
      case kCash: return config_number::kCash;
      default: return config_number::kFinanceCharge;
    }
  }

  // Fields go into the form in the order of these calls. The values in the braces are matched by
  // position, so they must follow the order of the field structure's members.
  void add(int page_number, int row, int column, int type, int width,
           std::function<std::string()> shown,
           std::function<std::string(const FieldResult&)> accept) {
    form_.fields.push_back(
        {row, column, type, width, std::move(shown), std::move(accept), nullptr, page_number});
  }

  void add_company_page() {
    using item_rules::kCompanyNameWidth;
    using item_rules::kHeadingLineWidth;
    add(page::kCompany, kNameRow, kCompanyValueColumn, field::kText, kCompanyNameWidth,
        [this] { return config_.name; },
        [this](const FieldResult& result) {
          config_.name = entered_text(result);
          return std::string();
        });
    // The mask is six X's whatever the password, so its length is not given away; a configuration
    // that accepts any password shows "(none)" instead.
    add(page::kCompany, kPasswordRow, kCompanyValueColumn, field::kSecret,
        item_rules::kPasswordWidth,
        [this] { return accepts_any_password(config_) ? "(none)" : "XXXXXX"; },
        [this](const FieldResult& result) { return take_password(result); });
    // The line number is captured by value, because the functions run long after the loop variable
    // is gone.
    for (int line = 0; line < 4; ++line)
      add(page::kCompany, kHeadingRow + line, kCompanyValueColumn, field::kText,
          kHeadingLineWidth, [this, line] { return config_.texts[static_cast<size_t>(line)]; },
          [this, line](const FieldResult& result) {
            config_.texts[static_cast<size_t>(line)] = entered_text(result);
            return std::string();
          });
    // This label is 35 characters long and reaches column 38, so its value stands at column 40 and
    // not at 36 like the others.
    add(page::kCompany, kPrintHeadingRow, kLabelColumn + 36, field::kYesNo, 1,
        [this] { return yes_no(number(config_number::kCompanyHeading) == 1); },
        [this](const FieldResult& result) {
          return take_yes_no(result, config_number::kCompanyHeading);
        });
  }

  // Enter keeps the password, a single blank removes it, anything typed is
  // stored scrambled and padded to six characters, as sign-in compares it.
  std::string take_password(const FieldResult& result) {
    if (result.exit == exit_code::kEmpty) return "";
    if (result.exit == exit_code::kBlank) {
      config_.password = no_password_marker();
      return "";
    }
    // Scrambled and padded before the checks, since it is the stored form that must not hold the
    // end-of-file character or equal the marker. The old password stays in the copy until both
    // checks have passed.
    std::string stored = pad_right(scramble_password(result.text), item_rules::kPasswordWidth);
    // A password scrambled into the marker would let every password in.
    if (stored.find(kScrambledEndOfFile) != std::string::npos ||
        to_upper(stored) == to_upper(no_password_marker()))
      return message::kInvalidPassword;
    config_.password = stored;
    return "";
  }

  // Only the capitals Y and N pass; anything else, an empty text included, is refused.
  std::string take_yes_no(const FieldResult& result, int item) {
    if (result.text != "Y" && result.text != "N") return message::kInvalidChoice;
    bool yes = result.text == "Y";
    // Any non-zero transfer setting says yes; a yes keeps the one stored.
    bool kept = yes && item == config_number::kTransfer && number(item) != 0;
    if (!kept) number(item) = yes ? 1 : 0;
    return "";
  }

  // An empty entry counts as account 0 and goes through the same checks as a typed one.
  std::string take_account(const FieldResult& result, LedgerLine line) {
    int account = result.text.empty() ? 0 : static_cast<int>(result.value);
    if (!books_.configuration_account_ok(account)) return refusal_text(Refusal::kInvalidAccount);
    // A receivables control account of 0 means a configuration never made:
    // once one is saved it can be changed but not taken away.
    if (line == kReceivables && account == 0 &&
        books_.config().numbers[static_cast<size_t>(config_number::kReceivables)] != 0)
      return refusal_text(Refusal::kInvalidAccount);
    number(account_item(line)) = account;
    // Must follow the assignment, as the name is looked up from the number in the working copy.
    show_account_name(line);
    return "";
  }

  // A rate typed with a point is a percentage with its decimals (1.5 is
  // 1.50 %); typed without one it is whole percent (18 is 18.00 %).
  std::string take_rate(const FieldResult& result, int item, const char* refusal) {
    double value = result.text.empty() ? 0 : result.value;
    // Rates are kept in hundredths of a percent: 18 typed without a point becomes 1800. The limit
    // below is therefore compared in hundredths too.
    if (result.text.find('.') == std::string::npos) value *= 100;
    if (value < 0 || value > item_rules::kRateLimit) return refusal;
    number(item) = value;
    return "";
  }

  // An empty entry counts as 0. Negative values are refused here, before valid_amount is asked.
  std::string take_amount(const FieldResult& result, int item) {
    double value = result.text.empty() ? 0 : result.value;
    if (value < 0 || !valid_amount(value)) return refusal_text(Refusal::kInvalidAmount);
    amount(item) = value;
    return "";
  }

  // Both bounds are allowed values. An empty entry counts as 0 and so is refused wherever the
  // lowest value is 1.
  std::string take_whole(const FieldResult& result, int item, int lowest, int highest,
                         const char* refusal) {
    double value = result.text.empty() ? 0 : result.value;
    if (value < lowest || value > highest) return refusal;
    number(item) = value;
    return "";
  }

  // The fields are added in the order of LedgerLine, so the operator goes down the page row by
  // row. Each one pairs a row with an item of the configuration; the two are tied together only
  // here.
  void add_ledger_page() {
    auto at = [](LedgerLine line) { return row_of(line); };
    const int column = kLedgerValueColumn;
    add(page::kLedger, at(kLedgerMethod), column, field::kText, 1,
        [this] { return number(config_number::kLedgerMethod) == 1 ? "O" : "B"; },
        [this](const FieldResult& result) -> std::string {
          std::string letter = to_upper(result.text);
          if (letter != "O" && letter != "B") return message::kInvalidChoice;
          number(config_number::kLedgerMethod) = letter == "O" ? 1 : 0;
          return "";
        });
    add(page::kLedger, at(kInvoiceNumbering), column, field::kText, 1,
        [this] { return number(config_number::kInvoiceNumbering) == 2 ? "F" : "N"; },
        [this](const FieldResult& result) -> std::string {
          std::string letter = to_upper(result.text);
          if (letter != "N" && letter != "F") return message::kInvalidChoice;
          // A reference, so that N over a stored 0 changes nothing. Going to F and back to N gives
          // 1, not the 0 from before.
          double& numbering = number(config_number::kInvoiceNumbering);
          if (letter == "F")
            numbering = 2;
          else if (numbering != 0)  // 0 counts as numeric as well and stays
            numbering = 1;
          return "";
        });
    add(page::kLedger, at(kKeepIndex), column, field::kYesNo, 1,
        [this] { return yes_no(number(config_number::kKeepIndex) == 1); },
        [this](const FieldResult& result) {
          return take_yes_no(result, config_number::kKeepIndex);
        });
    // The three account lines differ only in their row and item, so one pair of functions serves
    // them, each with its own line captured by value.
    for (LedgerLine line : {kReceivables, kCash, kFinanceAccount})
      add(page::kLedger, at(line), column, field::kDigits, 4,
          [this, line] {
            int account = static_cast<int>(number(account_item(line)));
            return account ? std::to_string(account) : std::string("0");
          },
          [this, line](const FieldResult& result) { return take_account(result, line); });
    add(page::kLedger, at(kFirstRate), column, field::kNumber, kRateWidth,
        [this] { return amount_field_text(number(config_number::kRate1)); },
        [this](const FieldResult& result) {
          return take_rate(result, config_number::kRate1, message::kInvalidRate);
        });
    // Kept among the doubles of the configuration, unlike the rates on the lines around it, so it
    // goes through amount() and take_amount.
    add(page::kLedger, at(kRateBreak), column, field::kNumber, kAmountWidth,
        [this] { return amount_field_text(amount(config_double::kRateBreak)); },
        [this](const FieldResult& result) {
          return take_amount(result, config_double::kRateBreak);
        });
    add(page::kLedger, at(kSecondRate), column, field::kNumber, kRateWidth,
        [this] { return amount_field_text(number(config_number::kRate2)); },
        [this](const FieldResult& result) {
          return take_rate(result, config_number::kRate2, message::kInvalidRate);
        });
    // The smallest balance subject to a charge is kept under kMinimumFinanceCharge; it is a
    // balance and not the amount of a charge.
    add(page::kLedger, at(kMinimumSubject), column, field::kNumber, kAmountWidth,
        [this] { return amount_field_text(amount(config_double::kMinimumFinanceCharge)); },
        [this](const FieldResult& result) {
          return take_amount(result, config_double::kMinimumFinanceCharge);
        });
    // Scaled like the finance charge rates, so 5 typed without a point is kept as 500; only the
    // refusal text differs.
    add(page::kLedger, at(kMinimumPayment), column, field::kNumber, kRateWidth,
        [this] { return amount_field_text(number(config_number::kMinimumPayment)); },
        [this](const FieldResult& result) {
          return take_rate(result, config_number::kMinimumPayment, message::kInvalidPercentage);
        });
    // The label on the screen names the range 1-99 as fixed text, so a change of kLongestInterval
    // needs the label changed as well.
    add(page::kLedger, at(kAgeingInterval), column, field::kDigits, 2,
        [this] { return std::to_string(static_cast<int>(number(config_number::kAgeingInterval))); },
        [this](const FieldResult& result) {
          return take_whole(result, config_number::kAgeingInterval, 1,
                            item_rules::kLongestInterval, message::kInvalidInterval);
        });
    add(page::kLedger, at(kYearEndMonth), column, field::kDigits, 2,
        [this] { return std::to_string(static_cast<int>(number(config_number::kFiscalYearEnd))); },
        [this](const FieldResult& result) {
          return take_whole(result, config_number::kFiscalYearEnd, 1, 12, message::kInvalidMonth);
        });
    // Shows Y for any non-zero value, where the other yes/no fields want exactly 1, because
    // take_yes_no keeps such a value on a yes.
    add(page::kLedger, at(kTransfer), column, field::kYesNo, 1,
        [this] { return yes_no(number(config_number::kTransfer) != 0); },
        [this](const FieldResult& result) {
          return take_yes_no(result, config_number::kTransfer);
        });
  }

  // Must run once, before run_form. The company fields are added first, so its page is also first
  // in the list of fields.
  void build_form() {
    add_company_page();
    add_ledger_page();
    form_.draw_page = [this](int which) { draw_page(which); };
    form_.confirm_row = kConfirmRow;
  }

  EditState& state_;
  CompanyBooks& books_;
  CompanyConfig config_;
  Form form_;
};

}  // namespace

// The temporary object lives until run() returns, which keeps the addresses held by the form's
// functions valid for as long as the form is in use.
void edit_company_settings(EditState& state) { SettingsScreen(state).run(); }

}  // namespace arbill::edit
