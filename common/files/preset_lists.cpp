/*
 * Keeps two short lists of account numbers in a text file, one number to a line with an end line
 * after them. Reading and writing both go through the whole fixed table, first list then second,
 * so the line order is the only thing that tells an entry's place. Callers that want just the
 * usable accounts ask for one list and get it cut at its end mark.
 */
#include "files/preset_lists.hpp"

#include <cmath>

#include "config/config_text.hpp"
#include "dos_files.hpp"
#include "files/status_file.hpp"
#include "files/value_checks.hpp"
#include "program.hpp"

namespace arbill {

namespace {
constexpr const char* kEndLine = "EOF";
constexpr int kLargestPresetAccount = 9999;
}  // namespace

std::vector<int> PresetLists::preset_accounts(int list) const {
  std::vector<int> accounts;
  if (list < 0 || list > 1) return accounts;
  // An entry of 0 is passed on like any other, so 1200, 0, 1300, -1 gives three accounts; a list
  // without -1 gives all fourteen.
  for (int account : lists[static_cast<size_t>(list)]) {
    if (account == kPresetListEnd) break;
    accounts.push_back(account);
  }
  return accounts;
}

PresetLists new_company_preset_lists() {
  PresetLists presets;
  for (auto& list : presets.lists) list[0] = kPresetListEnd;
  return presets;
}

std::vector<std::string> preset_lines(const PresetLists& presets) {
  std::vector<std::string> lines;
  for (const auto& list : presets.lists)
    for (int account : list) lines.push_back(number_item(account));
  lines.push_back(kEndLine);
  return lines;
}

int read_preset_lists(const std::string& dos_name, PresetLists& presets) {
  std::vector<std::string> lines;
  if (int error = dos::read_lines(dos_name, lines)) return error;
  ItemReader reader(std::move(lines));
  PresetLists read;
  for (auto& list : read.lists)
    for (int& account : list) {
      double number = 0;
      ItemReader::Read item = reader.decimal(number);
      if (item == ItemReader::Read::kEnd) return kInputPastEnd;
      if (item == ItemReader::Read::kNotANumber) return error_code::kDamagedFile;
      // An account number, an empty place, or the end of the list.
      if (!value_check::whole_in(number, kPresetListEnd, kLargestPresetAccount))
        return error_code::kDamagedFile;
      account = static_cast<int>(number);
    }
  // The caller's lists are replaced only after every number has passed, so a failed read leaves
  // them as they were.
  presets = read;
  return dos::kOk;
}

int write_preset_lists(const std::string& dos_name, const PresetLists& presets) {
  return dos::write_lines(dos_name, preset_lines(presets));
}

}  // namespace arbill
