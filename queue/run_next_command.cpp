// Running the next command of the queue: show it with what follows, load
// the company's directory before the first command, ask for another program
// diskette when needed, and start its program; at the end of the queue the
// menu is started again.
#include "command_numbers.hpp"
#include "company_lock.hpp"
#include "queue_runner.hpp"
#include "system_values.hpp"

namespace arbill::queue {

namespace {

using namespace layout;

constexpr int kFirstFollowingRow = 7;
constexpr char kEndOfPeriodDrive = 'A';

[[noreturn]] void return_to_menu(Program& program) {
  Session& session = program.session();
  program.ui().centre_at(
      1, "Accounts Receivable and Billing Edition - Version " + session.version_text(),
      Colour::kHeading);
  release_company_lock(session.data_drive(), session.company_code());
  while (session.record_count() > record::kSession) session.release_record();
  session.set_ses(ses::kDirectoryLoaded, 0);
  program.hand_off("MNU");
}

// Ends the queue after the current command was given up.
[[noreturn]] void drop_rest_of_queue(Program& program) {
  program.session().set_ses(ses::kNextCommand, 0);
  program.hand_off("QRN");
}

void show_company_line(Ui& ui, const Session& session, const QueueEntry& current) {
  if (current.command == command::kCreateCompany || session.company_code() == "XXXXXX") return;
  ui.centre_at(2, company_line(session), Colour::kLabel);
}

void show_following_entries(Ui& ui, const Session& session) {
  for (int i = 0; i < ses::kQueueEntries; ++i) {
    QueueEntry entry = session.queue_entry(i);
    if (entry.command == 0) return;
    if (i == 0) ui.centre_at(4, " Subsequent Queue Contents ", Colour::kInverse);
    const CommandInfo* info = find_command(entry.text());
    ui.centre_at(kFirstFollowingRow + i, info ? info->title : entry.text(), Colour::kLabel);
  }
}

bool needs_directory(const Session& session, const QueueEntry& current) {
  return session.ses(ses::kDirectoryLoaded) == 0 && current.command != command::kCreateCompany &&
         current.command != command::kChangeCompanyCode;
}

}  // namespace

void run_next_command(Program& program) {
  Session& session = program.session();
  Ui& ui = program.ui();
  // The entry that ran last tells which program diskette is in the drive.
  int installed_class = session.ses(ses::kCurrentCommand);
  ui.clear_screen();
  ui.centre_at(0, session.title(), Colour::kHeading);
  ui.free_memory_display();
  session.advance_queue();
  QueueEntry current = session.current_command();
  if (current.command == 0) return_to_menu(program);

  show_company_line(ui, session, current);
  const CommandInfo* info = find_command(current.text());
  if (!info) terminal_error(error_code::kInternal);
  ui.centre_at(1, "A/R - " + std::string(info->title), Colour::kHeading);
  show_following_entries(ui, session);
  if (info->program == "CLOS" && !end_of_period_checks_pass(program)) drop_rest_of_queue(program);

  if (needs_directory(session, current)) load_directory(program);

  if (session.sys(sys::kProgramMedia) == program_media::kDiskettes &&
      needs_other_diskette(installed_class, current.program_class) &&
      !ask_for_diskette(program, installed_class, current.program_class)) {
    session.set_ses(ses::kCurrentCommand, installed_class);  // the old diskette is still in
    drop_rest_of_queue(program);
  }
  if (current.command == command::kEndOfPeriod)
    program.hand_off_from_drive(kEndOfPeriodDrive, info->program);
  program.hand_off(info->program);
}

}  // namespace arbill::queue
