// The end-of-period and transfer confirmation (commands 41 and 51). The
// screen that asks for "GO" is not built yet: until it is, both commands are
// queued as typed.
#include "menu.hpp"

namespace arbill::menu {

bool confirm_command(MenuState&, int) { return true; }

}  // namespace arbill::menu
