// What the queue runner does each time it is started.
#include "queue_runner.hpp"

namespace arbill::queue {

namespace {

constexpr int kFilledMark = 1;
constexpr int kRecordsOfASession = 3;
constexpr int kRecordsWithDirectory = 4;

bool session_block_filled(const Session& session) {
  return session.record_count() >= kRecordsOfASession &&
         session.ses(layout::ses::kEdition) == layout::kEditionNumber &&
         session.sys(layout::sys::kFilled) == kFilledMark;
}

}  // namespace

void run_queue_runner(Program& program) {
  Ui& ui = program.ui();
  ui.clear_key_map();
  ui.map_key(1, 1);
  Session& session = program.session();
  if (!session_block_filled(session)) first_start(program);
  while (session.record_count() > kRecordsWithDirectory) session.release_record();
  run_next_command(program);
}

}  // namespace arbill::queue
