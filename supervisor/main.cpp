// arbill: the resident supervisor. With no command it runs the system on its
// installation; a command word runs one of the tools below instead.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "subcommands.hpp"
#include "supervisor.hpp"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: arbill [--home DIR] [--keys FILE [--snaps FILE] [--snap-handoffs]]\n");
  for (const auto& command : arbill::supervisor::subcommands())
    std::fprintf(stderr, "       arbill %s\n", command.usage);
}

// The options of a run of the system; false on a word it does not know, a
// missing value or an empty one.
bool parse_options(int argc, char** argv, arbill::supervisor::Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "--home") ok = value(options.home);
    else if (arg == "--keys") ok = value(options.keys);
    else if (arg == "--snaps") ok = value(options.snaps);
    else if (arg == "--snap-handoffs") options.snap_handoffs = true;
    else ok = false;
    if (!ok) return false;
  }
  // Snaps are written only by the script console.
  return options.snaps.empty() || !options.keys.empty();
}

int run(int argc, char** argv) {
  using namespace arbill::supervisor;
  if (argc > 1 && argv[1][0] != '-') {
    for (const auto& command : subcommands())
      if (std::strcmp(argv[1], command.name) == 0) return command.run(argc - 1, argv + 1);
    usage();
    return 1;
  }
  Options options;
  if (!parse_options(argc, argv, options)) {
    usage();
    return 1;
  }
  return run_system(options);
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever goes wrong ends with a message, never with an abort.
  try {
    return run(argc, argv);
  } catch (const std::exception& problem) {
    std::fprintf(stderr, "arbill: %s\n", problem.what());
  } catch (...) {
    std::fprintf(stderr, "arbill: an unexpected error ended the run\n");
  }
  return 2;
}
