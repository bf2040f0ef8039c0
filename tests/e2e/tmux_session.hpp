// The real system on the terminal console: arbill runs inside a detached
// tmux session of its own server, keys go in with send-keys and the window
// comes back with capture-pane.
#pragma once

#include <string>
#include <vector>

namespace arbill::e2e {

bool tmux_installed();

class TmuxSession {
 public:
  // The server's socket lives in the test installation and goes with it.
  TmuxSession(const std::string& socket, const std::string& command, int columns = 80,
              int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  void keys(const std::string& keys);
  void resize(int columns, int rows);
  std::string screen();
  // Waits until the window shows the text; false after ten seconds.
  bool wait_for(const std::string& text);
  // Waits until the text has left the window.
  bool wait_for_gone(const std::string& text);
  // Gives the program time to act on keys that change nothing visible.
  void settle();
  // The terminal device of the window, to write over the program's screen.
  std::string pane_tty();

 private:
  std::string tmux() const;
  void run(const std::string& args);
  std::string socket_;
};

// The lines of a captured window.
std::vector<std::string> rows(const std::string& screen);

// The command line that runs arbill on the home in a UTF-8 locale and
// writes its exit status to status_file.
std::string arbill_command(const std::string& home, const std::string& status_file);

}  // namespace arbill::e2e
