// arbill import / arbill export: a company's G/L accounts, repetitive
// charges and customers in and out of CSV files, outside a session. The
// company's directory is mounted as drive A (write-protected for the
// export); the CSV files are ordinary files of the host.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codec.hpp"
#include "company_lock.hpp"
#include "dos_files.hpp"
#include "files/account_books.hpp"
#include "files/csv_accounts.hpp"
#include "program.hpp"
#include "session_layout.hpp"
#include "subcommands.hpp"

namespace arbill::supervisor {

namespace {

constexpr char kCompanyDrive = kToolDrive;

// Exit statuses.
constexpr int kDone = 0;
constexpr int kUsage = 1;
constexpr int kNoCompany = 2;
constexpr int kBadRows = 3;
constexpr int kNotWritten = 4;

struct CsvOption {
  const char* option;
  CsvList list;
};
constexpr CsvOption kCsvOptions[] = {
    {"--accounts", CsvList::kGlAccounts},
    {"--charges", CsvList::kRepetitiveCharges},
    {"--customers", CsvList::kCustomers},
};

struct Arguments {
  std::string directory;
  std::string code;
  std::vector<std::pair<CsvList, std::string>> files;
};

bool parse_arguments(int argc, char** argv, Arguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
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
    for (const auto& option : kCsvOptions)
      if (arg == option.option) {
        arguments.files.emplace_back(option.list, value);
        known = true;
      }
    if (!known) return false;
  }
  return !arguments.directory.empty() && !arguments.code.empty() && !arguments.files.empty();
}

std::vector<std::string> csv_paths(const Arguments& arguments) {
  std::vector<std::string> paths;
  for (const auto& file : arguments.files) paths.push_back(file.second);
  return paths;
}

void usage(const char* word) {
  std::fprintf(stderr,
               "usage: arbill %s --drive-dir DIR --code CODE [--accounts FILE] "
               "[--charges FILE] [--customers FILE]\n",
               word);
}

// Opens the company's books with the directory from its image file.
int open_books(CompanyBooks& books, const Arguments& arguments, const char* word) {
  int error = books.open(kCompanyDrive, arguments.code);
  if (error == dos::kFileNotFound) {
    std::fprintf(stderr, "arbill %s: no company %s in %s\n", word, arguments.code.c_str(),
                 arguments.directory.c_str());
    return kNoCompany;
  }
  if (error == dos::kOk) error = books.load_directory_image();
  if (error != dos::kOk) {
    std::fprintf(stderr, "arbill %s: the files of company %s cannot be read (error %d)\n", word,
                 arguments.code.c_str(), error);
    return kNoCompany;
  }
  books.set_capacity(layout::kDirectoryCapacityEntries);
  return kDone;
}

bool read_host_file(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream contents;
  contents << in.rdbuf();
  text = contents.str();
  return true;
}

int run_import(const Arguments& arguments) {
  const char* word = "import";
  std::vector<ImportFile> files;
  for (const auto& [list, path] : arguments.files) {
    ImportFile file{list, path, ""};
    if (!read_host_file(path, file.text)) {
      std::fprintf(stderr, "arbill import: cannot read %s\n", path.c_str());
      return kNotWritten;
    }
    files.push_back(std::move(file));
  }
  if (!mount_tool_drive(arguments.directory, true, word)) return kUsage;
  // A company in use by a session is left alone.
  if (dos::exists(lock_file_name(kCompanyDrive, arguments.code)) == dos::kOk) {
    std::fprintf(stderr, "arbill import: company %s is in use (its lock file is there)\n",
                 arguments.code.c_str());
    return kNotWritten;
  }
  CompanyBooks books;
  if (int status = open_books(books, arguments, word)) return status;
  ImportPlan plan;
  std::vector<ImportProblem> problems = plan_import(books, files, plan);
  if (!problems.empty()) {
    for (const auto& problem : problems)
      std::fprintf(stderr, "%s\n", problem.text().c_str());
    std::fprintf(stderr, "arbill import: nothing imported\n");
    return kBadRows;
  }
  Refusal refusal = apply_import(books, plan);
  int error = refusal == Refusal::kNone ? books.save_lists() : dos::kDiskFull;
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

int run_export(const Arguments& arguments) {
  const char* word = "export";
  if (!mount_tool_drive(arguments.directory, false, word)) return kUsage;
  CompanyBooks books;
  if (int status = open_books(books, arguments, word)) return status;
  for (const auto& [list, path] : arguments.files) {
    std::string text = export_csv(books, list);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::fprintf(stderr, "arbill export: cannot write %s\n", path.c_str());
      return kNotWritten;
    }
    int items = books.directory().list_size(csv_directory_list(list));
    std::printf("exported %s to %s\n", counted_items(items, csv_item_name(list)).c_str(),
                path.c_str());
  }
  books.close();
  return kDone;
}

// Unexpected DOS errors of the company files end the tool with their number.
int guarded(int (*run)(const Arguments&), const Arguments& arguments, const char* word) {
  try {
    return run(arguments);
  } catch (const TerminalError& error) {
    std::fprintf(stderr, "arbill %s: error %d reading or writing the company files\n", word,
                 error.code());
    return kNotWritten;
  }
}

}  // namespace

int import_command(int argc, char** argv) {
  Arguments arguments;
  if (!parse_arguments(argc, argv, arguments)) {
    usage("import");
    return kUsage;
  }
  if (!check_tool_files(csv_paths(arguments), true, "import")) return kUsage;
  return guarded(run_import, arguments, "import");
}

int export_command(int argc, char** argv) {
  Arguments arguments;
  if (!parse_arguments(argc, argv, arguments)) {
    usage("export");
    return kUsage;
  }
  if (!check_tool_files(csv_paths(arguments), false, "export")) return kUsage;
  return guarded(run_export, arguments, "export");
}

}  // namespace arbill::supervisor
