// arbill import / arbill export: a company's G/L accounts, repetitive
// charges and customers in and out of CSV files, its journal out as a
// ledger journal, and its aged receivables and A/R ledger out as
// spreadsheets, outside a session. The company's directory is mounted as
// drive A (write-protected for the export); the CSV and journal files are
// ordinary files of the host.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codec.hpp"
#include "dos_faults.hpp"
#include "dos_files.hpp"
#include "files/account_books.hpp"
#include "files/csv_accounts.hpp"
#include "host_paths.hpp"
#include "installation.hpp"
#include "ledger_export/ledger_journal.hpp"
#include "program.hpp"
#include "session_layout.hpp"
#include "spreadsheet/receivables_csv.hpp"
#include "subcommands.hpp"
#include "tool_lock.hpp"

namespace arbill::supervisor {

namespace {

constexpr char kCompanyDrive = kToolDrive;
// The export holds the company lock through this drive, the company's
// directory once more but writable, so that nothing else it does can change
// a company file.
constexpr char kLockDrive = 'B';

using namespace tool_status;

struct CsvOption {
  const char* option;
  CsvList list;
};
constexpr CsvOption kCsvOptions[] = {
    {"--accounts", CsvList::kGlAccounts},
    {"--charges", CsvList::kRepetitiveCharges},
    {"--customers", CsvList::kCustomers},
};

// The export's files worked out from the ledger's computations: the ledger
// journal and the reports as spreadsheets.
enum class LedgerFile { kJournal, kAgedReceivables, kLedgerReport };
struct LedgerOption {
  const char* option;
  LedgerFile file;
};
constexpr LedgerOption kLedgerOptions[] = {
    {"--ledger", LedgerFile::kJournal},
    {"--aged", LedgerFile::kAgedReceivables},
    {"--ledger-report", LedgerFile::kLedgerReport},
};

struct Arguments {
  std::string directory;
  std::string code;
  std::vector<std::pair<CsvList, std::string>> files;
  std::vector<std::pair<LedgerFile, std::string>> ledger_files;  // each asked for once
  bool replace = false;  // the export may write over its own earlier files
};

bool parse_arguments(int argc, char** argv, bool exporting, Arguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (exporting && arg == "--replace") {
      arguments.replace = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    if (arg == "--drive-dir") {
      arguments.directory = value;
      continue;
    }
    if (arg == "--code") {
      arguments.code = to_upper(value);
      continue;
    }
    bool known = false;
    for (const auto& option : kLedgerOptions)
      if (exporting && arg == option.option) {
        for (const auto& [file, path] : arguments.ledger_files)
          if (file == option.file) return false;
        arguments.ledger_files.emplace_back(option.file, value);
        known = true;
      }
    for (const auto& option : kCsvOptions)
      if (arg == option.option) {
        arguments.files.emplace_back(option.list, value);
        known = true;
      }
    if (!known) return false;
  }
  return !arguments.directory.empty() && !arguments.code.empty() &&
         (!arguments.files.empty() || !arguments.ledger_files.empty());
}

std::vector<std::string> host_paths(const Arguments& arguments) {
  std::vector<std::string> paths;
  for (const auto& file : arguments.files) paths.push_back(file.second);
  for (const auto& file : arguments.ledger_files) paths.push_back(file.second);
  return paths;
}

int no_company(const Arguments& arguments, const char* word) {
  std::fprintf(stderr, "arbill %s: no company %s in %s\n", word, arguments.code.c_str(),
               arguments.directory.c_str());
  return kNoCompany;
}

int unreadable_company(const Arguments& arguments, const char* word, int error) {
  std::fprintf(stderr, "arbill %s: the files of company %s cannot be read (%s)\n", word,
               arguments.code.c_str(), file_error(error).c_str());
  return kNoCompany;
}

// Opens the company's books with the directory from its image file.
int open_books(CompanyBooks& books, const Arguments& arguments, const char* word) {
  int error = books.open(kCompanyDrive, arguments.code);
  if (error == dos::kFileNotFound) return no_company(arguments, word);
  if (error == dos::kOk) error = books.load_directory_image();
  if (error != dos::kOk) return unreadable_company(arguments, word, error);
  books.set_capacity(layout::kDirectoryCapacityEntries);
  return kDone;
}

// The company's directory as the tool's drive: kDone, or the exit status.
int mount_company_drive(const Arguments& arguments, bool writable, const char* word) {
  Mount why = Mount::kMounted;
  if (mount_tool_drive(arguments.directory, writable, word, &why)) return kDone;
  return why == Mount::kUnfinishedWrite ? kNotWritten : kUsage;
}

bool read_host_file(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream contents;
  contents << in.rdbuf();
  text = contents.str();
  return true;
}

// The export reads a write-protected drive; its lock is made through a
// second, writable mount of the same directory, so that nothing else it does
// can change a company file.
void mount_lock_drive() {
  add_tool_drive(kLockDrive, dos::installation().drives.front().directory, true);
}

int run_import(const Arguments& arguments) {
  const char* word = "import";
  dos::fault::set_program(word);
  std::vector<ImportFile> files;
  for (const auto& [list, path] : arguments.files) {
    ImportFile file{list, path, ""};
    if (!read_host_file(path, file.text)) {
      std::fprintf(stderr, "arbill import: cannot read %s\n", path.c_str());
      return kNotWritten;
    }
    files.push_back(std::move(file));
  }
  if (int status = mount_company_drive(arguments, true, word)) return status;
  // A company in use by a session is left alone.
  ToolLock lock(kCompanyDrive, arguments.code, word, "nothing imported");
  if (!lock.take(arguments.directory)) return kNotWritten;
  CompanyBooks books;
  if (int status = open_books(books, arguments, word)) return status;
  ImportPlan plan;
  std::vector<ImportProblem> problems = plan_import(books, files, plan);
  if (!problems.empty()) {
    for (const auto& problem : problems)
      std::fprintf(stderr, "%s\n", problem.text().c_str());
    std::fprintf(stderr, "arbill import: nothing imported\n");
    return kBadInput;
  }
  // Everything imported goes to the disk in one company write, or nothing.
  Refusal refusal = apply_import(books, plan);
  int error = refusal == Refusal::kNone ? books.save() : dos::kDiskFull;
  books.close();
  if (error != dos::kOk) {
    std::fprintf(
        stderr, "arbill import: %s; nothing imported\n",
        error == dos::kDiskFull ? "the disk is full" : "the company files cannot be written");
    return kNotWritten;
  }
  std::printf("imported %s, %s, %s into %s\n",
              counted_items(plan.accounts.size(), "G/L account").c_str(),
              counted_items(plan.charges.size(), "repetitive charge").c_str(),
              counted_items(plan.customers.size(), "customer").c_str(),
              arguments.code.c_str());
  return kDone;
}

// Every file the export writes is staged here first.
bool stage_export(ExportFiles& files, const std::string& path, const std::string& text,
                  bool replace) {
  std::string error;
  if (files.stage(path, text, replace, error)) return true;
  std::fprintf(stderr, "arbill export: %s\n", error.c_str());
  return false;
}

// The files an export is to write, judged before anything is read: each a
// new file or an earlier export's (with --replace), none named twice.
bool export_targets_allowed(const Arguments& arguments) {
  std::vector<std::string> paths = host_paths(arguments);
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string why = export_refusal(paths[i], arguments.replace);
    for (size_t j = 0; why.empty() && j < i; ++j)
      if (absolute_path(paths[j]) == absolute_path(paths[i]))
        why = paths[i] + " is named twice; nothing exported";
    if (!why.empty()) {
      std::fprintf(stderr, "arbill export: %s\n", why.c_str());
      return false;
    }
  }
  return true;
}

// The ledger journal staged; the line that will tell of it in done.
int stage_ledger_journal(const ledger_export::LedgerBooks& ledger, const std::string& path,
                         bool replace, ExportFiles& files, std::string& done) {
  ledger_export::JournalExport journal = ledger_export::write_journal(ledger);
  if (!journal.problem.empty()) {
    std::fprintf(stderr, "arbill export: the journal of company %s cannot be exported: %s\n",
                 ledger.code.c_str(), journal.problem.c_str());
    return kNotWritten;
  }
  if (!stage_export(files, path, journal.text, replace)) return kNotWritten;
  std::string voids =
      journal.void_invoices == 0
          ? ""
          : " (and " + counted_items(journal.void_invoices, "void invoice") + " as comments)";
  done += "exported " + std::to_string(journal.transactions) + " journal " +
          (journal.transactions == 1 ? "entry" : "entries") + voids + " to " + path + "\n";
  return kDone;
}

// The ledger journal and the spreadsheets, from the books read once, staged
// with the other files of the export.
int stage_ledger_files(const CompanyBooks& books, const Arguments& arguments, ExportFiles& files,
                       std::string& done) {
  if (arguments.ledger_files.empty()) return kDone;
  ledger_export::LedgerBooks ledger;
  if (int error = ledger_export::gather_books(books, ledger)) {
    std::fprintf(stderr, "arbill export: the journal of company %s cannot be read (%s)\n",
                 books.code().c_str(), file_error(error).c_str());
    return kNotWritten;
  }
  for (const auto& [file, path] : arguments.ledger_files) {
    if (file == LedgerFile::kJournal) {
      if (int status = stage_ledger_journal(ledger, path, arguments.replace, files, done))
        return status;
      continue;
    }
    bool aged = file == LedgerFile::kAgedReceivables;
    std::string text =
        aged ? spreadsheet::aged_receivables_csv(ledger) : spreadsheet::ledger_report_csv(ledger);
    if (!stage_export(files, path, text, arguments.replace)) return kNotWritten;
    done += std::string("exported the ") + (aged ? "aged receivables" : "A/R ledger") + " of " +
            counted_items(ledger.customers.size(), "customer") + " to " + path + "\n";
  }
  return kDone;
}

// Every file of the export goes in as one set, or none does.
int run_export(const Arguments& arguments) {
  const char* word = "export";
  dos::fault::set_program(word);
  if (int status = mount_company_drive(arguments, false, word)) return status;
  int there = dos::exists(
      company_file_name(kCompanyDrive, arguments.code, CompanyFileKind::kConfiguration));
  if (there == dos::kNotAPlainFile) return unreadable_company(arguments, word, there);
  if (there != dos::kOk) return no_company(arguments, word);
  mount_lock_drive();
  ToolLock lock(kLockDrive, arguments.code, word, "nothing exported");
  if (!lock.take(arguments.directory)) return kNotWritten;
  CompanyBooks books;
  if (int status = open_books(books, arguments, word)) return status;
  for (const std::string& path : host_paths(arguments))
    remove_stopped_temporaries(folder_of(absolute_path(path)));
  ExportFiles files;
  std::string done;
  for (const auto& [list, path] : arguments.files) {
    if (!stage_export(files, path, export_csv(books, list), arguments.replace)) return kNotWritten;
    int items = books.directory().list_size(csv_directory_list(list));
    done += "exported " + counted_items(items, csv_item_name(list)) + " to " + path + "\n";
  }
  if (int status = stage_ledger_files(books, arguments, files, done)) return status;
  books.close();
  std::string error;
  if (!files.put_in_place(error)) {
    std::fprintf(stderr, "arbill export: %s\n", error.c_str());
    return kNotWritten;
  }
  std::fputs(done.c_str(), stdout);
  return kDone;
}

// Unexpected DOS errors of the company files end the tool with their number.
int guarded(int (*run)(const Arguments&), const Arguments& arguments, const char* word) {
  try {
    return run(arguments);
  } catch (const TerminalError& error) {
    std::fprintf(stderr, "arbill %s: %s reading or writing the company files\n", word,
                 file_error(error.code()).c_str());
    return kNotWritten;
  }
}

}  // namespace

// Invoices and receipts from files (import_entries.cpp).
bool names_entry_files(int argc, char** argv);
int import_entries_command(int argc, char** argv);

int import_command(int argc, char** argv) {
  if (names_entry_files(argc, argv)) return import_entries_command(argc, argv);
  Arguments arguments;
  if (!parse_arguments(argc, argv, false, arguments)) {
    print_usage("import");
    return kUsage;
  }
  if (!check_company_code(arguments.code, "import")) return kUsage;
  if (!check_tool_files(host_paths(arguments), true, "import")) return kUsage;
  return guarded(run_import, arguments, "import");
}

int export_command(int argc, char** argv) {
  Arguments arguments;
  if (!parse_arguments(argc, argv, true, arguments)) {
    print_usage("export");
    return kUsage;
  }
  if (!check_company_code(arguments.code, "export")) return kUsage;
  if (!check_tool_files(host_paths(arguments), false, "export")) return kUsage;
  if (!export_targets_allowed(arguments)) return kUsage;
  return guarded(run_export, arguments, "export");
}

}  // namespace arbill::supervisor
