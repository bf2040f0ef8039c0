// The tools reached as "arbill WORD ...": each reads or writes a company's
// files from the command line, outside a session.
#pragma once

#include <vector>

namespace arbill::supervisor {

struct Subcommand {
  const char* name;
  const char* usage;
  int (*run)(int argc, char** argv);  // argv[0] is the word itself
};

const std::vector<Subcommand>& subcommands();

}  // namespace arbill::supervisor
