// The command as a run of screens and stages: start screen, processing
// disk, fiscal year-end question, data-disk check, processing. A refusal or
// an error before the switch goes back to the start screen; the start
// screen's END, a full disk and the switch itself end the command.
#include "close/end_of_period.hpp"

#include "dates.hpp"
#include "files/company_files.hpp"

namespace arbill::close {

std::string message::drive_not_in_system(char drive) {
  return std::string("Drive ") + drive + " Not in System";
}
std::string message::drive_error(char drive) {
  return std::string("Error Condition in Drive ") + drive;
}
std::string message::data_disk_missing(char drive) {
  return std::string("Data Disk Must Be In Drive ") + drive;
}

namespace {

using Step = Next (*)(EndOfPeriod&);
constexpr Step kSteps[] = {choose_processing_drive, check_processing_disk, ask_fiscal_year_end,
                           check_data_disk, process};

void start(EndOfPeriod& state) {
  Program& program = state.program;
  Session& session = program.session();
  Ui& ui = program.ui();
  ui.clear_key_map();
  ui.map_key(1, 1);
  ui.key_labels(label_set::kNone);
  must(read_company_config(company_file_name(session.data_drive(), session.company_code(),
                                             CompanyFileKind::kConfiguration),
                           state.config));
  state.processing = static_cast<char>(session.sys(layout::sys::kProgramDrive));
}

}  // namespace

void run_end_of_period(Program& program) {
  EndOfPeriod state(program);
  start(state);
  // The new period starts at the as-of date, which sign-in always sets.
  std::optional<int> as_of = date_number(program.session().ses_text(layout::ses::kAsOfDate, 8));
  if (!as_of) terminal_error(error_code::kInternal);
  state.as_of = *as_of;
  for (;;) {
    draw_command_heading(program, kTitle);
    Next next = Next::kGoOn;
    for (Step step : kSteps) {
      next = step(state);
      if (next != Next::kGoOn) break;
    }
    if (next != Next::kStartScreen) finish(state);
  }
}

}  // namespace arbill::close
