// One supervisor per home. The running one holds an advisory lock on
// run/supervisor.lock for its whole life and keeps its process id there for
// the message a second start shows. The lock goes with the process that
// holds it, so a supervisor that was killed never keeps the next one out;
// the programs it starts do not inherit it.
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "run_files.hpp"
#include "supervisor.hpp"

namespace arbill::supervisor {

namespace {

constexpr const char* kLockName = "supervisor.lock";
// The process id as text, right-aligned, and a line end.
constexpr int kPidTextSize = 12;

// The process id a running supervisor left in the lock file; 0 when the
// text is no process id or names no living process (a start in progress).
pid_t recorded_holder(int fd) {
  char text[kPidTextSize + 1] = {};
  if (::pread(fd, text, kPidTextSize, 0) != kPidTextSize) return 0;
  long pid = 0;
  int digits = 0;
  for (char c : text) {
    if (c == ' ' && digits == 0) continue;
    if (c < '0' || c > '9') break;
    if (pid > INT_MAX / 10) return 0;
    pid = pid * 10 + (c - '0');
    ++digits;
  }
  if (digits == 0 || pid <= 0 || pid > INT_MAX) return 0;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return 0;
  return static_cast<pid_t>(pid);
}

bool record_holder(int fd) {
  char text[kPidTextSize + 1];
  std::snprintf(text, sizeof text, "%*d\n", kPidTextSize - 1, static_cast<int>(::getpid()));
  return ::ftruncate(fd, kPidTextSize) == 0 && ::pwrite(fd, text, kPidTextSize, 0) == kPidTextSize;
}

}  // namespace

HomeLock::~HomeLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool HomeLock::take(const std::string& home, const std::string& run_folder, std::string& error) {
  std::string path = run_folder + "/" + kLockName;
  int fd = run_files::open_file(path, kPidTextSize, run_files::Open::kCreate, error);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      pid_t holder = recorded_holder(fd);
      error = "another arbill is running on " + home +
              (holder ? " (process " + std::to_string(holder) + ")" : std::string()) +
              "; only one runs on an installation at a time";
    } else {
      error = "cannot lock " + path + ": " + std::strerror(errno);
    }
    ::close(fd);
    return false;
  }
  if (!record_holder(fd)) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

}  // namespace arbill::supervisor
