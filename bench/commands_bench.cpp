// Every command that runs without the keyboard in its loop, timed as a whole
// run of the system on the largest company: arbill on a key script signs in,
// queues the command, runs the queue (through the menu, the queue runner,
// the command's program and back to the menu) and answers the command's
// dialogs.
//
// The runs, per company (bench/large_company.hpp; "bf-2000" balance
// forward, "oi-2000" open item, "bf-250" ... "bf-1000" the growth series):
//   sign_in/COMPANY        sign in and stop at the menu;
//   round_trip/COMPANY     command 31 on a posted ledger, which does nothing:
//                          the hand-offs and the posting program's start;
//   run/COMPANY/COMMAND    the command's whole run;
//   floor/COMPANY/COMMAND  in this process, the files the command reads read
//                          once, the company files it changes written once
//                          beside the old ones, made durable and renamed
//                          over them, the directory made durable, and its
//                          report written in one write;
//   ledger_bal/COMPANY, ledger_reg/COMPANY
//                          `ledger -f FILE bal` and `reg` on the company's
//                          posted journal, written by `arbill export --ledger`;
//   audit/COMPANY          `arbill audit` of the posted company, which must
//                          pass every check, and after the transfer (51)
//                          every check with --ga too.
// A command's cost is its run less sign_in; bench/table.py sets it against
// the floor and against `ledger bal`, and the audit against the costs of 35
// and 36 together. Each run reports the peak resident memory of the whole
// run (the largest of its processes).
//
// ARBILL_BENCH_PROGRAMS=DIR runs the programs of another build's bin folder.
// ARBILL_BENCH_KEEP=DIR writes the companies under DIR and leaves them there,
// with copies of their data drive before and after posting (stage-entered,
// stage-posted), for strace and valgrind runs by hand.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_commands.hpp"
#include "bench_files.hpp"
#include "dos_files.hpp"
#include "large_company.hpp"

namespace arbill::bench {

namespace fs = std::filesystem;

namespace {

// The programs run: those of this build, or with ARBILL_BENCH_PROGRAMS
// those of another build (to set two builds side by side).
std::string programs_dir() {
  const char* other = std::getenv("ARBILL_BENCH_PROGRAMS");
  return other && *other ? other : ARBILL_BIN_DIR;
}

// The peak memory of a run is measured by GNU time: a child of this process
// starts with this process's own peak, a grandchild does not.
constexpr const char* kTime = "/usr/bin/time";

std::vector<std::string> measured(std::vector<std::string> args, const std::string& peak_file) {
  if (::access(kTime, X_OK) != 0) return args;
  args.insert(args.begin(), {kTime, "-f", "%M", "-o", peak_file});
  return args;
}

// The largest resident set of the run's processes, in KiB (0 unknown): the
// last word of the file, after the line GNU time adds for a non-zero exit.
long peak_kb(const std::string& peak_file) {
  std::ifstream in(peak_file);
  long kb = 0;
  for (std::string word; in >> word;) kb = std::atol(word.c_str());
  return kb;
}

// The script runs out at the menu after the queue: exit status 3.
constexpr int kKeysUsedUp = 3;

// A company, written once, with the files of its data drive as they are
// before and after posting, put back before every run.
class BenchCompany {
 public:
  explicit BenchCompany(const CompanyShape& shape) : shape_(shape) {
    std::string root;
    if (const char* keep = std::getenv("ARBILL_BENCH_KEEP")) {
      root = fs::absolute(keep).string();
      keep_ = true;
    } else {
      std::string pattern = (fs::temp_directory_path() / "arbill-bench-XXXXXX").string();
      char* made = ::mkdtemp(pattern.data());
      if (!made) throw std::runtime_error("cannot make a temporary home");
      root = made;
      owned_root_ = root;
    }
    home_ = root + "/" + shape.label();
    fs::remove_all(home_);
    fs::create_directories(home_);
    write_large_company(home_, shape);
    stages_[Stage::kEntered] = snapshot();
    keep_stage("entered");
    if (run(run_keys(command("31"))).status != kKeysUsedUp)
      throw std::runtime_error("posting the " + shape.label() + " company did not end at the menu");
    stages_[Stage::kPosted] = snapshot();
    keep_stage("posted");
    ledger_file_ = home_ + "/journal.ledger";
    Outcome exported = spawn_and_wait({arbill(), "export", "--drive-dir", data_dir(), "--code",
                                       kCompanyCode, "--ledger", ledger_file_});
    if (exported.status != 0) throw std::runtime_error("the ledger export failed");
  }
  ~BenchCompany() {
    if (keep_ || owned_root_.empty()) return;
    std::error_code ignored;
    fs::remove_all(owned_root_, ignored);
  }

  const CompanyShape& shape() const { return shape_; }
  std::string data_dir() const { return home_ + "/disks/c"; }
  std::string program_dir() const { return home_ + "/disks/a"; }
  std::string host(CompanyFileKind kind) const {
    return data_dir() + "/" + dos::base_name(company_file(kind));
  }
  std::string host(const std::string& name) const { return data_dir() + "/" + name; }
  const std::string& ledger_file() const { return ledger_file_; }

  // The data drive as it was at the stage: every file put back, every
  // other file (the report, what a command left) removed.
  void restore(Stage stage) {
    const auto& files = stages_.at(stage);
    for (const auto& entry : fs::directory_iterator(data_dir()))
      if (!files.count(entry.path().filename().string())) fs::remove(entry.path());
    for (const auto& [name, bytes] : files) {
      std::string path = data_dir() + "/" + name;
      std::error_code error;
      if (fs::file_size(path, error) == bytes.size() && !error && read_file(path) == bytes)
        continue;
      write_file(path, bytes);
    }
  }
  // Is the data drive as it was at the stage?
  bool unchanged_since(Stage stage) const { return snapshot() == stages_.at(stage); }
  uintmax_t report_size() const {
    std::error_code error;
    uintmax_t size = fs::file_size(host(CompanyFileKind::kReport), error);
    return error ? 0 : size;
  }

  // One run of the system on the keys; with snaps, its screens are kept
  // there and its peak memory in peak_file.
  Outcome run(const std::string& keys, const std::string& snaps = "",
              const std::string& peak_file = "") const {
    std::string keys_path = home_ + "/keys.txt";
    write_file(keys_path, keys);
    std::vector<std::string> args = {arbill(), "--home", home_, "--keys", keys_path};
    if (!snaps.empty()) args.insert(args.end(), {"--snaps", snaps});
    return spawn_and_wait(peak_file.empty() ? args : measured(args, peak_file));
  }
  std::string scratch(const std::string& name) const { return home_ + "/" + name; }

 private:
  static std::string arbill() { return programs_dir() + "/arbill"; }

  // A kept company keeps its data drive of each stage beside it.
  void keep_stage(const std::string& stage) const {
    if (keep_) fs::copy(data_dir(), home_ + "/stage-" + stage, fs::copy_options::recursive);
  }

  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(data_dir()))
      files[entry.path().filename().string()] = read_file(entry.path().string());
    return files;
  }

  CompanyShape shape_;
  std::string home_;
  std::string owned_root_;
  bool keep_ = false;
  std::string ledger_file_;
  std::map<Stage, std::map<std::string, std::string>> stages_;
};

// The companies, each written when a run first needs it.
BenchCompany& company(const CompanyShape& shape) {
  static std::map<std::string, std::unique_ptr<BenchCompany>> companies;
  auto& slot = companies[shape.label()];
  if (!slot) slot = std::make_unique<BenchCompany>(shape);
  return *slot;
}

// What a run did, checked once before it is timed: it ended at the menu
// after the queue, and printed or changed the company as the command does.
struct Checked {
  std::string fault;  // empty when the run did what the command does
  uintmax_t report_bytes = 0;
  long peak_kb = 0;
};

std::string fault_of(BenchCompany& large, const BenchCommand& command, Checked& checked) {
  large.restore(command.stage);
  std::string snaps = large.scratch("snaps.txt");
  std::string peak_file = large.scratch("peak.txt");
  Outcome outcome = large.run(run_keys(command), snaps, peak_file);
  std::string screens = read_file(snaps);
  checked.peak_kb = peak_kb(peak_file);
  checked.report_bytes = large.report_size();
  uintmax_t report = checked.report_bytes;
  if (outcome.status != kKeysUsedUp) return "the run did not end with its keys used up";
  if (screens.size() < 5) return "the run left no screen";
  size_t last = screens.rfind("===", screens.size() - 5);
  std::string last_screen = screens.substr(last == std::string::npos ? 0 : last);
  if (last_screen.find("Enter Command Number") == std::string::npos)
    return "the run did not end at the menu:\n" + last_screen;
  if (screens.find("Terminal error") != std::string::npos)
    return "the run ended in a terminal error";
  if (command.prints && report == 0) return "the command printed nothing";
  if (!command.writes.empty() && large.unchanged_since(command.stage))
    return "the command changed no company file";
  return "";
}

Checked checked_run(BenchCompany& large, const BenchCommand& command) {
  Checked checked;
  checked.fault = fault_of(large, command, checked);
  return checked;
}

// The check of the command's run before it is timed; false, with the
// benchmark skipped, when the run did not do what the command does.
bool check_or_skip(benchmark::State& state, BenchCompany& large, const BenchCommand& command,
                   Checked& checked) {
  checked = checked_run(large, command);
  if (checked.fault.empty()) return true;
  state.SkipWithError(checked.fault.c_str());
  return false;
}

void run_command(benchmark::State& state, const CompanyShape& shape, const BenchCommand& command) {
  BenchCompany& large = company(shape);
  Checked checked;
  if (!check_or_skip(state, large, command, checked)) return;
  std::string keys = run_keys(command);
  for (auto _ : state) {
    state.PauseTiming();
    large.restore(command.stage);
    state.ResumeTiming();
    if (large.run(keys).status != kKeysUsedUp) {
      state.SkipWithError("the run did not end at the menu");
      return;
    }
  }
  state.counters["peak_kb"] = static_cast<double>(checked.peak_kb);
  state.counters["report_bytes"] = static_cast<double>(checked.report_bytes);
}

void sign_in_only(benchmark::State& state, const CompanyShape& shape) {
  BenchCompany& large = company(shape);
  large.restore(Stage::kEntered);
  large.run(sign_in_keys(), large.scratch("snaps.txt"), large.scratch("peak.txt"));
  long peak = peak_kb(large.scratch("peak.txt"));
  for (auto _ : state) {
    if (large.run(sign_in_keys()).status != kKeysUsedUp) {
      state.SkipWithError("the sign-in did not end at the menu");
      return;
    }
  }
  state.counters["peak_kb"] = static_cast<double>(peak);
}

// ---- the floors ----

// One round of a floor. Its own function, so that bench/callgrind.sh can
// count the instructions of the round alone.
[[gnu::noinline]] void floor_round(const BenchCompany& large, const BenchCommand& command,
                                   const std::string& report) {
  std::map<std::string, std::string> files;
  for (CompanyFileKind kind : command.reads) files[large.host(kind)] = read_whole(large.host(kind));
  for (const std::string& name : command.other_reads)
    files[large.host(name)] = read_whole(large.host(name));
  std::vector<std::string> written;
  for (CompanyFileKind kind : command.writes) written.push_back(large.host(kind));
  for (const std::string& name : command.other_writes) written.push_back(large.host(name));
  for (const std::string& path : written) write_whole(path + ".new", files[path], true);
  for (const std::string& path : written) fs::rename(path + ".new", path);
  if (!written.empty()) sync_directory(large.data_dir());
  if (command.prints) write_whole(large.host(CompanyFileKind::kReport), report, false);
}

void floor_of(benchmark::State& state, const CompanyShape& shape, const BenchCommand& command) {
  BenchCompany& large = company(shape);
  Checked checked;
  if (!check_or_skip(state, large, command, checked)) return;
  large.restore(command.stage);
  std::string report(static_cast<size_t>(checked.report_bytes), 'x');
  for (auto _ : state) floor_round(large, command, report);
}

void ledger(benchmark::State& state, const CompanyShape& shape, const char* report) {
  BenchCompany& large = company(shape);
  std::vector<std::string> args = {"ledger", "-f", large.ledger_file(), report};
  if (spawn_and_wait(measured(args, large.scratch("peak.txt"))).status != 0) {
    state.SkipWithError("ledger failed (is the Debian package ledger installed?)");
    return;
  }
  for (auto _ : state) spawn_and_wait(args);
  state.counters["peak_kb"] = static_cast<double>(peak_kb(large.scratch("peak.txt")));
}

// ---- the audit ----

constexpr int kEveryCheckPassed = 0;

std::vector<std::string> audit_args(const BenchCompany& large, bool with_transfer) {
  std::vector<std::string> args = {programs_dir() + "/arbill", "audit",  "--drive-dir",
                                   large.data_dir(),           "--code", kCompanyCode};
  if (with_transfer) args.push_back("--ga");
  return args;
}

// The posted company passes every check; transferred to general
// accounting, every check with the transfer's too. Empty when it does.
std::string audit_fault(BenchCompany& large) {
  large.restore(Stage::kPosted);
  std::string report = large.scratch("audit.txt");
  if (spawn_and_wait(audit_args(large, false), report).status != kEveryCheckPassed)
    return "the audit of the posted company found differences:\n" + read_file(report);
  if (!large.unchanged_since(Stage::kPosted)) return "the audit changed a company file";
  if (large.run(run_keys(command("51"))).status != kKeysUsedUp)
    return "the transfer did not end at the menu";
  if (spawn_and_wait(audit_args(large, true), report).status != kEveryCheckPassed)
    return "the audit of the transferred company found differences:\n" + read_file(report);
  large.restore(Stage::kPosted);
  return "";
}

void audit(benchmark::State& state, const CompanyShape& shape) {
  BenchCompany& large = company(shape);
  if (std::string fault = audit_fault(large); !fault.empty()) {
    state.SkipWithError(fault.c_str());
    return;
  }
  std::vector<std::string> args = audit_args(large, false);
  spawn_and_wait(measured(args, large.scratch("peak.txt")));
  for (auto _ : state) spawn_and_wait(args);
  state.counters["peak_kb"] = static_cast<double>(peak_kb(large.scratch("peak.txt")));
}

// Posting a posted ledger does nothing but read the status: the run is the
// hand-offs to the posting program and back, and the program's start.
const BenchCommand& round_trip() {
  static const BenchCommand posted_again = [] {
    BenchCommand again = command("31");
    again.stage = Stage::kPosted;
    again.reads.clear();
    again.writes.clear();
    return again;
  }();
  return posted_again;
}

// ---- instruction counts ----

// The callgrind files of a run's programs: "totals:" of each part, or
// "summary:" where a part has no totals line.
long long instructions_in(const std::string& path) {
  std::ifstream in(path);
  long long summary = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("totals: ", 0) == 0) return std::atoll(line.c_str() + 8);
    if (line.rfind("summary: ", 0) == 0) summary = std::atoll(line.c_str() + 9);
  }
  return summary;
}

constexpr const char* kCountedPrograms[] = {"02MNU",   "02QRN",   "02POSTS",
                                            "02REPTS", "02SCHED", "02CLOS"};

// Each program of the run under callgrind, which writes one file per part
// of each start (the dump before an exec ends a part).
void wrap_programs(const BenchCompany& large, const std::string& counts) {
  for (const char* program : kCountedPrograms) {
    std::string file = large.program_dir() + "/" + program + ".EXE";
    fs::remove(file);
    write_file(file,
               "#!/bin/sh\nexec valgrind --tool=callgrind --dump-before=execv "
               "--callgrind-out-file=" +
                   counts + "/" + program + ".$(date +%s%N).cg " + programs_dir() + "/" + program +
                   " \"$@\" 2>/dev/null\n");
    fs::permissions(file, fs::perms::owner_all);
  }
}

// The links to the real programs come back at the next start.
void unwrap_programs(const BenchCompany& large) {
  for (const char* program : kCountedPrograms)
    fs::remove(large.program_dir() + "/" + program + ".EXE");
}

// Prints, per company and run: the instructions of all the run's programs,
// and of the command's own program.
void count_instructions(BenchCompany& large, const std::string& run, Stage stage,
                        const std::string& keys, const std::string& program) {
  std::string counts = large.scratch("callgrind");
  fs::remove_all(counts);
  fs::create_directories(counts);
  large.restore(stage);
  wrap_programs(large, counts);
  int status = large.run(keys).status;
  unwrap_programs(large);
  long long total = 0, own = 0;
  for (const auto& entry : fs::directory_iterator(counts)) {
    long long n = instructions_in(entry.path().string());
    total += n;
    if (!program.empty() && entry.path().filename().string().rfind(program + ".", 0) == 0) own += n;
  }
  std::printf("%s\t%s\t%lld\t%lld%s\n", large.shape().label().c_str(), run.c_str(), total, own,
              status == kKeysUsedUp ? "" : "\t(the run did not end at the menu)");
  std::fflush(stdout);
}

// The audit is one process of its own: all its instructions are its own.
void count_audit_instructions(BenchCompany& large) {
  large.restore(Stage::kPosted);
  std::string counts = large.scratch("audit.cg");
  std::vector<std::string> args = {"valgrind", "--tool=callgrind",
                                   "--callgrind-out-file=" + counts};
  for (const std::string& arg : audit_args(large, false)) args.push_back(arg);
  int status = spawn_and_wait(args).status;
  long long n = instructions_in(counts);
  std::printf("%s\taudit\t%lld\t%lld%s\n", large.shape().label().c_str(), n, n,
              status == kEveryCheckPassed ? "" : "\t(the audit found differences)");
  std::fflush(stdout);
}

void count_all_instructions() {
  std::printf("company\trun\tinstructions\tof the program\n");
  for (const CompanyShape& shape : {CompanyShape{2000, false}, CompanyShape{2000, true}}) {
    BenchCompany& large = company(shape);
    count_instructions(large, "sign_in", Stage::kEntered, sign_in_keys(), "");
    count_instructions(large, "round_trip", Stage::kPosted, run_keys(round_trip()), "02POSTS");
    for (const auto& command : bench_commands())
      count_instructions(large, command.name, command.stage, run_keys(command), command.program);
    count_audit_instructions(large);
  }
}

// One round of each floor, counted by callgrind when this process runs
// under it with --collect-atstart=no: each round is collected alone and
// dumped under its name (bench/callgrind.sh). The companies are written
// and the commands run for their report sizes outside the counts.
void count_floor_instructions() {
  for (const CompanyShape& shape : {CompanyShape{2000, false}, CompanyShape{2000, true}}) {
    BenchCompany& large = company(shape);
    for (const auto& command : bench_commands()) {
      Checked checked = checked_run(large, command);
      if (!checked.fault.empty()) continue;
      large.restore(command.stage);
      std::string report(static_cast<size_t>(checked.report_bytes), 'x');
      std::string name = "floor/" + shape.label() + "/" + command.name;
      CALLGRIND_TOGGLE_COLLECT;
      floor_round(large, command, report);
      CALLGRIND_TOGGLE_COLLECT;
      CALLGRIND_DUMP_STATS_AT(name.c_str());
    }
  }
}

// ---- the runs ----

template <typename Function>
void add(const std::string& name, Function function) {
  benchmark::RegisterBenchmark(name.c_str(), function)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(0.2);
}

void register_runs() {
  std::vector<CompanyShape> full = {{2000, false}, {2000, true}};
  std::vector<CompanyShape> growth = {{250, false}, {500, false}, {1000, false}};
  for (const auto& shape : full) {
    add("sign_in/" + shape.label(), [shape](benchmark::State& s) { sign_in_only(s, shape); });
    for (const auto& command : bench_commands()) {
      add("run/" + shape.label() + "/" + command.name,
          [shape, &command](benchmark::State& s) { run_command(s, shape, command); });
      add("floor/" + shape.label() + "/" + command.name,
          [shape, &command](benchmark::State& s) { floor_of(s, shape, command); });
    }
    add("round_trip/" + shape.label(),
        [shape](benchmark::State& s) { run_command(s, shape, round_trip()); });
    add("ledger_bal/" + shape.label(), [shape](benchmark::State& s) { ledger(s, shape, "bal"); });
    add("ledger_reg/" + shape.label(), [shape](benchmark::State& s) { ledger(s, shape, "reg"); });
    add("audit/" + shape.label(), [shape](benchmark::State& s) { audit(s, shape); });
  }
  for (const auto& shape : growth) {
    add("sign_in/" + shape.label(), [shape](benchmark::State& s) { sign_in_only(s, shape); });
    for (const auto& command : bench_commands())
      add("run/" + shape.label() + "/" + command.name,
          [shape, &command](benchmark::State& s) { run_command(s, shape, command); });
  }
}

}  // namespace

}  // namespace arbill::bench

// --count-instructions runs each command once with its programs under
// callgrind and prints their instruction counts, --count-floors runs one
// round of each floor for a callgrind of this process (bench/callgrind.sh);
// --commands lists the commands: name, stage, keys.
int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--commands") {
    for (const auto& command : arbill::bench::bench_commands())
      std::printf("%s\t%s\t%s\n", command.name.c_str(),
                  command.stage == arbill::bench::Stage::kEntered ? "entered" : "posted",
                  arbill::bench::run_keys(command).c_str());
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--count-instructions") {
    arbill::bench::count_all_instructions();
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--count-floors") {
    arbill::bench::count_floor_instructions();
    return 0;
  }
  arbill::bench::register_runs();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
