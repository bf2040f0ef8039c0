// arbill audit --code CODE [--drive-dir DIR] [--ga] [--ga-dir DIR] [--ga-code CODE] [--json]:
// the company's books checked against themselves (common/audit/), one line
// per check on standard output, or JSON. The companies are read as a backup
// reads them: their directories mounted write-protected, held with their
// locks so that no session or tool changes them meanwhile, and every file
// read under the drives' write locks once what a stopped process left there
// was settled; nothing of either company is written.
#include "audit/audit.hpp"

#include <cstdio>
#include <string>

#include "audit/audit_report.hpp"
#include "backup_drives.hpp"
#include "codec.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "files/ga_files.hpp"
#include "program.hpp"
#include "subcommands.hpp"
#include "tool_lock.hpp"

namespace arbill::supervisor {

namespace {

constexpr const char* kWord = "audit";
constexpr const char* kNothingDone = "nothing audited";

// Exit statuses: those of the tools, and a check that found a difference.
constexpr int kEveryCheckPassed = tool_status::kDone;
constexpr int kUsage = tool_status::kUsage;
constexpr int kUnreadable = tool_status::kNoCompany;
constexpr int kDiffers = 3;

struct Arguments {
  std::string code;
  std::string directory;  // empty: drive C of the default installation
  bool ga = false;
  std::string ga_directory;  // empty: the company's
  std::string ga_code;       // empty: the company's
  bool json = false;
};

bool parse_arguments(int argc, char** argv, Arguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--ga") {
      arguments.ga = true;
      continue;
    }
    if (arg == "--json") {
      arguments.json = true;
      continue;
    }
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
    std::string value = argv[++i];
    if (arg == "--code")
      arguments.code = to_upper(value);
    else if (arg == "--drive-dir")
      arguments.directory = value;
    else if (arg == "--ga-dir")
      arguments.ga_directory = value, arguments.ga = true;
    else if (arg == "--ga-code")
      arguments.ga_code = to_upper(value), arguments.ga = true;
    else
      return false;
  }
  return !arguments.code.empty();
}

int unreadable(const std::string& problem) {
  std::fprintf(stderr, "arbill %s: %s; %s\n", kWord, problem.c_str(), kNothingDone);
  return kUnreadable;
}

int no_company(const char* what, const std::string& code, const std::string& directory) {
  std::fprintf(stderr, "arbill %s: no %s %s in %s\n", kWord, what, code.c_str(), directory.c_str());
  return kUnreadable;
}

// Both companies' files, read at one moment: under the write locks.
int read_companies(BackupDrives& drives, const Arguments& arguments, audit::AuditBooks& books,
                   audit::GaBooks& ga) {
  if (!drives.lock_writes(kNothingDone)) return kUnreadable;
  std::string problem;
  if (audit::read_audit_books(drives.books(), arguments.code, books, problem))
    return unreadable(problem);
  if (arguments.ga && audit::read_ga_books(drives.ga(), arguments.ga_code, ga, problem))
    return unreadable(problem);
  drives.unlock_writes();
  return kEveryCheckPassed;
}

int run_audit(Arguments arguments) {
  BackupDrives drives;
  Mount why = Mount::kMounted;
  if (!drives.mount(arguments.directory, arguments.ga_directory, false, kWord, &why))
    return why == Mount::kUnfinishedWrite ? kUnreadable : kUsage;
  int there = dos::exists(
      company_file_name(drives.books(), arguments.code, CompanyFileKind::kConfiguration));
  if (there == dos::kNotAPlainFile)
    return unreadable("the files of company " + arguments.code + " cannot be read (" +
                      file_error(there) + ")");
  if (there != dos::kOk) return no_company("company", arguments.code, drives.directory());
  if (arguments.ga) {
    if (arguments.ga_code.empty()) arguments.ga_code = arguments.code;
    there = dos::exists(ga_file_name(drives.ga(), arguments.ga_code, GaFileKind::kStatus));
    if (there == dos::kNotAPlainFile)
      return unreadable("the files of G/A company " + arguments.ga_code + " cannot be read (" +
                        file_error(there) + ")");
    if (there != dos::kOk)
      return no_company("G/A company", arguments.ga_code, drives.ga_directory());
  }
  if (!drives.hold(arguments.code, arguments.ga ? arguments.ga_code : "", kNothingDone))
    return kUnreadable;
  audit::AuditBooks books;
  audit::GaBooks ga;
  if (int status = read_companies(drives, arguments, books, ga)) return status;
  drives.let_go();

  audit::AuditReport report = audit::audit_company(books, arguments.ga ? &ga : nullptr);
  report.place = place_of_directory(drives.directory());
  std::string text = arguments.json ? audit::report_json(report) : audit::report_text(report);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return report.passed() ? kEveryCheckPassed : kDiffers;
}

}  // namespace

int audit_command(int argc, char** argv) {
  Arguments arguments;
  if (!parse_arguments(argc, argv, arguments)) {
    print_usage(kWord);
    return kUsage;
  }
  if (!check_company_code(arguments.code, kWord) ||
      (!arguments.ga_code.empty() && !check_company_code(arguments.ga_code, kWord)))
    return kUsage;
  try {
    return run_audit(arguments);
  } catch (const TerminalError& error) {
    return unreadable(file_error(error.code()) + " reading the company files");
  }
}

}  // namespace arbill::supervisor
