#include "subcommands.hpp"

namespace arbill::supervisor {

const std::vector<Subcommand>& subcommands() {
  static const std::vector<Subcommand> table = {};
  return table;
}

}  // namespace arbill::supervisor
