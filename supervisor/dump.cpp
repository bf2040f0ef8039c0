// arbill dump --drive-dir DIR --code CODE: lists every file of one company
// found in DIR, decoded, on standard output. The directory is mounted as a
// write-protected drive A, so the listing cannot change a byte, and read
// under its write lock, so it shows no company write half done; the heading
// names the drive DIR is in its installation, or DIR itself.
#include <cstdio>
#include <cstring>
#include <string>

#include "codec.hpp"
#include "commit/drive_locks.hpp"
#include "dos_files.hpp"
#include "files/company_dump.hpp"
#include "files/company_files.hpp"
#include "host_paths.hpp"
#include "subcommands.hpp"

namespace arbill::supervisor {

namespace {

constexpr char kDumpDrive = kToolDrive;

bool any_company_file(const std::string& code) {
  for (const auto& file : kCompanyFiles)
    if (dos::exists(company_file_name(kDumpDrive, code, file.extension)) == dos::kOk) return true;
  return false;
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
  Mount why = Mount::kMounted;
  if (!mount_tool_drive(directory, false, "dump", &why))
    return why == Mount::kUnfinishedWrite ? 2 : 1;
  std::string place = place_of_directory(directory);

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
