// The tools reached as "arbill WORD ...": each reads or writes a company's
// files from the command line, outside a session.
#pragma once

#include <string>
#include <vector>

namespace arbill::supervisor {

// One entry of the table in subcommands.cpp is all a tool needs to be
// dispatched, shown by arbill --help, offered by the bash completion and
// checked against the manual page arbill(1).
struct Subcommand {
  const char* name;
  const char* usage;                  // its synopsis, after "arbill "
  int (*run)(int argc, char** argv);  // argv[0] is the word itself
  const char* summary;                // what it does, in one line of the help
};

const std::vector<Subcommand>& subcommands();

// The tool of that name, or none.
const Subcommand* find_subcommand(const char* name);

// "usage: arbill " and the tool's synopsis, on standard error: what a tool
// given a wrong command line prints.
void print_usage(const char* name);

// The tools' drive A: the directory named on the command line, mounted as
// the only drive (a fixed disk), write-protected unless writable. False,
// with the message on standard error, when it is not a directory.
constexpr char kToolDrive = 'A';
bool mount_tool_drive(const std::string& directory, bool writable, const char* word);

// The host files a tool reads (or writes), checked before it starts: false,
// with the reason on standard error, for a directory, a missing file or
// folder, or one that cannot be read (or written).
bool check_tool_files(const std::vector<std::string>& paths, bool reading, const char* word);

}  // namespace arbill::supervisor
