// Every command that changes company files, failed at each of its steps in
// turn: the file services' fault injector (ARBILL_FAULT) makes the n-th
// step of the command's program fail with a full disk, a write-protected
// or a not-ready disk, an I/O error, or ends the program dead there.
// Afterwards, and once the next program that reaches the drive has
// recovered what a killed one left, the company must be exactly as before
// the command or exactly as a clean run leaves it: as before while the
// write was not yet decided, with the message the fault calls for, and as
// after once it was, with no failure shown while the decided write was
// carried through. The writes of two drives are also killed at every step
// with the second drive taken away before the next start, and every
// command's recovery is failed at each of its own steps; then the cases of
// the faults found, each as it was met.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "close_company.hpp"
#include "company_fixture.hpp"
#include "edit_support.hpp"
#include "entry_company.hpp"
#include "ga_company.hpp"
#include "posting_company.hpp"
#include "reports_company_support.hpp"

namespace arbill::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDataDir = "disks/c";
// The diskette drive a command may write a company on besides drive C.
constexpr const char* kTargetDir = "disks/d";
constexpr const char* kTargetDrive = "drive D = disks/d kind=1\n";
// The identity the company writes keep on each drive of a write of two.
constexpr const char* kDiskIdFile = ".~DISK";

// The files of the company: every file of drive C (and of drive D, when
// the installation has it) but the hidden ones, the locks (a lock left by
// a killed run stays until someone removes it, and so does the hidden file
// its holder's flock was on) and the report file. Of the hidden files the
// drive's identity, which the company writes keep for good, is none.
struct DriveState {
  std::map<std::string, std::string> files;
  std::vector<std::string> hidden;
};

bool is_lock_holder_file(const std::string& name) {
  return (name.rfind(".A-", 0) == 0 || name.rfind(".G-", 0) == 0) && name.size() > 5 &&
         name.substr(name.size() - 5) == ".lock";
}

void add_drive_state(const TestInstallation& installation, const char* dir, DriveState& state) {
  if (!fs::exists(installation.path(dir))) return;
  std::string drive = fs::path(dir).filename().string() + "/";  // "c/", "d/"
  for (const auto& entry : fs::directory_iterator(installation.path(dir))) {
    std::string name = entry.path().filename().string();
    if (is_lock_holder_file(name) || name == kDiskIdFile) continue;
    if (name[0] == '.') {
      state.hidden.push_back(drive + name);
      continue;
    }
    if (!entry.is_regular_file()) continue;
    std::string extension = entry.path().extension().string();
    if (extension == ".LOK" || extension == ".RPT") continue;
    state.files[drive + name] = installation.read_text(std::string(dir) + "/" + name);
  }
}

DriveState drive_state(const TestInstallation& installation) {
  DriveState state;
  for (const char* dir : {kDataDir, kTargetDir}) add_drive_state(installation, dir, state);
  return state;
}

std::string names_of(const DriveState& state) {
  std::string names;
  for (const auto& [name, bytes] : state.files) names += name + "(" + std::to_string(bytes.size()) + ") ";
  return names;
}

enum class Fault { kDiskFull, kWriteProtected, kNotReady, kIoError, kKill };
struct FaultKind {
  Fault fault;
  const char* word;  // as ARBILL_FAULT takes it
  int error;
};
// ENOSPC, EROFS, a drive not ready, EIO (which the file services make 5)
// and the power gone.
constexpr FaultKind kFaults[] = {
    {Fault::kDiskFull, "61", 61}, {Fault::kWriteProtected, "70", 70}, {Fault::kNotReady, "71", 71},
    {Fault::kIoError, "5", 5},    {Fault::kKill, "kill", 0},
};
constexpr const FaultKind& kKillFault = kFaults[std::size(kFaults) - 1];

// How a command tells the operator of a failed write: a full disk on the
// message line and anything else through the terminal-error report, every
// error through the terminal-error report, a tool's exit status, or the
// messages of a new disk in drive D on the message line. End-of-period
// names the processing disk while it writes its work files there; the
// transfer to general accounting names the general-accounting disk when
// it cannot make its lock there.
enum class Telling {
  kDiskFullMessage,
  kTerminalError,
  kTool,
  kTargetDiskMessage,
  kEndOfPeriod,
  kGaDisk
};

struct CommandCase {
  const char* name;
  const char* program;  // the program the faults are made in
  std::function<void(const TestInstallation&)> arrange;
  std::string keys;                    // a run of the system, or
  std::vector<std::string> tool_args;  // a tool (the drive's directory follows --drive-dir)
  Telling telling;
  // The command writes a company on the diskette in drive D: the
  // installation has the drive, its files are compared with C's, and the
  // next start after a kill reaches it.
  bool writes_drive_d = false;
  // Files written durably before the write that decides (end-of-period's
  // work files, each a write of its own): the last write decides, and the
  // next start after a program stopped dead removes what it left of them.
  std::vector<std::string> work_files = {};
  // The command writes companies on both drives (the transfer to general
  // accounting): the next start after a kill reaches C, then D.
  bool writes_both_drives = false;
};

std::string case_conf(const CommandCase& c) {
  return menu_conf(std::string("shared_data = 1\n") + (c.writes_drive_d ? kTargetDrive : ""));
}

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

struct Outcome {
  int status = -1;
  std::string screens;  // every snap, or the tool's standard error
  std::string listing;  // what a dump wrote
};

Outcome run_case(const TestInstallation& installation, const CommandCase& c,
                 const std::vector<std::string>& environment) {
  Outcome outcome;
  if (c.tool_args.empty()) {
    RunResult run = installation.run(c.keys, false, environment);
    outcome.status = run.status;
    outcome.screens = all_snaps(run) + run.errors;
    return outcome;
  }
  std::vector<std::string> args = c.tool_args;
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--drive-dir") args[i + 1] = installation.path(kDataDir);
    for (const char* option :
         {"--accounts", "--customers", "--invoices", "--receipts", "--ledger", "--to", "restore"})
      if (args[i] == option) args[i + 1] = installation.path(args[i + 1]);
  }
  pid_t child = start_arbill(args, installation.path("tool-out.txt"),
                             installation.path("tool-errors.txt"), environment);
  int status = 0;
  if (child) ::waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.screens = installation.read_text("tool-errors.txt");
  outcome.listing = installation.read_text("tool-out.txt");
  return outcome;
}

bool shows_terminal_error(const std::string& screens, int error) {
  return screens.find("|Terminal error " + std::to_string(error) + " at line ") !=
         std::string::npos;
}

bool shows_disk_full(const std::string& screens) {
  return screens.find("Error: Disk Capacity Exceeded") != std::string::npos;
}

// The messages of a new disk that cannot take a company, by fault.
std::string target_disk_message(Fault fault) {
  switch (fault) {
    case Fault::kDiskFull: return "Error: Disk Capacity Exceeded";
    case Fault::kWriteProtected: return "Error: Disk Write Protected";
    default: return "Error: Error Condition in DriveD";
  }
}

bool shows(const std::string& screens, const std::string& message) {
  return screens.find("Error: " + message) != std::string::npos;
}

// The transfer's message for a file it could not make on the general-
// accounting disk (its lock file).
std::string ga_disk_message(const FaultKind& fault) {
  switch (fault.fault) {
    case Fault::kDiskFull: return "G/A Data Disk Capacity Exceeded";
    case Fault::kWriteProtected: return "G/A Data Disk Write Protected";
    default: return "G/A Data Disk Not Ready";
  }
}

// A tool's word that it wrote nothing.
bool tool_did_nothing(const Outcome& outcome) {
  return outcome.screens.find("nothing imported") != std::string::npos ||
         outcome.screens.find("nothing restored") != std::string::npos ||
         outcome.screens.find("nothing exported") != std::string::npos;
}

// What the operator must be told of a write that failed before it was decided.
std::string missing_report(const CommandCase& c, const FaultKind& fault, const Outcome& outcome) {
  switch (c.telling) {
    case Telling::kGaDisk:
      if (shows(outcome.screens, ga_disk_message(fault))) return "";
      if (fault.fault == Fault::kDiskFull) return "no \"G/A Data Disk Capacity Exceeded\"";
      [[fallthrough]];
    case Telling::kDiskFullMessage:
      if (fault.fault == Fault::kDiskFull)
        return shows_disk_full(outcome.screens) ? "" : "no \"Disk Capacity Exceeded\"";
      [[fallthrough]];
    case Telling::kTerminalError:
      if (!shows_terminal_error(outcome.screens, fault.error)) return "no terminal error report";
      if (fault.fault == Fault::kWriteProtected &&
          outcome.screens.find("|Data Disk Write Protected") == std::string::npos)
        return "no \"Data Disk Write Protected\"";
      return "";
    case Telling::kEndOfPeriod:
      if (fault.fault == Fault::kDiskFull)
        return shows_disk_full(outcome.screens) ||
                       shows(outcome.screens, "Processing Disk Capacity Exceeded")
                   ? ""
                   : "no full disk told";
      if (fault.fault == Fault::kWriteProtected &&
          (shows(outcome.screens, "Processing Disk Write Protected") ||
           shows(outcome.screens, "Disk Write Protected")))
        return "";
      // The write test of a processing diskette, back at the start screen.
      if (shows(outcome.screens, "Error Condition in Drive D")) return "";
      if (!shows_terminal_error(outcome.screens, fault.error)) return "no terminal error report";
      return "";
    case Telling::kTool:
      if (outcome.status != 4) return "exit status " + std::to_string(outcome.status);
      if (!tool_did_nothing(outcome)) return "no word of it";
      if (fault.fault == Fault::kDiskFull &&
          outcome.screens.find("the disk is full") == std::string::npos)
        return "the full disk not named";
      return "";
    case Telling::kTargetDiskMessage: {
      std::string message = target_disk_message(fault.fault);
      if (outcome.screens.find(message) == std::string::npos) return "no \"" + message + "\"";
      return "";
    }
  }
  return "";
}

bool tells_a_failure(const Outcome& outcome) {
  return shows_disk_full(outcome.screens) || shows(outcome.screens, "Processing Disk") ||
         shows(outcome.screens, "Disk Write Protected") ||
         shows(outcome.screens, "Error Condition in Drive D") ||
         shows(outcome.screens, "G/A Data Disk") ||
         outcome.screens.find("|Terminal error ") != std::string::npos ||
         tool_did_nothing(outcome) ||
         outcome.screens.find(target_disk_message(Fault::kWriteProtected)) != std::string::npos ||
         outcome.screens.find(target_disk_message(Fault::kNotReady)) != std::string::npos;
}

// The steps a clean run of the program takes, and where its company write
// was decided and done (in steps taken before): its first write, or with
// last_write its last.
struct Trace {
  int steps = 0;
  int decided = -1;
  int written = -1;
};

Trace read_trace(const std::string& path, const std::string& program, bool last_write) {
  Trace trace;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string who, what, detail;
    words >> who >> what >> detail;
    if (who != program) continue;
    if (what == "step") ++trace.steps;
    if (what == "mark" && detail == "decided" && (trace.decided < 0 || last_write))
      trace.decided = trace.steps;
    if (what == "mark" && detail == "written" && (trace.written < trace.decided || !last_write) &&
        (trace.written < 0 || last_write))
      trace.written = trace.steps;
  }
  return trace;
}

// A fresh installation holding a copy of the arranged one.
void copy_installation(const TestInstallation& from, const TestInstallation& to) {
  for (const char* dir : {"disks/a", kDataDir, kTargetDir}) {
    if (!fs::exists(from.path(dir))) continue;
    fs::create_directories(to.path(dir));
    for (const auto& entry : fs::directory_iterator(from.path(dir)))
      if (entry.is_regular_file())
        fs::copy_file(entry.path(), to.path(dir) + "/" + entry.path().filename().string(),
                      fs::copy_options::overwrite_existing);
  }
  for (const auto& entry : fs::directory_iterator(from.home()))
    if (entry.is_regular_file() &&
        (entry.path().extension() == ".csv" || entry.path().extension() == ".gz"))
      fs::copy_file(entry.path(), to.path(entry.path().filename().string()));
}

// The next start of a program on the company (on drive D when the command
// writes there): the menu checking the data disk to run a queue (the lock a
// killed run left may then stop it), or one of the tools. The screens, or
// the tool's standard error and then its listing.
Outcome start_another_program(const TestInstallation& installation, int step, bool on_drive_d,
                              const std::vector<std::string>& environment = {}) {
  Outcome outcome;
  if (step % 2 == 0) {
    // The snap shows what the sign-in was told; Enter goes on from there.
    RunResult run = installation.run(
        sign_in_keys("ACME01", "SECRET", "01/31/86", "02/03/86", on_drive_d ? "D" : "") +
            "{SNAP}{ENTER}35{ENTER}1{ENTER}",
        false, environment);
    outcome.status = run.status;
    outcome.screens = all_snaps(run) + run.errors;
    return outcome;
  }
  std::string dir = installation.path(on_drive_d ? kTargetDir : kDataDir);
  pid_t child =
      start_arbill({"dump", "--drive-dir", dir, "--code", "ACME01"}, installation.path("dump.txt"),
                   installation.path("dump-errors.txt"), environment);
  int status = 0;
  if (child) ::waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.screens = installation.read_text("dump-errors.txt");
  outcome.listing = installation.read_text("dump.txt");
  return outcome;
}

// The next starts after a kill: on C, and on D too when the write was on both.
std::string start_after_kill(const TestInstallation& installation, const CommandCase& c, int step) {
  std::string told =
      "\n--- the next start:\n" +
      start_another_program(installation, step, c.writes_drive_d && !c.writes_both_drives).screens;
  if (c.writes_both_drives)
    told += "\n--- and on drive D:\n" + start_another_program(installation, step, true).screens;
  return told;
}

// A command arranged, and what a clean run of it does.
struct CleanRun {
  DriveState before, after;
  Trace trace;
};

// The command arranged in `arranged`, and a clean run of it in a copy.
void run_clean(const CommandCase& c, const TestInstallation& arranged, CleanRun& run) {
  c.arrange(arranged);
  TestInstallation clean(case_conf(c));
  copy_installation(arranged, clean);
  run.before = drive_state(clean);
  std::string trace_path = clean.path("trace.txt");
  Outcome clean_run = run_case(clean, c, {"ARBILL_FAULT_TRACE=" + trace_path});
  run.after = drive_state(clean);
  run.trace = read_trace(trace_path, c.program, !c.work_files.empty());
  ASSERT_TRUE(run.before.files != run.after.files) << "the clean run changed nothing\n"
                                                   << clean_run.screens;
  ASSERT_FALSE(tells_a_failure(clean_run)) << clean_run.screens;
  ASSERT_TRUE(run.after.hidden.empty()) << run.after.hidden.front();
  ASSERT_GT(run.trace.decided, 0) << "no company write in " << c.program;
  ASSERT_GE(run.trace.written, run.trace.decided);
}

// Runs job(0) .. job(count - 1) on a few threads, each in its own
// installation; every problem a job names (a non-empty text) fails the test.
void run_in_parallel(size_t count, const std::function<std::string(size_t)>& job) {
  std::mutex lock;
  std::vector<std::string> failures;
  size_t next = 0;
  auto work = [&] {
    for (;;) {
      size_t index;
      {
        std::lock_guard<std::mutex> guard(lock);
        if (next == count) return;
        index = next++;
      }
      std::string problem = job(index);
      if (!problem.empty()) {
        std::lock_guard<std::mutex> guard(lock);
        failures.push_back(problem);
      }
    }
  };
  std::vector<std::thread> workers;
  unsigned threads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
  for (unsigned w = 0; w < threads; ++w) workers.emplace_back(work);
  for (auto& worker : workers) worker.join();
  for (const auto& failure : failures) ADD_FAILURE() << failure;
}

std::string fault_text(const CommandCase& c, int step, const FaultKind& fault) {
  return std::string(c.program) + " step " + std::to_string(step) + " " + fault.word;
}

class FaultInjection : public ::testing::TestWithParam<CommandCase> {};

TEST_P(FaultInjection, EveryStepLeavesTheCompanyAsBeforeOrAsAfter) {
  const CommandCase& c = GetParam();
  TestInstallation arranged(case_conf(c));
  CleanRun clean;
  ASSERT_NO_FATAL_FAILURE(run_clean(c, arranged, clean));
  const DriveState& before = clean.before;
  const DriveState& after = clean.after;
  const Trace& trace = clean.trace;

  size_t faults = std::size(kFaults);
  run_in_parallel(trace.steps * faults, [&](size_t index) -> std::string {
    int step = static_cast<int>(index / faults) + 1;
    const FaultKind& fault = kFaults[index % faults];
    TestInstallation installation(case_conf(c));
    copy_installation(arranged, installation);
    std::string injected = fault_text(c, step, fault);
    Outcome outcome = run_case(installation, c, {"ARBILL_FAULT=" + injected});
    std::string problem;
    bool killed = fault.fault == Fault::kKill;
    if (killed) {
      if (outcome.status != 128 + 9) problem = "not killed";
      outcome.screens += start_after_kill(installation, c, step);
    }
    DriveState state = drive_state(installation);
    // The step at trace.decided is the one that decides: up to it the
    // write is not made, after it the write stands.
    bool decided = step > trace.decided;
    // Before the last of several writes a fault the file layer lets pass
    // (a directory that could not be made durable after a write that was
    // done) lets the command go on to the end. So does a full disk where
    // the company's lock file is made: the company is held without it.
    bool passes = !c.work_files.empty() || fault.fault == Fault::kDiskFull;
    bool went_on =
        !decided && !killed && passes && state.files == after.files && !tells_a_failure(outcome);
    const DriveState& expected = decided || went_on ? after : before;
    if (problem.empty() && state.files != expected.files)
      problem = std::string("the company is not as ") + (decided ? "after" : "before") + ": " +
                names_of(state) + "\n  before " + names_of(before) + "\n  after  " +
                names_of(after);
    if (problem.empty() && !state.hidden.empty()) problem = "left " + state.hidden.front();
    if (problem.empty() && !killed && !decided && !went_on)
      problem = missing_report(c, fault, outcome);
    if (problem.empty() && !killed && decided && step <= trace.written && tells_a_failure(outcome))
      problem = "a failure is told of a write that was made";
    if (problem.empty()) return "";
    return injected + ": " + problem + "\n" + outcome.screens.substr(0, 4000);
  });
}

// ---- the commands ----

EntryCompany entry_company() {
  EntryCompany company;
  company.invoice_presets = {4000};
  company.receipt_presets = {1000};
  company.ledger_method = 0;
  company.earlier_void_invoices = 3;
  return company;
}

void arrange_entry(const TestInstallation& installation) {
  write_entry_company(installation, 'C', entry_company());
}

void arrange_posting(const TestInstallation& installation) {
  write_system_config(installation, 0);
  PostingCompany company(installation);
  add_january_journal(company);
  company.write();
}

// A run leaves the program links on drive A; every start makes them again,
// and a copy of the programs would be written while other scenarios start
// theirs.
void drop_program_links(const TestInstallation& installation) {
  for (const auto& entry : fs::directory_iterator(installation.path("disks/a")))
    if (entry.is_symlink()) fs::remove(entry.path());
}

// A balance-forward company posted by command 31, whose customers owe
// enough to be charged.
void arrange_finance_charges(const TestInstallation& installation) {
  write_system_config(installation, 0);
  PostingCompany company(installation);
  add_balance_forward_journal(company);
  company.config().numbers[config_number::kRate1] = 150;
  company.write();
  installation.run(run_queue_keys({"31"}));
  drop_program_links(installation);
}

void arrange_end_of_period(const TestInstallation& installation) {
  write_system_config(installation, 0);
  PostingCompany company(installation);
  add_open_item_company(company);
  company.write();
  post_ledger(installation);
  drop_program_links(installation);
}

// The same with an empty diskette in drive D to work on.
void arrange_end_of_period_on_drive_d(const TestInstallation& installation) {
  arrange_end_of_period(installation);
  fs::create_directories(installation.drive_dir('D'));
}

// An open-item company keeping the invoice index, with two customers billed
// a repetitive charge.
void arrange_repetitive_charges(const TestInstallation& installation) {
  write_system_config(installation, 0);
  PostingCompany company(installation);
  company.config().numbers[config_number::kLedgerMethod] = 1;
  company.config().numbers[config_number::kKeepIndex] = 1;
  company.add_account(4200, "Rent Income");
  company.add_charge(1, 4200, 15000, "Monthly Rent");
  for (int number : {501, 502}) {
    Customer& customer = company.add_customer(number, "Tenant " + std::to_string(number));
    customer.billing = "P";
    customer.payment = 1;
  }
  company.write();
}

void arrange_code_change(const TestInstallation& installation) {
  write_entry_company(installation, 'C', entry_company());
}

void add_smith_hardware(CompanyBooks& books) {
  Customer customer;
  customer.number = 12;
  customer.name = "Smith Hardware";
  customer.finance_charge = "Y";
  customer.billing = "A";
  books.add_customer(customer);
}

void arrange_edit(const TestInstallation& installation) {
  make_company(installation, [](CompanyBooks& books) {
    GlAccount cash;
    cash.number = 1000;
    cash.name = "Cash";
    books.add_account(cash);
    add_smith_hardware(books);
  });
}

void arrange_import(const TestInstallation& installation) {
  arrange_edit(installation);
  std::string rows = "number,name\n";
  for (int k = 0; k < 40; ++k) rows += std::to_string(2000 + k) + ",Account " + std::to_string(k) + "\n";
  installation.write_text("accounts.csv", rows);
}

// Invoices and receipts for a company configured for entry: customer 12,
// accounts 1000 and 1100 (the receivables control account), the receipts
// paying on account.
void arrange_import_entries(const TestInstallation& installation) {
  make_company(installation, [](CompanyBooks& books) {
    for (auto [number, name] : {std::pair{1000, "Cash"}, std::pair{1100, "Receivables"}}) {
      GlAccount account;
      account.number = number;
      account.name = name;
      books.add_account(account);
    }
    books.config().numbers[config_number::kReceivables] = 1100;
    add_smith_hardware(books);
  });
  installation.write_text("invoices.csv",
                          "date,customer,account,amount\n"
                          "2027-01-15,12,1000,125.00\n"
                          "2027-01-16,CASH,1000,12.50\n");
  installation.write_text("receipts.csv",
                          "date,customer,account,amount\n"
                          "2027-01-20,12,1000,50.00\n");
}

// A backup of the January company to restore over the company as it is
// now: posted since, its preset lists gone (the backup makes them again),
// and a repetitive charge file the backup does not hold (it goes).
void arrange_restore(const TestInstallation& installation) {
  arrange_posting(installation);
  std::string c = installation.path(kDataDir);
  std::string charges = installation.read_text("disks/c/A-ACME01.RL");
  fs::remove(c + "/A-ACME01.RL");
  ToolResult backed_up = run_tool(installation, {"backup", "--code", "ACME01", "--drive-dir", c,
                                                 "--to", installation.path("backup.tar.gz")});
  ASSERT_EQ(backed_up.status, 0) << backed_up.errors;
  installation.write_text("disks/c/A-ACME01.RL", charges);
  post_ledger(installation);
  drop_program_links(installation);
  fs::remove(c + "/A-ACME01.P");
}

// The January company, and on the diskette in drive D the G/L accounts of
// an earlier export, which the export replaces beside the files it makes.
void arrange_export(const TestInstallation& installation) {
  arrange_posting(installation);
  fs::create_directories(installation.drive_dir('D'));
  installation.write_text("disks/d/gl.csv", "number,name\n1000,Cash\n");
}

// A posted company with a printer configuration on C, and an empty
// diskette in drive D to divide it onto.
void arrange_divide(const TestInstallation& installation) {
  write_system_config(installation, 0);
  PostingCompany company(installation);
  add_january_journal(company);
  company.add_charge(10, 4100, 2500, "Monthly service");
  company.write();
  CompanyStatus status = company.read_status_file();
  status.set_item(status_item::kJournalState, journal_state::kPosted);
  ASSERT_EQ(write_status(company.file(CompanyFileKind::kStatus), status), 0);
  installation.write_text("disks/c/C99CPCNF.TXM", "Epson FX-80\r\n1\r\n2\r\n");
  fs::create_directories(installation.drive_dir('D'));
}

std::string edit_keys() {
  TypedCustomer customer;
  customer.number = 30;
  customer.name = "Valley Farms";
  customer.billing = "A";
  return edit_accounts_keys() + "2{ENTER}" +
         add_account_keys(4000, "Sales") + "{F1}" + "4{ENTER}" + add_customer_keys(customer) +
         "{F1}{F1}";
}

// A posted period on drive C, its general-accounting company on the
// diskette in drive D.
void arrange_transfer(const TestInstallation& installation) {
  PostingCompany company(installation);
  write_small_posted_period(installation, company, 'D');
}

const CommandCase kCommands[] = {
    {"InvoiceBatch",
     "02ENTRY",
     arrange_entry,
     entry_keys(entry_company(), "11") +
         "1{ENTER}15{ENTER}86{ENTER}501{ENTER}250{ENTER}{ENTER}Y{ENTER}"
         "{F3}Y{ENTER}{SNAP}{F1}",
     {},
     Telling::kDiskFullMessage},
    {"ReceiptsBatch",
     "02ENTRY",
     arrange_entry,
     entry_keys(entry_company(), "12") +
         "1{ENTER}15{ENTER}86{ENTER}502{ENTER}9900{ENTER}{ENTER}Y{ENTER}"
         "{F3}Y{ENTER}{SNAP}{F1}",
     {},
     Telling::kDiskFullMessage},
    {"GeneralJournalEntry",
     "02ENTRY",
     arrange_entry,
     entry_keys(entry_company(), "13") +
         "3{ENTER}15{ENTER}87{ENTER}1000{ENTER}100{ENTER}4000{ENTER}"
         "-100{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}{SNAP}{F1}",
     {},
     Telling::kDiskFullMessage},
    {"PostLedger",
     "02POSTS",
     arrange_posting,
     run_queue_keys({"31"}),
     {},
     Telling::kDiskFullMessage},
    {"FinanceCharges",
     "02POSTS",
     arrange_finance_charges,
     run_queue_keys({"32"}),
     {},
     Telling::kDiskFullMessage},
    {"RepetitiveCharges",
     "02POSTS",
     arrange_repetitive_charges,
     run_queue_keys({"14"}),
     {},
     Telling::kDiskFullMessage},
    {"TransferToGa",
     "02POSTS",
     arrange_transfer,
     run_queue_keys({"51"}) + "D{ENTER}{ENTER}{ENTER}{ENTER}{SNAP}{ENTER}",
     {},
     Telling::kGaDisk,
     true,
     {},
     true},
    // The work files on the data drive, where the faults are made.
    {"EndOfPeriod",
     "02CLOS",
     arrange_end_of_period,
     run_queue_keys({"41"}) + "C{ENTER}",
     {},
     Telling::kEndOfPeriod,
     false,
     {"c/A-ACME01.LT", "c/A-ACME01.RLT", "c/ARACME01.J", "c/ARACME01.CL"}},
    // The work files on the diskette in drive D: the switch to the new
    // period is decided on C and removes them from D.
    {"EndOfPeriodOnDriveD",
     "02CLOS",
     arrange_end_of_period_on_drive_d,
     run_queue_keys({"41"}) + "D{ENTER}{ENTER}",
     {},
     Telling::kEndOfPeriod,
     true,
     {"d/A-ACME01.LT", "d/A-ACME01.RLT", "d/ARACME01.J", "d/ARACME01.CL"},
     true},
    {"CreateCompany",
     "02REPTS",
     [](const TestInstallation&) {},
     sign_in_to('C', "OLDCO1") + "71{ENTER}acme01{ENTER}Y{ENTER}",
     {},
     Telling::kTerminalError},
    {"ChangeCompanyCode",
     "02REPTS",
     arrange_code_change,
     sign_in_keys("ACME01", "SECRET") + "74{ENTER}acme02{ENTER}{ENTER}",
     {},
     Telling::kTerminalError},
    {"EditAccountsSave", "02EDIT", arrange_edit, edit_keys(), {}, Telling::kDiskFullMessage},
    {"Import",
     "import",
     arrange_import,
     "",
     {"import", "--drive-dir", "", "--code", "ACME01", "--accounts", "accounts.csv"},
     Telling::kTool},
    {"ImportEntries",
     "import",
     arrange_import_entries,
     "",
     {"import", "--drive-dir", "", "--code", "ACME01", "--invoices", "invoices.csv", "--receipts",
      "receipts.csv"},
     Telling::kTool},
    {"Restore",
     "restore",
     arrange_restore,
     "",
     {"restore", "backup.tar.gz", "--drive-dir", "", "--replace"},
     Telling::kTool},
    // The export's files go into their folder, here drive D, as one write.
    {"Export",
     "export",
     arrange_export,
     "",
     {"export", "--drive-dir", "", "--code", "ACME01", "--accounts", "disks/d/gl.csv",
      "--customers", "disks/d/cu.csv", "--ledger", "disks/d/acme01.journal", "--replace"},
     Telling::kTool,
     true},
    {"DivideCustomers",
     "02ENTRY",
     arrange_divide,
     run_queue_keys({"75"}) + "D{ENTER}GO{ENTER}101{ENTER}102{ENTER}{ENTER}"
                              "Y{ENTER}Y{ENTER}Y{ENTER}Y{ENTER}GO{ENTER}{SNAP}{ENTER}",
     {},
     Telling::kTargetDiskMessage,
     true},
};

// ---- drive D away after a kill ----

// The files of one drive ("c/") of a state.
std::map<std::string, std::string> files_on(const DriveState& state, const std::string& drive) {
  std::map<std::string, std::string> files;
  for (const auto& [name, bytes] : state.files)
    if (name.rfind(drive, 0) == 0) files[name] = bytes;
  return files;
}

// A record of an unfinished write among the hidden files of drive C.
bool holds_a_record(const DriveState& state) {
  for (const std::string& name : state.hidden)
    if (name.rfind("c/", 0) == 0 && (name.ends_with(".INT") || name.ends_with(".CMT"))) return true;
  return false;
}

// How drive D is away: its folder gone, or there but empty (the disk taken
// out, the mount point left).
enum class Away { kFolderGone, kFolderEmpty };

void take_drive_d_away(const TestInstallation& installation, Away how) {
  fs::rename(installation.path(kTargetDir), installation.path("disks/d.away"));
  if (how == Away::kFolderEmpty) fs::create_directory(installation.path(kTargetDir));
}

void bring_drive_d_back(const TestInstallation& installation) {
  fs::remove_all(installation.path(kTargetDir));
  fs::rename(installation.path("disks/d.away"), installation.path(kTargetDir));
}

bool told_the_unfinished_write(const std::string& screens) {
  return screens.find("Error: Unfinished Write: Bring Back Drive D") != std::string::npos ||
         screens.find(" cannot be finished until ") != std::string::npos;
}

class SecondDriveAway : public ::testing::TestWithParam<CommandCase> {};

// A write of two drives stopped dead at each step, and its second drive D
// taken away before the next start: the start on C changes nothing of C,
// which holds its company as before or as after, and is told of a write it
// cannot finish; once D is back the next starts leave both companies as
// before or as after the command, as the kill fell.
TEST_P(SecondDriveAway, NoStartMixesTheCompaniesWhileTheDriveIsAway) {
  const CommandCase& c = GetParam();
  TestInstallation arranged(case_conf(c));
  CleanRun clean;
  ASSERT_NO_FATAL_FAILURE(run_clean(c, arranged, clean));
  const Trace& trace = clean.trace;
  auto before_c = files_on(clean.before, "c/");
  auto after_c = files_on(clean.after, "c/");

  run_in_parallel(trace.steps * 2, [&](size_t index) -> std::string {
    int step = static_cast<int>(index / 2) + 1;
    Away away = index % 2 == 0 ? Away::kFolderGone : Away::kFolderEmpty;
    TestInstallation installation(case_conf(c));
    copy_installation(arranged, installation);
    std::string kill = fault_text(c, step, kKillFault);
    std::string injected =
        kill + (away == Away::kFolderGone ? ", D's folder gone" : ", D's folder empty");
    Outcome outcome = run_case(installation, c, {"ARBILL_FAULT=" + kill});
    if (outcome.status != 128 + 9) return injected + ": not killed";
    DriveState killed = drive_state(installation);

    take_drive_d_away(installation, away);
    Outcome start = start_another_program(installation, step, false);
    DriveState waiting = drive_state(installation);
    std::string problem;
    // The start may carry a decided write through on C; it changes nothing
    // else there, and leaves no company half switched.
    auto waiting_c = files_on(waiting, "c/");
    if (waiting_c != before_c && waiting_c != after_c)
      problem = "C is neither as before nor as after: " + names_of(waiting);
    else if (waiting_c != files_on(killed, "c/") && waiting_c != after_c)
      problem = "the start on C changed C while D was away: " + names_of(waiting);
    else if (holds_a_record(waiting) && !told_the_unfinished_write(start.screens))
      problem = "the unfinished write was not told";

    bring_drive_d_back(installation);
    if (problem.empty()) {
      start.screens += start_after_kill(installation, c, step);
      DriveState state = drive_state(installation);
      const DriveState& expected = step > trace.decided ? clean.after : clean.before;
      if (state.files != expected.files)
        problem = std::string("once D is back the companies are not as ") +
                  (step > trace.decided ? "after" : "before") + ": " + names_of(state);
      else if (!state.hidden.empty())
        problem = "left " + state.hidden.front();
    }
    if (problem.empty()) return "";
    return injected + ": " + problem + "\n" + start.screens.substr(0, 4000);
  });
}

// ---- recovery that fails ----

// The steps the next start takes in the supervisor or a tool ("arbill")
// until its recovery is done.
int recovery_steps(const std::string& trace_path) {
  std::ifstream in(trace_path);
  int steps = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string who, what, detail;
    words >> who >> what >> detail;
    if (who != "arbill") continue;
    if (what == "step") ++steps;
    if (what == "mark" && detail == "recovered") return steps;
  }
  return 0;
}

class RecoveryFaults : public ::testing::TestWithParam<CommandCase> {};

// The command stopped dead just after its write was decided, and the
// recovery of the next start failed or stopped at each of its steps in
// turn: a start whose recovery fails says so and uses nothing of the drive
// (a tool reads nothing, a session lets no program use a mixed company),
// and the start after it finishes the write.
TEST_P(RecoveryFaults, AFailedRecoveryUsesNothingTheNextFinishes) {
  const CommandCase& c = GetParam();
  TestInstallation arranged(case_conf(c));
  CleanRun clean;
  ASSERT_NO_FATAL_FAILURE(run_clean(c, arranged, clean));
  // Each start works on an installation stopped there afresh: a record
  // names its drives' folders, so a copy of one would not be its own.
  int kill_step = clean.trace.decided + 1;
  std::string kill = fault_text(c, kill_step, kKillFault);
  auto stopped_installation = [&](TestInstallation& installation) {
    copy_installation(arranged, installation);
    return run_case(installation, c, {"ARBILL_FAULT=" + kill}).status == 128 + 9;
  };
  TestInstallation traced(case_conf(c));
  ASSERT_TRUE(stopped_installation(traced)) << kill;
  std::string trace_path = traced.path("trace.txt");
  bool on_drive_d = c.writes_drive_d && !c.writes_both_drives;
  start_another_program(traced, 1, on_drive_d, {"ARBILL_FAULT_TRACE=" + trace_path});
  int steps = recovery_steps(trace_path);
  ASSERT_GT(steps, 0) << "nothing left to recover after " << kill;
  ASSERT_TRUE(drive_state(traced).files == clean.after.files) << names_of(drive_state(traced));

  size_t faults = std::size(kFaults);
  run_in_parallel(steps * faults, [&](size_t index) -> std::string {
    int step = static_cast<int>(index / faults) + 1;
    const FaultKind& fault = kFaults[index % faults];
    TestInstallation installation(case_conf(c));
    if (!stopped_installation(installation)) return kill + ": not killed";
    std::string injected = "arbill step " + std::to_string(step) + " " + fault.word;
    Outcome start =
        start_another_program(installation, step, on_drive_d, {"ARBILL_FAULT=" + injected});
    std::string problem;
    bool dump = step % 2 == 1;
    if (fault.fault == Fault::kKill) {
      if (start.status != 128 + 9) problem = "not killed";
    } else if (dump && start.screens.find("cannot be finished") != std::string::npos) {
      if (start.status != 2) problem = "exit status " + std::to_string(start.status);
      if (!start.listing.empty()) problem = "a company was listed from a drive not recovered";
    } else if (dump && start.status != 0 &&
               start.screens.find("no files of company") == std::string::npos) {
      problem = "the dump failed without saying why";
    }
    if (problem.empty()) {
      start.screens += start_after_kill(installation, c, 1);
      DriveState state = drive_state(installation);
      if (state.files != clean.after.files)
        problem = "the company is not as after: " + names_of(state);
      else if (!state.hidden.empty())
        problem = "left " + state.hidden.front();
    }
    if (problem.empty()) return "";
    return injected + " after " + kill + ": " + problem + "\n" + start.screens.substr(0, 4000);
  });
}

// ---- the cases of the faults found ----

const CommandCase& command_named(const std::string& name) {
  for (const CommandCase& each : kCommands)
    if (name == each.name) return each;
  throw std::invalid_argument(name);
}

// An installation holding the command stopped dead at the step, and what a
// clean run of the command does.
void stop_command(const CommandCase& c, const std::string& fault, const TestInstallation& into) {
  TestInstallation arranged(case_conf(c));
  c.arrange(arranged);
  copy_installation(arranged, into);
  Outcome stopped = run_case(into, c, {"ARBILL_FAULT=" + fault});
  ASSERT_EQ(stopped.status, 128 + 9) << fault << "\n" << stopped.screens;
}

// The step of a clean run at which the program renames the file into place.
int rename_step(const CommandCase& c, const std::string& file) {
  TestInstallation clean(case_conf(c));
  c.arrange(clean);
  std::string trace_path = clean.path("trace.txt");
  run_case(clean, c, {"ARBILL_FAULT_TRACE=" + trace_path});
  std::ifstream in(trace_path);
  int steps = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string who, what, kind, name;
    words >> who >> what >> kind >> name;
    if (who != c.program || what != "step") continue;
    ++steps;
    if (kind == "rename" && name == file) return steps;
  }
  return 0;
}

Outcome import_accounts(const TestInstallation& installation,
                        const std::vector<std::string>& environment = {}) {
  installation.write_text("more.csv", "number,name\n2500,Prepaid Rent\n2600,Deposits\n");
  Outcome outcome;
  pid_t child = start_arbill({"import", "--drive-dir", installation.path(kDataDir), "--code",
                              "ACME01", "--accounts", installation.path("more.csv")},
                             installation.path("import.txt"),
                             installation.path("import-errors.txt"), environment);
  int status = 0;
  if (child) ::waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.screens = installation.read_text("import-errors.txt");
  outcome.listing = installation.read_text("import.txt");
  return outcome;
}

// A transfer stopped once the general-accounting disk in D had decided it,
// before the receivables status on C was switched; then D is away, its
// folder gone or left empty. Nothing uses C meanwhile: signing in and
// running a queue are refused naming drive D, and so are an import and a
// backup; once D is back the transfer is finished on both, and a second
// transfer asks for GO.
TEST(FaultCases, ATransferDecidedOnDriveDWaitsForItAndNothingChangesCMeanwhile) {
  const CommandCase& transfer = command_named("TransferToGa");
  CleanRun clean;
  ASSERT_NO_FATAL_FAILURE(run_clean(transfer, TestInstallation(case_conf(transfer)), clean));
  std::string fault = fault_text(transfer, clean.trace.decided + 1, kKillFault);
  for (Away away : {Away::kFolderGone, Away::kFolderEmpty}) {
    TestInstallation installation(case_conf(transfer));
    ASSERT_NO_FATAL_FAILURE(stop_command(transfer, fault, installation));
    DriveState stopped = drive_state(installation);
    ASSERT_TRUE(holds_a_record(stopped));
    take_drive_d_away(installation, away);

    RunResult run = installation.run(sign_in_keys("ACME01", "SECRET") + "{SNAP}{ENTER}" +
                                         queue_keys({"11"}) + "1{ENTER}{SNAP}{ENTER}",
                                     true);
    std::vector<const Snap*> snaps = snaps_taken(run);
    ASSERT_EQ(snaps.size(), 2u) << all_snaps(run);
    for (const Snap* snap : snaps)
      EXPECT_EQ(message_of(*snap), "Error: Unfinished Write: Bring Back Drive D") << snap->text();
    EXPECT_EQ(handoff_snap(run, "02ENTRY"), nullptr) << "the queue ran";
    Outcome import = import_accounts(installation);
    EXPECT_EQ(import.status, 4) << import.screens;
    EXPECT_NE(import.screens.find("cannot be finished until " + installation.path(kTargetDir)),
              std::string::npos)
        << import.screens;
    ToolResult backup = run_tool(
        installation, {"backup", "--code", "ACME01", "--drive-dir", installation.path(kDataDir),
                       "--to", installation.path("acme01.tar.gz")});
    EXPECT_EQ(backup.status, 4) << backup.errors;
    EXPECT_NE(backup.errors.find("cannot be finished until"), std::string::npos) << backup.errors;
    EXPECT_FALSE(installation.exists("acme01.tar.gz"));
    EXPECT_EQ(files_on(drive_state(installation), "c/"), files_on(stopped, "c/"));

    bring_drive_d_back(installation);
    RunResult again = installation.run(run_queue_keys({"51"}) + "{SNAP}{F1}");
    DriveState finished = drive_state(installation);
    EXPECT_TRUE(finished.files == clean.after.files) << names_of(finished);
    EXPECT_TRUE(finished.hidden.empty()) << finished.hidden.front();
    ASSERT_FALSE(snaps_taken(again).empty()) << all_snaps(again);
    EXPECT_NE(snaps_taken(again).front()->text().find("has already been transfered"),
              std::string::npos)
        << all_snaps(again);
  }
}

// End-of-period stopped just after its switch was decided; the import that
// comes next meets an error on the first two renames of its recovery. It
// ends saying the write cannot be finished and imports nothing; the next
// import finishes the close and imports into the new period.
TEST(FaultCases, AnImportWhoseRecoveryFailsImportsNothing) {
  const CommandCase& close = command_named("EndOfPeriod");
  CleanRun clean;
  ASSERT_NO_FATAL_FAILURE(run_clean(close, TestInstallation(case_conf(close)), clean));
  TestInstallation installation(case_conf(close));
  ASSERT_NO_FATAL_FAILURE(
      stop_command(close, fault_text(close, clean.trace.decided + 1, kKillFault), installation));
  DriveState stopped = drive_state(installation);

  Outcome failed = import_accounts(installation, {"ARBILL_FAULT=import rename 1 5 2"});
  EXPECT_EQ(failed.status, 4) << failed.screens;
  EXPECT_NE(failed.screens.find("cannot be finished (error 5)"), std::string::npos)
      << failed.screens;
  EXPECT_EQ(failed.listing, "");
  // The stopped close's work files are gone; its company files are as they were.
  DriveState meanwhile = drive_state(installation);
  EXPECT_FALSE(meanwhile.hidden.empty()) << "the unfinished write is kept";
  for (const std::string& work_file : close.work_files) {
    EXPECT_EQ(meanwhile.files.count(work_file), 0u) << work_file;
    stopped.files.erase(work_file);
  }
  EXPECT_TRUE(meanwhile.files == stopped.files) << names_of(meanwhile);

  Outcome imported = import_accounts(installation);
  EXPECT_EQ(imported.status, 0) << imported.screens;
  EXPECT_NE(imported.listing.find("imported 2 G/L accounts"), std::string::npos)
      << imported.listing;
  DriveState finished = drive_state(installation);
  EXPECT_TRUE(finished.hidden.empty());
  EXPECT_EQ(finished.files.at("c/A-ACME01.J"), clean.after.files.at("c/A-ACME01.J"));
  EXPECT_EQ(finished.files.at("c/A-ACME01.CL"), clean.after.files.at("c/A-ACME01.CL"));
  EXPECT_NE(finished.files.at("c/A-ACME01.L").find("Prepaid Rent"), std::string::npos);
  std::string dump = start_another_program(installation, 1, false).listing;
  EXPECT_EQ(dump.find("damaged"), std::string::npos) << dump;
}

// A posting stopped just after its write was decided, and then every
// rename fails in every program: the session tells at sign-in and at Run
// Queue that the write cannot be finished, and runs nothing; the next
// start without the errors finishes the posting.
TEST(FaultCases, ASessionWhoseRecoveryKeepsFailingRunsNothing) {
  const CommandCase& post = command_named("PostLedger");
  CleanRun clean;
  ASSERT_NO_FATAL_FAILURE(run_clean(post, TestInstallation(case_conf(post)), clean));
  TestInstallation installation(case_conf(post));
  ASSERT_NO_FATAL_FAILURE(
      stop_command(post, fault_text(post, clean.trace.decided + 1, kKillFault), installation));
  DriveState stopped = drive_state(installation);

  RunResult run = installation.run(sign_in_keys("ACME01", "SECRET") + "{SNAP}{ENTER}" +
                                       queue_keys({"11"}) + "1{ENTER}{SNAP}{ENTER}",
                                   true, {"ARBILL_FAULT=* rename 1 5 1000"});
  std::vector<const Snap*> snaps = snaps_taken(run);
  ASSERT_EQ(snaps.size(), 2u) << all_snaps(run);
  for (const Snap* snap : snaps)
    EXPECT_EQ(message_of(*snap), "Error: Unfinished Write on Drive C Cannot Be Finished")
        << snap->text();
  EXPECT_EQ(handoff_snap(run, "02ENTRY"), nullptr) << "the queue ran";
  EXPECT_TRUE(drive_state(installation).files == stopped.files);

  start_another_program(installation, 1, false);
  DriveState finished = drive_state(installation);
  EXPECT_TRUE(finished.files == clean.after.files) << names_of(finished);
  EXPECT_TRUE(finished.hidden.empty());
}

// A posting stopped as it renamed the new customer file into place:
// starting arbill, signing in and leaving finishes it, so that the
// company's files as they lie are whole before anyone copies them.
TEST(FaultCases, StartingArbillFinishesAStoppedPosting) {
  const CommandCase& post = command_named("PostLedger");
  int step = rename_step(post, "A-ACME01.CL");
  ASSERT_GT(step, 0);
  CleanRun clean;
  ASSERT_NO_FATAL_FAILURE(run_clean(post, TestInstallation(case_conf(post)), clean));
  TestInstallation installation(case_conf(post));
  ASSERT_NO_FATAL_FAILURE(stop_command(post, fault_text(post, step, kKillFault), installation));
  ASSERT_FALSE(drive_state(installation).hidden.empty());

  RunResult run = installation.run(sign_in_keys("ACME01", "SECRET"));
  EXPECT_EQ(run.status, 3) << all_snaps(run);
  DriveState state = drive_state(installation);
  EXPECT_TRUE(state.hidden.empty()) << state.hidden.front();
  EXPECT_TRUE(state.files == clean.after.files) << names_of(state);
}

// The syncs around the commit point, from the trace of a clean run: the
// directories made durable between the first record of the deciding write
// and its rename, and whether the directory is made durable right after.
struct DecidingSyncs {
  int directory_syncs_before = -1;  // -1: no decided write found
  bool directory_synced_after = false;
};

DecidingSyncs deciding_syncs(const std::string& trace_path, const std::string& program) {
  std::vector<std::string> steps;  // "KIND NAME"; a directory's name is empty
  int decided = -1;
  std::ifstream in(trace_path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string who, what, kind, name;
    words >> who >> what >> kind;
    std::getline(words >> std::ws, name);
    if (who != program) continue;
    if (what == "step") steps.push_back(kind + " " + name);
    if (what == "mark" && kind == "decided") decided = static_cast<int>(steps.size());
  }
  DecidingSyncs syncs;
  const std::string kDecidingRename = "rename ";
  if (decided < 1 || steps[decided - 1].rfind(kDecidingRename, 0) != 0) return syncs;
  std::string cmt = steps[decided - 1].substr(kDecidingRename.size());
  std::string record = "create " + cmt.substr(0, cmt.size() - 3) + "INT";
  int first_record = decided - 1;
  for (int k = 0; k < decided; ++k)
    if (steps[k] == record) {
      first_record = k;
      break;
    }
  syncs.directory_syncs_before = 0;
  for (int k = first_record; k < decided; ++k)
    if (steps[k] == "fsync ") ++syncs.directory_syncs_before;
  syncs.directory_synced_after =
      decided < static_cast<int>(steps.size()) && steps[decided] == "fsync ";
  return syncs;
}

// The first drive's directory is made durable once, after the rename that
// decides; another drive's record is durable with its name before it.
TEST(CompanyWriteSyncs, OnlyTheOtherDrivesSyncTheirDirectoryBeforeTheCommitPoint) {
  struct Case {
    const char* command;
    int directory_syncs_before;
  };
  for (const Case& expected : {Case{"PostLedger", 0}, Case{"TransferToGa", 1}}) {
    SCOPED_TRACE(expected.command);
    const CommandCase* c = nullptr;
    for (const CommandCase& each : kCommands)
      if (std::string(each.name) == expected.command) c = &each;
    ASSERT_NE(c, nullptr);
    TestInstallation installation(case_conf(*c));
    c->arrange(installation);
    std::string trace_path = installation.path("trace.txt");
    run_case(installation, *c, {"ARBILL_FAULT_TRACE=" + trace_path});
    DecidingSyncs syncs = deciding_syncs(trace_path, c->program);
    EXPECT_EQ(syncs.directory_syncs_before, expected.directory_syncs_before);
    EXPECT_TRUE(syncs.directory_synced_after);
  }
}

// ---- faults once the work is done ----

// What a program takes after its company write was made (the first, or
// with last_write the last, as the sweep takes it): its steps (numbered as
// the sweep numbers them) and its whole-file reads (numbered among its
// reads), from a clean run's trace.
struct AfterTheWrite {
  std::vector<int> steps;
  std::vector<int> reads;
  bool written = false;
};

AfterTheWrite after_the_write(const std::string& trace_path, const std::string& program,
                              bool last_write) {
  AfterTheWrite after;
  int steps = 0, reads = 0;
  std::ifstream in(trace_path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string who, what, kind;
    words >> who >> what >> kind;
    if (who != program) continue;
    if (what == "mark" && kind == "written" && (last_write || !after.written)) {
      after = AfterTheWrite{};
      after.written = true;
    }
    if (what == "step") {
      ++steps;
      if (after.written) after.steps.push_back(steps);
    }
    if (what == "access" && kind == "read") {
      ++reads;
      if (after.written) after.reads.push_back(reads);
    }
  }
  return after;
}

// A step or a read that fails after a command's write was made cannot undo
// the work: the company stays as after, and no failure is told, so that
// nobody enters a saved batch again or closes a closed period twice. The
// entry commands once wrote the unchanged status again at END; the close
// read the new status and directory back.
TEST(FaultsAfterTheWrite, TellNoFailureOfWorkThatWasDone) {
  for (const CommandCase& c : kCommands) {
    SCOPED_TRACE(c.name);
    TestInstallation arranged(case_conf(c));
    c.arrange(arranged);
    TestInstallation clean(case_conf(c));
    copy_installation(arranged, clean);
    std::string trace_path = clean.path("trace.txt");
    run_case(clean, c, {"ARBILL_FAULT_TRACE=" + trace_path});
    DriveState after = drive_state(clean);
    AfterTheWrite faults = after_the_write(trace_path, c.program, !c.work_files.empty());
    ASSERT_TRUE(faults.written);
    std::vector<std::string> injected;
    for (int step : faults.steps)
      for (const char* error : {"61", "70", "71"})
        injected.push_back(" step " + std::to_string(step) + " " + error);
    for (int read : faults.reads) injected.push_back(" read " + std::to_string(read) + " 5");
    for (const std::string& fault : injected) {
      TestInstallation installation(case_conf(c));
      copy_installation(arranged, installation);
      Outcome outcome =
          run_case(installation, c, {std::string("ARBILL_FAULT=") + c.program + fault});
      EXPECT_FALSE(tells_a_failure(outcome)) << fault << "\n" << outcome.screens.substr(0, 4000);
      EXPECT_EQ(drive_state(installation).files, after.files) << fault;
    }
  }
}

// A data drive that cannot read the company configuration at Run Queue is
// a drive error, not a company missing from the drive.
TEST(FaultsAtRunQueue, AConfigurationThatCannotBeReadIsADriveError) {
  TestInstallation installation(menu_conf());
  write_entry_company(installation, 'C', entry_company());
  std::string keys = sign_in_keys("ACME01", "SECRET") + "11{ENTER}1{ENTER}{SNAP}{ENTER}{SNAP}";
  std::string trace_path = installation.path("trace.txt");
  installation.run(keys, false, {"ARBILL_FAULT_TRACE=" + trace_path});
  // The menu's last read of the configuration is the one of Run Queue.
  int reads = 0, last = 0;
  std::ifstream in(trace_path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string who, what, kind, file;
    words >> who >> what >> kind >> file;
    if (who != "02MNU" || what != "access" || kind != "read") continue;
    ++reads;
    if (file == "A-ACME01.CNF") last = reads;
  }
  ASSERT_GT(last, 0);
  RunResult run =
      installation.run(keys, false, {"ARBILL_FAULT=02MNU read " + std::to_string(last) + " 5"});
  ASSERT_GE(run.snaps.size(), 2u) << all_snaps(run);
  EXPECT_EQ(message_of(run.snaps[0]), "Error: Error Condition in Drive C") << all_snaps(run);
  // Back at the prompt with the queue kept, to try again.
  EXPECT_EQ(run.snaps[1].at(21, 6, 17), "Command Queue: 11") << run.snaps[1].text();
}

// A program of the session that cannot open the session segment ends the
// whole session with the fatal report (exit status 2) naming the file and
// why, never with the status of an operator who left.
TEST(SessionSegmentFaults, AProgramThatCannotOpenItEndsTheSessionWithTheFatalReport) {
  struct Case {
    const char* program;
    const char* fault;
    const char* host_error;
  } cases[] = {
      {"02QRN", "61", "No space left on device"},
      {"02MNU", "70", "Read-only file system"},
      {"02ENTRY", "71", "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    TestInstallation installation(menu_conf());
    write_entry_company(installation, 'C', entry_company());
    RunResult run =
        installation.run(entry_keys(entry_company(), "11") + "{SNAP}", false,
                         {std::string("ARBILL_FAULT=") + c.program + " session 1 " + c.fault});
    EXPECT_EQ(run.status, 2) << run.errors;
    EXPECT_NE(run.errors.find(std::string(c.program) + " cannot reach the session block"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("run/session.seg: " + std::string(c.host_error)), std::string::npos)
        << run.errors;
  }
}

// ---- company files behind links ----

// Commands that only read the company, beside those that change it.
const CommandCase kReadingCommands[] = {
    {"PrintLedger",
     "02REPTS",
     arrange_posting,
     run_queue_keys({"35"}),
     {},
     Telling::kTerminalError},
    {"Dump",
     "dump",
     arrange_posting,
     "",
     {"dump", "--drive-dir", "", "--code", "ACME01"},
     Telling::kTool},
    {"Backup",
     "backup",
     arrange_posting,
     "",
     {"backup", "--code", "ACME01", "--drive-dir", "", "--to", "acme01.tar.gz"},
     Telling::kTool},
    {"Export",
     "export",
     arrange_posting,
     "",
     {"export", "--drive-dir", "", "--code", "ACME01", "--customers", "customers.csv"},
     Telling::kTool},
    {"Audit",
     "audit",
     arrange_posting,
     "",
     {"audit", "--code", "ACME01", "--drive-dir", ""},
     Telling::kTool},
};

// How a company file's name is made to lead elsewhere: to a file of
// another folder, as a symbolic link or as a second name of it, or to a
// name there that is not taken (the file gone, or one the command makes).
enum class Link { kSymbolic, kSecondName, kToNoFile };

const char* link_text(Link link) {
  switch (link) {
    case Link::kSymbolic:
      return "a symbolic link";
    case Link::kSecondName:
      return "a second name";
    case Link::kToNoFile:
      return "a symbolic link to no file";
  }
  return "";
}

// The files of a drive state ("c/A-ACME01.J") a clean run of the command
// read or wrote, from its trace: every program's whole-file reads and the
// names its steps wrote, renamed into place or removed.
std::set<std::string> files_touched(const std::string& trace_path, const DriveState& state) {
  std::set<std::string> names;
  std::ifstream in(trace_path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string who, what, kind, name;
    words >> who >> what >> kind >> name;
    if (!(what == "access" && kind == "read") &&
        !(what == "step" && (kind == "write" || kind == "rename" || kind == "delete")))
      continue;
    for (const auto& [file, bytes] : state.files)
      if (fs::path(file).filename() == name) names.insert(file);
  }
  return names;
}

// The folder beside the drives the links lead to: another user's.
constexpr const char* kElsewhere = "elsewhere";

void make_link(const TestInstallation& installation, const std::string& file, Link link) {
  std::string name = installation.path("disks/" + file);
  std::string target =
      installation.path(std::string(kElsewhere) + "/" + fs::path(file).filename().string());
  fs::create_directories(installation.path(kElsewhere));
  switch (link) {
    case Link::kSymbolic:
      fs::rename(name, target);
      fs::create_symlink(target, name);
      break;
    case Link::kSecondName:
      fs::create_hard_link(name, target);
      break;
    case Link::kToNoFile:
      fs::remove(name);
      fs::create_symlink(target, name);
      break;
  }
}

// What is wrong after the command ran with the file behind the link: the
// file it leads to changed (or was made), the name no longer leads there,
// another company file changed, or nothing told of the refusal.
std::string link_problem(const TestInstallation& installation, const CommandCase& c,
                         const DriveState& before, const std::string& file, Link link,
                         const Outcome& outcome) {
  std::string name = installation.path("disks/" + file);
  std::string base = fs::path(file).filename().string();
  std::string target = installation.path(std::string(kElsewhere) + "/" + base);
  if (link == Link::kToNoFile) {
    if (fs::exists(target)) return "the file the link leads to was made";
  } else if (installation.read_text(std::string(kElsewhere) + "/" + base) !=
             before.files.at(file)) {
    return "the file the link leads to changed";
  }
  if (link == Link::kSecondName ? fs::hard_link_count(name) != 2
                                : !fs::is_symlink(name) || fs::read_symlink(name) != target)
    return "the name no longer leads to the other file";
  DriveState state = drive_state(installation);
  state.files.erase(file);
  DriveState expected = before;
  expected.files.erase(file);
  if (state.files != expected.files) return "the company changed: " + names_of(state);
  if (!state.hidden.empty()) return "left " + state.hidden.front();
  // A tool names the file in its message, or (the dump) in its listing,
  // which it ends well; a name to be made that a link takes is taken.
  std::string told = c.telling == Telling::kTool ? "not a plain file" : " Is Not a Plain File";
  std::string said = outcome.screens + outcome.listing;
  bool named = said.find(base) != std::string::npos && said.find(told) != std::string::npos;
  bool taken = link == Link::kToNoFile && said.find(" Already Exists") != std::string::npos;
  if (!named && !taken) return "no \"" + base + "\" and \"" + told + "\"";
  if (c.telling == Telling::kTool && outcome.status == 0 && std::string(c.program) != "dump")
    return "exit status 0";
  return "";
}

// The keys with a snap before each, so that every screen the run asks a
// key on is seen, a message waiting for its key among them.
std::string snap_at_every_key(const std::string& keys) {
  std::string snapped;
  for (size_t at = 0; at < keys.size();) {
    size_t length = keys[at] == '{' ? keys.find('}', at) + 1 - at : 1;
    std::string key = keys.substr(at, length);
    if (key != "{SNAP}") snapped += "{SNAP}";
    snapped += key;
    at += length;
  }
  return snapped;
}

class CompanyFileLinks : public ::testing::TestWithParam<CommandCase> {};

// Whoever may write a shared data drive could make a company file's name
// lead to another user's file: no command reads or writes through it. Each
// file the command reads or writes in a clean run is made a link in turn;
// the command is refused naming it, the file the link leads to is as it
// was (or not made), and the company is as before.
TEST_P(CompanyFileLinks, NoCommandReadsOrWritesThroughALink) {
  const CommandCase& c = GetParam();
  TestInstallation arranged(case_conf(c));
  c.arrange(arranged);
  TestInstallation clean(case_conf(c));
  copy_installation(arranged, clean);
  DriveState before = drive_state(clean);
  std::string trace_path = clean.path("trace.txt");
  run_case(clean, c, {"ARBILL_FAULT_TRACE=" + trace_path});
  DriveState after = drive_state(clean);
  // The files that are there for the links to stand for, and the files the
  // command makes, which a link to no file stands for.
  std::vector<std::pair<std::string, Link>> cases;
  for (const std::string& file : files_touched(trace_path, before))
    for (Link link : {Link::kSymbolic, Link::kSecondName, Link::kToNoFile})
      cases.emplace_back(file, link);
  DriveState made;
  for (const auto& [file, bytes] : after.files)
    if (!before.files.count(file)) made.files[file] = bytes;
  for (const std::string& file : files_touched(trace_path, made))
    cases.emplace_back(file, Link::kToNoFile);
  ASSERT_FALSE(cases.empty()) << "the command touches no company file";

  run_in_parallel(cases.size(), [&](size_t index) -> std::string {
    const auto& [file, link] = cases[index];
    TestInstallation installation(case_conf(c));
    copy_installation(arranged, installation);
    make_link(installation, file, link);
    CommandCase snapped = c;
    snapped.keys = snap_at_every_key(c.keys);
    Outcome outcome = run_case(installation, snapped, {});
    std::string problem = link_problem(installation, c, before, file, link, outcome);
    if (problem.empty()) return "";
    return std::string(c.name) + ", " + file + " " + link_text(link) + ": " + problem + "\n" +
           outcome.screens.substr(outcome.screens.size() > 6000 ? outcome.screens.size() - 6000
                                                                : 0);
  });
}

std::string command_name(const ::testing::TestParamInfo<CommandCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Commands, FaultInjection, ::testing::ValuesIn(kCommands), command_name);

std::vector<CommandCase> commands_on_both_drives() {
  std::vector<CommandCase> commands;
  for (const CommandCase& c : kCommands)
    if (c.writes_both_drives) commands.push_back(c);
  return commands;
}

INSTANTIATE_TEST_SUITE_P(Commands, SecondDriveAway, ::testing::ValuesIn(commands_on_both_drives()),
                         command_name);

INSTANTIATE_TEST_SUITE_P(Commands, RecoveryFaults, ::testing::ValuesIn(kCommands), command_name);

INSTANTIATE_TEST_SUITE_P(Commands, CompanyFileLinks, ::testing::ValuesIn(kCommands), command_name);
INSTANTIATE_TEST_SUITE_P(Reading, CompanyFileLinks, ::testing::ValuesIn(kReadingCommands),
                         command_name);

}  // namespace
}  // namespace arbill::e2e
