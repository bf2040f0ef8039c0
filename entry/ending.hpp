// How an entry command ends.
#pragma once

#include "company.hpp"
#include "program.hpp"

namespace arbill::entry {

enum class EndKey { kEnd, kFlush };

// END and FLUSH: the files are closed and the queue runner takes over;
// FLUSH first clears the rest of the queue. The status file is as the last
// saved batch left it, and is not written again.
[[noreturn]] void end_command(Program& program, Company& company, EndKey key);
// After "Disk Capacity Exceeded": the files are closed and the status file
// stays as the last saved batch left it.
[[noreturn]] void end_after_disk_full(Program& program, Company& company);

}  // namespace arbill::entry
