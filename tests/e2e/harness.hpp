// End-to-end scenarios: a small installation in a temporary directory, the
// real supervisor run on a key script, and the snaps, files and exit status
// it leaves.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace arbill::e2e {

struct Snap {
  std::vector<std::string> rows;  // 25 rows, trailing blanks removed
  std::string status;             // "--- beeps N" or "--- handoff NAME"
  int beeps() const;              // -1 for a hand-off snap
  std::string handoff() const;    // the program name of a hand-off snap
  const std::string& row(int r) const { return rows.at(static_cast<size_t>(r)); }
  // The text at (row, column), as many characters as expected has.
  std::string at(int row, int column, size_t length) const;
  std::string text() const;       // all rows joined, for failure messages
};

struct RunResult {
  int status = -1;
  std::vector<Snap> snaps;
  std::string errors;  // what the run wrote to standard error
  const Snap& last() const { return snaps.back(); }
};

// The conf text of a small test installation: program drive A (a fixed
// disk, so no diskette prompts), data drive C, and any extra lines.
std::string test_conf(const std::string& extra_lines = "");

class TestInstallation {
 public:
  // Makes the home with arbill.conf and the drive directories A and C.
  explicit TestInstallation(const std::string& conf = test_conf());
  ~TestInstallation();
  TestInstallation(const TestInstallation&) = delete;
  TestInstallation& operator=(const TestInstallation&) = delete;

  const std::string& home() const { return home_; }
  std::string drive_dir(char letter) const;  // home + "/disks/" + lower-case letter
  std::string path(const std::string& relative) const { return home_ + "/" + relative; }

  // Runs arbill on the key script text; environment holds "NAME=value"
  // settings for the run on top of the test's own.
  RunResult run(const std::string& keys, bool snap_handoffs = false,
                const std::vector<std::string>& environment = {}) const;

  // Files of the installation.
  bool exists(const std::string& relative) const;
  std::vector<uint8_t> read_bytes(const std::string& relative) const;
  std::string read_text(const std::string& relative) const;
  void write_text(const std::string& relative, const std::string& text) const;
  void write_bytes(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  std::vector<uint8_t> session_bytes() const;  // run/session.seg after a run

 private:
  std::string home_;
};

// The report of a sanitizer (address, leak or undefined behaviour) in what
// a run wrote to standard error, or "" when there is none. A build with the
// sanitizers aborts the program on its first report.
std::string sanitizer_report(const std::string& errors);

// Fails the current test when the errors hold a sanitizer's report.
void expect_no_sanitizer_report(const std::string& errors);

// Parses a snaps file.
std::vector<Snap> parse_snaps(const std::string& text);

// The folder of the built executables and of the test-only programs.
std::string bin_dir();
std::string fixtures_dir();

// Starts bin/arbill with the arguments, its input from /dev/null, its
// standard output (unless out_path is empty) and standard error written to
// the files, and the test's environment with the "NAME=value" settings on
// top; its process id, or 0 when it could not be started.
pid_t start_arbill(const std::vector<std::string>& arguments, const std::string& out_path,
                   const std::string& errors_path,
                   const std::vector<std::string>& environment = {});

// False once the process has ended (an orphan may stay a zombie a while).
bool process_running(pid_t pid);

}  // namespace arbill::e2e
