// arbill: the resident supervisor. With no command it runs the system on its
// installation; a command word runs one of the tools below instead.
#include <cstdio>
#include <exception>
#include <string>

#include "command_line.hpp"
#include "subcommands.hpp"
#include "supervisor.hpp"

namespace {

int run(int argc, char** argv) {
  using namespace arbill::supervisor;
  if (argc > 1 && argv[1][0] != '-') {
    const Subcommand* command = find_subcommand(argv[1]);
    if (!command) {
      print_synopsis(stderr);
      return 1;
    }
    if (asks_for_help(argc - 1, argv + 1)) {
      print_tool_help(stdout, command->name);
      return 0;
    }
    return command->run(argc - 1, argv + 1);
  }
  Options options;
  if (!parse_run_options(argc, argv, options)) {
    print_synopsis(stderr);
    return 1;
  }
  if (options.help) {
    print_help(stdout);
    return 0;
  }
  if (options.version) {
    print_version(stdout);
    return 0;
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
