// 02MNU: the menu program.
#include "menu.hpp"
#include "program.hpp"

int main() {
  return arbill::run_program(arbill::program_number::kMenu, "MNU", arbill::menu::run_menu);
}
