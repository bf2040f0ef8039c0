// First start of the system: the session block is filled from the system
// configuration file, the sign-on screen is shown and the menu is started.
#include <algorithm>
#include <vector>

#include "config/system_config.hpp"
#include "dates.hpp"
#include "queue_runner.hpp"
#include "system_values.hpp"

namespace arbill::queue {

namespace {

using namespace layout;

// In bytes: 12000 paragraphs of 16.
constexpr long kMemoryNeeded = 192000;
constexpr int kParagraph = 16;
constexpr int kMonochrome = 7;
constexpr int kTextWidth = 70;  // printer identification line, installation title

// The printer values of the session record and the system configuration
// number each one is taken from.
struct PrinterValueSource {
  int session_byte;
  int number;
};
constexpr PrinterValueSource kPrinterValues[] = {
    {ses::kOutputDevice, system_number::kOutputDevice},
    {ses::kLeftMargin, system_number::kLeftMargin},
    {ses::kLinesPerPage, system_number::kLinesPerPage},
    {ses::kPrinterType, system_number::kPrinterType},
    {ses::kLineAdvance, system_number::kLineAdvance},
    {ses::kTopOfForm, system_number::kTopOfForm},
    {ses::kCrLfOption, system_number::kCrLf},
    {ses::kPrinterValue1, system_number::kPrinterValue1},
    {ses::kPrinterValue2, system_number::kPrinterValue2},
    {ses::kUpperCase, system_number::kUpperCase},
    {ses::kReserved, system_number::kReserved},
};

// Drops the fraction and keeps the low eight bits, so that the value fits one byte of the session
// record: 66 stays 66, 300 becomes 44.
int byte_value(double number) { return static_cast<int>(number) & 0xFF; }

// The display mode follows the screen: 3 for 80 columns, 1 for 40, one less
// in black and white; a monochrome display stays what it is.
void write_screen_values(Session& session) {
  int mode = session.sys(sys::kDisplayMode);
  if (mode != kMonochrome) {
    bool black_and_white = mode == 0 || mode == 2;
    // Rebuilt from the width, keeping from the old mode only whether it was black and white (0 or
    // 2): mode 2 on a 40-column screen becomes 1 - 1 = 0, mode 0 on 80 columns becomes 3 - 1 = 2.
    // A width other than 40 counts as 80.
    mode = (session.sys(sys::kScreenWidth) == 40 ? 1 : 3) - (black_and_white ? 1 : 0);
    session.set_sys(sys::kDisplayMode, mode);
  }
}

void copy_screen_values(Session& session) {
  session.set_ses(ses::kScreenWidth, session.sys(sys::kScreenWidth));
  for (int i = 0; i < 4; ++i)
    session.set_ses(ses::kColourCopies + i, session.sys(sys::kLabelColour + i));
  session.set_ses(ses::kInverseCopy, session.sys(sys::kInverseColour));
  session.set_ses(ses::kDisplayModeCopy, session.sys(sys::kDisplayMode));
}

// The menu number comes from the configuration only when the programs run from diskettes; on other
// media it is 1.
int initial_menu(const Session& session, const SystemConfig& config) {
  if (session.sys(sys::kProgramMedia) != program_media::kDiskettes) return 1;
  return byte_value(numeric_value(config.diskette));
}

void check_memory(Program& program) {
  Session& session = program.session();
  // The header holds the memory size in 16-byte paragraphs, so 12000 of them are just enough and
  // 11999 (191984 bytes) are too few.
  long memory = static_cast<long>(session.word(session.header() + header::kMemory)) * kParagraph;
  if (memory >= kMemoryNeeded) return;
  Ui& ui = program.ui();
  ui.clear_screen();
  ui.centre_at(12, "INSUFFICIENT MEMORY", Colour::kHeading);
  program.end();
}

std::string version_text(const SystemConfig& config) {
  // An empty version character leaves nothing before the point; character "B" with the values 1
  // and 5 shows as "B.15".
  std::string character = config.version_character.substr(0, 1);
  return character + "." + std::to_string(byte_value(numeric_value(config.version_first))) +
         std::to_string(byte_value(numeric_value(config.version_second)));
}

void show_sign_on(Ui& ui, const SystemConfig& config) {
  ui.clear_screen();
  ui.centre_at(5, config.title.substr(0, kTextWidth), Colour::kHeading);
  ui.centre_at(7, config.edition_name, Colour::kLabel);
  ui.centre_at(8, "Version " + version_text(config));
  ui.centre_at(9, config.version_note);
}

// Only the system record stays; the link and session records are made
// directly below it. Three records of other sizes keep their contents.
void make_records(Session& session) {
  std::vector<uint8_t> link, record;
  bool keep_contents = false;
  if (session.record_count() == 3) {
    // Records are stacked downward, so a record's size is the distance from its own address to
    // that of the record made before it.
    int size2 = session.record_address(record::kSystem) - session.record_address(record::kLink);
    int size3 = session.record_address(record::kLink) - session.record_address(record::kSession);
    if (size2 != kLinkRecordSize || size3 != ses::kSize) {
      keep_contents = true;
      // The bytes are saved before the records are released, because the new ones are made over
      // the same space. Only the part that fits both sizes is taken; the rest of a longer new
      // record is not set here.
      for (int i = 0; i < std::min(size2, kLinkRecordSize); ++i)
        link.push_back(session.byte(session.record_address(record::kLink) + i));
      for (int i = 0; i < std::min(size3, ses::kSize); ++i)
        record.push_back(session.byte(session.record_address(record::kSession) + i));
    }
  }
  while (session.record_count() > 1) session.release_record();
  int link_at = session.allocate_record(kLinkRecordSize);
  int record_at = session.allocate_record(ses::kSize);
  if (keep_contents) {
    for (size_t i = 0; i < link.size(); ++i)
      session.set_byte(link_at + static_cast<int>(i), link[i]);
    for (size_t i = 0; i < record.size(); ++i)
      session.set_byte(record_at + static_cast<int>(i), record[i]);
  }
}

void fill_session_record(Session& session, const SystemConfig& config, int menu) {
  session.set_ses_text(ses::kCompanyCode, "XXXXXX", 6);
  session.set_ses_text(ses::kAsOfDate, kDatePlaceholder, 8);
  session.set_ses_text(ses::kTodayDate, kDatePlaceholder, 8);
  // Filler first: the title length and the printer identification lie in these two ranges and get
  // their real values further down, so both loops must stay ahead of those writes.
  for (int k = ses::kTitleLength; k < ses::kPrinterId; ++k) session.set_ses(k, 0);
  for (int k = ses::kPrinterId; k < ses::kPassword; ++k) session.set_ses(k, 'X');
  session.set_ses_text(ses::kPassword, "XXXXXX", 6);

  const auto& numbers = config.numbers;
  session.set_ses(ses::kDiagnostic, numbers[system_number::kDiagnostic] == 1 ? 1 : 0);
  for (const auto& value : kPrinterValues)
    session.set_ses(value.session_byte, byte_value(numbers[value.number]));
  session.set_ses_word(ses::kBaudRate, static_cast<int>(numbers[system_number::kBaudRate]));
  session.set_ses(ses::kProgramMediaCopy, session.sys(sys::kProgramMedia));
  session.set_ses(ses::kProgramDriveCopy, session.sys(sys::kProgramDrive));

  std::string printer_id = config.printer_id.substr(0, kTextWidth);
  session.set_ses_text(ses::kPrinterId, printer_id, static_cast<int>(printer_id.size()));
  // The text is written without padding, so the X filler stays behind a shorter one; this length
  // tells where the identification ends.
  session.set_ses(ses::kPrinterIdLength, static_cast<int>(printer_id.size()));
  session.set_ses(ses::kMenu, menu);
  session.set_ses_word(ses::kDirectoryCapacity, kDirectoryCapacityEntries);
  session.set_ses(ses::kEdition, kEditionNumber);
  // An empty version character is stored as a blank, where version_text shows nothing.
  session.set_ses(ses::kVersion,
                  config.version_character.empty() ? ' ' : config.version_character[0]);
  session.set_ses(ses::kVersion + 1, byte_value(numeric_value(config.version_first)));
  session.set_ses(ses::kVersion + 2, byte_value(numeric_value(config.version_second)));
  std::string title = config.title.substr(0, kTextWidth);
  session.set_ses_text(ses::kTitle, title, static_cast<int>(title.size()));
  session.set_ses(ses::kTitleLength, static_cast<int>(title.size()));
}

// One drive: that one. A fixed program disk holds the data too. Otherwise
// the first drive from A on that is not the program drive.
void choose_data_drive(Session& session) {
  char program_drive = static_cast<char>(session.sys(sys::kProgramDrive));
  int drives = 0;
  char only = 0, first_other = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (session.drive_kind(letter) == drive_kind::kNone) continue;
    ++drives;
    only = letter;
    if (letter != program_drive && first_other == 0) first_other = letter;
  }
  char data_drive = first_other;
  // The single drive is tested first, so it is taken even if it is not the program drive. With
  // program drive A and drives A and B the data goes to B; with a fixed program disk C and drives
  // A and C it stays on C.
  if (drives == 1)
    data_drive = only;
  else if (session.drive_kind(program_drive) == drive_kind::kFixedDisk)
    data_drive = program_drive;
  // data_drive is still 0 only when no letter reported a drive; the program drive is then used.
  session.set_ses(ses::kDataDrive, data_drive != 0 ? data_drive : program_drive);
}

}  // namespace

// The order matters: the display mode is settled before it is copied, memory is checked before the
// sign-on screen and the new records, and the records are made before they are filled. The
// settings are reloaded once the session record holds its values, and the menu program takes over
// last.
void first_start(Program& program) {
  Session& session = program.session();
  session.set_sys(sys::kFilled, kSessionFilled);
  write_screen_values(session);
  // With fewer than three records there is no session record to copy into yet.
  if (session.record_count() >= 3) copy_screen_values(session);
  SystemConfig config;
  must(read_system_config(session.program_path(), config));
  int menu = initial_menu(session, config);
  check_memory(program);
  show_sign_on(program.ui(), config);
  make_records(session);
  fill_session_record(session, config, menu);
  // Copied again because make_records has replaced the session record since the first copy.
  copy_screen_values(session);
  choose_data_drive(session);
  program.reload_settings();
  program.hand_off("MNU");
}

}  // namespace arbill::queue
