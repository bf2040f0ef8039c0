// Dividing customers: what a new data disk receives for the chosen
// customers of the signed-in company, worked out in memory from the
// company's files as they were read whole. The source is only read.
//
// The new disk gets the configuration, the preset account lists, the G/L
// accounts (chain links and period totals cleared) and the repetitive
// charges whole; of the customers only the marked ones, with their
// invoice-index records and their journal entries; and a status file and
// directory image of its own. Its journal is not posted: once it holds an
// entry its ledger state is 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/company_config.hpp"
#include "files/directory.hpp"
#include "files/preset_lists.hpp"
#include "files/status_file.hpp"

namespace arbill::entry {

constexpr int kMostCustomerRanges = 10;

// The printer configuration a data disk may carry beside its companies:
// its first line and the 15 numbers after it go along.
constexpr const char* kDiskPrinterConfig = "C99CPCNF.TXM";
constexpr int kDiskPrinterConfigLines = 16;

// A run of the customer list, by directory positions (first <= last).
struct CustomerRange {
  int first = 0;
  int last = 0;
};

struct DivideChoices {
  std::vector<CustomerRange> ranges;
  bool copy_general_journal = false;  // entries that name no customer at all
  bool copy_cash_invoices = false;    // customer 0
  bool copy_void_invoices = false;    // customer -1
};

// The source company: what was read at the start of the command and the
// data files read whole.
struct DivideSource {
  CompanyConfig config;
  CompanyStatus status;
  Directory directory;
  PresetLists presets;
  std::vector<uint8_t> accounts;                           // ".L"
  std::vector<uint8_t> charges;                            // ".RL"
  std::vector<uint8_t> customers;                          // ".CL"
  std::vector<uint8_t> journal;                            // ".J"
  std::vector<uint8_t> index;                              // ".CI"
  std::optional<std::vector<std::string>> printer_config;  // its lines, when the disk has one
};

// The new disk's files, ready to be written.
struct DividedCompany {
  int copied_customers = 0;
  CompanyStatus status;
  Directory directory;
  std::vector<std::string> config_lines;  // ".CNF"
  std::vector<std::string> preset_lines;  // ".P"
  std::vector<std::string> status_lines;  // ".S"
  std::vector<uint8_t> directory_image;   // ".X"
  std::vector<uint8_t> accounts;          // ".L"
  std::vector<uint8_t> charges;           // ".RL", each with its use count
  std::vector<uint8_t> customers;         // ".CL"
  std::vector<uint8_t> journal;           // ".J"
  std::vector<uint8_t> index;             // ".CI"
  std::optional<std::vector<std::string>> printer_config;
};

// 0, or error_code::kDamagedFile when a source file cannot be what the
// directory and the status say: a record number outside its file, a
// journal entry that runs past the last record in use, an index or journal
// count beyond its file, explanation record numbers outside their entry.
int divide_copy(const DivideSource& source, const DivideChoices& choices, DividedCompany& divided);

}  // namespace arbill::entry
