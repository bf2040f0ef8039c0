/*
 * Keeps the table that maps a command word to a tool's entry point, synopsis and summary, and
 * gives the tools their shared first steps. Lookup and usage text both read that one table. The
 * checks of a company code, of host files and of the tool's directory print their own reason and
 * return false, leaving the exit status to the caller. mount_tool_drive replaces the file layer's
 * installation with one of a single drive, and add_tool_drive extends whatever is installed, so
 * the mount has to come first.
 */
#include "subcommands.hpp"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "commit/company_write.hpp"
#include "company_code.hpp"
#include "dos_files.hpp"
#include "host_paths.hpp"
#include "installation.hpp"

namespace arbill::supervisor {

// The table below takes the addresses of these entry points; setup_command, for one, is defined in
// setup.cpp. Name, namespace and signature must agree with the definition, or the program does not
// link.
int dump_command(int argc, char** argv);
int import_command(int argc, char** argv);
int export_command(int argc, char** argv);
int backup_command(int argc, char** argv);
int restore_command(int argc, char** argv);
int setup_command(int argc, char** argv);
int audit_command(int argc, char** argv);

const std::vector<Subcommand>& subcommands() {
  // Built on the first call and kept until the program exits, so the pointers find_subcommand
  // hands out into it stay valid.
  static const std::vector<Subcommand> table = {
      {"dump", "dump --drive-dir DIR --code CODE", dump_command,
       "list every file of a company, decoded"},
      {"import",
       "import --drive-dir DIR --code CODE [--accounts FILE] [--charges FILE] [--customers FILE] "
       "[--invoices FILE] [--receipts FILE] [--columns NAMES] [--profile FILE] [--encoding NAME] "
       "[--decimal-comma] [--day-first] [--cents] [--dry-run] [--allow-duplicates]",
       import_command, "add accounts, charges, customers, invoices or receipts from CSV files"},
      {"export",
       "export --drive-dir DIR --code CODE [--accounts FILE] [--charges FILE] [--customers FILE] "
       "[--ledger FILE] [--aged FILE] [--ledger-report FILE] [--replace]",
       export_command, "write the lists, the ageing and the ledger as CSV, the ledger journal"},
      {"audit",
       "audit --code CODE [--drive-dir DIR] [--ga] [--ga-dir DIR] [--ga-code CODE] [--json]",
       audit_command, "check that a company's books agree with themselves"},
      {"backup", "backup --code CODE [--drive-dir DIR] [--ga] [--ga-dir DIR] --to FILE",
       backup_command, "write one checked archive of a company's books"},
      {"restore", "restore FILE [--drive-dir DIR] [--ga-dir DIR] [--replace]", restore_command,
       "put a company back from a backup archive"},
      {"setup", "setup [--home DIR] [--data-dir DIR]", setup_command,
       "make an installation, its company data in a folder of your choice"},
  };
  return table;
}

// Compares exactly and with case: "setup" is found, while "Setup" and "set" give null. name must
// not be null, since strcmp reads it.
const Subcommand* find_subcommand(const char* name) {
  for (const auto& command : subcommands())
    if (std::strcmp(name, command.name) == 0) return &command;
  return nullptr;
}

// A word that is not in the table prints nothing, so a tool has to pass its name as the table
// spells it.
void print_usage(const char* name) {
  if (const Subcommand* command = find_subcommand(name))
    std::fprintf(stderr, "usage: arbill %s\n", command->usage);
}

bool check_company_code(const std::string& code, const char* word) {
  if (company_code_follows_rule(code)) return true;
  std::fprintf(stderr, "arbill %s: %s is no company code\n", word, code.c_str());
  return false;
}

namespace {

// The installations that may hold the directory as one of their drives:
// those it lies in, nearest first, then the default one.
std::vector<std::filesystem::path> candidate_homes(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> homes;
  // The root is its own parent, which ends the climb after it has been added: /srv/books/c gives
  // /srv/books/c, /srv/books, /srv and /.
  for (std::filesystem::path home = directory;; home = home.parent_path()) {
    homes.push_back(home);
    if (home == home.parent_path()) break;
  }
  std::error_code error;
  std::filesystem::path home = std::filesystem::absolute(default_home(), error);
  if (!error) homes.push_back(home);
  return homes;
}

}  // namespace

// The first candidate home whose arbill.conf loads and lists the directory as a drive decides the
// answer; the others are passed over.
std::string place_of_directory(const std::string& directory) {
  std::error_code error;
  // Resolving symbolic links first makes the climb go through the real parent folders.
  std::filesystem::path path = std::filesystem::weakly_canonical(directory, error);
  if (error) path = std::filesystem::absolute(directory);
  for (const auto& home : candidate_homes(path)) {
    if (!std::filesystem::is_regular_file(home / "arbill.conf", error)) continue;
    Installation installation;
    try {
      installation = load_installation(home.string());
    } catch (const std::exception&) {
      continue;  // a file that cannot be read names no drive
    }
    // equivalent compares the file system objects, not the spelling, so a drive named through a
    // link still matches. With error passed in, a drive folder that is missing counts as no match
    // instead of throwing.
    for (const DriveSpec& drive : installation.drives)
      if (std::filesystem::equivalent(drive.directory, path, error))
        return "on drive " + std::string(1, drive.letter);
  }
  return "in " + path.string();
}

// Stops at the first path that fails, so one run reports one file.
bool check_tool_files(const std::vector<std::string>& paths, bool reading, const char* word) {
  for (const auto& path : paths) {
    std::string why = reading ? unreadable_file(path) : unwritable_file(path);
    if (!why.empty()) {
      std::fprintf(stderr, "arbill %s: %s\n", word, why.c_str());
      return false;
    }
  }
  return true;
}

bool mount_tool_drive(const std::string& directory, bool writable, const char* word, Mount* why) {
  Mount ignored;
  Mount& mount = why ? *why : ignored;
  if (std::string problem = not_a_directory(directory); !problem.empty()) {
    std::fprintf(stderr, "arbill %s: %s\n", word, problem.c_str());
    mount = Mount::kNoDirectory;
    return false;
  }
  // The recovery and the mounted drive both use this one absolute path, whatever form the command
  // line gave.
  std::string path = absolute_path(directory);
  // A company write cut off in the directory is finished or discarded
  // first, even by the tools that only read; one that cannot be ends the
  // tool before it reads anything.
  Recovery recovery = recover_company_writes(path);
  if (!recovery.usable()) {
    std::fprintf(stderr, "arbill %s: %s\n", word, describe(recovery).c_str());
    mount = Mount::kUnfinishedWrite;
    return false;
  }
  Installation installation;
  installation.home = path;
  DriveSpec drive;
  drive.letter = kToolDrive;
  drive.directory = path;
  drive.kind = drive_kind::kFixedDisk;
  drive.readonly = !writable;
  installation.drives.push_back(drive);
  installation.program_drive = kToolDrive;
  dos::use_installation(installation);
  mount = Mount::kMounted;
  return true;
}

// Works on a copy of the current installation and installs it again, keeping the drives already
// there. The directory goes in as given, without the check, the recovery or the absolute path of
// mount_tool_drive.
void add_tool_drive(char letter, const std::string& directory, bool writable) {
  Installation installation = dos::installation();
  DriveSpec drive;
  drive.letter = letter;
  drive.directory = directory;
  drive.kind = drive_kind::kFixedDisk;
  drive.readonly = !writable;
  installation.drives.push_back(drive);
  dos::use_installation(installation);
}

}  // namespace arbill::supervisor
