#include "subcommands.hpp"

namespace arbill::supervisor {

int dump_command(int argc, char** argv);
int import_command(int argc, char** argv);
int export_command(int argc, char** argv);

const std::vector<Subcommand>& subcommands() {
  static const std::vector<Subcommand> table = {
      {"dump", "dump --drive-dir DIR --code CODE", dump_command},
      {"import",
       "import --drive-dir DIR --code CODE [--accounts FILE] [--charges FILE] [--customers FILE]",
       import_command},
      {"export",
       "export --drive-dir DIR --code CODE [--accounts FILE] [--charges FILE] [--customers FILE]",
       export_command},
  };
  return table;
}

}  // namespace arbill::supervisor
