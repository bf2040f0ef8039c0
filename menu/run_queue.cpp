// Run Queue: the data-disk check, the company lock, company validation and
// the date and configuration checks, then the queue goes into the session
// record and the queue runner takes over.
#include "command_numbers.hpp"
#include "company_lock.hpp"
#include "config/system_config.hpp"
#include "disk_check.hpp"
#include "menu.hpp"
#include "system_values.hpp"

namespace arbill::menu {

namespace {

using namespace layout;

bool queue_needs_other_diskette(const MenuState& state, int installed) {
  for (const auto& command : state.queue)
    if (diskette_of(command.program_class) != diskette_of(installed)) return true;
  return false;
}

// Some queued command lives on another program diskette than the one in the
// drive: the operator is told the system will ask for it.
bool diskette_caution(MenuState& state) {
  Ui& ui = state.ui;
  std::string drive(1, static_cast<char>(state.session.sys(sys::kProgramDrive)));
  ui.clear_from(2);
  ui.colour(Colour::kLabel);
  int column = ui.centre() - 22;
  ui.lines_at(
      6, column,
      {"The commands you have  entered in the  queue",
       "are not  all  on  the  diskette in  drive  " + drive,
       "The system will prompt you to change program",
       "diskettes  when  it  is  ready  to execute a", "command that is on a different diskette."});
  for (;;) {
    ui.print_at(12, column, "To continue, press ", Colour::kLabel);
    ui.print_at(ui.row(), ui.column(), ui.settings().key_name, Colour::kInverse);
    ui.print_at(13, column, "Otherwise, press ", Colour::kLabel);
    ui.print_at(ui.row(), ui.column(), ui.key_label(1), Colour::kInverse);
    ui.print_at(ui.row(), ui.column(), " ", Colour::kLabel);
    FieldResult answer = ui.field(field::kText, 1);
    if (answer.exit == exit_code::kEmpty) return true;
    if (answer.exit == exit_code::kAction1) return false;
  }
}

void write_queue_into_session(MenuState& state) {
  Session& session = state.session;
  int i = 0;
  for (const auto& command : state.queue)
    session.set_queue_entry(i++, {command.program_class, command.command, command.option});
  session.set_queue_entry(i, {0, 0, 0});
  session.set_ses(ses::kMenu, state.menu);
}

void write_title_back(MenuState& state) {
  const std::string& title = state.title;
  state.session.set_ses_text(ses::kTitle, title, static_cast<int>(title.size()));
  state.session.set_ses(ses::kTitleLength, static_cast<int>(title.size()));
}

// The checks a queue not starting with 71 must pass; true to go on. On
// failure redraw tells whether the menu screen has to be drawn again.
// covered is set when the disk-full caution, the locked screen or the print
// caution took the menu screen's place: any way back to the prompt then
// draws it again.
bool company_checks_pass(MenuState& state, bool& redraw, bool& covered) {
  Session& session = state.session;
  Ui& ui = state.ui;
  char drive = session.data_drive();
  bool renaming = state.queue.front().command == command::kChangeCompanyCode;
  redraw = false;

  int disk = check_data_disk(ui, drive, session.drive_kind(drive), &covered);
  if (disk == disk_check::kBackToMenu) {
    erase_queue(state);
    redraw = true;
    return false;
  }
  if (disk != disk_check::kUsable) {
    if (renaming) erase_queue(state);
    return false;
  }

  // Every queue holds its company; the lock file is made only where the
  // installation says workstations share the data.
  LockResult lock =
      take_company_lock(ui, drive, session.company_code(), title_word(state.edition_name),
                        lock_conditions_hold(session), [&state, &covered] {
                          covered = true;
                          draw_heading(state);
                        });
  if (lock == LockResult::kBackToMenu) {
    redraw = true;
    return false;
  }
  if (lock == LockResult::kFailed) return false;
  state.lock_held = true;

  CompanyConfig config;
  Validation validation = validate_company(state, config);
  if (validation != Validation::kOk) {
    if (renaming) erase_queue(state);
    redraw = validation == Validation::kBackToMenuScreen;
    return false;
  }
  if (!as_of_date_ready(state)) return false;
  write_title_back(state);
  if (!print_caution_accepted(state, covered)) {
    redraw = true;
    return false;
  }
  if (check_company_configuration(state, config) != Validation::kOk) {
    redraw = true;
    return false;
  }
  return true;
}

}  // namespace

bool run_queue(MenuState& state, int typed_length) {
  if (state.queue.empty()) return false;
  Session& session = state.session;
  Ui& ui = state.ui;
  ui.print_at(kPromptRow, kPromptFieldColumn + typed_length, "-Run Queue", Colour::kLabel);

  bool redraw = false, covered = false;
  if (state.queue.front().command != command::kCreateCompany &&
      !company_checks_pass(state, redraw, covered))
    return redraw || covered;

  write_queue_into_session(state);
  if (session.sys(sys::kProgramMedia) == program_media::kDiskettes) {
    int installed = 0;
    if (read_installed_diskette(session.program_path(), installed) != 0) {
      ui.message("Incorrect Program Disk");
      if (state.queue.front().command == command::kChangeCompanyCode) erase_queue(state);
      return covered;
    }
    session.set_ses(ses::kCurrentCommand, installed);
    if (queue_needs_other_diskette(state, installed) && !diskette_caution(state)) return true;
  }
  session.set_ses(ses::kQueueFlag, 0);
  state.program.hand_off("QRN");
}

}  // namespace arbill::menu
