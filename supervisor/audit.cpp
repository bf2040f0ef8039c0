// arbill audit --code CODE [--drive-dir DIR] [--ga [--ga-dir DIR] [--ga-code CODE]] [--json]:
// the company's books checked against themselves (common/audit/), one line
// per check on standard output, or JSON. The company is read as the export
// reads it: its directory mounted write-protected, any company write cut
// off there finished or discarded first, and the company lock held, so no
// session or tool changes it meanwhile; nothing of the company is written.
// Without --drive-dir the company is looked for on every drive of the
// installation ($ARBILL_HOME, else ~/.local/share/arbill).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "audit/audit.hpp"
#include "audit/audit_report.hpp"
#include "codec.hpp"
#include "commit/company_write.hpp"
#include "commit/drive_locks.hpp"
#include "dos_files.hpp"
#include "files/company_files.hpp"
#include "files/ga_files.hpp"
#include "host_paths.hpp"
#include "installation.hpp"
#include "program.hpp"
#include "subcommands.hpp"
#include "tool_lock.hpp"

namespace arbill::supervisor {

namespace {

constexpr const char* kWord = "audit";

// Exit statuses.
constexpr int kEveryCheckPassed = 0;
constexpr int kUsage = 1;
constexpr int kUnreadable = 2;
constexpr int kDiffers = 3;

constexpr char kCompanyDrive = kToolDrive;
// The general-accounting company's directory when it is not the company's.
constexpr char kGaDrive = 'G';

struct Arguments {
  std::string code;
  std::string directory;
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
      arguments.ga_directory = value;
    else if (arg == "--ga-code")
      arguments.ga_code = to_upper(value);
    else
      return false;
  }
  // The general-accounting company's place means nothing without --ga.
  bool ga_named = !arguments.ga_directory.empty() || !arguments.ga_code.empty();
  return !arguments.code.empty() && (arguments.ga || !ga_named);
}

void usage() {
  for (const Subcommand& command : subcommands())
    if (std::string(command.name) == kWord) std::fprintf(stderr, "usage: arbill %s\n", command.usage);
}

std::string configuration_file(const std::string& code) {
  return dos::base_name(company_file_name(kCompanyDrive, code, CompanyFileKind::kConfiguration));
}

// Without --drive-dir: the one drive of the installation that holds the
// company. Empty, with the reason on standard error and status set, when
// none or several do.
std::string company_drive_directory(const std::string& code, int& status) {
  std::string home = default_home();
  Installation installation;
  try {
    installation = load_installation(home);
  } catch (const std::exception& problem) {
    std::fprintf(stderr, "arbill %s: no --drive-dir, and the installation in %s cannot be read: %s\n",
                 kWord, home.c_str(), problem.what());
    status = kUsage;
    return "";
  }
  std::vector<const DriveSpec*> holding;
  for (const DriveSpec& drive : installation.drives)
    if (!drive.notready && unreadable_file(drive.directory + "/" + configuration_file(code)).empty())
      holding.push_back(&drive);
  if (holding.size() == 1) return holding.front()->directory;
  if (holding.empty()) {
    std::fprintf(stderr, "arbill %s: no company %s on the drives of the installation in %s\n",
                 kWord, code.c_str(), home.c_str());
    status = kUnreadable;
  } else {
    std::string letters;
    for (const DriveSpec* drive : holding) letters += std::string(" ") + drive->letter;
    std::fprintf(stderr, "arbill %s: company %s is on drives%s; name one with --drive-dir\n",
                 kWord, code.c_str(), letters.c_str());
    status = kUsage;
  }
  return "";
}

// The general-accounting company's directory, write-protected, beside the
// company's: recovered first, as the company's is.
bool mount_ga_drive(const std::string& directory) {
  if (std::string why = not_a_directory(directory); !why.empty()) {
    std::fprintf(stderr, "arbill %s: %s\n", kWord, why.c_str());
    return false;
  }
  std::string path = absolute_path(directory);
  recover_company_writes(path);
  Installation installation = dos::installation();
  DriveSpec drive = installation.drives.front();
  drive.letter = kGaDrive;
  drive.directory = path;
  drive.readonly = true;
  installation.drives.push_back(drive);
  dos::use_installation(installation);
  return true;
}

int unreadable(const std::string& problem) {
  std::fprintf(stderr, "arbill %s: %s; nothing audited\n", kWord, problem.c_str());
  return kUnreadable;
}

int run_audit(const Arguments& arguments) {
  if (!mount_tool_drive(arguments.directory, false, kWord)) return kUsage;
  if (dos::exists(company_file_name(kCompanyDrive, arguments.code,
                                    CompanyFileKind::kConfiguration)) != dos::kOk) {
    std::fprintf(stderr, "arbill %s: no company %s in %s\n", kWord, arguments.code.c_str(),
                 arguments.directory.c_str());
    return kUnreadable;
  }
  mount_lock_drive();
  std::vector<std::string> directories = {absolute_path(arguments.directory)};
  char ga_drive = kCompanyDrive;
  if (arguments.ga && !arguments.ga_directory.empty()) {
    if (!mount_ga_drive(arguments.ga_directory)) return kUsage;
    ga_drive = kGaDrive;
    directories.push_back(absolute_path(arguments.ga_directory));
  }
  ToolLock lock(kLockDrive, arguments.code, kWord, "nothing audited");
  if (!lock.take(arguments.directory)) return kUnreadable;

  // Every file is read at once, under the drives' write locks: a transfer
  // from another company into the same general-accounting company is all
  // in what is read or not at all.
  commit::DriveLocks locks;
  if (int error = locks.take(directories))
    return unreadable("the directories cannot be locked for reading (error " +
                      std::to_string(error) + ")");
  audit::AuditBooks books;
  std::string problem;
  if (audit::read_audit_books(kCompanyDrive, arguments.code, books, problem))
    return unreadable(problem);
  // The general-accounting company is read once the period went there.
  audit::GaBooks ga;
  std::string ga_code = arguments.ga_code.empty() ? arguments.code : arguments.ga_code;
  bool transferred = books.status.item_int(status_item::kTransferFlag) != 0;
  if (arguments.ga && transferred && audit::read_ga_books(ga_drive, ga_code, ga, problem))
    return unreadable(problem);
  locks.release();

  audit::AuditReport report = audit::audit_company(books, arguments.ga ? &ga : nullptr);
  report.place = place_of_directory(arguments.directory);
  std::string text = arguments.json ? audit::report_json(report) : audit::report_text(report);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return report.passed() ? kEveryCheckPassed : kDiffers;
}

}  // namespace

int audit_command(int argc, char** argv) {
  Arguments arguments;
  if (!parse_arguments(argc, argv, arguments)) {
    usage();
    return kUsage;
  }
  if (arguments.directory.empty()) {
    int status = kEveryCheckPassed;
    arguments.directory = company_drive_directory(arguments.code, status);
    if (arguments.directory.empty()) return status;
  }
  try {
    return run_audit(arguments);
  } catch (const TerminalError& error) {
    return unreadable("error " + std::to_string(error.code()) + " reading the company files");
  }
}

}  // namespace arbill::supervisor
