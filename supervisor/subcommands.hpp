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

// The exit statuses of the tools that read or change a company.
namespace tool_status {
constexpr int kDone = 0;
constexpr int kUsage = 1;       // a wrong command line, or a file or folder on it that cannot be used
constexpr int kNoCompany = 2;   // no such company, or its files cannot be read
constexpr int kBadInput = 3;    // rows of an import, or a backup archive, refused: nothing written
constexpr int kNotWritten = 4;  // the company in use, a full disk, ...: nothing written
}  // namespace tool_status

// The company code a tool was given, checked before it reaches the files:
// false, with the message on standard error, when it breaks the rule of
// company codes (six letters, digits or "-", the first a letter).
bool check_company_code(const std::string& code, const char* word);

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

// Another drive beside those mounted: the directory once more (to hold a
// lock through it while the tool's own drive is write-protected), or
// another directory.
void add_tool_drive(char letter, const std::string& directory, bool writable);

// The host files a tool reads (or writes), checked before it starts: false,
// with the reason on standard error, for a directory, a missing file or
// folder, or one that cannot be read (or written).
bool check_tool_files(const std::vector<std::string>& paths, bool reading, const char* word);

// Where a tool's heading says the company is: "on drive C" when an
// installation has the directory as its drive C (those it lies in, nearest
// first, then the default one), "in" and the directory itself otherwise.
std::string place_of_directory(const std::string& directory);

}  // namespace arbill::supervisor
