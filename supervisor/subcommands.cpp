#include "subcommands.hpp"

namespace arbill::supervisor {

int dump_command(int argc, char** argv);

const std::vector<Subcommand>& subcommands() {
  static const std::vector<Subcommand> table = {
      {"dump", "dump --drive-dir DIR --code CODE", dump_command},
  };
  return table;
}

}  // namespace arbill::supervisor
