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
#include "posting_company.hpp"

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

  void write(const TestInstallation& installation) const;

  std::string host_file(const std::string& extension) const;  // relative to the home
  // The status lines: N, the items, the 8 bounds (the account list from
  // position 1, the other lists empty after it), the trailing lines.
  std::vector<std::string> status_lines() const;
  std::vector<uint8_t> directory_image() const;
  // The records already in the journal: as many as item 7 says.
  std::vector<uint8_t> journal() const;
};

// A small period ready for the transfer: accounts 1100 Accounts
// Receivable and 4000 Sales, customer 101, and an invoice of 12.00 on 4000
// as the ledger posting leaves it (period total 0, the account's invoice
// total, the ledger posted); the transfer configured. Its entry is 1100
// 12.00 and 4000 -12.00, without a balancing line. The general-accounting
// company gets both accounts.
void add_small_posted_period(PostingCompany& company, GaCompany& ga);

// That period written on drive C, with its general-accounting company on
// the drive given; the company as written.
GaCompany write_small_posted_period(const TestInstallation& installation, PostingCompany& company,
                                    char ga_drive);

}  // namespace arbill::e2e
