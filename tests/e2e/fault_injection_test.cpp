// Every command that changes company files, failed at each of its steps in
// turn: the file services' fault injector (ARBILL_FAULT) makes the n-th
// step of the command's program fail with a full disk, a write-protected
// or a not-ready disk, or ends the program dead there. Afterwards, and once
// the next program that reaches the drive has recovered what a killed one
// left, the company must be exactly as before the command or exactly as a
// clean run leaves it: as before while the write was not yet decided, with
// the message the fault calls for, and as after once it was, with no
// failure shown while the decided write was carried through.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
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

// The scratch files of the disk checks (the menu's, the transfer's): made
// and removed again before anything is written, and left only when the
// removal fails or the program dies in between, they are no files of a
// company.
constexpr const char* kScratchFiles[] = {"XYZ", "XYZZYX.ABC"};

bool is_scratch_file(const std::string& name) {
  for (const char* scratch : kScratchFiles)
    if (name == scratch) return true;
  return false;
}

// The files of the company: every file of drive C (and of drive D, when
// the installation has it) but the hidden ones, the locks (a lock left by
// a killed run stays until someone removes it, and so does the hidden file
// its holder's flock was on), the report file and the disk checks' scratch
// file.
struct DriveState {
  std::map<std::string, std::string> files;
  std::vector<std::string> hidden;
};

bool is_lock_holder_file(const std::string& name) {
  return name.rfind(".A-", 0) == 0 && name.size() > 5 && name.substr(name.size() - 5) == ".lock";
}

DriveState drive_state(const TestInstallation& installation) {
  DriveState state;
  for (const char* dir : {kDataDir, kTargetDir}) {
    if (!fs::exists(installation.path(dir))) continue;
    std::string drive = fs::path(dir).filename().string() + "/";  // "c/", "d/"
    for (const auto& entry : fs::directory_iterator(installation.path(dir))) {
      std::string name = entry.path().filename().string();
      if (is_lock_holder_file(name)) continue;
      if (name[0] == '.') {
        state.hidden.push_back(drive + name);
        continue;
      }
      if (!entry.is_regular_file() || is_scratch_file(name)) continue;
      std::string extension = entry.path().extension().string();
      if (extension == ".LOK" || extension == ".RPT") continue;
      state.files[drive + name] = installation.read_text(std::string(dir) + "/" + name);
    }
  }
  return state;
}

std::string names_of(const DriveState& state) {
  std::string names;
  for (const auto& [name, bytes] : state.files) names += name + "(" + std::to_string(bytes.size()) + ") ";
  return names;
}

enum class Fault { kDiskFull, kWriteProtected, kNotReady, kKill };
struct FaultKind {
  Fault fault;
  const char* word;  // as ARBILL_FAULT takes it
  int error;
};
constexpr FaultKind kFaults[] = {
    {Fault::kDiskFull, "61", 61},
    {Fault::kWriteProtected, "70", 70},
    {Fault::kNotReady, "71", 71},
    {Fault::kKill, "kill", 0},
};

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
  // work files, each a write of its own): the last write decides, and a
  // program stopped dead before it leaves these for the next run to
  // overwrite.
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
    if (args[i] == "--accounts" || args[i] == "restore")
      args[i + 1] = installation.path(args[i + 1]);
  }
  pid_t child = start_arbill(args, installation.path("tool-out.txt"),
                             installation.path("tool-errors.txt"), environment);
  int status = 0;
  if (child) ::waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.screens = installation.read_text("tool-errors.txt");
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
         outcome.screens.find("nothing restored") != std::string::npos;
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
          shows(outcome.screens, "Processing Disk Write Protected"))
        return "";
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

// The state without the files a killed run may leave for the next one.
DriveState without(DriveState state, const std::vector<std::string>& names) {
  for (const auto& name : names) state.files.erase(name);
  return state;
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
// killed run left may then stop it), or one of the tools.
std::string start_another_program(const TestInstallation& installation, int step,
                                  bool on_drive_d) {
  if (step % 2 == 0) {
    RunResult run = installation.run(sign_in_keys("ACME01", "SECRET", "01/31/86", "02/03/86",
                                                  on_drive_d ? "D" : "") +
                                     "35{ENTER}1{ENTER}");
    return all_snaps(run) + run.errors;
  }
  std::string dir = installation.path(on_drive_d ? kTargetDir : kDataDir);
  pid_t child = start_arbill({"dump", "--drive-dir", dir, "--code", "ACME01"},
                             installation.path("dump.txt"), installation.path("dump-errors.txt"));
  int status = 0;
  if (child) ::waitpid(child, &status, 0);
  return installation.read_text("dump-errors.txt");
}

class FaultInjection : public ::testing::TestWithParam<CommandCase> {};

TEST_P(FaultInjection, EveryStepLeavesTheCompanyAsBeforeOrAsAfter) {
  const CommandCase& c = GetParam();
  TestInstallation arranged(case_conf(c));
  c.arrange(arranged);

  TestInstallation clean(case_conf(c));
  copy_installation(arranged, clean);
  DriveState before = drive_state(clean);
  std::string trace_path = clean.path("trace.txt");
  Outcome clean_run = run_case(clean, c, {"ARBILL_FAULT_TRACE=" + trace_path});
  DriveState after = drive_state(clean);
  Trace trace = read_trace(trace_path, c.program, !c.work_files.empty());
  ASSERT_NE(before.files, after.files) << "the clean run changed nothing\n" << clean_run.screens;
  ASSERT_FALSE(tells_a_failure(clean_run)) << clean_run.screens;
  ASSERT_TRUE(after.hidden.empty()) << after.hidden.front();
  ASSERT_GT(trace.decided, 0) << "no company write in " << c.program;
  ASSERT_GE(trace.written, trace.decided);

  struct Job {
    int step;
    const FaultKind* fault;
  };
  std::vector<Job> jobs;
  for (int step = 1; step <= trace.steps; ++step)
    for (const auto& fault : kFaults) jobs.push_back({step, &fault});

  std::mutex lock;
  std::vector<std::string> failures;
  size_t next = 0;
  auto work = [&] {
    for (;;) {
      Job job;
      {
        std::lock_guard<std::mutex> guard(lock);
        if (next == jobs.size()) return;
        job = jobs[next++];
      }
      TestInstallation installation(case_conf(c));
      copy_installation(arranged, installation);
      std::string fault = std::string(c.program) + " step " + std::to_string(job.step) + " " +
                          job.fault->word;
      Outcome outcome = run_case(installation, c, {"ARBILL_FAULT=" + fault});
      std::string problem;
      bool killed = job.fault->fault == Fault::kKill;
      if (killed) {
        if (outcome.status != 128 + 9) problem = "not killed";
        outcome.screens += "\n--- the next start:\n" +
                           start_another_program(installation, job.step,
                                                 c.writes_drive_d && !c.writes_both_drives);
        if (c.writes_both_drives)
          outcome.screens += "\n--- and on drive D:\n" +
                             start_another_program(installation, job.step, true);
      }
      DriveState state = drive_state(installation);
      if (killed && job.step <= trace.decided) state = without(state, c.work_files);
      // The step at trace.decided is the one that decides: up to it the
      // write is not made, after it the write stands.
      bool decided = job.step > trace.decided;
      // Before the last of several writes a fault the file layer lets pass
      // (a directory that could not be made durable after a write that was
      // done) lets the command go on to the end. So does a full disk where
      // the company's lock file is made: the company is held without it.
      bool passes = !c.work_files.empty() || job.fault->fault == Fault::kDiskFull;
      bool went_on = !decided && !killed && passes &&
                     state.files == after.files && !tells_a_failure(outcome);
      const DriveState& expected = decided || went_on ? after : before;
      if (problem.empty() && state.files != expected.files)
        problem = std::string("the company is not as ") + (decided ? "after" : "before") +
                  ": " + names_of(state) + "\n  before " + names_of(before) + "\n  after  " +
                  names_of(after);
      if (problem.empty() && !state.hidden.empty()) problem = "left " + state.hidden.front();
      if (problem.empty() && !killed && !decided && !went_on) {
        std::string missing = missing_report(c, *job.fault, outcome);
        if (!missing.empty()) problem = missing;
      }
      if (problem.empty() && !killed && decided && job.step <= trace.written &&
          tells_a_failure(outcome))
        problem = "a failure is told of a write that was made";
      if (!problem.empty()) {
        std::lock_guard<std::mutex> guard(lock);
        failures.push_back(fault + ": " + problem + "\n" + outcome.screens.substr(0, 4000));
      }
    }
  };
  std::vector<std::thread> workers;
  unsigned count = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
  for (unsigned w = 0; w < count; ++w) workers.emplace_back(work);
  for (auto& worker : workers) worker.join();
  for (const auto& failure : failures) ADD_FAILURE() << failure;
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

void arrange_edit(const TestInstallation& installation) {
  make_company(installation, [](CompanyBooks& books) {
    GlAccount cash;
    cash.number = 1000;
    cash.name = "Cash";
    books.add_account(cash);
    Customer customer;
    customer.number = 12;
    customer.name = "Smith Hardware";
    customer.finance_charge = "Y";
    customer.billing = "A";
    books.add_customer(customer);
  });
}

void arrange_import(const TestInstallation& installation) {
  arrange_edit(installation);
  std::string rows = "number,name\n";
  for (int k = 0; k < 40; ++k) rows += std::to_string(2000 + k) + ",Account " + std::to_string(k) + "\n";
  installation.write_text("accounts.csv", rows);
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
  write_system_config(installation, 0);
  PostingCompany company(installation);
  GaCompany ga;
  ga.drive = 'D';
  add_small_posted_period(company, ga);
  company.write();
  ga.write(installation);
}

const CommandCase kCommands[] = {
    {"InvoiceBatch", "02ENTRY", arrange_entry,
     entry_keys(entry_company(), "11") + "1{ENTER}15{ENTER}86{ENTER}501{ENTER}250{ENTER}{ENTER}Y{ENTER}"
                                         "{F3}Y{ENTER}{SNAP}{F1}",
     {}, Telling::kDiskFullMessage},
    {"ReceiptsBatch", "02ENTRY", arrange_entry,
     entry_keys(entry_company(), "12") + "1{ENTER}15{ENTER}86{ENTER}502{ENTER}9900{ENTER}{ENTER}Y{ENTER}"
                                         "{F3}Y{ENTER}{SNAP}{F1}",
     {}, Telling::kDiskFullMessage},
    {"GeneralJournalEntry", "02ENTRY", arrange_entry,
     entry_keys(entry_company(), "13") + "3{ENTER}15{ENTER}87{ENTER}1000{ENTER}100{ENTER}4000{ENTER}"
                                         "-100{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}{SNAP}{F1}",
     {}, Telling::kDiskFullMessage},
    {"PostLedger", "02POSTS", arrange_posting, run_queue_keys({"31"}), {},
     Telling::kDiskFullMessage},
    {"FinanceCharges", "02POSTS", arrange_finance_charges, run_queue_keys({"32"}), {},
     Telling::kDiskFullMessage},
    {"RepetitiveCharges", "02POSTS", arrange_repetitive_charges, run_queue_keys({"14"}), {},
     Telling::kDiskFullMessage},
    {"TransferToGa", "02POSTS", arrange_transfer,
     run_queue_keys({"51"}) + "D{ENTER}{ENTER}{ENTER}{ENTER}{SNAP}{ENTER}", {}, Telling::kGaDisk,
     true, {}, true},
    // The work files on the data drive, where the faults are made.
    {"EndOfPeriod", "02CLOS", arrange_end_of_period, run_queue_keys({"41"}) + "C{ENTER}", {},
     Telling::kEndOfPeriod, false,
     {"c/A-ACME01.LT", "c/A-ACME01.RLT", "c/ARACME01.J", "c/ARACME01.CL"}},
    {"CreateCompany", "02REPTS", [](const TestInstallation&) {},
     sign_in_to('C', "OLDCO1") + "71{ENTER}acme01{ENTER}Y{ENTER}", {}, Telling::kTerminalError},
    {"ChangeCompanyCode", "02REPTS", arrange_code_change,
     sign_in_keys("ACME01", "SECRET") + "74{ENTER}acme02{ENTER}{ENTER}", {},
     Telling::kTerminalError},
    {"EditAccountsSave", "02EDIT", arrange_edit, edit_keys(), {}, Telling::kDiskFullMessage},
    {"Import", "import", arrange_import, "",
     {"import", "--drive-dir", "", "--code", "ACME01", "--accounts", "accounts.csv"},
     Telling::kTool},
    {"Restore", "restore", arrange_restore, "",
     {"restore", "backup.tar.gz", "--drive-dir", "", "--replace"}, Telling::kTool},
    {"DivideCustomers", "02ENTRY", arrange_divide,
     run_queue_keys({"75"}) + "D{ENTER}GO{ENTER}101{ENTER}102{ENTER}{ENTER}"
                              "Y{ENTER}Y{ENTER}Y{ENTER}Y{ENTER}GO{ENTER}{SNAP}{ENTER}",
     {}, Telling::kTargetDiskMessage, true},
};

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

INSTANTIATE_TEST_SUITE_P(Commands, FaultInjection, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace arbill::e2e
