// Leaving the system: the package's master menu program when it is on the
// program disk, otherwise a small master menu of our own whose options all
// end the menu program with an exec request.
#include "dos_files.hpp"
#include "menu.hpp"
#include "menu_messages.hpp"

namespace arbill::menu {

namespace {

using namespace layout;

constexpr int kExitToDos = 1;
constexpr int kChangeEdition = 7;
constexpr int kOptions = 7;

// One way of leaving through a changed program disk: the texts for the operator, the file that
// shows the disk is in, and the exec request to end with.
struct ExitOption {
  int option;
  const char* action;        // "To  " + action
  const char* disk;          // the disk to put in the program drive
  const char* proving_file;  // its presence proves the right disk is in
  int request_code;
  const char* program;  // started by the exec request
  int words[3];
  int export_selection;  // header byte 120; 0 leaves it as it is
};
// Option 1 has no row, as confirm_exit_to_dos handles it. Options 3, 4 and 5 start the same
// program and differ only in their texts and in the export selection.
constexpr ExitOption kExitOptions[] = {
    {2, "specify drive  configuration,", "Start-up", "00INIT.EXE", 2, "00INIT.EXE", {1, 1, 1}, 0},
    {3, "build data for Quorila,", "Data Export", "EXPORT.EXE", 2, "99XFR.EXE", {1, 1, 1}, 3},
    {4, "build data for Denvix,", "Data Export", "EXPORT.EXE", 2, "99XFR.EXE", {1, 1, 1}, 2},
    {5, "build  data  for  DIF,", "Data Export", "EXPORT.EXE", 2, "99XFR.EXE", {1, 1, 1}, 1},
    {6, "build  data  for  Ambrel,", "Data Export", "EXPORT.EXE", 1, "EXPORT.EXE", {100, 0, 0}, 0},
    {7,
     "change Accounting Edition, please",
     "Start-up",
     "99HOME.EXE",
     2,
     "99HOME.EXE",
     {1, 1, 1},
     0},
};

// The fallback to the first row is not reached from option_prompt, which passes on only 2 to 7,
// all of them in the table.
const ExitOption& exit_option(int option) {
  for (const auto& entry : kExitOptions)
    if (entry.option == option) return entry;
  return kExitOptions[0];
}

constexpr const char* kMasterMenuLines[] = {
    " 1 .. Exit to DOS",
    " 2 .. Specify Drive Configuration",
    " 3 .. Build Data for Quorila",
    " 4 .. Build Data for Denvix",
    " 5 .. Build Data for DIF",
    " 6 .. Build Data for Ambrel",
    " 7 .. Change Accounting Edition",
};

// Where a step of the master menu leads.
enum class Next { kOptionPrompt, kMasterMenuScreen, kCommandMenus };

bool program_present(const Session& session, const std::string& file) {
  return dos::exists(session.program_path() + file) == dos::kOk;
}

// Ends the menu program with an exec request. Callers rely on it not coming back and have no code
// for that case, so anything the next program needs must be set before the call.
[[noreturn]] void leave(MenuState& state, int code, const std::string& path,
                        const int (&words)[3]) {
  state.program.exec_request({code, path, {words[0], words[1], words[2]}, " "});
}

void show_master_menu(MenuState& state) {
  Ui& ui = state.ui;
  ui.clear_from(2);
  ui.print_at(2, ui.centre() - 7, " Master Menu ", Colour::kInverse);
  ui.colour(Colour::kLabel);
  int row = 4;
  for (const char* line : kMasterMenuLines) ui.print_at(row++, ui.centre() - 15, line);
}

// The package's master menu program, when the disk in the program drive
// has it.
void run_master_menu_program(MenuState& state) {
  // Without the program this simply returns, and the caller shows the built-in master menu
  // instead.
  if (!program_present(state.session, "99HOME.EXE")) return;
  leave(state, 2, state.session.program_path() + "99HOME.EXE", {1, 1, 1});
}

// Returns only when the operator declines; Y ends the program here. Any other answer draws the
// question again.
Next confirm_exit_to_dos(MenuState& state) {
  Ui& ui = state.ui;
  for (;;) {
    ui.clear_from(14);
    ui.colour(Colour::kLabel);
    // The long wording takes 45 columns, so it is used only on an 80-column screen.
    if (ui.width() == 80)
      ui.print_at(14, ui.centre() - 22, " You have selected 'Exit to DOS'.  OK? (Y/N) ");
    else
      ui.print_at(14, ui.centre() - 13, "Exit to DOS.  OK? (Y/N) ");
    FieldResult answer = ui.field(field::kYesNo, 1);
    if (answer.exit == exit_code::kBack || answer.text == "N") return Next::kOptionPrompt;
    if (answer.text == "Y") leave(state, 0, " ", {0, 0, 0});
  }
}

// Asks for the disk change and waits for a key. Backspace goes back to the option prompt, action
// key 1 to the command menus, and the ready key ends the program if the right disk is in.
Next replace_program_disk(MenuState& state, int option) {
  Ui& ui = state.ui;
  const ExitOption& exit = exit_option(option);
  std::string drive(1, static_cast<char>(state.session.sys(sys::kProgramDrive)));
  ui.clear_from(14);
  ui.colour(Colour::kLabel);
  ui.lines_at(14, ui.centre() - 16,
              {std::string("To  ") + exit.action, "replace   the   program  disk  in",
               "drive " + drive + "  with  the " + exit.disk + " disk."});
  ui.print_at(18, ui.centre() - 12, "When ready, press ", Colour::kLabel);
  ui.print_at(ui.row(), ui.column(), ui.settings().key_name, Colour::kInverse);
  ui.print_at(20, ui.centre() - 6, " Otherwise", Colour::kLabel);
  ui.print_at(22, ui.centre() - 18, "to remain in this edition, press ", Colour::kLabel);
  print_key_label(ui, 1);
  for (;;) {
    // A field of width 0 takes no text, so only the key that ends it counts; kEmpty is the plain
    // "ready" answer.
    FieldResult answer = ui.field(field::kText, 0);
    if (answer.exit == exit_code::kBack) return Next::kOptionPrompt;
    if (answer.exit == exit_code::kAction1) return Next::kCommandMenus;
    if (answer.exit != exit_code::kEmpty) continue;
    // Changing the edition goes through the same start as exit_to_master_menu, so only the texts
    // of its table row are used. Coming back means 99HOME.EXE was not found, and the master menu
    // is shown again.
    if (option == kChangeEdition) {
      run_master_menu_program(state);
      return Next::kMasterMenuScreen;
    }
    // With the wrong disk still in the drive nothing is started; the operator lands on the master
    // menu and can choose again.
    if (!program_present(state.session, exit.proving_file)) return Next::kMasterMenuScreen;
    // Stored before leave, which does not return. The 0 of the other options keeps whatever
    // selection the header already has.
    if (exit.export_selection != 0)
      state.session.set_hdr(header::kExportSelection, exit.export_selection);
    leave(state, exit.request_code, state.session.program_path() + exit.program, exit.words);
  }
}

// The option prompt; returns where to go when no option ended the program.
Next option_prompt(MenuState& state) {
  Ui& ui = state.ui;
  for (;;) {
    ui.clear_from(12);
    ui.print_at(12, ui.centre() - 16, message::kOptionPrompt, Colour::kLabel);
    print_key_label(ui, 1);
    FieldResult answer = ui.field(field::kDigits, 1);
    if (answer.exit == exit_code::kBack || answer.exit == exit_code::kAction1 ||
        answer.exit == exit_code::kAction2)
      return Next::kCommandMenus;
    if (answer.exit != exit_code::kEntered) continue;
    int option = static_cast<int>(answer.value);
    // The field takes one digit, so this refuses 0, 8 and 9.
    if (option < 1 || option > kOptions) {
      ui.message(message::kInvalidOption);
      continue;
    }
    Next next =
        option == kExitToDos ? confirm_exit_to_dos(state) : replace_program_disk(state, option);
    // kOptionPrompt stays in this loop and redraws only from row 12, keeping the menu lines above;
    // the other two steps are for exit_to_master_menu to act on.
    if (next != Next::kOptionPrompt) return next;
  }
}

}  // namespace

// Tries the package's own program first and shows the built-in menu only when that is not on the
// disk. The loop redraws the menu for kMasterMenuScreen and returns for kCommandMenus, after which
// the caller must draw the command menu screen again.
void exit_to_master_menu(MenuState& state) {
  run_master_menu_program(state);
  for (;;) {
    show_master_menu(state);
    if (option_prompt(state) == Next::kCommandMenus) return;
  }
}

}  // namespace arbill::menu
