// The start of the menu program: the session values it corrects, its key
// map, the edition name from the system configuration file, the screen.
#include "config/system_config.hpp"
#include "menu.hpp"
#include "outcome.hpp"
#include "report/report_output.hpp"

namespace arbill::menu {

namespace {

using namespace layout;

constexpr int kParallelPrinter = 2;
constexpr int kSerialPrinter = 3;

// An output device, printer type or menu number out of its range is put
// back to a safe value.
void correct_session_values(Session& session) {
  int device = session.ses(ses::kOutputDevice);
  if (device == report_destination::kParallelAlias || device > report_destination::kReportFile)
    session.set_ses(ses::kOutputDevice, report_destination::kScreen);
  int printer = session.ses(ses::kPrinterType);
  if (printer == 1 || printer > kSerialPrinter)
    session.set_ses(ses::kPrinterType, kParallelPrinter);
  int menu = session.ses(ses::kMenu);
  if (menu < 1 || menu > 3) session.set_ses(ses::kMenu, 1);
}

}  // namespace

void run_menu(Program& program) {
  Session& session = program.session();
  correct_session_values(session);
  session.set_ses(ses::kDirectoryLoaded, 0);
  Ui& ui = program.ui();
  ui.clear_key_map();
  ui.map_key(1, 1);

  MenuState state(program);
  state.menu = session.ses(ses::kMenu);
  state.title = session.title();
  // Without a readable configuration the frame simply shows no edition name.
  if (read_edition_name(session.program_path(), state.edition_name) != 0)
    state.edition_name.clear();
  draw_menu_screen(state);
  // What the queue that just ended did, until the next key.
  std::vector<std::string> outcomes = take_outcomes();
  // The blanks the notice is shown between take two of the room.
  if (!outcomes.empty()) ui.notice(outcome_line(outcomes, ui.notice_room() - 2));
  command_prompt(state);
}

}  // namespace arbill::menu
