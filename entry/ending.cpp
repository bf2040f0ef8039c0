#include "ending.hpp"

#include "messages.hpp"

namespace arbill::entry {

void end_command(Program& program, Company& company, EndKey key) {
  Ui& ui = program.ui();
  if (key == EndKey::kFlush) program.session().clear_queue();
  ui.wait_notice(ui.message_row());
  must(company.journal.close());
  int error = write_status(company.status_file, company.status);
  // Every saved batch wrote the status file already; a full disk now loses
  // nothing, but the operator is told.
  if (error == dos::kDiskFull)
    ui.message(message::kDiskFull);
  else
    must(error);
  close_company(company);
  program.hand_off("QRN");
}

void end_after_disk_full(Program& program, Company& company) {
  close_company(company);
  program.hand_off("QRN");
}

}  // namespace arbill::entry
