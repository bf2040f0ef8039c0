// arbill backup --code CODE [--drive-dir DIR] [--ga] [--ga-dir DIR] --to FILE:
// one archive of the company's books (and, with --ga, of its general-
// accounting company of the same code), taken while the tool holds both
// companies and reads every file under the drives' write locks, after what
// a stopped process left there was settled: the archive holds the company
// as one moment left it, never half of a company write.
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "backup/backup_archive.hpp"
#include "backup_drives.hpp"
#include "codec.hpp"
#include "dos_faults.hpp"
#include "dos_files.hpp"
#include "host_paths.hpp"
#include "subcommands.hpp"
#include "tool_lock.hpp"

namespace arbill::supervisor {

namespace {

using namespace tool_status;

constexpr const char* kWord = "backup";
constexpr const char* kNothingDone = "nothing backed up";

struct BackupArguments {
  std::string directory;
  std::string ga_directory;  // the general-accounting company's, when not DIR
  std::string code;
  bool ga = false;
  std::string to;
};

bool parse_arguments(int argc, char** argv, BackupArguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--ga") {
      arguments.ga = true;
      continue;
    }
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
    std::string value = argv[++i];
    if (arg == "--drive-dir")
      arguments.directory = value;
    else if (arg == "--ga-dir")
      arguments.ga_directory = value, arguments.ga = true;
    else if (arg == "--code")
      arguments.code = to_upper(value);
    else if (arg == "--to")
      arguments.to = value;
    else
      return false;
  }
  return !arguments.code.empty() && !arguments.to.empty();
}

int no_company(const std::string& what, const std::string& code, const std::string& directory) {
  std::fprintf(stderr, "arbill backup: no %s %s in %s\n", what.c_str(), code.c_str(),
               directory.c_str());
  return kNoCompany;
}

int unreadable_file(const std::string& name, int error) {
  std::fprintf(stderr, "arbill backup: %s cannot be read (%s); %s\n", name.c_str(),
               file_error(error).c_str(), kNothingDone);
  return kNoCompany;
}

// The files of one company that are there, read whole. A restore takes no
// backup larger than kLargestBackup, so none is made.
int read_files(char drive, const std::vector<std::string>& names, backup::Backup& backup,
               uint64_t& total) {
  for (const std::string& name : names) {
    backup::BackupFile file{name, {}};
    // A name that is there in any form is read: one that is no plain file
    // (a link that leads nowhere too) is refused, never left out.
    int error = dos::read_bytes(on_drive(drive, name), file.bytes);
    if (error == dos::kFileNotFound) continue;
    if (error) return unreadable_file(name, error);
    total += file.bytes.size();
    if (total > backup::kLargestBackup) {
      std::fprintf(stderr,
                   "arbill backup: the files hold more than the %llu bytes of a backup; %s\n",
                   static_cast<unsigned long long>(backup::kLargestBackup), kNothingDone);
      return kNotWritten;
    }
    backup.files.push_back(std::move(file));
  }
  return kDone;
}

// 0 when both companies are there: the configuration of the books, the
// status of the general-accounting company.
int companies_there(const BackupDrives& drives, const backup::Backup& backup) {
  std::string configuration = backup::book_file_names(backup.code).front();
  if (int there = dos::exists(on_drive(drives.books(), configuration)))
    return there == dos::kNotAPlainFile ? unreadable_file(configuration, there)
                                        : no_company("company", backup.code, drives.directory());
  if (backup.ga_code.empty()) return kDone;
  std::string status = backup::ga_file_names(backup.ga_code).front();
  if (int there = dos::exists(on_drive(drives.ga(), status)))
    return there == dos::kNotAPlainFile
               ? unreadable_file(status, there)
               : no_company("G/A company", backup.ga_code, drives.ga_directory());
  return kDone;
}

// Every file of both companies, read at one moment: under the write locks.
int read_backup(BackupDrives& drives, backup::Backup& backup) {
  if (!drives.lock_writes(kNothingDone)) return kNotWritten;
  if (int status = companies_there(drives, backup)) return status;
  uint64_t total = 0;
  if (int status = read_files(drives.books(), backup::book_file_names(backup.code), backup, total))
    return status;
  if (!backup.ga_code.empty())
    if (int status = read_files(drives.ga(), backup::ga_file_names(backup.ga_code), backup, total))
      return status;
  return kDone;
}

int run_backup(const BackupArguments& arguments) {
  dos::fault::set_program(kWord);
  BackupDrives drives;
  Mount why = Mount::kMounted;
  if (!drives.mount(arguments.directory, arguments.ga_directory, false, kWord, &why))
    return why == Mount::kUnfinishedWrite ? kNotWritten : kUsage;
  backup::Backup backup;
  backup.code = arguments.code;
  if (arguments.ga) backup.ga_code = arguments.code;
  if (int status = companies_there(drives, backup)) return status;
  if (!drives.hold(backup.code, backup.ga_code, kNothingDone)) return kNotWritten;
  if (int status = read_backup(drives, backup)) return status;
  // The archive is made and written with the companies free again.
  drives.let_go();

  std::string archive, problem;
  if (!backup::pack_backup(backup, std::time(nullptr), archive, problem) ||
      !write_new_host_file(arguments.to, archive, kNothingDone, problem)) {
    std::fprintf(stderr, "arbill backup: %s\n", problem.c_str());
    return kNotWritten;
  }
  // Standard output that carries the archive carries nothing else.
  std::fprintf(is_standard_output(arguments.to) ? stderr : stdout, "backed up %s to %s\n",
               companies_text(backup).c_str(), arguments.to.c_str());
  return kDone;
}

}  // namespace

int backup_command(int argc, char** argv) {
  BackupArguments arguments;
  if (!parse_arguments(argc, argv, arguments)) {
    print_usage(kWord);
    return kUsage;
  }
  if (!check_company_code(arguments.code, kWord)) return kUsage;
  if (std::string why = new_file_refusal(arguments.to, kNothingDone); !why.empty()) {
    std::fprintf(stderr, "arbill backup: %s\n", why.c_str());
    return kUsage;
  }
  return run_backup(arguments);
}

}  // namespace arbill::supervisor
