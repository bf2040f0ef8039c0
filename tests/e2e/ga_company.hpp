// A general-accounting company for the transfer scenarios, written byte by
// byte as that package keeps it (and not with the transfer's own readers):
// its status "G-<code>.S", its directory image "G-<code>.X" with the
// account list, its configuration "G-<code>.CNF" and a journal "G-<code>.J"
// that already holds records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "harness.hpp"

namespace arbill::e2e {

struct GaCompany {
  char drive = 'C';
  std::string code = "ACME01";
  // Items 1..9 of the status as the package wrote them: item 2 the last
  // entry number, 7 the last journal record in use, 8 the lines, 9 the
  // entries.
  std::vector<std::string> items = {" 860101", " 41", " 0", " 0", " 0", " 0", " 10", " 6", " 2"};
  // Lines after the bounds, which the package may keep there.
  std::vector<std::string> trailing = {" 17"};
  std::vector<int> accounts;  // the account list, in order
  double configured = 1;      // configuration number 1
  int journal_records = 10;   // records already in the journal

  void write(const TestInstallation& installation) const;

  std::string host_file(const std::string& extension) const;  // relative to the home
  // The status lines: N, the items, the 8 bounds (the account list from
  // position 1, the other lists empty after it), the trailing lines.
  std::vector<std::string> status_lines() const;
  std::vector<uint8_t> directory_image() const;
  std::vector<uint8_t> journal() const;  // the records already there
};

}  // namespace arbill::e2e
