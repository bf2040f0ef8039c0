/*
 * Drives a program in a detached tmux session by building shell command lines. Commands that
 * change the session go through run, which drops their output and does not report failure; those
 * that ask for something go through shell_output, which returns what tmux printed. Both start from
 * the tmux() prefix, whose socket path ties them to one server. Since failures are silent, callers
 * learn the effect of their keys by polling the captured window.
 */
#include "tmux_session.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "harness.hpp"

namespace arbill::e2e {

namespace {

constexpr const char* kSession = "arbill";

// A pipe that cannot be opened gives an empty string, the same as a command that prints nothing.
std::string shell_output(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

}  // namespace

bool tmux_installed() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::string& socket, const std::string& command, int columns,
                         int rows)
    : socket_(socket) {
  // The command is wrapped in single quotes for the shell, so it must not contain one itself.
  run("-u new-session -d -s " + std::string(kSession) + " -x " + std::to_string(columns) + " -y " +
      std::to_string(rows) + " '" + command + "'");
}

TmuxSession::~TmuxSession() { run("kill-server"); }

void TmuxSession::keys(const std::string& keys) {
  // The keys are not quoted, so the shell splits them: "4 Enter" is two keys, while "-l 'a b'"
  // passes a flag and one literal text.
  run("send-keys -t " + std::string(kSession) + " " + keys);
}

void TmuxSession::resize(int columns, int rows) {
  run("resize-window -t " + std::string(kSession) + " -x " + std::to_string(columns) + " -y " +
      std::to_string(rows));
}

std::string TmuxSession::screen() {
  return shell_output(tmux() + "capture-pane -p -t " + kSession);
}

bool TmuxSession::wait_for(const std::string& text) {
  for (int i = 0; i < 200; ++i) {
    if (screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool TmuxSession::wait_for_gone(const std::string& text) {
  // A capture that fails is empty and so counts as the text being gone.
  for (int i = 0; i < 200; ++i) {
    if (screen().find(text) == std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void TmuxSession::settle() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

std::string TmuxSession::pane_tty() {
  std::string tty = shell_output(tmux() + "display-message -p -t " + kSession + " '#{pane_tty}'");
  while (!tty.empty() && (tty.back() == '\n' || tty.back() == ' ')) tty.pop_back();
  return tty;
}

std::string TmuxSession::tmux() const { return "tmux -S " + socket_ + " "; }

void TmuxSession::run(const std::string& args) {
  // What a command did is checked on the window it leaves.
  if (std::system((tmux() + args + " >/dev/null 2>&1").c_str()) != 0) return;
}

// Only lines ended by a newline are kept: "a\n\nb" gives "a" and an empty line, without "b".
std::vector<std::string> rows(const std::string& screen) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(screen.substr(start, end - start));
  return lines;
}

std::string arbill_command(const std::string& home, const std::string& status_file) {
  // The semicolon makes the shell record the status whether arbill succeeds or fails.
  return "env LANG=C.UTF-8 LC_ALL=C.UTF-8 " + bin_dir() + "/arbill --home " + home +
         "; echo $? > " + status_file;
}

}  // namespace arbill::e2e
