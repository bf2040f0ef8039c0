// The command line of arbill: the options of a run of the system, and the
// synopsis and help made from them and from the table of tools, so that
// what is parsed and what is shown are one list.
#pragma once

#include <cstdio>

#include "supervisor.hpp"

namespace arbill::supervisor {

// The options of a run; false on a word it does not know, a missing value
// or an empty one, or snaps without a key script.
bool parse_run_options(int argc, char** argv, Options& options);

// The synopsis of the run and of every tool, as a manual page writes it:
// "usage: arbill ..." and one line each below, wrapped to the terminal's 80
// columns under the tool's first option.
void print_synopsis(std::FILE* out);

// arbill --help: the synopsis, the options, the tools and where to read on.
void print_help(std::FILE* out);

// arbill TOOL --help: the tool's synopsis and what it does.
void print_tool_help(std::FILE* out, const char* name);

// arbill --version: "arbill " and the version of the package.
void print_version(std::FILE* out);

// True when an argument is --help.
bool asks_for_help(int argc, char** argv);

}  // namespace arbill::supervisor
