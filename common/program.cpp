/*
 * Carries a program from process start to the exec of its successor. run_program attaches the
 * session block, installation, screen and console, then calls the body; a hand-off, an end or an
 * error comes back to it as a thrown object, so the body's destructors run before the process is
 * replaced. The name of the next program is stored in the session block and read back from there
 * for the exec. A terminal error is shown to the operator and, outside diagnostic mode, leads back
 * to the queue runner.
 */
#include "program.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "codec.hpp"
#include "disk_check.hpp"
#include "dos_files.hpp"

namespace arbill {

void terminal_error(int code, std::source_location where) {
  throw TerminalError(code, static_cast<int>(where.line()));
}

void must(int dos_error, std::source_location where) {
  // where is passed on because a default taken here would report this line instead of the one that
  // made the call.
  if (dos_error != 0) terminal_error(dos_error, where);
}

// ui_ is built from session_, so session_ must stay declared before it in the class: members are
// initialised in declaration order.
Program::Program(int number, std::string code, Segment& segment, ScreenBuffer& screen,
                 Console& console)
    : number_(number),
      code_(std::move(code)),
      session_(segment),
      ui_(screen, console, screen_settings(session_)) {
  reload_settings();
}

void Program::reload_settings() {
  ui_.set_settings(screen_settings(session_));
  // Free working memory: what lies between the record directory and the
  // lowest record of the segment.
  int lowest = session_.record_address(session_.record_count());
  ui_.set_free_memory(lowest - session_.directory() - 1);
}

void Program::hand_off(std::string_view program_code) {
  throw HandOffRequest{std::string(program_code)};
}

void Program::hand_off_from_drive(char drive_letter, std::string_view program_code) {
  throw HandOffRequest{std::string(program_code), drive_letter};
}

void Program::end() { throw EndRequest{}; }

void Program::exec_request(const Session::ExecRequest& request) {
  // The request must be in the session block before end() throws, since nothing after that call
  // runs.
  session_.write_exec_request(request);
  end();
}

namespace {

[[noreturn]] void fatal_report(const std::string& what) {
  std::fprintf(stderr, "arbill: fatal error: %s\n", what.c_str());
  // _Exit runs no destructors or exit handlers and need not flush, so buffered output is pushed
  // out first.
  std::fflush(nullptr);
  std::_Exit(2);
}

// The name the hand-off stores in system bytes 43 ff.
void store_program_name(Session& session, const std::string& name) {
  int at = session.record_address(1) + layout::sys::kProgramName;
  // A longer name is cut to 15 characters, and start_program then looks for the cut name.
  session.set_counted_text(at, name.substr(0, 15));
}

std::string stored_program_name(const Session& session) {
  return session.counted_text(session.record_address(1) + layout::sys::kProgramName);
}

[[noreturn]] void start_program(Session& session, Console& console) {
  console.before_handoff(stored_program_name(session));
  // Reported when the name does not resolve, as the loop then breaks before execv has set errno.
  int error_number = ENOENT;
  // A start that fails is tried once more before giving up.
  for (int attempt = 0; attempt < 2; ++attempt) {
    dos::Resolved where = dos::resolve(stored_program_name(session) + ".EXE");
    if (where.error) break;
    char* argv[] = {const_cast<char*>(where.host_path.c_str()), nullptr};
    // A successful execv replaces the process and discards unwritten stdio buffers, so they go out
    // first; the lines after it run only when the start failed.
    std::fflush(nullptr);
    ::execv(where.host_path.c_str(), argv);
    error_number = errno;
  }
  fatal_report("cannot start " + stored_program_name(session) + ".EXE: " +
               std::strerror(error_number));
}

// The line under the report for an error the operator can do something about.
std::string terminal_error_reason(int code) {
  switch (code) {
    case dos::kWriteProtected:
      return "Data Disk Write Protected";
    case dos::kUnfinishedWrite:
      if (std::optional<Recovery> unfinished = dos::last_unfinished_write())
        return unfinished_write_message(*unfinished);
      return "";
    case dos::kChangedMeanwhile:
      return "Company Files Changed Meanwhile: Run the Command Again";
    case dos::kNotAPlainFile:
      return not_a_plain_file_message();
    default:
      return "";
  }
}

// Shows the terminal-error report and waits for Enter.
void report_terminal_error(Program& program, const TerminalError& error) {
  Ui& ui = program.ui();
  ui.colour(Colour::kHeading);
  ui.locate_clear_line(19, 0);
  ui.print("Terminal error " + std::to_string(error.code()) + " at line " +
           std::to_string(error.line()) + " of program " + std::to_string(program.number()));
  // The prompt goes on row 20, or on row 21 when a reason takes row 20.
  int row = 20;
  std::string reason = terminal_error_reason(error.code());
  if (!reason.empty()) {
    ui.locate_clear_line(row++, 0);
    ui.print(reason);
  }
  ui.locate_clear_line(row, 0);
  ui.colour(Colour::kInverse);
  ui.print("Press " + ui.settings().key_name + " to continue.");
  ui.colour(Colour::kNormal);
  while (ui.read_char() != 13) {
  }
}

}  // namespace

void draw_command_heading(Program& program, std::string_view title) {
  constexpr int kTitleRow = 0;
  constexpr int kCommandTitleRow = 1;
  constexpr int kCompanyRow = 2;
  Ui& ui = program.ui();
  Session& session = program.session();
  ui.clear_screen();
  ui.centre_at(kTitleRow, session.title(), Colour::kHeading);
  ui.centre_at(kCommandTitleRow, title, Colour::kHeading);
  ui.centre_at(kCompanyRow, company_line(session), Colour::kLabel);
  ui.free_memory_display();
  ui.colour(Colour::kNormal);
  ui.set_screen_help({trim(title), "", {}});
}

int run_program(int number, const char* code, ProgramBody body) {
  const char* session_path = std::getenv(env::kSession);
  const char* home = std::getenv(env::kHome);
  for (;;) {
    // A program started outside a session ends at once, silently. In one,
    // a session block that cannot be reached ends the whole session with
    // the fatal report, never as if the operator had left.
    if (!session_path) return 0;
    // Made afresh on each pass, so a queue runner that restarts after an error attaches everything
    // again.
    Segment segment;
    if (!segment.map(session_path))
      fatal_report("02" + std::string(code) +
                   " cannot reach the session block: " + segment.error());
    Session probe(segment);
    if (!probe.signature_ok()) return 0;  // no session block: end silently
    try {
      dos::use_installation(load_installation(home ? home : default_home()));
    } catch (const InstallationError& error) {
      fatal_report(error.what());
    }
    ScreenBuffer screen;
    if (!screen.map(run_directory() + "/screen.buf")) fatal_report(screen.error());
    int width = probe.sys(layout::sys::kScreenWidth) == 40 ? 40 : 80;
    std::unique_ptr<Console> console = open_console(screen, width);
    Program program(number, code, segment, screen, *console);
    program.ui().set_diagnostic_exit([] {
      std::fflush(nullptr);
      std::exit(0);
    });
    std::string next;
    char next_drive = 0;
    try {
      try {
        body(program);
        console->close();
        return 0;
      } catch (const HandOffRequest& request) {
        next = request.program_code;
        next_drive = request.drive_letter;
      } catch (const EndRequest&) {
        console->close();
        return 0;
      } catch (const TerminalError&) {
        // TerminalError is itself a std::exception; without this clause the next one would replace
        // its code and line with kInternal and 0.
        throw;
      } catch (const std::exception&) {
        throw TerminalError(error_code::kInternal, 0);
      }
    } catch (const TerminalError& error) {
      report_terminal_error(program, error);
      if (program.session().diagnostic())
        fatal_report("terminal error " + std::to_string(error.code()) + " at line " +
                     std::to_string(error.line()) + " of program " + std::to_string(number));
      // Number 203 leaves 3 and restarts within this process; 104 leaves 4 and, like the others in
      // program_number, goes on to the hand-off to QRN below.
      if (number % 100 < 4) {  // the queue runner starts itself again
        console->close();
        continue;
      }
      program.session().set_ses(layout::ses::kQueue, 0);
      next = "QRN";
    }
    // The hand-off: the program's own state is gone by now.
    Session& session = program.session();
    program.ui().wait_notice(program.ui().message_row());
    std::string path = session.program_path();
    // Replaces the first character alone and leaves the rest of the session's path as it is; 0
    // means that no drive was asked for.
    if (next_drive != 0) path[0] = next_drive;
    store_program_name(session, path + "02" + next);
    start_program(session, *console);
  }
}

}  // namespace arbill
