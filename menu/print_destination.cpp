// Queue-control item 6, the print destination with the screen and printer
// configuration behind it. Until it is built the output device stays the one
// the system configuration gave at first start.
#include "menu.hpp"

namespace arbill::menu {

void print_destination(MenuState&) {}

}  // namespace arbill::menu
