// The print caution shown before a queue with printing commands runs. Until
// it is built the queue runs without it, printing where the session's output
// device says.
#include "menu.hpp"

namespace arbill::menu {

bool print_caution_accepted(MenuState&) { return true; }

}  // namespace arbill::menu
