// 02POSTS: the posting program. It carries out the current command of the
// session and hands back to the queue runner.
#include "posting/posting.hpp"

int main() {
  return arbill::run_program(arbill::program_number::kPosting, "POSTS",
                             arbill::posting::run_current_command);
}
