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
// the only drive (a fixed disk), write-protected unless writable, once a
// company write cut off there is finished or discarded. Anything else is
// said on standard error: the directory is none, or it holds a write that
// cannot be finished yet (and then nothing of it is read).
// False when it was not mounted; why, when given, says which.
constexpr char kToolDrive = 'A';
enum class Mount { kMounted, kNoDirectory, kUnfinishedWrite };
bool mount_tool_drive(const std::string& directory, bool writable, const char* word,
                      Mount* why = nullptr);

// The host files a tool reads (or writes), checked before it starts: false,
// with the reason on standard error, for a directory, a missing file or
// folder, or one that cannot be read (or written).
bool check_tool_files(const std::vector<std::string>& paths, bool reading, const char* word);

}  // namespace arbill::supervisor
