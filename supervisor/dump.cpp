// arbill dump --drive-dir DIR --code CODE: lists every file of one company
// found in DIR, decoded, on standard output. The directory is mounted as a
// write-protected drive A, so the listing cannot change a byte, and read
// under its write lock, so it shows no company write half done; the heading
// names the drive DIR is in its installation, or DIR itself.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "codec.hpp"
#include "commit/drive_locks.hpp"
#include "dos_files.hpp"
#include "files/company_dump.hpp"
#include "files/company_files.hpp"
#include "host_paths.hpp"
#include "installation.hpp"
#include "subcommands.hpp"

namespace arbill::supervisor {

namespace {

constexpr char kDumpDrive = kToolDrive;

bool any_company_file(const std::string& code) {
  for (const auto& file : kCompanyFiles)
    if (dos::exists(company_file_name(kDumpDrive, code, file.extension)) == dos::kOk) return true;
  return false;
}

// The installations that may hold the directory as one of their drives:
// those it lies in, nearest first, then the default one.
std::vector<std::filesystem::path> candidate_homes(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> homes;
  for (std::filesystem::path home = directory;; home = home.parent_path()) {
    homes.push_back(home);
    if (home == home.parent_path()) break;
  }
  std::error_code error;
  std::filesystem::path home = std::filesystem::absolute(default_home(), error);
  if (!error) homes.push_back(home);
  return homes;
}

// "on drive C" when an installation has the directory as its drive C; the
// directory itself when none has it.
std::string place_of(const std::string& directory) {
  std::error_code error;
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
    for (const DriveSpec& drive : installation.drives)
      if (std::filesystem::equivalent(drive.directory, path, error))
        return "on drive " + std::string(1, drive.letter);
  }
  return "in " + path.string();
}

}  // namespace

int dump_command(int argc, char** argv) {
  std::string directory, code;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--drive-dir" || arg == "--code") && i + 1 < argc) {
      (arg == "--code" ? code : directory) = argv[++i];
    } else {
      print_usage("dump");
      return 1;
    }
  }
  if (directory.empty() || code.empty()) {
    print_usage("dump");
    return 1;
  }
  code = to_upper(code);
  if (!check_company_code(code, "dump")) return 1;
  if (!mount_tool_drive(directory, false, "dump")) return 1;
  std::string place = place_of(directory);

  if (!any_company_file(code)) {
    std::fprintf(stderr, "arbill dump: no files of company %s in %s\n", code.c_str(),
                 directory.c_str());
    return 2;
  }
  // Read under the drive's write lock: a company write of a session or a
  // tool on the same drive is either all in the listing or not at all.
  commit::DriveLocks locks;
  if (int error = locks.take({absolute_path(directory)})) {
    std::fprintf(stderr, "arbill dump: %s cannot be locked for reading (error %d)\n",
                 directory.c_str(), error);
    return 2;
  }
  std::string listing = dump_company(kDumpDrive, code, place);
  locks.release();
  std::fwrite(listing.data(), 1, listing.size(), stdout);
  return 0;
}

}  // namespace arbill::supervisor
