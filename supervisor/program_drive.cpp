// The program links and the default system configuration on the program disk.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>

#include "config/system_config.hpp"
#include "dos_files.hpp"
#include "supervisor.hpp"

namespace arbill::supervisor {

namespace {

// Every program the system may start, by its program code.
constexpr const char* kProgramCodes[] = {"MNU",  "QRN",  "ENTRY", "POSTS",
                                         "REPTS", "CLOS", "EDIT",  "SCHED"};

bool is_directory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// stat follows links, so a link to a regular file counts as a file, while a dangling link or a
// folder does not.
bool is_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Makes one link per program code, so with programs in /opt/bin the code MNU gives 02MNU.EXE on
// the drive, pointing to /opt/bin/02MNU. It stops at the first link that cannot be made; the links
// made before it stay.
bool link_programs(const std::string& drive_dir, const std::string& programs_dir,
                   std::string& error) {
  for (const char* code : kProgramCodes) {
    std::string target = programs_dir + "/02" + code;
    std::string link = drive_dir + "/02" + code + ".EXE";
    struct stat info {};
    // lstat looks at the link itself, so a link whose target has gone is still found and removed;
    // left there, it would make symlink fail with EEXIST.
    if (::lstat(link.c_str(), &info) == 0) {
      if (!S_ISLNK(info.st_mode)) continue;  // a program file put there by hand stays
      ::unlink(link.c_str());
    }
    if (!is_file(target)) continue;  // a program not built: its hand-off fails cleanly
    if (::symlink(target.c_str(), link.c_str()) != 0) {
      error = "cannot link " + link + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string programs_directory() {
  char path[PATH_MAX];
  // readlink adds no terminating zero; the byte held back here leaves room for it.
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  path[length] = '\0';
  std::string self = path;
  // Cuts the last slash and the name after it: /opt/bin/arbill gives /opt/bin.
  return self.substr(0, self.find_last_of('/'));
}

bool prepare_program_drive(const Installation& installation, const std::string& programs_dir,
                           std::string& error) {
  const DriveSpec* program_drive = installation.drive(installation.program_drive);
  if (!is_directory(program_drive->directory)) {
    error = std::string("the directory of the program drive ") + installation.program_drive +
            " (" + program_drive->directory + ") does not exist";
    return false;
  }
  if (!link_programs(program_drive->directory, programs_dir, error)) return false;
  // The end-of-period program is always started from drive A.
  const DriveSpec* drive_a = installation.drive('A');
  // Drive A is optional here: when it is absent, has no directory or is the program drive already
  // linked above, the second pass is skipped without an error.
  if (drive_a && drive_a != program_drive && is_directory(drive_a->directory))
    if (!link_programs(drive_a->directory, programs_dir, error)) return false;

  std::string config_path = program_drive->directory + "/02SYCNF.TXM";
  // Defaults are written only when no such file exists, so a changed configuration survives later
  // starts.
  if (!is_file(config_path)) {
    std::ofstream out(config_path, std::ios::binary);
    for (const auto& line : system_config_lines(default_system_config())) out << line << "\r\n";
    if (!out) {
      error = "cannot write " + config_path;
      return false;
    }
  }
  return true;
}

}  // namespace arbill::supervisor
