// arbill restore FILE [--drive-dir DIR] [--ga-dir DIR] [--replace]: puts the
// companies of a backup archive back. The archive is taken apart and every
// file checked against its manifest before a drive is touched; then, with
// the companies held, their files are put in place in one company write:
// afterwards the drives hold the companies exactly as before or exactly as
// the backup has them, whatever stops the restore. A company that is there
// is replaced only with --replace, and then wholly: a file of its books
// the backup does not hold goes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "backup/backup_archive.hpp"
#include "backup_drives.hpp"
#include "commit/company_write.hpp"
#include "dos_faults.hpp"
#include "dos_files.hpp"
#include "host_paths.hpp"
#include "subcommands.hpp"

namespace arbill::supervisor {

namespace {

using namespace tool_status;

constexpr const char* kWord = "restore";
constexpr const char* kNothingDone = "nothing restored";

struct RestoreArguments {
  std::string archive;
  std::string directory;
  std::string ga_directory;  // where the general-accounting company goes, when not DIR
  bool replace = false;      // a company that is there may be replaced
};

bool parse_arguments(int argc, char** argv, RestoreArguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--replace") {
      arguments.replace = true;
      continue;
    }
    if (arg.rfind("--", 0) != 0 && arguments.archive.empty() && !arg.empty()) {
      arguments.archive = arg;
      continue;
    }
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
    std::string value = argv[++i];
    if (arg == "--drive-dir")
      arguments.directory = value;
    else if (arg == "--ga-dir")
      arguments.ga_directory = value;
    else
      return false;
  }
  return !arguments.archive.empty();
}

// One company of the backup and the drive it goes to.
struct Destination {
  char drive;
  std::string what;  // "company", "G/A company"
  std::string code;
  std::vector<std::string> names;  // every file of its books
  const std::string* directory;
};

const backup::BackupFile* file_named(const backup::Backup& backup, const std::string& name) {
  for (const auto& file : backup.files)
    if (file.name == name) return &file;
  return nullptr;
}

// The files of the company that are there now; a name that is there as a
// link leading nowhere is there too, and the write refuses it.
std::vector<std::string> present_files(const Destination& destination) {
  std::vector<std::string> present;
  for (const std::string& name : destination.names) {
    int there = dos::exists(on_drive(destination.drive, name));
    if (there == dos::kOk || there == dos::kNotAPlainFile) present.push_back(name);
  }
  return present;
}

// The company as the backup has it: each of its files made new, or put in
// place of the one there; a file of the books it does not hold removed.
void stage_company(const Destination& destination, const backup::Backup& backup,
                   const std::vector<std::string>& present, CompanyWrite& write) {
  for (const std::string& name : destination.names) {
    std::string file = on_drive(destination.drive, name);
    bool there = std::find(present.begin(), present.end(), name) != present.end();
    const backup::BackupFile* kept = file_named(backup, name);
    if (!kept) {
      if (there) write.remove(file);
    } else if (there) {
      write.replace(file, kept->bytes);
    } else {
      write.create(file, kept->bytes);
    }
  }
}

std::string write_problem(int error) {
  if (error == dos::kFileExists) return "a file of the company was made by someone else meanwhile";
  return drive_problem(error);
}

int run_restore(const RestoreArguments& arguments, const backup::Backup& backup) {
  dos::fault::set_program(kWord);
  BackupDrives drives;
  Mount why = Mount::kMounted;
  if (!drives.mount(arguments.directory, arguments.ga_directory, true, kWord, &why))
    return why == Mount::kUnfinishedWrite ? kNotWritten : kUsage;
  if (!drives.hold(backup.code, backup.ga_code, kNothingDone)) return kNotWritten;

  std::vector<Destination> destinations = {{drives.books(), "company", backup.code,
                                            backup::book_file_names(backup.code),
                                            &drives.directory()}};
  if (!backup.ga_code.empty())
    destinations.push_back({drives.ga(), "G/A company", backup.ga_code,
                            backup::ga_file_names(backup.ga_code), &drives.ga_directory()});
  if (!drives.lock_writes(kNothingDone)) return kNotWritten;
  CompanyWrite write;
  for (const Destination& destination : destinations) {
    std::vector<std::string> present = present_files(destination);
    if (!present.empty() && !arguments.replace) {
      std::fprintf(stderr, "arbill restore: %s %s exists in %s; give --replace to replace it; %s\n",
                   destination.what.c_str(), destination.code.c_str(),
                   destination.directory->c_str(), kNothingDone);
      return kNotWritten;
    }
    stage_company(destination, backup, present, write);
  }
  // The commit takes the write locks itself.
  drives.unlock_writes();
  if (int error = write.commit()) {
    std::fprintf(stderr, "arbill restore: %s; %s\n", write_problem(error).c_str(), kNothingDone);
    return kNotWritten;
  }
  std::string places = drives.directory();
  if (drives.ga_directory() != drives.directory() && !backup.ga_code.empty())
    places += " and " + drives.ga_directory();
  std::printf("restored %s into %s\n", companies_text(backup).c_str(), places.c_str());
  return kDone;
}

}  // namespace

int restore_command(int argc, char** argv) {
  RestoreArguments arguments;
  if (!parse_arguments(argc, argv, arguments)) {
    print_usage(kWord);
    return kUsage;
  }
  if (!check_tool_files({arguments.archive}, true, kWord)) return kUsage;
  std::string archive, problem;
  // A file larger than any backup is refused as it is read.
  if (!read_host_file(arguments.archive, 2 * backup::kLargestBackup, archive, problem)) {
    std::fprintf(stderr, "arbill restore: %s; %s\n", problem.c_str(), kNothingDone);
    return kUsage;
  }
  backup::Backup backup;
  if (!backup::unpack_backup(archive, backup, problem)) {
    std::fprintf(stderr, "arbill restore: %s: %s; %s\n", arguments.archive.c_str(), problem.c_str(),
                 kNothingDone);
    return kBadInput;
  }
  return run_restore(arguments, backup);
}

}  // namespace arbill::supervisor
