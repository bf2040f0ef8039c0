#include "subcommands.hpp"

#include <cstdio>

#include "commit/company_write.hpp"
#include "dos_files.hpp"
#include "host_paths.hpp"
#include "installation.hpp"

namespace arbill::supervisor {

int dump_command(int argc, char** argv);
int import_command(int argc, char** argv);
int export_command(int argc, char** argv);

const std::vector<Subcommand>& subcommands() {
  static const std::vector<Subcommand> table = {
      {"dump", "dump --drive-dir DIR --code CODE", dump_command},
      {"import",
       "import --drive-dir DIR --code CODE [--accounts FILE] [--charges FILE] [--customers FILE]",
       import_command},
      {"export",
       "export --drive-dir DIR --code CODE [--accounts FILE] [--charges FILE] [--customers FILE] "
       "[--ledger FILE] [--replace]",
       export_command},
  };
  return table;
}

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

}  // namespace arbill::supervisor
