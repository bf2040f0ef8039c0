// The supervisor's watch over the program it started: it keeps the
// companies the session's programs hold (they hand their locks over on the
// way, see lock_holder.hpp), lets them go when the program ends however it
// ends, and on a hang-up, a termination or an interrupt ends the program
// first and then lets them go, so no lock outlives its session.
#include "session_watch.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace arbill::supervisor {

namespace {

constexpr int kEndingSignals[] = {SIGHUP, SIGTERM, SIGINT};
// How long a program asked to end may take before it is killed.
constexpr std::chrono::milliseconds kEndingGrace{3000};

int signal_pipe[2] = {-1, -1};

void note_signal(int number) {
  int saved = errno;
  unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] ssize_t written = ::write(signal_pipe[1], &byte, 1);
  errno = saved;
}

int exit_status(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 2;
}

// The child's status once it has ended; -1 while it runs.
int ended(pid_t child) {
  int status = 0;
  pid_t got;
  while ((got = ::waitpid(child, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (got == child) return exit_status(status);
  if (got < 0) return 2;  // not ours to wait for any more
  return -1;
}

}  // namespace

SessionWatch::~SessionWatch() {
  lock_holder::let_go_all(kept_);
  if (listening_ >= 0) {
    ::close(listening_);
    ::unlink(socket_path_.c_str());
  }
}

bool SessionWatch::start(const std::string& socket_path, std::string& error) {
  if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("cannot watch for signals: ") + std::strerror(errno);
    return false;
  }
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_NOCLDSTOP;
  ::sigaction(SIGCHLD, &action, nullptr);
  for (int number : kEndingSignals) ::sigaction(number, &action, nullptr);
  listening_ = lock_holder::listen_for_programs(socket_path, error);
  if (listening_ < 0) return false;
  socket_path_ = socket_path;
  return true;
}

pid_t SessionWatch::start_child(const std::string& host_path, const std::string& arguments) {
  pid_t parent = ::getpid();
  pid_t child = ::fork();
  if (child != 0) return child;
  // A session never goes on without its supervisor: the locks it keeps
  // would be gone.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) std::_Exit(2);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(SIGCHLD, &standard, nullptr);
  for (int number : kEndingSignals) ::sigaction(number, &standard, nullptr);
  std::string argument = arguments;
  char* argv[] = {const_cast<char*>(host_path.c_str()),
                  argument.empty() ? nullptr : const_cast<char*>(argument.c_str()), nullptr};
  ::execv(host_path.c_str(), argv);
  std::fprintf(stderr, "arbill: cannot start %s: %s\n", host_path.c_str(), std::strerror(errno));
  std::_Exit(2);
}

int SessionWatch::end_child(pid_t child) {
  ::kill(child, SIGTERM);
  auto deadline = std::chrono::steady_clock::now() + kEndingGrace;
  for (;;) {
    int status = ended(child);
    if (status >= 0) return status;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd watch{signal_pipe[0], POLLIN, 0};
    ::poll(&watch, 1, static_cast<int>(left.count()));
    unsigned char bytes[64];
    while (::read(signal_pipe[0], bytes, sizeof bytes) > 0) {
    }
  }
  ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return exit_status(status);
}

int SessionWatch::run(const std::string& host_path, const std::string& arguments) {
  pid_t child = start_child(host_path, arguments);
  if (child < 0) return 2;
  for (;;) {
    int status = ended(child);
    if (status >= 0) {
      lock_holder::let_go_all(kept_);
      return status;
    }
    pollfd watch[2] = {{signal_pipe[0], POLLIN, 0}, {listening_, POLLIN, 0}};
    if (::poll(watch, 2, -1) < 0 && errno != EINTR) {
      lock_holder::let_go_all(kept_);
      return end_child(child);
    }
    if (watch[1].revents & POLLIN) lock_holder::serve_request(listening_, kept_);
    unsigned char bytes[64];
    ssize_t got;
    while ((got = ::read(signal_pipe[0], bytes, sizeof bytes)) > 0)
      for (ssize_t i = 0; i < got; ++i)
        if (bytes[i] != SIGCHLD && ending_signal_ == 0) ending_signal_ = bytes[i];
    if (ending_signal_ != 0) {
      end_child(child);
      lock_holder::let_go_all(kept_);
      return 128 + ending_signal_;
    }
  }
}

}  // namespace arbill::supervisor
