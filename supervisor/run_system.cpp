// Starting the queue runner, waiting for the run to end, and the exec
// requests the menu program leaves behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console.hpp"
#include "dos_files.hpp"
#include "host_paths.hpp"
#include "key_script.hpp"
#include "outcome.hpp"
#include "report/kept_report.hpp"
#include "run_files.hpp"
#include "screen_buffer.hpp"
#include "session_block.hpp"
#include "session_watch.hpp"
#include "supervisor.hpp"

namespace arbill::supervisor {

namespace {

// The exit status of a run refused before it started.
constexpr int kRefused = 1;
// A key script is typed text; anything near this size is not one.
constexpr size_t kLongestKeyScript = 64u << 20;

void make_directories(const std::string& path) {
  for (size_t slash = 1; slash != std::string::npos; slash = path.find('/', slash + 1))
    ::mkdir(path.substr(0, slash).c_str(), 0755);
  ::mkdir(path.c_str(), 0755);
}

bool write_whole(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// The exec request of a program that ended without a hand-off.
int carry_out_exec_request(const Session& session, SessionWatch& watch) {
  Session::ExecRequest request = session.exec_request();
  if (request.code != 1 && request.code != 2) return 0;
  dos::Resolved where = dos::resolve(request.path);
  if (where.error || dos::exists(request.path) != dos::kOk) return 0;
  std::string arguments = request.arguments == " " ? "" : request.arguments;
  int status = watch.run(where.host_path, arguments);
  return watch.ending_signal() ? status : 0;
}

// The key script must parse before any program starts; each program reads
// it again from the same path.
bool check_key_script(const std::string& path, std::string& error) {
  if (std::string why = unreadable_file(path); !why.empty()) {
    error = "the key script " + why;
    return false;
  }
  std::string text;
  if (!read_host_file(path, kLongestKeyScript, text, error)) return false;
  try {
    parse_key_script(text);
  } catch (const KeyScriptError& problem) {
    error = problem.what();
    return false;
  }
  return true;
}

bool same_file(const std::string& one, const std::string& other) {
  struct stat a {}, b {};
  return ::stat(one.c_str(), &a) == 0 && ::stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// The snaps file is emptied when the run starts.
bool start_snaps_file(const Options& options, std::string& error) {
  if (std::string why = unwritable_file(options.snaps); !why.empty()) {
    error = "the snaps file " + why;
    return false;
  }
  if (same_file(options.snaps, options.keys)) {
    error = "the snaps file " + options.snaps + " is the key script itself";
    return false;
  }
  int fd = ::open(options.snaps.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write the snaps file " + options.snaps + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  return true;
}

bool check_command_line_files(Options& options, std::string& error) {
  if (!options.keys.empty()) {
    options.keys = absolute_path(options.keys);
    if (!check_key_script(options.keys, error)) return false;
  }
  if (!options.snaps.empty()) {
    options.snaps = absolute_path(options.snaps);
    if (!start_snaps_file(options, error)) return false;
  }
  return true;
}

// A fresh session block and a blank screen for every run; the run folder
// and its files are checked first, and the home lock keeps them from a
// second supervisor's reach.
bool lay_out_run_files(const Installation& installation, const std::string& run_folder,
                       Segment& segment, std::string& error) {
  if (!segment.create(run_folder + "/session.seg")) {
    error = segment.error();
    return false;
  }
  Session session(segment);
  lay_out_session_block(session, installation);
  ScreenBuffer screen;
  if (!screen.map(run_folder + "/screen.buf")) {
    error = screen.error();
    return false;
  }
  screen.clear();
  // The script position starts again at the first key.
  if (::unlink((run_folder + "/console.state").c_str()) != 0 && errno != ENOENT) {
    error = "cannot remove " + run_folder + "/console.state: " + std::strerror(errno);
    return false;
  }
  // A report kept and outcomes recorded belong to the run that made them.
  forget_kept_report(run_folder);
  forget_outcomes(run_folder);
  return true;
}

void pass_environment(const Options& options, const std::string& session_path,
                      const std::string& locks_path) {
  ::setenv(env::kHome, options.home.c_str(), 1);
  ::setenv(env::kSession, session_path.c_str(), 1);
  ::setenv(lock_holder::kAgentVariable, locks_path.c_str(), 1);
  if (!options.keys.empty()) {
    ::setenv(env::kKeys, options.keys.c_str(), 1);
    ::setenv(env::kSnaps, options.snaps.c_str(), 1);
    ::setenv(env::kSnapHandoffs, options.snap_handoffs ? "1" : "0", 1);
  } else {
    ::unsetenv(env::kKeys);
  }
}

int refuse(const std::string& error) {
  std::fprintf(stderr, "arbill: %s\n", error.c_str());
  return kRefused;
}

}  // namespace

bool ensure_installation(const std::string& home, const std::string& data_directory,
                         std::string& error) {
  struct stat info {};
  if (::stat(home.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
    error = "the home " + home + " is not a directory";
    return false;
  }
  std::string conf = home + "/arbill.conf";
  if (::lstat(conf.c_str(), &info) == 0) return false;
  make_directories(home);
  // Written beside and linked into place, so that the file appears whole or
  // not at all, and a second start making it at the same time keeps its own.
  std::string draft = conf + ".new-" + std::to_string(::getpid());
  int fd = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + conf + ": " + std::strerror(errno);
    return false;
  }
  bool default_data = data_directory.empty();
  std::string text =
      default_installation_text(default_data ? kDefaultDataDirectory : data_directory);
  bool written = write_whole(fd, text) && ::fsync(fd) == 0;
  int write_error = errno;
  written = ::close(fd) == 0 && written;
  bool made = written && ::link(draft.c_str(), conf.c_str()) == 0;
  int link_error = errno;
  ::unlink(draft.c_str());
  if (!written || (!made && link_error != EEXIST)) {
    error = "cannot write " + conf + ": " + std::strerror(written ? link_error : write_error);
    return false;
  }
  if (!made) return false;
  // The directories of a drive line the user chose are never made.
  for (const char* dir : {"disks/a", "printer"}) make_directories(home + "/" + dir);
  if (default_data) make_directories(home + "/" + kDefaultDataDirectory);
  return true;
}

int run_system(const Options& given) {
  Options options = given;
  options.home = absolute_path(options.home.empty() ? default_home() : options.home);
  std::string error;
  ensure_installation(options.home, "", error);
  if (!error.empty()) return refuse(error);
  Installation installation;
  try {
    installation = load_installation(options.home);
  } catch (const InstallationError& problem) {
    return refuse(problem.what());
  }
  dos::use_installation(installation);
  if (!check_command_line_files(options, error)) return refuse(error);

  std::string run_folder = options.home + "/run";
  if (error = run_files::check_folder(run_folder); !error.empty()) return refuse(error);
  HomeLock lock;
  if (!lock.take(options.home, run_folder, error)) return refuse(error);

  // What a stopped session or tool left cut off on the drives is settled
  // before anything is shown. A drive whose write cannot be finished yet is
  // refused, naming the drive to bring back, when it is signed into.
  for (const DriveSpec& drive : installation.drives) dos::unfinished_write(drive.letter);
  if (!prepare_program_drive(installation, programs_directory(), error)) return refuse(error);
  Segment segment;
  if (!lay_out_run_files(installation, run_folder, segment, error)) return refuse(error);
  // The companies of the session are kept here, whatever ends its programs.
  SessionWatch watch;
  std::string locks_path = run_folder + "/locks.sock";
  if (!watch.start(locks_path, error)) return refuse(error);
  pass_environment(options, run_folder + "/session.seg", locks_path);

  Session session(segment);
  std::string first = session.program_path() + "02QRN.EXE";
  dos::Resolved where = dos::resolve(first);
  if (where.error || dos::exists(first) != dos::kOk) {
    std::fprintf(stderr, "arbill: the queue runner %s is missing\n", first.c_str());
    return 2;
  }
  int status = watch.run(where.host_path, "");
  if (status != 0) return status;
  return carry_out_exec_request(session, watch);
}

}  // namespace arbill::supervisor
