// The command prompt: a typed number is a queue-control item, a command to
// queue, or refused with its message.
#include "command_numbers.hpp"
#include "company_lock.hpp"
#include "help.hpp"
#include "menu.hpp"
#include "menu_commands.hpp"
#include "menu_messages.hpp"
#include "report/kept_report.hpp"
#include "report/report_viewer.hpp"

namespace arbill::menu {

namespace {

using namespace layout;

constexpr int kPromptClearWidth = 37;
constexpr int kFieldWidth = 5;

enum ControlItem { kRunQueue = 1, kEraseQueue, kMasterMenu, kSignIn, kChangeMenu, kPrintOn };

// Gives back the company lock if the menu holds it. The flag is cleared with the release, so
// repeated calls do nothing.
void release_lock_if_held(MenuState& state) {
  if (!state.lock_held) return;
  release_company_lock(state.session.data_drive(), state.session.company_code());
  state.lock_held = false;
}

void append(MenuState& state, const std::string& text, const Classified& command) {
  state.queue.push_back({text, command.program_class, command.command, command.option});
}

// A choice of 0 means the next menu in turn: 1 goes to 2, 2 to 3, and 3 back to 1 (3 % 3 + 1). The
// number is also stored in the session, so both copies stay the same.
void change_menu(MenuState& state, int choice) {
  state.menu = choice != 0 ? choice : state.menu % 3 + 1;
  state.session.set_ses(ses::kMenu, state.menu);
  draw_current_menu(state);
}

// Returns true when the whole screen needs drawing again.
bool control_item(MenuState& state, const Classified& item, int typed_length) {
  switch (item.item) {
    case kRunQueue:
      return run_queue(state, typed_length);
    case kEraseQueue:
      erase_queue(state);
      return false;
    case kMasterMenu:
      exit_to_master_menu(state);
      return true;
    case kSignIn:
      edit_sign_in(state, SignInStart::kCompanyCode);
      return false;
    case kChangeMenu:
      change_menu(state, item.menu_choice);
      return false;
    case kPrintOn:
      print_destination(state);
      return true;
    default:
      return false;
  }
}

// Adds an ordinary command unless the queue is closed by a last command. The flag is set just
// before that command is appended, and erase_queue clears flag and queue together, so the back of
// the queue is there to be named in the message.
void queue_normal(MenuState& state, const std::string& text, const Classified& command) {
  if (state.last_command) {
    state.ui.message(message::must_be_last(state.queue.back().text));
    return;
  }
  append(state, text, command);
  draw_queue_display(state);
}

// 41 and 51 need a confirmation, 72 must be the last command; none of them
// looks at the last-command flag. A declined confirmation leaves the flag
// as it was, so that nothing can follow a queued 72.
bool queue_special(MenuState& state, const std::string& text, const Classified& command) {
  bool edit_accounts = command.command == command::kEditAccounts;
  // Declined or confirmed, the dialog has drawn over the screen, so both ways return true for a
  // full redraw.
  if (!edit_accounts && !confirm_command(state, command.command)) return true;
  state.last_command = edit_accounts;
  append(state, text, command);
  // Command 72 shows no dialog, so redrawing the sign-in block and the queue display is enough.
  if (!edit_accounts) return true;
  draw_sign_in_block(state);
  draw_queue_display(state);
  return false;
}

// Queues a command that must stand alone and runs it at once. The result of run_queue is passed
// on, since it decides whether the screen needs drawing again.
bool queue_into_empty(MenuState& state, const std::string& text, const Classified& command,
                      int typed_length) {
  if (!state.queue.empty()) {
    state.ui.message("Invalid Command-Queue Not Empty");
    return false;
  }
  append(state, text, command);
  draw_queue_display(state);
  return run_queue(state, typed_length);
}

// One typed command; true when the whole screen needs drawing again.
bool handle_command(MenuState& state, const FieldResult& typed) {
  int length = static_cast<int>(typed.text.size());
  // The queue's present length goes into the classification, as the same number can be accepted or
  // refused as queue full.
  Classified command =
      classify_command(typed.text, typed.value, static_cast<int>(state.queue.size()));
  switch (command.kind) {
    case Classified::kInvalid:
      state.ui.message(message::kInvalidCommand);
      return false;
    case Classified::kControlItem:
      return control_item(state, command, length);
    case Classified::kQueueFull:
      state.ui.message(message::kCommandQueueFull);
      return false;
    case Classified::kQueue:
      queue_normal(state, typed.text, command);
      return false;
    case Classified::kOptionsDialog:
      return options_dialog(state, command.command);
    case Classified::kSpecial:
      return queue_special(state, typed.text, command);
    case Classified::kOnlyIntoEmpty:
      return queue_into_empty(state, typed.text, command, length);
  }
  return false;
}

// The report kept from the screen, over the menu; without one to read the
// key rings as one that does nothing here.
void view_last_report(Ui& ui) {
  std::string error;
  KeptReport report = load_kept_report(error);
  if (!error.empty() || report.empty()) {
    ui.refuse_function_key();
    return;
  }
  view_report(ui, report);
}

}  // namespace

// The flag has to be cleared along with the queue; left set, it would make queue_normal refuse
// every command and ask an empty queue for its last entry.
void erase_queue(MenuState& state) {
  state.queue.clear();
  state.last_command = false;
  draw_queue_display(state);
}

void command_prompt(MenuState& state) {
  Ui& ui = state.ui;
  for (;;) {
    release_lock_if_held(state);
    ui.locate(kPromptRow, kPromptColumn);
    ui.clear_characters(kPromptClearWidth);
    draw_prompt_label(state);
    ui.colour(Colour::kData);
    ui.describe_next_field({std::string(field_rule::kCommand), {}, view_last_report});
    FieldResult typed = ui.field(field::kNumber, kFieldWidth);
    if (typed.exit != exit_code::kEntered) continue;
    if (handle_command(state, typed)) draw_menu_screen(state);
  }
}

}  // namespace arbill::menu
