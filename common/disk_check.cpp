/*
 * Finds out whether the data drive can take entries and words the messages for what stands in the
 * way. check_data_disk looks for an unfinished write first, then at the free space of a fixed
 * disk, and tries a scratch file where that has not settled it. A full disk leaves the choice to
 * the operator on the caution screen; other errors are shown and returned as their code. The
 * messages about unfinished writes turn the directories of a Recovery into drive letters.
 */
#include "disk_check.hpp"

#include <filesystem>
#include <optional>
#include <string>

#include "dos_files.hpp"
#include "system_values.hpp"

namespace arbill {

namespace {

constexpr int kCautionFieldWidth = 32;

// Makes and deletes a scratch file on the data drive; a file of the
// scratch file's name that is there is someone's and is left alone.
int write_test(char drive) { return dos::write_test(std::string(1, drive) + ":XYZ"); }

// The letter of the installation's drive in the directory; 0 for none.
char drive_letter_of(const std::string& directory) {
  // With an error code passed, a path that cannot be resolved does not throw. The plain comparison
  // comes first in the loop, so a directory spelled the same matches without being resolved.
  std::error_code ignored;
  std::filesystem::path wanted = std::filesystem::weakly_canonical(directory, ignored);
  for (const DriveSpec& drive : dos::installation().drives)
    if (drive.directory == directory ||
        std::filesystem::weakly_canonical(drive.directory, ignored) == wanted)
      return drive.letter;
  return 0;
}

// A nearly full diskette: the operator may run the queue all the same.
int disk_full_caution(Ui& ui) {
  ui.clear_from(2);
  int centre = ui.centre();
  ui.print_at(5, centre - 5, " CAUTION: ", Colour::kInverse);
  ui.colour(Colour::kLabel);
  ui.lines_at(
      8, centre - 23,
      {"Data disk is nearly full.  There is a risk", "that entries will be lost if disk capacity",
       "is reached during entry.", "", "For  a  detailed discussion of Disk full",
       "procedures, consult chapter 6 of the manual."});
  int column = centre - 14;
  ui.print_at(15, column, "Press  ");
  ui.colour(Colour::kInverse);
  ui.print(ui.settings().key_name);
  ui.colour(Colour::kLabel);
  ui.print(" to run Queue");
  ui.print_at(16, column, "            or ");
  ui.print_at(17, column, ui.key_label(1) + " ", Colour::kInverse);
  ui.colour(Colour::kLabel);
  ui.print(" to return to main menu. ");
  for (;;) {
    FieldResult answer = ui.field_at(19, column, field::kText, kCautionFieldWidth);
    // Enter runs the queue whatever was typed, a single blank included.
    if (answer.exit == exit_code::kEntered || answer.exit == exit_code::kEmpty ||
        (answer.exit == exit_code::kBlank && !answer.text.empty()))
      return disk_check::kUsable;
    // Any other exit, a blank one without text among them, asks again.
    if (answer.exit == exit_code::kAction1 || answer.exit == exit_code::kBack)
      return disk_check::kBackToMenu;
  }
}

}  // namespace

// Returns kUsable, kBackToMenu or an error code of dos. caution_shown may be null and is only ever
// set to true, so the caller must clear it beforehand.
int check_data_disk(Ui& ui, char drive, int drive_kind, bool* caution_shown) {
  // Comes before the write test, so no scratch file is written to a drive that still has an
  // unfinished write.
  if (!no_unfinished_write(ui, drive)) return dos::kUnfinishedWrite;
  if (drive_kind == drive_kind::kFixedDisk) {
    dos::FreeSpace space = dos::free_space(drive);
    // The sector count doubles as the mark of an invalid drive, so it is tested before free_units
    // is used.
    if (space.sectors_per_unit == dos::FreeSpace::kInvalidDrive) {
      ui.message("Data Disk Not Ready");
      return dos::kNotReady;
    }
    // One free unit is enough. With none, the write test below decides and may lead to the
    // caution.
    if (space.free_units >= 1) return disk_check::kUsable;
  }
  int error = write_test(drive);
  if (error == dos::kOk) return disk_check::kUsable;
  if (error == dos::kDiskFull) {
    // Set before the operator answers, because kUsable alone would not tell the caller that the
    // disk is full.
    if (caution_shown) *caution_shown = true;
    return disk_full_caution(ui);
  }
  show_data_disk_error(ui, drive, error);
  return error;
}

void show_data_disk_error(Ui& ui, char drive, int error) {
  std::string letter(1, drive);
  switch (error) {
    case dos::kWriteProtected:
      ui.message("Data Disk Write Protected");
      break;
    case dos::kPathNotFound:
      ui.message("Drive " + letter + " Not Available");
      break;
    case dos::kUnfinishedWrite:
      // The record may be absent by now; the general message then stands in.
      if (std::optional<Recovery> unfinished = dos::last_unfinished_write())
        ui.message(unfinished_write_message(*unfinished));
      else
        ui.message("Error Condition in Drive " + letter);
      break;
    case dos::kNotAPlainFile:
      ui.message(not_a_plain_file_message());
      break;
    default:
      ui.message("Error Condition in Drive " + letter);
      break;
  }
}

std::string not_a_plain_file_message() {
  return dos::last_not_plain_file() + " Is Not a Plain File";
}

std::string unfinished_write_message(const Recovery& recovery) {
  // For a failed write on drive B that is write protected the text is "Unfinished Write on Drive
  // B: Disk Write Protected"; a directory that belongs to no drive leaves out the "on Drive" part.
  char here = drive_letter_of(recovery.directory);
  std::string on = here ? " on Drive " + std::string(1, here) : "";
  switch (recovery.state) {
    case Recovery::State::kWaiting:
      // A waiting write names the drive to bring back, not the one its record lies on.
      if (char needed = drive_letter_of(recovery.needed))
        return "Unfinished Write: Bring Back Drive " + std::string(1, needed);
      return "Unfinished Write: Its Other Drive Is Not in System";
    case Recovery::State::kFailed:
      if (recovery.error == dos::kWriteProtected)
        return "Unfinished Write" + on + ": Disk Write Protected";
      return "Unfinished Write" + on + " Cannot Be Finished";
    case Recovery::State::kDamaged:
      return "Unfinished Write" + on + ": Record Damaged";
    case Recovery::State::kClean:
      break;
  }
  return "";
}

// True means nothing was shown; false means the operator has already been given the message, so a
// caller need not show another.
bool no_unfinished_write(Ui& ui, char drive, bool afresh) {
  std::optional<Recovery> unfinished = dos::unfinished_write(drive, afresh);
  if (!unfinished) return true;
  ui.message(unfinished_write_message(*unfinished));
  return false;
}

}  // namespace arbill
