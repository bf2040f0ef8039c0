/*
 * Runs the arbill executable as a child process in a temporary home and turns what it leaves
 * behind into values a test can check. The constructor lays out the home; a run writes the key
 * script there, starts the child, waits for it under a time limit, then parses the snaps file and
 * reads standard error back. The file names are the same for each run in one home, so a later run
 * writes over the earlier key script and error text, while the results already returned keep their
 * own copies.
 */
#include "harness.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

extern char** environ;

namespace arbill::e2e {

namespace fs = std::filesystem;

namespace {

constexpr int kRunTimeoutSeconds = 60;

// A file that cannot be opened reads as an empty string, so a run that left no snaps file yields
// an empty list of snaps.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int Snap::beeps() const {
  if (status.rfind("--- beeps ", 0) != 0) return -1;
  return std::stoi(status.substr(10));
}

std::string Snap::handoff() const {
  if (status.rfind("--- handoff ", 0) != 0) return "";
  return status.substr(12);
}

// Gives exactly the length asked for, so the expected text must carry its blanks up to that
// length.
std::string Snap::at(int r, int column, size_t length) const {
  // Rows are UTF-8; count characters, not bytes.
  const std::string& text = row(r);
  std::u32string wide;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow, and the shifted mask keeps its payload bits: C3
    // A9 has one following byte, C3 gives 3, and 3 * 64 + 0x29 is the single character E9.
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    wide.push_back(code);
    i += 1 + extra;
  }
  std::string result;
  for (size_t k = static_cast<size_t>(column); k < static_cast<size_t>(column) + length; ++k) {
    // Rows have lost their trailing blanks, so columns past the end read as blanks; characters
    // outside ASCII come out as "?".
    char32_t code = k < wide.size() ? wide[k] : U' ';
    if (code < 0x80) result.push_back(static_cast<char>(code));
    else result += "?";
  }
  return result;
}

std::string Snap::text() const {
  std::string all;
  for (size_t i = 0; i < rows.size(); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%2zu|", i);
    all += number + rows[i] + "\n";
  }
  return all + status + "\n";
}

// A snap is 25 rows, a status line and a closing "===". It is stored when that mark is met, so a
// last snap without its mark is left out.
std::vector<Snap> parse_snaps(const std::string& text) {
  std::vector<Snap> snaps;
  std::istringstream in(text);
  Snap current;
  for (std::string line; std::getline(in, line);) {
    if (line == "===") {
      snaps.push_back(current);
      current = Snap{};
    } else if (current.rows.size() == 25) {
      current.status = line;
    } else {
      current.rows.push_back(line);
    }
  }
  return snaps;
}

// The marks are tried in the order listed, and the first one present decides, even if another
// stands earlier in the text. The result runs from the start of that mark's line to the end of the
// errors.
std::string sanitizer_report(const std::string& errors) {
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error: ",
                           "SUMMARY: UndefinedBehaviorSanitizer"}) {
    size_t at = errors.find(mark);
    if (at == std::string::npos) continue;
    size_t line = errors.rfind('\n', at);
    return errors.substr(line == std::string::npos ? 0 : line + 1);
  }
  return "";
}

void expect_no_sanitizer_report(const std::string& errors) {
  std::string report = sanitizer_report(errors);
  if (!report.empty())
    ADD_FAILURE() << "a program of the run was stopped by a sanitizer:\n" << report;
}

std::string bin_dir() { return ARBILL_BIN_DIR; }
std::string fixtures_dir() { return std::string(ARBILL_BIN_DIR) + "/../fixtures"; }

std::string test_conf(const std::string& extra_lines) {
  return "program_drive = A\n"
         "drive A = disks/a kind=2\n"
         "drive C = disks/c kind=2\n" +
         extra_lines;
}

TestInstallation::TestInstallation(const std::string& conf) {
  // mkdtemp writes the unique name over the six X in place, so this has to be a writable string.
  std::string pattern = (fs::temp_directory_path() / "arbill-e2e-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  home_ = made ? made : pattern;
  write_text("arbill.conf", conf);
  fs::create_directories(drive_dir('A'));
  fs::create_directories(drive_dir('C'));
  fs::create_directories(path("printer"));
}

TestInstallation::~TestInstallation() {
  // Setting the variable to any value, even an empty one, keeps the home for inspection. The error
  // code overload keeps a failed removal from throwing out of the destructor.
  if (std::getenv("ARBILL_KEEP_TEST_HOME") == nullptr) {
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }
}

std::string TestInstallation::drive_dir(char letter) const {
  return home_ + "/disks/" + static_cast<char>(std::tolower(letter));
}

// The status tells how the run went: the exit code, 128 plus the signal number for a killed child
// (134 after SIGABRT, signal 6), -1 if it could not be started, -2 if it ran out of time. The last
// two return without snaps.
RunResult TestInstallation::run(const std::string& keys, bool snap_handoffs,
                               const std::vector<std::string>& environment) const {
  std::string keys_path = path("keys.txt");
  std::string snaps_path = path("snaps.txt");
  std::string errors_path = path("stderr.txt");
  write_text("keys.txt", keys);
  std::vector<std::string> args = {"--home", home_, "--keys", keys_path, "--snaps", snaps_path};
  if (snap_handoffs) args.push_back("--snap-handoffs");
  RunResult result;
  pid_t child = start_arbill(args, "", errors_path, environment);
  if (child == 0) {
    result.errors = "cannot start " + bin_dir() + "/arbill";
    return result;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kRunTimeoutSeconds);
  int status = 0;
  for (;;) {
    // Polling without blocking lets the loop look at the clock. The child is asked before the
    // deadline is checked, so one that has just ended still counts as finished.
    pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      result.errors = "the run did not end within " + std::to_string(kRunTimeoutSeconds) + "s";
      result.status = -2;
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.snaps = parse_snaps(slurp(snaps_path));
  result.errors = slurp(errors_path);
  // Reported here so that a sanitizer's finding fails the test whatever the caller goes on to
  // check.
  expect_no_sanitizer_report(result.errors);
  return result;
}

bool TestInstallation::exists(const std::string& relative) const {
  return fs::exists(path(relative));
}

std::vector<uint8_t> TestInstallation::read_bytes(const std::string& relative) const {
  std::string text = slurp(path(relative));
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::string TestInstallation::read_text(const std::string& relative) const {
  return slurp(path(relative));
}

// Replaces an existing file and makes missing parent folders. Binary mode keeps line ends and raw
// bytes as given, which write_bytes relies on.
void TestInstallation::write_text(const std::string& relative, const std::string& text) const {
  fs::create_directories(fs::path(path(relative)).parent_path());
  std::ofstream out(path(relative), std::ios::binary | std::ios::trunc);
  out << text;
}

void TestInstallation::write_bytes(const std::string& relative,
                                   const std::vector<uint8_t>& bytes) const {
  write_text(relative, std::string(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> TestInstallation::session_bytes() const { return read_bytes("run/session.seg"); }

pid_t start_arbill(const std::vector<std::string>& arguments, const std::string& out_path,
                   const std::string& errors_path, const std::vector<std::string>& environment) {
  std::string arbill = bin_dir() + "/arbill";
  std::vector<std::string> all = {arbill};
  all.insert(all.end(), arguments.begin(), arguments.end());
  // These pointers refer into the strings of the vector above, which must stay alive and unchanged
  // until the spawn call. The closing null marks the end of the list.
  std::vector<char*> argv;
  for (auto& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (!out_path.empty())
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  posix_spawn_file_actions_addopen(&actions, 2, errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // The settings given replace the test's own of the same names.
  std::vector<std::string> settings = environment;
  for (char** entry = environ; *entry; ++entry) {
    std::string setting = *entry;
    // The name keeps its "=", so a given "HOME=/x" replaces HOME but leaves HOMEDIR alone.
    std::string name = setting.substr(0, setting.find('=') + 1);
    bool replaced = false;
    for (const auto& given : environment) replaced = replaced || given.rfind(name, 0) == 0;
    if (!replaced) settings.push_back(setting);
  }
  // Pointers are taken once the settings are complete, because adding another string could move
  // the earlier ones.
  std::vector<char*> envp;
  for (auto& setting : settings) envp.push_back(setting.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  int started = posix_spawn(&child, arbill.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns an error number, with 0 for success; a failure is turned into process id
  // 0.
  return started == 0 ? child : 0;
}

bool process_running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  // The line reads like "123 (arbill) S 1", and the name may itself hold blanks or parentheses, so
  // the state letter is found two places after the last ")". With the process gone the text is
  // empty and the answer is false; a zombie, state Z, counts as ended too.
  size_t paren = text.rfind(')');
  return paren != std::string::npos && paren + 2 < text.size() && text[paren + 2] != 'Z';
}

}  // namespace arbill::e2e
