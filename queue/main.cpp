// 02QRN: the queue runner.
#include "program.hpp"
#include "queue_runner.hpp"

// Hands run_queue_runner to run_program, whose result becomes the exit status.
int main() {
  return arbill::run_program(arbill::program_number::kQueueRunner, "QRN",
                             arbill::queue::run_queue_runner);
}
