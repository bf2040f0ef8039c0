// 02CLOS: the end-of-period program. It closes the period of the signed-in
// company and hands back to the queue runner.
#include "close/end_of_period.hpp"

int main() {
  return arbill::run_program(arbill::program_number::kClose, "CLOS",
                             arbill::close::run_end_of_period);
}
