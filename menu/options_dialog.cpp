// The options dialogs of commands 37, 38 and 73: the operator picks options
// one after another, each queued as the command with its option ("37.2"),
// until function key 1 goes back to the menu. Typed at the command prompt
// with its option ("37.2") a command is queued without the dialog.
#include <algorithm>

#include "command_numbers.hpp"
#include "menu.hpp"
#include "menu_commands.hpp"
#include "menu_messages.hpp"

namespace arbill::menu {

namespace {

struct Option {
  int number;
  const char* text;
};

struct OptionsScreen {
  int command;
  const char* screen_number;
  const char* title;
  std::vector<Option> options;
};

const OptionsScreen kOptionsScreens[] = {
    {command::kAccountAnalysis,
     " 2.37 ",
     "A/R - Print Account Analysis",
     {{1, "Print All Accounts"},
      {2, "Print Selective Accounts"},
      {3, "Print Current Past Due Accounts"},
      {4, "Print YTD Past Due Accounts"},
      {5, "Print Waive Finance Charge Accounts"}}},
    {command::kStatements,
     " 2.38 ",
     "A/R - Print Statements",
     {{1, "Print All Statements"},
      {2, "Print Selective Statements"},
      {3, "Print Past Due Notices"},
      {4, "Print Active Statements"}}},
    {command::kPrintSchedules,
     " 3.73 ",
     "A/R - Print  Schedules",
     {{1, "Print General Ledger Accounts"},
      {2, "Print Customers (Numeric)"},
      {3, "Print Customers (Alphabetic)"},
      {4, "Print Customers (By Category)"},
      {5, "Print Customers (By Acct Type)"},
      {6, "Print Repetitive Charges"},
      {99, "Print All"}}},
};

constexpr int kListRow = 4;
constexpr int kOptionQueueRow = 20;
constexpr int kOptionPromptRow = 22;
constexpr int kFieldWidth = 2;
constexpr int kEraseOption = 0;
constexpr int kOption99 = 99;

const OptionsScreen* options_screen(int command) {
  for (const auto& screen : kOptionsScreens)
    if (screen.command == command) return &screen;
  return nullptr;
}

// The longest option line, number and blanks included.
constexpr int kLongestLine = 40;

// Centre - 17; on a 40-column screen as far left as the longest line needs.
int list_column(const Ui& ui) {
  return std::max(0, std::min(ui.centre() - 17, ui.width() - kLongestLine));
}

// " 1 ", "99 ": the number of an option line.
std::string option_number(int number) {
  return (number < 10 ? " " : "") + std::to_string(number) + " ";
}

void draw_option_line(Ui& ui, int row, int number, const char* text) {
  print_pieces(
      ui, row, list_column(ui),
      {{option_number(number), Colour::kInverse}, {std::string("  ") + text, Colour::kLabel}});
}

void draw_options_screen(MenuState& state, const OptionsScreen& screen) {
  Ui& ui = state.ui;
  draw_dialog_heading(state, screen.screen_number, screen.title);
  int row = kListRow;
  draw_option_line(ui, row++, kEraseOption, "Erase Queue");
  for (const auto& option : screen.options) draw_option_line(ui, row++, option.number, option.text);
}

std::vector<int> queued_options(const MenuState& state, int command) {
  std::vector<int> options;
  for (const auto& queued : state.queue)
    if (queued.command == command) options.push_back(queued.option);
  return options;
}

void draw_option_queue(MenuState& state, int command) {
  Ui& ui = state.ui;
  ui.locate(kOptionQueueRow, list_column(ui));
  ui.clear_line();
  std::string list;
  for (int option : queued_options(state, command))
    list += (list.empty() ? "" : ",") + std::to_string(option);
  print_pieces(ui, kOptionQueueRow, list_column(ui),
               {{"Option Queue", Colour::kInverse},
                {list.empty() ? ": Empty" : ": " + list, Colour::kData}});
}

void erase_options(MenuState& state, int command) {
  std::erase_if(state.queue,
                [command](const QueuedCommand& queued) { return queued.command == command; });
}

bool is_option(const MenuCommand& command, int option) {
  return (option >= 1 && option <= command.highest_option) ||
         (command.option_99 && option == kOption99);
}

// The message that keeps an option out of the queue, or "" when it goes in.
std::string refusal(const MenuState& state, const MenuCommand& command, int option) {
  if (!is_option(command, option)) return std::string(message::kInvalidOption);
  if (static_cast<int>(queued_options(state, command.number).size()) >= kQueueCapacity)
    return "Option Queue Full";
  if (static_cast<int>(state.queue.size()) >= kQueueCapacity)
    return std::string(message::kCommandQueueFull);
  // Nothing follows a command that must be last, whichever way it is queued.
  if (state.last_command) return message::must_be_last(state.queue.back().text);
  return "";
}

void queue_option(MenuState& state, const MenuCommand& command, int option) {
  state.queue.push_back({std::to_string(command.number) + "." + std::to_string(option),
                         command.program_class, command.number, option});
}

// The option typed, or -1 when it is no whole number (a point was typed).
int typed_option(const FieldResult& typed) {
  if (typed.text.find('.') != std::string::npos) return -1;
  return static_cast<int>(typed.value);
}

}  // namespace

bool options_dialog(MenuState& state, int number) {
  const OptionsScreen* screen = options_screen(number);
  const MenuCommand* command = find_menu_command(number);
  if (!screen || !command) return false;
  Ui& ui = state.ui;
  draw_options_screen(state, *screen);
  for (;;) {
    draw_option_queue(state, number);
    ui.locate_clear_line(kOptionPromptRow, list_column(ui));
    ui.print_at(kOptionPromptRow, list_column(ui), message::kOptionPrompt, Colour::kLabel);
    print_key_label(ui, 1);
    ui.colour(Colour::kData);
    FieldResult typed = ui.field(field::kNumber, kFieldWidth);
    if (typed.exit == exit_code::kAction1) return true;
    if (typed.exit != exit_code::kEntered) continue;
    int option = typed_option(typed);
    if (option == kEraseOption) {
      erase_options(state, number);
      continue;
    }
    std::string refused = refusal(state, *command, option);
    if (!refused.empty()) {
      ui.message(refused);
      continue;
    }
    queue_option(state, *command, option);
  }
}

}  // namespace arbill::menu
