// arbill: the resident supervisor. With no command it runs the system on its
// installation; a command word runs one of the tools below instead.
#include <cstdio>
#include <cstring>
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

}  // namespace

int main(int argc, char** argv) {
  using namespace arbill::supervisor;
  if (argc > 1 && argv[1][0] != '-') {
    for (const auto& command : subcommands())
      if (std::strcmp(argv[1], command.name) == 0) return command.run(argc - 1, argv + 1);
    usage();
    return 1;
  }
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (arg == "--home") ok = value(options.home);
    else if (arg == "--keys") ok = value(options.keys);
    else if (arg == "--snaps") ok = value(options.snaps);
    else if (arg == "--snap-handoffs") options.snap_handoffs = true;
    else ok = false;
    if (!ok) {
      usage();
      return 1;
    }
  }
  return run_system(options);
}
