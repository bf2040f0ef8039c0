// The start of the schedules program: the screen heading, the company's
// status, configuration and the three data files read whole, then the
// schedules of the current command. Schedule commands queued right after
// it print in the same run, on the same output, as the queue runner would
// have started them one by one.
#include "command_numbers.hpp"
#include "config/company_config.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "files/status_file.hpp"
#include "schedules.hpp"

namespace arbill::sched {

namespace {

constexpr int kCommandTitleRow = 1;

void show_title(Program& program, std::string_view title) {
  Ui& ui = program.ui();
  int row = ui.row(), column = ui.column();
  ui.locate_clear_line(kCommandTitleRow, 0);
  ui.centre_at(kCommandTitleRow, title, Colour::kHeading);
  ui.colour(Colour::kNormal);
  ui.locate(row, column);
}

int account_of(const CompanyConfig& config, int number) {
  return key_of(config.numbers[static_cast<size_t>(number)]);
}

ScheduleBooks read_books(Program& program) {
  Session& session = program.session();
  char drive = session.data_drive();
  std::string code = session.company_code();
  auto name = [&](CompanyFileKind kind) { return company_file_name(drive, code, kind); };

  CompanyStatus status;
  must(read_status(name(CompanyFileKind::kStatus), status));
  CompanyConfig config;
  must(read_company_config(name(CompanyFileKind::kConfiguration), config));
  Directory directory;
  must(load_session_directory(session, status.bounds, directory));
  ListFiles files;
  must(dos::read_bytes(name(CompanyFileKind::kGlAccounts), files.accounts));
  must(dos::read_bytes(name(CompanyFileKind::kRepetitiveCharges), files.charges));
  must(dos::read_bytes(name(CompanyFileKind::kCustomers), files.customers));

  ScheduleBooks books;
  books.company_name = config.name;
  books.receivables_account = account_of(config, config_number::kReceivables);
  books.cash_account = account_of(config, config_number::kCash);
  books.finance_charge_account = account_of(config, config_number::kFinanceCharge);
  if (!decode_lists(directory, files, books)) terminal_error(error_code::kDamagedFile);
  return books;
}

bool is_schedule_command(const QueueEntry& entry) {
  return entry.command == command::kPrintSchedules && !schedules_of(entry.option).empty();
}

}  // namespace

void run_current_command(Program& program) {
  Session& session = program.session();
  // A command that is not a schedule goes back to the queue runner.
  if (!is_schedule_command(session.current_command())) program.hand_off("QRN");
  Ui& ui = program.ui();
  draw_command_heading(program,
                       schedules_of(session.current_command().option).front()->screen_title);
  ui.wait_notice(ui.message_row());

  ScheduleBooks books = read_books(program);
  ReportOutput report(session, ui, books.company_name);
  report.open();
  auto starting = [&program](const Schedule& schedule) {
    show_title(program, schedule.screen_title);
  };
  for (;;) {
    print_command(report, books, session.current_command().option, starting);
    if (!is_schedule_command(session.queue_entry(0))) break;
    session.advance_queue();
    report.restart();
  }
  program.hand_off("QRN");
}

}  // namespace arbill::sched
