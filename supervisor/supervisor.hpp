// The resident supervisor: it owns the session block, makes the program
// links, starts the queue runner and carries out exec requests.
#pragma once

#include <string>

#include "installation.hpp"
#include "session.hpp"

namespace arbill::supervisor {

struct Options {
  std::string home;
  std::string keys;           // key script; empty: terminal console
  std::string snaps;
  bool snap_handoffs = false;
  bool help = false;     // --help and --version are answered without a run
  bool version = false;
};

// Creates the default installation in home when it has no arbill.conf,
// with its data drive C in data_directory (an absolute path) when one is
// given; true when it did. False with the error empty when there is an
// arbill.conf already.
bool ensure_installation(const std::string& home, const std::string& data_directory,
                         std::string& error);

// The right to run on a home, held from take() until destruction.
class HomeLock {
 public:
  HomeLock() = default;
  HomeLock(const HomeLock&) = delete;
  HomeLock& operator=(const HomeLock&) = delete;
  ~HomeLock();
  // False, with a message naming the running supervisor's process id, when
  // another supervisor runs on the home.
  bool take(const std::string& home, const std::string& run_folder, std::string& error);

 private:
  int fd_ = -1;
};

// Links the built programs onto the program drive (and drive A); writes a
// default 02SYCNF.TXM when there is none.
bool prepare_program_drive(const Installation& installation, const std::string& programs_dir,
                           std::string& error);

// Runs the system; the exit status of the run.
int run_system(const Options& options);

// The folder holding the built program executables (beside arbill).
std::string programs_directory();

}  // namespace arbill::supervisor
