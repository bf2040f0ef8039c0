// The commands the benchmarks time, with the keys of their dialogs and the
// files their floors read and write.
#pragma once

#include <string>
#include <vector>

#include "files/company_files.hpp"

namespace arbill::bench {

// What the company holds when the command runs.
enum class Stage {
  kEntered,  // the journal entered, not posted
  kPosted,   // the ledger posted (command 31 run once)
};

struct BenchCommand {
  std::string name;     // as typed at the menu: "31", "37.1"
  std::string program;  // the program that carries it out: "02POSTS"
  Stage stage = Stage::kPosted;
  bool prints = false;                  // writes the report file
  std::string dialog;                   // keys answering the command's screens once it runs
  std::vector<CompanyFileKind> reads;   // what its floor reads
  std::vector<CompanyFileKind> writes;  // what its floor writes durably
  // Files of the data drive that are not the company's (the general-
  // accounting company's), by their names there.
  std::vector<std::string> other_reads;
  std::vector<std::string> other_writes;
};

const std::vector<BenchCommand>& bench_commands();
const BenchCommand& command(const std::string& name);

std::string sign_in_keys();
// Sign in, queue the command, run the queue, answer the print caution of a
// printing command and the command's own screens; the keys run out at the
// menu.
std::string run_keys(const BenchCommand& command);

}  // namespace arbill::bench
