#include "subcommands.hpp"

#include <cstdio>
#include <filesystem>

#include "dos_files.hpp"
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
       "export --drive-dir DIR --code CODE [--accounts FILE] [--charges FILE] [--customers FILE]",
       export_command},
  };
  return table;
}

bool mount_tool_drive(const std::string& directory, bool writable, const char* word) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(directory, error);
  if (error || !std::filesystem::is_directory(path)) {
    std::fprintf(stderr, "arbill %s: %s is not a directory\n", word, directory.c_str());
    return false;
  }
  Installation installation;
  installation.home = path.string();
  DriveSpec drive;
  drive.letter = kToolDrive;
  drive.directory = path.string();
  drive.kind = drive_kind::kFixedDisk;
  drive.readonly = !writable;
  installation.drives.push_back(drive);
  installation.program_drive = kToolDrive;
  dos::use_installation(installation);
  return true;
}

}  // namespace arbill::supervisor
