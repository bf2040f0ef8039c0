// The options dialogs of commands 37, 38 and 73. Until they are built, these
// commands are queued only when typed with their option ("37.1", "73.99");
// typed alone they are refused like any command the menu cannot take.
#include "menu.hpp"

namespace arbill::menu {

bool options_dialog(MenuState& state, int) {
  state.ui.message("Invalid Command");
  return false;
}

}  // namespace arbill::menu
