// The end of the command: the programs disk must be back in the program
// drive before control goes back to the queue runner.
#include "close/end_of_period.hpp"
#include "config/system_config.hpp"
#include "dos_files.hpp"

namespace arbill::close {

namespace {

constexpr int kPromptRow = 12;

void show_program_disk_prompt(Ui& ui, char program_drive) {
  ui.clear_from(kPromptRow);
  ui.colour(Colour::kLabel);
  ui.lines_at(kPromptRow, ui.width() / 2 - 14,
              {"Please  insure   that   your", "Accounts Receivable working",
               "programs   disk  is  in", std::string("drive ") + program_drive + ".", "",
               "  When ready press " + ui.settings().key_name});
}

}  // namespace

void finish(EndOfPeriod& state) {
  Program& program = state.program;
  Session& session = program.session();
  Ui& ui = program.ui();
  ui.clear_from(3);
  std::string configuration = system_config_name(session.program_path());
  while (dos::exists(configuration) != dos::kOk) {
    show_program_disk_prompt(ui, static_cast<char>(session.sys(layout::sys::kProgramDrive)));
    ui.field(field::kText, 0);
  }
  program.hand_off("QRN");
}

}  // namespace arbill::close
