// The general-accounting company's directory image "G-<code>.X": a 7-byte
// header, then 4-byte entries, entry p at byte offset 7 + 4p: a 16-bit key
// and a 16-bit record number. The bounds of the status file cut the entries
// into lists; list 0 is the account list, and an account's key there is
// twice its account number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/ga_status.hpp"

namespace arbill {

namespace ga_directory_layout {
constexpr int kHeaderLength = 7;
constexpr int kEntrySize = 4;
constexpr int kKey = 0;     // int16
constexpr int kRecord = 2;  // int16
constexpr int kAccountList = 0;
}  // namespace ga_directory_layout

// The key of an account in the account list.
int ga_account_key(int account_number);

// The accounts of the general-accounting company, found in one step each.
class GaAccountList {
 public:
  // From the image's bytes: 0, or the damaged-file error when the account
  // list's bounds are not positions the image holds.
  int parse(const std::vector<uint8_t>& image, const GaDirectoryBounds& bounds);
  bool holds(int account_number) const;

 private:
  std::vector<bool> keys_;  // by 16-bit key
};

// A DOS error number or 0, as parse.
int read_ga_accounts(const std::string& dos_name, const GaDirectoryBounds& bounds,
                     GaAccountList& accounts);

}  // namespace arbill
