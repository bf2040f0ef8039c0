// The command table of the menus and the classification of a typed command.
#include "menu_commands.hpp"

#include <cmath>

#include "command_numbers.hpp"

namespace arbill::menu {

namespace {

// The order here is the order on the screen, since draw_current_menu walks the table from top to
// bottom and picks out the rows of the menu shown. A highest_option has to stay a single digit,
// because with_option takes one digit after the point, and it must agree with the list the options
// dialog shows for the same command.
constexpr MenuCommand kCommands[] = {
    {11, 1, "Enter Invoice Register", 1, Rule::kNormal},
    {12, 1, "Enter Cash Receipts Journal", 1, Rule::kNormal},
    {13, 1, "Enter General Journal", 1, Rule::kNormal},
    {14, 1, "Enter Repetitive Charges", 1, Rule::kNormal},
    {21, 1, "Print Invoice Register", 1, Rule::kNormal, 0, false, true},
    {22, 1, "Print Cash Receipts Journal", 1, Rule::kNormal},
    {23, 1, "Print General Journal", 1, Rule::kNormal},
    {31, 2, "Post A/R Ledger", 2, Rule::kNormal},
    {32, 2, "Post Finance Charges", 2, Rule::kNormal},
    {33, 2, "Post A/R General Ledger", 2, Rule::kNormal},
    {34, 2, "Print Mailing Labels", 2, Rule::kNormal, 0, false, true},
    {35, 2, "Print A/R Ledger", 2, Rule::kNormal},
    {36, 2, "Print Aged Accounts Receivable", 2, Rule::kNormal},
    {37, 2, "Print Account Analysis", 2, Rule::kOptions, 5},
    {38, 2, "Print Statements", 2, Rule::kOptions, 4},
    {41, 2, "Process End-of-Period", 2, Rule::kConfirm, 0, false, true},
    {51, 2, "Transfer to G/A", 2, Rule::kConfirm, 0, false, true},
    {71, 3, "Create Company", 3, Rule::kOnlyIntoEmpty},
    {72, 3, "Edit Accounts", 3, Rule::kMustBeLast},
    {73, 3, "Print Schedules", 3, Rule::kOptions, 6, true},
    {74, 3, "Change Company Code", 3, Rule::kOnlyIntoEmpty},
    {75, 3, "Divide Customers", 3, Rule::kNormal},
};

// Numbers up to this one are queue-control items, so a command in the table needs a higher number
// to be reached.
constexpr int kLastControlItem = 6;
constexpr int kChangeMenu = 5;
// Has to agree with the titles in kMenuTitles and with the range run_menu accepts for the saved
// menu.
constexpr int kMenus = 3;
constexpr int kOption99 = 99;

Classified invalid() { return Classified{}; }

// A menu change typed as "5." and a digit arrives as 500-599 hundredths.
bool is_menu_change_with_point(double value) { return value >= 500 && value < 600; }

// Item 5 with a fraction ("5.2") chooses the menu; "5" and "5." the next one.
Classified control_item(double value) {
  Classified result;
  result.kind = Classified::kControlItem;
  result.item = static_cast<int>(value);
  if (value != std::floor(value)) {
    // Rounding to hundredths removes the binary error of a value such as 5.2: 520 less 500 leaves
    // 20, which is menu 2. 5.25 leaves 25 and is refused as no single digit, 5.4 leaves 40 and is
    // refused as menu 4.
    long hundredths = std::lround(value * 100) - kChangeMenu * 100;
    if (hundredths % 10 != 0 || hundredths / 10 < 1 || hundredths / 10 > kMenus) return invalid();
    result.menu_choice = static_cast<int>(hundredths / 10);
  }
  return result;
}

// "37.1", "38.4", "73.6", "73.99": the command with its option.
Classified with_option(std::string_view text, double hundredths) {
  // The point has to follow exactly two characters, so "1.25" and "1." are refused here.
  if (text.size() < 4 || text[2] != '.') return invalid();
  long whole = std::lround(hundredths);
  const MenuCommand* command = find_menu_command(static_cast<int>(whole / 100));
  if (!command || command->rule != Rule::kOptions) return invalid();
  int option = static_cast<int>(whole % 100);
  // "37.1" and "37.10" both arrive as 3710, so the length of the text tells them apart. The first
  // has four characters and its 10 becomes option 1; the second has five, which are accepted for
  // 99 alone.
  bool one_digit = text.size() == 4 && option % 10 == 0 && option / 10 >= 1 &&
                   option / 10 <= command->highest_option;
  bool ninety_nine = text.size() == 5 && command->option_99 && option == kOption99;
  if (!one_digit && !ninety_nine) return invalid();
  Classified result;
  result.kind = Classified::kQueue;
  result.command = command->number;
  result.option = one_digit ? option / 10 : kOption99;
  result.program_class = command->program_class;
  return result;
}

Classified whole_command(double value) {
  if (value != std::floor(value)) return invalid();
  const MenuCommand* command = find_menu_command(static_cast<int>(value));
  if (!command) return invalid();
  Classified result;
  result.command = command->number;
  result.program_class = command->program_class;
  switch (command->rule) {
    case Rule::kNormal:
      result.kind = Classified::kQueue;
      break;
    case Rule::kOptions:
      result.kind = Classified::kOptionsDialog;
      break;
    case Rule::kConfirm:
    case Rule::kMustBeLast:
      result.kind = Classified::kSpecial;
      break;
    case Rule::kOnlyIntoEmpty:
      result.kind = Classified::kOnlyIntoEmpty;
      break;
  }
  return result;
}

}  // namespace

// Of the commands in the table, the first range takes in 14, 21, 22 and 23 and the second 32 to
// 38, while 31 stays outside both.
bool is_printing_command(int command) {
  return (command >= 14 && command <= 23) || (command >= 32 && command <= 38) ||
         command == command::kPrintSchedules;
}

// The caution's second line ("Check printing has been requested.") is how
// the package warns that special paper must go into the printer. This
// edition prints no checks; what it prints on paper of its own is the
// statement form (statements and past-due notices, 38) and the label stock
// (mailing labels, 34), so these two raise it.
bool prints_on_forms(int command) {
  return command == command::kStatements || command == command::kMailingLabels;
}

std::span<const MenuCommand> menu_commands() { return kCommands; }

// Gives a pointer into the constant table, valid for the whole run, or null for a number not
// listed. The classifiers depend on the null to refuse unknown commands.
const MenuCommand* find_menu_command(int number) {
  for (const auto& command : kCommands)
    if (command.number == number) return &command;
  return nullptr;
}

Classified classify_command(std::string_view text, double value, int queued) {
  if (value < 1 || (!text.empty() && text[0] == '.')) return invalid();
  bool typed_with_point = text.find('.') != std::string_view::npos;
  double v = value;
  // This has to come before the length test: "5.2" has three characters and would be refused
  // there, as "123" and "37." are.
  if (is_menu_change_with_point(value))
    v = value / 100;
  else if (text.size() == 3)
    return invalid();
  // Control items are settled before the capacity test, so a full queue can still be run or
  // erased. Input that gets past this line with 13 commands queued reports a full queue, even for
  // a number the table lacks.
  if (v <= kLastControlItem) return control_item(v);
  if (queued >= kQueueCapacity) {
    Classified full;
    full.kind = Classified::kQueueFull;
    return full;
  }
  if (typed_with_point) return with_option(text, value);
  return whole_command(value);
}

}  // namespace arbill::menu
