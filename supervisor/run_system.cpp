// Starting the queue runner, waiting for the run to end, and the exec
// requests the menu program leaves behind.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "console.hpp"
#include "dos_files.hpp"
#include "key_script.hpp"
#include "screen_buffer.hpp"
#include "session_block.hpp"
#include "supervisor.hpp"

namespace arbill::supervisor {

namespace {

void make_directories(const std::string& path) {
  for (size_t slash = 1; slash != std::string::npos; slash = path.find('/', slash + 1))
    ::mkdir(path.substr(0, slash).c_str(), 0755);
  ::mkdir(path.c_str(), 0755);
}

std::string absolute_path(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

int wait_for(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return 2;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 2;
}

int start_and_wait(const std::string& host_path, const std::string& arguments) {
  pid_t child = ::fork();
  if (child < 0) return 2;
  if (child == 0) {
    std::string argument = arguments;
    char* argv[] = {const_cast<char*>(host_path.c_str()),
                    argument.empty() ? nullptr : const_cast<char*>(argument.c_str()), nullptr};
    ::execv(host_path.c_str(), argv);
    std::fprintf(stderr, "arbill: cannot start %s: %s\n", host_path.c_str(), std::strerror(errno));
    std::_Exit(2);
  }
  return wait_for(child);
}

// The exec request of a program that ended without a hand-off.
int carry_out_exec_request(const Session& session) {
  Session::ExecRequest request = session.exec_request();
  if (request.code != 1 && request.code != 2) return 0;
  dos::Resolved where = dos::resolve(request.path);
  if (where.error || dos::exists(request.path) != dos::kOk) return 0;
  std::string arguments = request.arguments == " " ? "" : request.arguments;
  start_and_wait(where.host_path, arguments);
  return 0;
}

}  // namespace

bool ensure_installation(const std::string& home, std::string& error) {
  struct stat info {};
  std::string conf = home + "/arbill.conf";
  if (::stat(conf.c_str(), &info) == 0) return false;
  make_directories(home);
  std::ofstream out(conf, std::ios::binary);
  out << default_installation_text();
  if (!out) {
    error = "cannot write " + conf;
    return false;
  }
  out.close();
  for (const char* dir : {"/disks/a", "/disks/c", "/printer"}) make_directories(home + dir);
  return true;
}

int run_system(const Options& given) {
  Options options = given;
  options.home = absolute_path(options.home.empty() ? default_home() : options.home);
  std::string error;
  ensure_installation(options.home, error);
  if (!error.empty()) {
    std::fprintf(stderr, "arbill: %s\n", error.c_str());
    return 1;
  }
  Installation installation;
  try {
    installation = load_installation(options.home);
  } catch (const InstallationError& problem) {
    std::fprintf(stderr, "arbill: %s\n", problem.what());
    return 1;
  }
  dos::use_installation(installation);

  if (!options.keys.empty()) {
    options.keys = absolute_path(options.keys);
    std::ifstream in(options.keys, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "arbill: cannot read the key script %s\n", options.keys.c_str());
      return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
      parse_key_script(text);
    } catch (const KeyScriptError& problem) {
      std::fprintf(stderr, "arbill: %s\n", problem.what());
      return 1;
    }
  }
  if (!options.snaps.empty()) {
    options.snaps = absolute_path(options.snaps);
    std::ofstream truncate(options.snaps, std::ios::binary | std::ios::trunc);
  }

  if (!prepare_program_drive(installation, programs_directory(), error)) {
    std::fprintf(stderr, "arbill: %s\n", error.c_str());
    return 1;
  }

  // A fresh session block, screen and script position for every run.
  std::string run_dir = options.home + "/run";
  make_directories(run_dir);
  std::string session_path = run_dir + "/session.seg";
  Segment segment;
  if (!segment.create(session_path)) {
    std::fprintf(stderr, "arbill: cannot create %s\n", session_path.c_str());
    return 1;
  }
  Session session(segment);
  lay_out_session_block(session, installation);
  ::unlink((run_dir + "/screen.buf").c_str());
  ::unlink((run_dir + "/console.state").c_str());
  {
    ScreenBuffer screen;
    screen.map(run_dir + "/screen.buf");
  }

  ::setenv(env::kHome, options.home.c_str(), 1);
  ::setenv(env::kSession, session_path.c_str(), 1);
  if (!options.keys.empty()) {
    ::setenv(env::kKeys, options.keys.c_str(), 1);
    ::setenv(env::kSnaps, options.snaps.c_str(), 1);
    ::setenv(env::kSnapHandoffs, options.snap_handoffs ? "1" : "0", 1);
  } else {
    ::unsetenv(env::kKeys);
  }

  std::string first = session.program_path() + "02QRN.EXE";
  dos::Resolved where = dos::resolve(first);
  if (where.error || dos::exists(first) != dos::kOk) {
    std::fprintf(stderr, "arbill: the queue runner %s is missing\n", first.c_str());
    return 2;
  }
  int status = start_and_wait(where.host_path, "");
  if (status != 0) return status;
  return carry_out_exec_request(session);
}

}  // namespace arbill::supervisor
