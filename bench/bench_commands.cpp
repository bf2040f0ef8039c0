#include "bench_commands.hpp"

#include <stdexcept>

#include "large_company.hpp"

namespace arbill::bench {

namespace {

using K = CompanyFileKind;

// What every command reads at its start: the configuration and the status.
const std::vector<K> kStart = {K::kConfiguration, K::kStatus};

std::vector<K> with_start(std::vector<K> files) {
  files.insert(files.begin(), kStart.begin(), kStart.end());
  return files;
}

// The print caution is shown for these (the menu asks it before the queue
// runs).
bool shows_print_caution(const std::string& name) {
  int number = std::stoi(name);
  return (number >= 14 && number <= 23) || (number >= 32 && number <= 38) || number == 73;
}

std::vector<BenchCommand> make_commands() {
  // The journal prints name the customers and the accounts of the entries.
  const std::vector<K> journal_print_files = {K::kDirectoryImage, K::kCustomers, K::kGlAccounts,
                                              K::kJournal};
  const std::vector<K> ledger_files = {K::kDirectoryImage, K::kCustomers, K::kJournal};
  return {
      {"14",
       "02POSTS",
       Stage::kPosted,
       true,
       "",
       with_start({K::kDirectoryImage, K::kCustomers, K::kRepetitiveCharges, K::kJournal}),
       {K::kJournal, K::kStatus},
       {},
       {}},
      {"21", "02POSTS", Stage::kEntered, true, "", with_start(journal_print_files), {}, {}, {}},
      {"22", "02POSTS", Stage::kEntered, true, "", with_start(journal_print_files), {}, {}, {}},
      {"23", "02POSTS", Stage::kEntered, true, "", with_start(journal_print_files), {}, {}, {}},
      {"31",
       "02POSTS",
       Stage::kEntered,
       false,
       "",
       with_start({K::kDirectoryImage, K::kCustomers, K::kGlAccounts, K::kJournal}),
       {K::kJournal, K::kCustomers, K::kGlAccounts, K::kStatus},
       {},
       {}},
      // Finance charges, then the ledger posted again.
      {"32",
       "02POSTS",
       Stage::kPosted,
       true,
       "",
       with_start({K::kDirectoryImage, K::kCustomers, K::kGlAccounts, K::kJournal}),
       {K::kJournal, K::kCustomers, K::kGlAccounts, K::kStatus},
       {},
       {}},
      {"33",
       "02POSTS",
       Stage::kPosted,
       true,
       "",
       with_start({K::kDirectoryImage, K::kGlAccounts, K::kJournal}),
       {},
       {},
       {}},
      {"34",
       "02REPTS",
       Stage::kPosted,
       true,
       "{ENTER}N{ENTER}{ENTER}",
       with_start({K::kDirectoryImage, K::kCustomers}),
       {},
       {},
       {}},
      {"35", "02REPTS", Stage::kPosted, true, "", with_start(ledger_files), {}, {}, {}},
      {"36", "02REPTS", Stage::kPosted, true, "", with_start(ledger_files), {}, {}, {}},
      {"37.1", "02REPTS", Stage::kPosted, true, "", with_start(ledger_files), {}, {}, {}},
      {"38.1",
       "02REPTS",
       Stage::kPosted,
       true,
       "{ENTER}N{ENTER}N{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}",
       with_start(ledger_files),
       {},
       {},
       {}},
      // The queue runner's three cautions (repetitive charges not entered,
      // finance charges not posted, the period not transferred), then the
      // data drive as the processing drive. The work files it writes there
      // first are no part of the floor.
      {"41",
       "02CLOS",
       Stage::kPosted,
       false,
       "GO{ENTER}GO{ENTER}GO{ENTER}C{ENTER}",
       with_start(
           {K::kDirectoryImage, K::kCustomers, K::kGlAccounts, K::kRepetitiveCharges, K::kJournal}),
       {K::kCustomers, K::kJournal, K::kGlAccounts, K::kRepetitiveCharges, K::kStatus,
        K::kDirectoryImage, K::kInvoiceIndex},
       {},
       {}},
      // Its two cautions, the general-accounting company on the data drive
      // under the company's own code, OK.
      {"51",
       "02POSTS",
       Stage::kPosted,
       false,
       "GO{ENTER}GO{ENTER}C{ENTER}{ENTER}Y{ENTER}",
       with_start({K::kDirectoryImage, K::kGlAccounts}),
       {K::kStatus},
       {"G-BENCH1.CNF", "G-BENCH1.S", "G-BENCH1.X", "G-BENCH1.J"},
       {"G-BENCH1.J", "G-BENCH1.S"}},
      {"73.99",
       "02SCHED",
       Stage::kPosted,
       true,
       "",
       with_start({K::kDirectoryImage, K::kGlAccounts, K::kRepetitiveCharges, K::kCustomers}),
       {},
       {},
       {}},
  };
}

}  // namespace

const std::vector<BenchCommand>& bench_commands() {
  static const std::vector<BenchCommand> commands = make_commands();
  return commands;
}

const BenchCommand& command(const std::string& name) {
  for (const auto& command : bench_commands())
    if (command.name == name) return command;
  throw std::runtime_error("no command " + name + " in the benchmark");
}

std::string sign_in_keys() {
  return "4{ENTER}" + std::string(kCompanyCode) + "{ENTER}" + kPassword +
         "{ENTER}01/31/86{ENTER}02/03/86{ENTER}";
}

std::string run_keys(const BenchCommand& command) {
  std::string keys = sign_in_keys() + command.name + "{ENTER}";
  if (command.name == "41" || command.name == "51") keys += "GO{ENTER}";
  keys += "1{ENTER}";
  if (shows_print_caution(command.name)) keys += "{ENTER}";
  return keys + command.dialog;
}

}  // namespace arbill::bench
