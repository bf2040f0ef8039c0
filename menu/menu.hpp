// The menu program: the command menus, the command queue, sign-in and the
// ways out of the system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/company_config.hpp"
#include "program.hpp"

namespace arbill::menu {

// A command as the operator queued it.
struct QueuedCommand {
  std::string text;  // "31", "37.2", "73.99", exactly as accepted
  int program_class = 0;
  int command = 0;
  int option = 0;
};

struct MenuState {
  explicit MenuState(Program& program)
      : program(program), session(program.session()), ui(program.ui()) {}
  Program& program;
  Session& session;
  Ui& ui;
  std::vector<QueuedCommand> queue;
  bool last_command = false;  // set when command 72 was queued
  bool lock_held = false;     // this run created the company lock file
  std::string edition_name;
  std::string title;  // the installation title, as the session held it at start
  int menu = 1;
};

void run_menu(Program& program);

// The menu screen and its parts.
void draw_menu_screen(MenuState& state);
void draw_heading(MenuState& state);  // the cleared screen with the title row
void draw_current_menu(MenuState& state);
void draw_queue_control_items(MenuState& state);
void draw_sign_in_block(MenuState& state);
void draw_queue_display(MenuState& state);
void draw_prompt_label(MenuState& state);
// The key-label line of the menu screen, and what the help says of it.
void draw_menu_keys(MenuState& state);

constexpr int kPromptRow = 19;
constexpr int kPromptColumn = 7;
constexpr int kPromptFieldColumn = 32;  // after "Enter Command Number ==> "

// The command prompt loop; never returns.
[[noreturn]] void command_prompt(MenuState& state);

// Sign-in editing, from the data drive or from the company code field.
enum class SignInStart { kDataDrive, kCompanyCode };
void edit_sign_in(MenuState& state, SignInStart start);

// Run Queue: returns only when the queue was not handed over; true when
// the menu screen has to be drawn again.
bool run_queue(MenuState& state, int typed_length);
void erase_queue(MenuState& state);

// Company validation at run time.
enum class Validation { kOk, kBackToPrompt, kBackToMenuScreen };
Validation validate_company(MenuState& state, CompanyConfig& config);
bool as_of_date_ready(MenuState& state);
Validation check_company_configuration(MenuState& state, const CompanyConfig& config);

// Pieces of one screen line, each in its own colours.
struct Piece {
  std::string text;
  Colour colour = Colour::kLabel;
};
void print_pieces(Ui& ui, int row, int column, const std::vector<Piece>& pieces);
void centre_pieces(Ui& ui, int row, const std::vector<Piece>& pieces);
// At the cursor: the key label of a function key ("F1 ") in inverse
// colours, then a blank.
void print_key_label(Ui& ui, int function_key);

// The heading of the menu's own screens: the cleared screen with the
// installation title on row 0, the screen number at the right of it (the
// free memory in diagnostic mode) and the title centred on row 1.
void draw_dialog_heading(MenuState& state, std::string_view screen_number, std::string_view title);

// The confirmation, options, print caution and print destination screens;
// each is its own step.
bool confirm_command(MenuState& state, int command);  // 41, 51
bool options_dialog(MenuState& state, int command);   // 37, 38, 73; true: redraw
// shown is set when the caution took the menu screen's place.
bool print_caution_accepted(MenuState& state, bool& shown);
void print_destination(MenuState& state);

// The configuration dialogs behind the print destination. kBack: the
// operator went back to the print destination; kDone: the values are in
// the session and the menu screen is drawn again.
enum class DialogEnd { kBack, kDone };
DialogEnd screen_configuration(MenuState& state);
DialogEnd printer_configuration(MenuState& state);

// Queue-control item 3: leaves the system, or returns when the operator
// goes back to the command menus.
void exit_to_master_menu(MenuState& state);

}  // namespace arbill::menu
