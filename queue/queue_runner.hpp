// The queue runner: first start of the system, then, each time it is
// started, the next command of the queue in its program.
#pragma once

#include <string>
#include <string_view>

#include "program.hpp"

namespace arbill::queue {

// Attach is done; fills the session block when it is not filled yet,
// otherwise runs the next command.
void run_queue_runner(Program& program);

[[noreturn]] void first_start(Program& program);
[[noreturn]] void run_next_command(Program& program);

// The fixed command table: what a queue entry's text is called and which
// program carries it out.
struct CommandInfo {
  std::string_view text;
  std::string_view title;
  std::string_view program;
};
const CommandInfo* find_command(std::string_view text);

// Program diskettes: does a command of needed_class want another diskette
// than the one of installed_class?
bool needs_other_diskette(int installed_class, int needed_class);
// Asks for the diskette of needed_class; false when the operator gave up.
bool ask_for_diskette(Program& program, int installed_class, int needed_class);

// Loads the company's directory image into record 4.
void load_directory(Program& program);

// The checks made before end-of-period processing starts; false when they
// stop the command.
bool end_of_period_checks_pass(Program& program);

}  // namespace arbill::queue
