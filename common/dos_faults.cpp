/*
 * Decides, just before a drive step or file access, whether it goes ahead, fails with a chosen
 * error or kills the process. The environment is read once, on first use, into one state that
 * lasts for the process. Each call first writes its trace line, then checks the program name and
 * kind, then counts; only the call whose count equals the asked number is hit, and later ones pass
 * again.
 */
#include "dos_faults.hpp"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <sstream>

#include "dos_files.hpp"

namespace arbill::dos::fault {

namespace {

constexpr const char* kFaultVariable = "ARBILL_FAULT";
constexpr const char* kTraceVariable = "ARBILL_FAULT_TRACE";
// Negative, so it can't be mistaken for a DOS error: the parser accepts only numbers above zero.
constexpr int kKill = -1;

struct StepName {
  Step step;
  const char* name;
};
constexpr StepName kStepNames[] = {
    {Step::kWrite, "write"},   {Step::kCreate, "create"}, {Step::kRename, "rename"},
    {Step::kDelete, "delete"}, {Step::kFsync, "fsync"},
};
constexpr const char* kAnyStep = "step";

struct AccessName {
  Access access;
  const char* name;
};
constexpr AccessName kAccessNames[] = {{Access::kRead, "read"}, {Access::kSession, "session"}};

const char* step_name(Step step) {
  for (const auto& entry : kStepNames)
    if (entry.step == step) return entry.name;
  return "";
}

const char* access_name(Access access) {
  for (const auto& entry : kAccessNames)
    if (entry.access == access) return entry.name;
  return "";
}

struct Injector {
  bool parsed = false;
  bool armed = false;
  std::string program;  // the fault's program
  std::string kind;     // a step name or "step"
  long nth = 0;
  int fault = 0;  // a DOS error, or kKill
  std::string trace;
  std::string self;  // this process's name
  // Indexed by the enum's value but sized from the name table, so a new Step needs a row there
  // too.
  std::array<long, std::size(kStepNames)> counts{};
  std::array<long, std::size(kAccessNames)> access_counts{};
  long steps = 0;
};

// "02POSTS.EXE" gives "02POSTS"; the match is case-sensitive, and a bare ".EXE" is kept whole.
std::string default_program_name() {
  std::string name = program_invocation_short_name;
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".EXE") == 0)
    name.resize(name.size() - 4);
  return name;
}

Injector& injector() {
  static Injector state;
  if (state.parsed) return state;
  state.parsed = true;
  if (state.self.empty()) state.self = default_program_name();
  if (const char* trace = std::getenv(kTraceVariable)) state.trace = trace;
  const char* text = std::getenv(kFaultVariable);
  if (!text) return state;
  std::istringstream words(text);
  std::string fault;
  // Missing words or a count below 1 leave the injector unarmed, though tracing still works.
  // "02POSTS write 3 61" makes the third write in 02POSTS return 61.
  if (!(words >> state.program >> state.kind >> state.nth >> fault) || state.nth < 1) return state;
  if (fault == "kill") {
    state.fault = kKill;
  } else {
    state.fault = std::atoi(fault.c_str());
    if (state.fault <= 0) return state;
  }
  state.armed = true;
  return state;
}

// Opened and closed for each line, in append mode, so programs can share the file and a line is
// already out when a kill follows it.
void append_trace(const Injector& state, const std::string& line) {
  int fd = ::open(state.trace.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::string text = state.self + " " + line + "\n";
  ssize_t written = ::write(fd, text.data(), text.size());
  (void)written;  // a trace that cannot be written only loses the line
  ::close(fd);
}

// A path ending in a slash, as a directory sync passes, gives an empty name.
std::string_view file_part(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

int before(Step step, std::string_view host_path) {
  Injector& state = injector();
  if (!state.trace.empty())
    append_trace(state, std::string("step ") + step_name(step) + " " +
                            std::string(file_part(host_path)));
  if (!state.armed || state.program != state.self) return 0;
  size_t index = static_cast<size_t>(step);
  // "step" keeps one count across all kinds; a named kind advances only its own.
  long count = state.kind == kAnyStep ? ++state.steps : 0;
  if (state.kind != kAnyStep) {
    if (state.kind != step_name(step)) return 0;
    count = ++state.counts[index];
  }
  if (count != state.nth) return 0;
  // SIGKILL can't be caught, so no destructor runs and no buffered data is flushed.
  if (state.fault == kKill) ::kill(::getpid(), SIGKILL);
  return state.fault;
}

int before(Access access, std::string_view host_path) {
  Injector& state = injector();
  const char* name = access_name(access);
  if (!state.trace.empty())
    append_trace(state, std::string("access ") + name + " " + std::string(file_part(host_path)));
  if (!state.armed || state.program != state.self || state.kind != name) return 0;
  if (++state.access_counts[static_cast<size_t>(access)] != state.nth) return 0;
  if (state.fault == kKill) ::kill(::getpid(), SIGKILL);
  return state.fault;
}

int host_error_number(int dos_error) {
  switch (dos_error) {
    case kDiskFull: return ENOSPC;
    case kWriteProtected: return EROFS;
    default: return EIO;
  }
}

void mark(std::string_view what) {
  Injector& state = injector();
  if (!state.trace.empty()) append_trace(state, "mark " + std::string(what));
}

// The name is compared at each step, so a change takes effect even after parsing; steps made under
// a name that didn't match were never counted.
void set_program(std::string name) {
  Injector& state = injector();
  state.self = std::move(name);
}

}  // namespace arbill::dos::fault
