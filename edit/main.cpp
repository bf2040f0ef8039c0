// 02EDIT: the edit-accounts program. Started by the queue runner for
// command 72 with the company lock held and the directory in record 4; it
// writes everything the operator changed at its end, as one company write,
// and hands back to the queue runner.
#include "edit.hpp"

namespace arbill::edit {

namespace {

void open_books(EditState& state) {
  CompanyBooks& books = state.books;
  Session& session = state.session;
  must(books.open(session.data_drive(), session.company_code()));
  books.set_capacity(directory_capacity(session));
  Directory directory;
  if (load_session_directory(session, books.status().bounds, directory) == dos::kOk)
    books.set_directory(directory);
  else
    must(books.load_directory_image());  // not started by the queue runner
}

// Everything the run changed goes to the disk in one company write, and the
// lists to record 4 with it; a full disk keeps every file as it was.
void save_books(EditState& state) {
  CompanyBooks& books = state.books;
  if (!books.changed()) return;
  int error = books.save();
  if (error == dos::kDiskFull) {
    refused(state, Refusal::kDiskFull);
    return;
  }
  must(error);
  store_session_directory(state.session, books.directory());
}

}  // namespace

void run_edit_accounts(Program& program) {
  EditState state(program);
  Ui& ui = state.ui;
  ui.clear_key_map();
  draw_heading(state);
  ui.wait_notice(ui.message_row());
  open_books(state);
  EditEnd end = run_edit_menu(state);
  if (end == EditEnd::kFlush) state.session.clear_queue();
  ui.key_labels(std::vector<KeyLabel>{});
  ui.wait_notice(ui.message_row());
  save_books(state);
  state.books.close();
  program.hand_off("QRN");
}

}  // namespace arbill::edit

int main() {
  return arbill::run_program(arbill::program_number::kEdit, "EDIT",
                             arbill::edit::run_edit_accounts);
}
