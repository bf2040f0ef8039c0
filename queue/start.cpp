// What the queue runner does each time it is started.
#include "queue_runner.hpp"
#include "system_values.hpp"

namespace arbill::queue {

namespace {

bool session_block_filled(const Session& session) {
  // The record count is tested first, so too few records end the check before any session value is
  // read.
  return session.record_count() >= layout::record::kSession &&
         session.ses(layout::ses::kEdition) == layout::kEditionNumber &&
         session.sys(layout::sys::kFilled) == kSessionFilled;
}

}  // namespace

void run_queue_runner(Program& program) {
  Ui& ui = program.ui();
  ui.clear_key_map();
  ui.map_key(1, 1);
  Session& session = program.session();
  // first_start never returns, so everything below can rely on a filled session block.
  if (!session_block_filled(session)) first_start(program);
  while (session.record_count() > layout::record::kDirectory) session.release_record();
  // Only records above kDirectory were released, so a directory already loaded stays for this
  // command.
  run_next_command(program);
}

}  // namespace arbill::queue
