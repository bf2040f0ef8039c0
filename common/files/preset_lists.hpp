// The preset account lists ".P": fourteen account numbers for the invoice
// register, fourteen for the cash receipts journal, then the line "EOF". The
// preset accounts of a list are those before its first -1.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace arbill {

constexpr int kPresetListLength = 14;
constexpr int kPresetListEnd = -1;

namespace preset_list {
constexpr int kInvoices = 0;
constexpr int kReceipts = 1;
}  // namespace preset_list

struct PresetLists {
  std::array<std::array<int, kPresetListLength>, 2> lists{};

  // The accounts of list k before its first -1.
  std::vector<int> preset_accounts(int list) const;
};

// A new company's lists: each -1 followed by thirteen 0.
PresetLists new_company_preset_lists();

std::vector<std::string> preset_lines(const PresetLists& presets);
// DOS error numbers; a file that ends before its 28 numbers is kInputPastEnd.
int read_preset_lists(const std::string& dos_name, PresetLists& presets);
int write_preset_lists(const std::string& dos_name, const PresetLists& presets);

}  // namespace arbill
