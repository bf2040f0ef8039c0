// The start screen: what the command will do, and the choice of a
// processing drive for the work files. A diskette drive other than the data
// drive is asked for and tested for writing first; the data drive and any
// other kind of drive are taken as they are.
#include "close/end_of_period.hpp"
#include "codec.hpp"
#include "disk_check.hpp"
#include "dos_files.hpp"
#include "system_values.hpp"

namespace arbill::close {

namespace {

constexpr int kExplanationColumn = 24;
constexpr int kStorageColumn = 19;
constexpr int kPromptRow = 18;
constexpr int kPromptColumn = 22;
// The prompt starts at column 22 and is 27 characters long, so it ends at column 48 and leaves
// this field clear.
constexpr int kDriveColumn = 55;
constexpr int kFirstRow = 4;
constexpr int kDiskPromptRow = 10;
constexpr int kDiskPromptColumn = 18;
// The file the write test makes and deletes again.
constexpr const char* kWriteTestFile = "TESTW";

void show_start_screen(Ui& ui, char data_drive) {
  ui.clear_from(kFirstRow);
  ui.colour(Colour::kLabel);
  ui.lines_at(kFirstRow, kExplanationColumn,
              {"This  command  will  prepare  the",
               std::string("disk in drive ") + data_drive + " to be used as",
               "the data disk for next period."});
  ui.lines_at(8, kStorageColumn,
              {"Please  designate  a drive  that  can provide",
               "temporary storage space for the end-of-period", "processing."});
  ui.print_at(kPromptRow, kPromptColumn, "Select a processing drive: ", Colour::kLabel);
}

// The message a write test failure is shown with.
std::string write_test_message(char drive, int error) {
  // Only these two causes have a wording of their own; any other error code is reported as trouble
  // with the named drive.
  if (error == dos::kDiskFull) return std::string(message::kDiskFull);
  if (error == dos::kWriteProtected) return std::string(message::kDiskWriteProtected);
  return message::drive_error(drive);
}

int write_test(char drive) { return dos::write_test(std::string(1, drive) + ":" + kWriteTestFile); }

}  // namespace

// Asks until the answer names a drive the session knows, or the operator leaves, which ends the
// command. Nothing is tested for writing here; check_processing_disk does that with the letter
// left in state.processing, so it has to run after this.
Next choose_processing_drive(EndOfPeriod& state) {
  Ui& ui = state.program.ui();
  Session& session = state.program.session();
  show_start_screen(ui, session.data_drive());
  for (;;) {
    FieldResult answer = ui.field_default_at(kPromptRow, kDriveColumn, field::kText, 1,
                                             std::string(1, state.processing));
    if (answer.exit == exit_code::kBack || answer.exit == exit_code::kAction1) return Next::kEnd;
    if (answer.exit != exit_code::kEntered && answer.exit != exit_code::kEmpty &&
        answer.exit != exit_code::kBlank)
      continue;
    // An answer with no text becomes a blank, because front() must not be called on an empty
    // string; the range test then turns it away as an invalid drive.
    char letter = answer.text.empty() ? ' ' : to_upper(answer.text).front();
    if (letter < 'A' || letter > 'Z') {
      ui.message(message::kInvalidDrive);
      continue;
    }
    if (session.drive_kind(letter) == drive_kind::kNone) {
      ui.message(message::drive_not_in_system(letter));
      continue;
    }
    // Stored only after both tests, so a refused letter never becomes the default that the field
    // offers on the next pass.
    state.processing = letter;
    return Next::kGoOn;
  }
}

Next check_processing_disk(EndOfPeriod& state) {
  Ui& ui = state.program.ui();
  Session& session = state.program.session();
  char drive = state.processing;
  // A write cut off on the drive that cannot be finished yet names the
  // drive to bring back.
  if (session.drive_kind(drive) != drive_kind::kDiskette || drive == session.data_drive())
    return no_unfinished_write(ui, drive, true) ? Next::kGoOn : Next::kStartScreen;
  ui.clear_from(kFirstRow);
  ui.colour(Colour::kLabel);
  ui.lines_at(kDiskPromptRow, kDiskPromptColumn,
              {"Please  be  sure that the end-of-period processing",
               std::string("disk is in drive ") + drive + "."});
  ui.print_at(kDiskPromptRow + 4, kDiskPromptColumn, "When ready, press ", Colour::kLabel);
  ui.print_at(ui.row(), ui.column(), ui.settings().key_name, Colour::kInverse);
  ui.print_at(ui.row(), ui.column(), " ", Colour::kLabel);
  int row = ui.row();
  int column = ui.column();
  for (;;) {
    FieldResult answer = ui.field_at(row, column, field::kText, 0);
    if (answer.exit == exit_code::kBack || answer.exit == exit_code::kAction1)
      return Next::kStartScreen;
    if (answer.exit == exit_code::kEmpty) break;
  }
  if (!no_unfinished_write(ui, drive, true)) return Next::kStartScreen;
  if (int error = write_test(drive)) {
    ui.message(write_test_message(drive, error));
    return Next::kStartScreen;
  }
  return Next::kGoOn;
}

}  // namespace arbill::close
