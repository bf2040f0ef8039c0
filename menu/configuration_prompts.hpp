// The questions both configuration dialogs ask: whether to retrieve the
// saved configuration first, whether the values look right, and whether to
// save them on the program disk.
#pragma once

#include <string_view>

#include "menu.hpp"

namespace arbill::menu {

enum class Answer { kYes, kNo, kBack };

constexpr int kOkRow = 21;

// "Retrieve screen configuration" / "... printer configuration", below the
// print destination.
Answer retrieve_prompt(MenuState& state, std::string_view question);
// "OK? (Y/N) " on row 21, Y by default.
Answer ok_prompt(MenuState& state);
// The save prompt on rows 21 and 22, N by default.
Answer save_prompt(MenuState& state);
// The message of a save that failed with the DOS error number; none for 0.
void report_save_failure(Ui& ui, int error);

}  // namespace arbill::menu
