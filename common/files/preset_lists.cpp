#include "files/preset_lists.hpp"

#include <cmath>

#include "config/config_text.hpp"
#include "dos_files.hpp"
#include "files/status_file.hpp"

namespace arbill {

namespace {
constexpr const char* kEndLine = "EOF";
}

std::vector<int> PresetLists::preset_accounts(int list) const {
  std::vector<int> accounts;
  if (list < 0 || list > 1) return accounts;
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
      if (!reader.number(number)) return kInputPastEnd;
      account = static_cast<int>(std::nearbyint(number));
    }
  presets = read;
  return dos::kOk;
}

int write_preset_lists(const std::string& dos_name, const PresetLists& presets) {
  return dos::write_lines(dos_name, preset_lines(presets));
}

}  // namespace arbill
