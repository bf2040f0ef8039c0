// 02SCHED: the schedules program. It prints the lists of the current
// command (and of the schedule commands queued right after it) and hands
// back to the queue runner.
#include "sched/schedules.hpp"

int main() {
  return arbill::run_program(arbill::program_number::kSchedules, "SCHED",
                             arbill::sched::run_current_command);
}
