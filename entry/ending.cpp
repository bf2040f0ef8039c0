#include "ending.hpp"

namespace arbill::entry {

// Every batch and entry saved wrote the status with it, and nothing else
// changes it: the status on the disk is the company's already, and the end
// writes nothing. A write here could only fail after the work was done.
void end_command(Program& program, Company& company, EndKey key) {
  Ui& ui = program.ui();
  if (key == EndKey::kFlush) program.session().clear_queue();
  ui.wait_notice(ui.message_row());
  close_company(company);
  program.hand_off("QRN");
}

void end_after_disk_full(Program& program, Company& company) {
  close_company(company);
  program.hand_off("QRN");
}

}  // namespace arbill::entry
