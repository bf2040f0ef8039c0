// arbill import --invoices FILE / --receipts FILE: invoices and receipts
// from files another system or a bank wrote, added to a company's journal
// as the batches the invoice register and the cash receipts journal save,
// outside a session. Every row is checked first, by the entry screens' own
// rules; the batches then go to the company's files in one company write,
// all of them or none, while the tool holds the company.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "codec.hpp"
#include "dates.hpp"
#include "dos_faults.hpp"
#include "dos_files.hpp"
#include "entry_import/entry_import.hpp"
#include "host_paths.hpp"
#include "program.hpp"
#include "subcommands.hpp"
#include "tool_lock.hpp"

namespace arbill::supervisor {

namespace {

using entry::BatchJournal;
using namespace entry_import;
using namespace tool_status;

constexpr const char* kWord = "import";
constexpr const char* kNothingImported = "nothing imported";
constexpr char kCompanyDrive = kToolDrive;
// A file of entries, or a profile, larger than this is no file of entries.
constexpr size_t kLargestFile = 64 * 1024 * 1024;
constexpr size_t kLargestProfile = 64 * 1024;

struct EntryOption {
  const char* option;
  BatchJournal journal;
  const char* items;  // "invoice", "receipt"
};
constexpr EntryOption kEntryOptions[] = {
    {"--invoices", BatchJournal::kInvoiceRegister, "invoice"},
    {"--receipts", BatchJournal::kCashReceipts, "receipt"},
};

struct EntryArguments {
  std::string directory;
  std::string code;
  std::vector<std::pair<BatchJournal, std::string>> files;
  std::string columns;
  std::string profile;
  std::string encoding;
  bool decimal_comma = false;
  bool day_first = false;
  bool cents = false;
  bool dry_run = false;
  bool allow_duplicates = false;
};

const EntryOption* entry_option(const std::string& arg) {
  for (const auto& option : kEntryOptions)
    if (arg == option.option) return &option;
  return nullptr;
}

// The flags of the command line, each set by its option.
bool* flag_of(const std::string& arg, EntryArguments& arguments) {
  if (arg == "--decimal-comma") return &arguments.decimal_comma;
  if (arg == "--day-first") return &arguments.day_first;
  if (arg == "--cents") return &arguments.cents;
  if (arg == "--dry-run") return &arguments.dry_run;
  if (arg == "--allow-duplicates") return &arguments.allow_duplicates;
  return nullptr;
}

// The options that take a value, once each; a file of each journal once.
std::string* value_of(const std::string& arg, EntryArguments& arguments) {
  if (arg == "--drive-dir") return &arguments.directory;
  if (arg == "--code") return &arguments.code;
  if (arg == "--columns") return &arguments.columns;
  if (arg == "--profile") return &arguments.profile;
  if (arg == "--encoding") return &arguments.encoding;
  return nullptr;
}

bool parse_arguments(int argc, char** argv, EntryArguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (bool* flag = flag_of(arg, arguments)) {
      *flag = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    if (const EntryOption* option = entry_option(arg)) {
      for (const auto& file : arguments.files)
        if (file.first == option->journal) return false;
      arguments.files.emplace_back(option->journal, value);
      continue;
    }
    std::string* slot = value_of(arg, arguments);
    if (!slot || !slot->empty()) return false;
    *slot = value;
  }
  arguments.code = to_upper(arguments.code);
  return !arguments.directory.empty() && !arguments.code.empty() && !arguments.files.empty();
}

const char* items_of(BatchJournal journal) {
  for (const auto& option : kEntryOptions)
    if (option.journal == journal) return option.items;
  return "";
}

bool refuse(const std::string& why) {
  std::fprintf(stderr, "arbill %s: %s\n", kWord, why.c_str());
  return false;
}

// The profile's settings, when it is there; a profile that is not there yet
// is written once the files have been checked.
bool read_profile_file(const std::string& path, ReadSettings& settings, bool& exists) {
  exists = unreadable_file(path).empty();
  if (!exists) {
    std::string why = new_file_refusal(path, kNothingImported);
    return why.empty() || refuse(why);
  }
  std::string text, error;
  if (!read_host_file(path, kLargestProfile, text, error)) return refuse(error);
  std::string problem;
  std::optional<ReadSettings> read = read_profile(text, problem);
  if (!read) return refuse(path + " " + problem + "; " + kNothingImported);
  settings = *read;
  return true;
}

// The settings of the run: the profile's, with the command line's on top.
bool read_settings(const EntryArguments& arguments, ReadSettings& settings, bool& new_profile) {
  new_profile = false;
  if (!arguments.profile.empty()) {
    bool exists = false;
    if (!read_profile_file(arguments.profile, settings, exists)) return false;
    new_profile = !exists;
  }
  if (!arguments.columns.empty()) {
    std::string problem;
    std::optional<ColumnMapping> mapping = column_mapping(arguments.columns, problem);
    if (!mapping) return refuse(problem);
    settings.columns = *mapping;
  }
  if (!arguments.encoding.empty()) {
    std::optional<Encoding> encoding = encoding_named(arguments.encoding);
    if (!encoding)
      return refuse("--encoding is utf-8, latin-1 or cp1252, not " + arguments.encoding);
    settings.encoding = *encoding;
  }
  settings.amounts.decimal_comma = settings.amounts.decimal_comma || arguments.decimal_comma;
  settings.amounts.cents = settings.amounts.cents || arguments.cents;
  settings.day_first = settings.day_first || arguments.day_first;
  return true;
}

bool read_entry_files(const EntryArguments& arguments, std::vector<EntryFile>& files) {
  for (const auto& [journal, path] : arguments.files) {
    EntryFile file{journal, path, ""};
    std::string error;
    if (!read_host_file(path, kLargestFile, file.text, error)) return refuse(error);
    files.push_back(std::move(file));
  }
  return true;
}

// On a terminal the line is written over as the rows go by.
void show_progress(const std::string& file, int checked, int rows) {
  bool terminal = ::isatty(STDERR_FILENO) == 1;
  bool last = checked == rows;
  std::fprintf(stderr, "arbill %s: %s: %d of %d rows checked%s", kWord, file.c_str(), checked, rows,
               terminal && !last ? "\r" : "\n");
  std::fflush(stderr);
}

int open_entry_books(EntryBooks& books, const EntryArguments& arguments) {
  int error = books.open(kCompanyDrive, arguments.code);
  if (error == dos::kOk) return kDone;
  if (error == dos::kFileNotFound)
    std::fprintf(stderr, "arbill %s: no company %s in %s\n", kWord, arguments.code.c_str(),
                 arguments.directory.c_str());
  else if (error == error_code::kDamagedFile)
    std::fprintf(stderr, "arbill %s: the files of company %s are damaged; %s\n", kWord,
                 arguments.code.c_str(), kNothingImported);
  else
    std::fprintf(stderr, "arbill %s: the files of company %s cannot be read (%s)\n", kWord,
                 arguments.code.c_str(), file_error(error).c_str());
  return kNoCompany;
}

std::string counted(int count, const std::string& item, const std::string& items = "") {
  return std::to_string(count) + " " + (count == 1 ? item : items.empty() ? item + "s" : items);
}

// What the batches hold, for the plan's summary line: "3 invoices in 1
// batch and 40 receipts in 1 batch".
std::string plan_summary(const EntryPlan& plan, const std::vector<EntryFile>& files) {
  std::string summary;
  for (const auto& option : kEntryOptions) {
    bool named = false;
    for (const auto& file : files) named = named || file.journal == option.journal;
    if (!named) continue;
    if (!summary.empty()) summary += " and ";
    summary += counted(plan.entries(option.journal), option.items) + " in " +
               counted(plan.batch_count(option.journal), "batch", "batches");
  }
  return summary;
}

// The batches a dry run would make, one line each: their entries, the rows
// they come from, their first and last dates and their total.
void print_batches(const EntryPlan& plan) {
  int number[2] = {0, 0};
  for (const PlannedBatch& planned : plan.batches) {
    bool invoices = planned.journal == BatchJournal::kInvoiceRegister;
    int& n = number[invoices ? 0 : 1];
    const entry::Batch& batch = planned.batch;
    int first = batch.entry(0).date, last = first;
    for (int e = 1; e < batch.count(); ++e) {
      first = std::min(first, batch.entry(e).date);
      last = std::max(last, batch.entry(e).date);
    }
    std::printf("%s batch %d: %s, %s lines %d-%d, %s to %s, total %s\n",
                invoices ? "invoice register" : "cash receipts", ++n,
                counted(batch.count(), items_of(planned.journal)).c_str(), planned.file.c_str(),
                planned.lines.front(), planned.lines.back(), date_text(first).c_str(),
                date_text(last).c_str(), csv_amount(batch.total()).c_str());
  }
}

void write_profile(const std::string& path, const ReadSettings& settings) {
  std::string error;
  if (write_new_host_file(path, profile_text(settings), "the profile was not written", error))
    std::printf("the profile %s keeps these settings\n", path.c_str());
  else
    std::fprintf(stderr, "arbill %s: %s\n", kWord, error.c_str());
}

int run_import(const EntryArguments& arguments, const ReadSettings& settings, bool new_profile) {
  dos::fault::set_program(kWord);
  std::vector<EntryFile> files;
  if (!read_entry_files(arguments, files)) return kNotWritten;
  Mount why = Mount::kMounted;
  if (!mount_tool_drive(arguments.directory, true, kWord, &why))
    return why == Mount::kUnfinishedWrite ? kNotWritten : kUsage;
  // A company in use by a session is left alone.
  ToolLock lock(kCompanyDrive, arguments.code, kWord, kNothingImported);
  if (!lock.take(arguments.directory)) return kNotWritten;
  EntryBooks books;
  if (int status = open_entry_books(books, arguments)) return status;
  EntryPlan plan;
  std::vector<ImportProblem> problems =
      plan_entries(books, files, {settings, arguments.allow_duplicates}, plan, show_progress);
  if (!problems.empty()) {
    for (const auto& problem : problems) std::fprintf(stderr, "%s\n", problem.text().c_str());
    std::fprintf(stderr, "arbill %s: %s\n", kWord, kNothingImported);
    return kBadInput;
  }
  std::string summary = plan_summary(plan, files);
  if (plan.batches.empty()) {
    std::printf("the files hold no entries; nothing imported\n");
  } else if (arguments.dry_run) {
    print_batches(plan);
    std::printf("would import %s into %s; %s (--dry-run)\n", summary.c_str(),
                arguments.code.c_str(), kNothingImported);
  } else {
    CompanyStatus status = books.status;
    // Every batch goes to the disk in one company write, or none.
    int error = append_entries(books, plan, status);
    if (error == dos::kOk) error = books.commit(status);
    books.close();
    if (error != dos::kOk) {
      std::fprintf(stderr, "arbill %s: %s; %s\n", kWord,
                   error == dos::kDiskFull ? "the disk is full" : drive_problem(error).c_str(),
                   kNothingImported);
      return kNotWritten;
    }
    std::printf("imported %s into %s\n", summary.c_str(), arguments.code.c_str());
  }
  if (new_profile) write_profile(arguments.profile, settings);
  return kDone;
}

}  // namespace

bool names_entry_files(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (entry_option(argv[i])) return true;
  return false;
}

int import_entries_command(int argc, char** argv) {
  EntryArguments arguments;
  if (!parse_arguments(argc, argv, arguments)) {
    print_usage(kWord);
    return kUsage;
  }
  if (!check_company_code(arguments.code, kWord)) return kUsage;
  if (arguments.files.size() > 1 && (!arguments.columns.empty() || !arguments.profile.empty())) {
    refuse(
        "--columns and --profile describe one file: import the invoices and the receipts in "
        "two runs");
    return kUsage;
  }
  std::vector<std::string> paths;
  for (const auto& file : arguments.files) paths.push_back(file.second);
  if (!check_tool_files(paths, true, kWord)) return kUsage;
  ReadSettings settings;
  bool new_profile = false;
  if (!read_settings(arguments, settings, new_profile)) return kUsage;
  try {
    return run_import(arguments, settings, new_profile);
  } catch (const TerminalError& error) {
    std::fprintf(stderr, "arbill %s: %s reading or writing the company files\n", kWord,
                 file_error(error.code()).c_str());
    return kNotWritten;
  }
}

}  // namespace arbill::supervisor
