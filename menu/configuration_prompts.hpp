// The questions both configuration dialogs ask: whether to retrieve the
// saved configuration first, whether the values look right, and whether to
// save them on the program disk.
#pragma once

#include <functional>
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
// The save prompt on rows 21 and 22, N by default. On Y, save writes the
// file and gives its DOS error number, a failure shown here. False when the
// operator went back (backspace) to the OK prompt.
bool save_prompt(MenuState& state, const std::function<int()>& save);

}  // namespace arbill::menu
