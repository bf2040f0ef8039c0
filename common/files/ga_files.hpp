// The files of the general-accounting package that the transfer to general
// accounting reads and writes. They are named like a receivables company's
// with "G-" in place of "A-": drive + ":" + "G-" + the company code +
// extension. Their other contents belong to that package.
#pragma once

#include <string>
#include <string_view>

namespace arbill {

enum class GaFileKind {
  kConfiguration,   // ".CNF"
  kStatus,          // ".S"
  kDirectoryImage,  // ".X"
  kJournal,         // ".J"
  kLock,            // ".LOK"
};

// drive + ":" + "G-" + code + extension ("C:G-ACME01.J").
std::string ga_file_name(char drive, std::string_view code, GaFileKind kind);

}  // namespace arbill
