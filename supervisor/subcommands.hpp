// The tools reached as "arbill WORD ...": each reads or writes a company's
// files from the command line, outside a session.
#pragma once

#include <string>
#include <vector>

namespace arbill::supervisor {

struct Subcommand {
  const char* name;
  const char* usage;
  int (*run)(int argc, char** argv);  // argv[0] is the word itself
};

const std::vector<Subcommand>& subcommands();

// The tools' drive A: the directory named on the command line, mounted as
// the only drive (a fixed disk), write-protected unless writable. False,
// with the message on standard error, when it is not a directory.
constexpr char kToolDrive = 'A';
bool mount_tool_drive(const std::string& directory, bool writable, const char* word);

// The host files a tool reads (or writes), checked before it starts: false,
// with the reason on standard error, for a directory, a missing file or
// folder, or one that cannot be read (or written).
bool check_tool_files(const std::vector<std::string>& paths, bool reading, const char* word);

// Where a tool's heading says the company is: "on drive C" when an
// installation has the directory as its drive C (those it lies in, nearest
// first, then the default one), "in" and the directory itself otherwise.
std::string place_of_directory(const std::string& directory);

}  // namespace arbill::supervisor
