// The commands of the three menus and how a typed command is classified.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace arbill::menu {

// How a command gets into the queue.
enum class Rule {
  kNormal,
  kOptions,        // an options dialog; typed with its option it is queued directly
  kConfirm,        // a confirmation screen; clears the last-command flag
  kMustBeLast,     // nothing may follow it
  kOnlyIntoEmpty,  // only into an empty queue, and it runs at once
};

struct MenuCommand {
  int number;
  int menu;
  std::string_view title;
  int program_class;
  Rule rule;
  int highest_option = 0;  // options dialogs
  bool option_99 = false;  // "73.99"
  bool blank_line_before = false;
};

std::span<const MenuCommand> menu_commands();
const MenuCommand* find_menu_command(int number);

// What a typed command asks for.
struct Classified {
  enum Kind {
    kInvalid,
    kControlItem,  // queue-control item `item`; for item 5, `menu_choice` 0 = next menu
    kQueueFull,
    kQueue,          // append `command`/`option` of `program_class`
    kOptionsDialog,  // command `command` typed without its option
    kSpecial,        // 41, 51 (confirmation) and 72 (must be last)
    kOnlyIntoEmpty,  // 71, 74
  };
  Kind kind = kInvalid;
  int item = 0;
  int menu_choice = 0;
  int command = 0;
  int option = 0;
  int program_class = 0;
};

constexpr int kQueueCapacity = 13;

// A queue holding a printing command shows the print caution before it runs.
bool is_printing_command(int command);
// The commands that add the check-printing line to the print caution.
bool prints_on_forms(int command);

// text and value are what the number field gave (a value typed with a point
// is in hundredths); queued is the number of commands already queued.
Classified classify_command(std::string_view text, double value, int queued);

}  // namespace arbill::menu
