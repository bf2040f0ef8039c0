/*
 * Builds a fresh session block in a mapped segment from the installation's values. The order of
 * steps matters: the segment is cleared, the header gets the far pointer and directory offset, the
 * directory gets the system record's address, and only then can set_sys find that record to fill
 * it. The link and session records are not made here, so their accessors have nothing to work on
 * until they are allocated.
 */
#include "session_block.hpp"

#include <cstring>

namespace arbill {

namespace {

using namespace layout;

// The printer items of the configuration dialog in code order, each on the
// first free row below the previous item's text lines.
struct PrinterItemRow {
  int code;
  int row;
};
constexpr PrinterItemRow kPrinterItemRows[10] = {
    {1, 4},  {2, 6},  {3, 7},  {4, 8},  {5, 10},
    {6, 12}, {7, 13}, {8, 16}, {9, 17}, {10, 18},
};

// Counted in 16-byte paragraphs, 40960 * 16 = 655360 bytes, which lets the size fit a 16-bit word.
constexpr int kMemoryParagraphs = 40960;  // 640 KiB
constexpr int kScrollSpeed = 100;

void lay_out_header(Session& session, const Installation& installation) {
  int head = segment_plan::kHeader;
  // Goes in first because header() reads this word to find the block.
  session.set_word(kFarPointer, head);
  std::memcpy(session.raw() + head, "TXM", 3);
  session.set_word(head + header::kServiceTable, segment_plan::kServiceTable);
  session.set_word(head + header::kDirectory, segment_plan::kDirectory);
  session.set_byte(head + header::kMode, 1);
  session.set_byte(head + header::kOsMajor, installation.os_major);
  session.set_byte(head + header::kOsMinor, installation.os_minor);
  session.set_word(head + header::kSpeed, kScrollSpeed);
  session.set_counted_text(head + header::kKeyPrefix, installation.key_prefix);
  session.set_word(head + header::kMemory, kMemoryParagraphs);
  // Two parallel tables share one index: item 5 puts its code at header byte 95 and its row, 10,
  // at byte 105.
  for (int i = 0; i < 10; ++i) {
    session.set_byte(head + header::kPrinterItems + i, kPrinterItemRows[i].code);
    session.set_byte(head + header::kPrinterRows + i, kPrinterItemRows[i].row);
  }
}

// The record directory with the system record alone.
void lay_out_record_directory(Session& session) {
  int directory = segment_plan::kDirectory;
  session.set_byte(directory, 1);
  // The address of record n sits 2n bytes below the count byte, so the directory grows downward as
  // records are added.
  session.set_word(directory - 2, segment_plan::kSystemRecord);
}

void fill_system_record(Session& session, const Installation& installation) {
  auto set = [&](int offset, int value) { session.set_sys(offset, value); };
  set(sys::kLength, sys::kSize);
  set(sys::kProgramMedia, installation.program_media);
  set(sys::kProgramDrive, installation.program_drive);
  // The five colours fill bytes 3 to 7 in the order label, heading, data, paper, inverse.
  for (int i = 0; i < 5; ++i) set(sys::kLabelColour + i, installation.colors[i]);
  set(sys::kScreenWidth, installation.screen_width);
  set(sys::kDisplayMode, installation.display_mode);
  set(sys::kPathSeparator, '\\');
  // Letters must be A to Z: C lands on byte 16. Drives not listed keep the 0 from the clearing,
  // which is kNone, and a repeated letter takes its last kind.
  for (const auto& drive : installation.drives)
    set(sys::kDriveTable + (drive.letter - 'A'), drive.kind);
  set(sys::kMessageRow, 24);
  set(sys::kExtendedKey, 0);
  set(sys::kFunctionKeyOffset, 58);
  session.set_counted_text(session.record_address(record::kSystem) + sys::kKeyName,
                           installation.key_name);
  set(sys::kDisplayLimit, 0);
  set(sys::kFilled, 0);
  set(sys::kSharedData, installation.shared_data);
}

}  // namespace

void lay_out_session_block(Session& session, const Installation& installation) {
  std::memset(session.raw(), 0, kSegmentSize);
  lay_out_header(session, installation);
  lay_out_record_directory(session);
  fill_system_record(session, installation);
}

}  // namespace arbill
