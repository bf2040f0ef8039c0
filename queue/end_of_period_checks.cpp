// The checks made before end-of-period processing (journal posted,
// customers present, repetitive and finance charges, the transfer) are not
// built yet: until they are, end-of-period goes straight to its program.
#include "queue_runner.hpp"

namespace arbill::queue {

bool end_of_period_checks_pass(Program&) { return true; }

}  // namespace arbill::queue
