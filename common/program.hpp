// What every program of the system starts with: attaching the session block,
// the console, the terminal-error path and the hand-off to the next program.
#pragma once

#include <exception>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>

#include "console.hpp"
#include "installation.hpp"
#include "screen_buffer.hpp"
#include "session.hpp"
#include "ui.hpp"

namespace arbill {

// Program numbers shown in the terminal-error report.
namespace program_number {
constexpr int kMenu = 104;
constexpr int kQueueRunner = 203;
constexpr int kEntry = 211;
constexpr int kPosting = 231;
constexpr int kReports = 235;
constexpr int kClose = 241;
constexpr int kEdit = 272;
constexpr int kSchedules = 273;
}  // namespace program_number

// Error numbers of the terminal-error report beyond the DOS ones.
namespace error_code {
constexpr int kInternal = 51;          // an error the program did not foresee
constexpr int kMissingKey = 127;       // a key absent from the directory
constexpr int kDamagedFile = 57;       // a company file that cannot be what it claims
}  // namespace error_code

// An unexpected error; the terminal-error path reports it.
class TerminalError : public std::exception {
 public:
  TerminalError(int code, int line) : code_(code), line_(line) {}
  int code() const { return code_; }
  int line() const { return line_; }
  const char* what() const noexcept override { return "terminal error"; }

 private:
  int code_;
  int line_;
};

[[noreturn]] void terminal_error(int code,
                                 std::source_location where = std::source_location::current());
// A DOS call that must not fail: any error number goes to the terminal-error path.
void must(int dos_error, std::source_location where = std::source_location::current());

class Program {
 public:
  Program(int number, std::string code, Segment& segment, ScreenBuffer& screen, Console& console);

  int number() const { return number_; }
  const std::string& code() const { return code_; }
  Session& session() { return session_; }
  Ui& ui() { return ui_; }

  // Starts the next program ("QRN", "MNU", "ENTRY", ...); does not return.
  [[noreturn]] void hand_off(std::string_view program_code);
  // The same with the program path's drive letter replaced (the end-of-period
  // program is always started from drive A).
  [[noreturn]] void hand_off_from_drive(char drive_letter, std::string_view program_code);
  // Ends the program without a hand-off; the supervisor then acts on the
  // exec request in the session header.
  [[noreturn]] void end();
  // Writes an exec request and ends (the menu program's ways out).
  [[noreturn]] void exec_request(const Session::ExecRequest& request);

  // Re-reads the screen settings after the system record changed.
  void reload_settings();

 private:
  int number_;
  std::string code_;
  Session session_;
  Ui ui_;
};

// The screen heading of a command: the installation title on row 0, the
// command title on row 1 and the company line "Company Code: (C) ACME01"
// on row 2, centred.
void draw_command_heading(Program& program, std::string_view title);

using ProgramBody = void (*)(Program&);

// Runs a program: attach, then body until it hands off, ends or fails. The
// return value is the process exit status.
int run_program(int number, const char* code, ProgramBody body);

// Unwinds to run_program (thrown by Program::hand_off and Program::end).
struct HandOffRequest {
  std::string program_code;
  char drive_letter = 0;  // 0: the program drive
};
struct EndRequest {};

}  // namespace arbill
