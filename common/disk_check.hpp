// The data-disk check made before a queue is run (and before a company is
// created or renamed): can the data drive be written, and is there room?
#pragma once

#include <string>

#include "commit/recovery.hpp"
#include "ui.hpp"

namespace arbill {

namespace disk_check {
constexpr int kUsable = 0;
constexpr int kBackToMenu = 1;  // the operator chose not to run at the disk-full caution
// Any other result is the DOS error number whose message has been shown:
// 61 disk full, 70 write protected, 71 not ready, 76 path not found.
}  // namespace disk_check

// drive_kind is the data drive's drive-table entry; 2 is a fixed disk.
// caution_shown, when given, is set when the disk-full caution took the screen.
int check_data_disk(Ui& ui, char drive_letter, int drive_kind, bool* caution_shown = nullptr);

// The message line for a DOS error met while writing to the data drive.
void show_data_disk_error(Ui& ui, char drive_letter, int error);

// What keeps a drive whose company write cannot be finished yet from being
// used, in the system's words: "Unfinished Write: Bring Back Drive D".
std::string unfinished_write_message(const Recovery& recovery);

// A file of a drive that the file services refused as no plain file of its
// own (a link, a second name, a directory ...), named: "A-ACME01.J Is Not a
// Plain File". Someone made it so; the operator must see it.
std::string not_a_plain_file_message();

// Refuses, with that message, a drive holding a company write that cannot
// be finished yet; true when the drive can be used. Afresh, the drive is
// recovered again first (sign-in: another disk may be in it now).
bool no_unfinished_write(Ui& ui, char drive_letter, bool afresh = false);

}  // namespace arbill
