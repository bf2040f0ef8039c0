// The screen and printer configuration file "99CPCNF.TXM" on the program disk:
// a screen section and a printer section, each led by its count item. Saving
// one section writes the other back exactly as the file held it.
#pragma once

#include <string>
#include <vector>

namespace arbill {

class Session;

struct ScreenSection {
  int label = 7, heading = 15, data = 14, paper = 1, inverse = 7;
  int width = 80;
  int mode = 1;  // 1 colour, 2 black and white
};

namespace screen_mode {
constexpr int kColour = 1;
constexpr int kBlackAndWhite = 2;
}  // namespace screen_mode

// The printer values as the session record and the file keep them: the
// options are the stored codes (0-based), the printer type 2 or 3.
struct PrinterSection {
  std::string id_line;
  int printer_value1 = 0;
  int crlf = 1;          // 0 CR, 1 CR LF, 2 LF CR
  int top_of_form = 0;   // 0 count lines, 1 form feeds
  int line_advance = 0;  // 0 null, 1 space
  int printer_type = 2;  // 2 parallel, 3 serial
  int lines_per_page = 66;
  int left_margin = 0;
  int baud_rate = 1200;
  int upper_case = 0;
  std::vector<int> controls;  // at most five codes 0-255, in the order entered
};

// The ranges of the printer values.
namespace printer_limits {
constexpr int kFewestLines = 11;
constexpr int kMostLines = 199;
constexpr int kWidestMargin = 40;
constexpr int kMostControls = 5;
constexpr int kHighestCode = 255;
constexpr int kLongestIdLine = 70;
}  // namespace printer_limits
bool is_baud_rate(int value);

// The items of each section as the file holds them, without the count item;
// a section never saved has none.
struct ScreenPrinterFile {
  std::vector<std::string> screen_items;
  std::vector<std::string> printer_items;
};

std::string screen_printer_config_name(const std::string& program_path);

// 0, or the DOS error number; a file whose counts run past its end is error
// 62, as the system configuration reader gives for a short file.
int read_screen_printer_file(const std::string& program_path, ScreenPrinterFile& file);
int write_screen_printer_file(const std::string& program_path, const ScreenPrinterFile& file);

// A section's values; false when it was never saved or holds a value out of
// its range (a file from elsewhere is never taken on trust).
bool screen_section_of(const ScreenPrinterFile& file, ScreenSection& screen);
bool printer_section_of(const ScreenPrinterFile& file, PrinterSection& printer);
void set_screen_section(ScreenPrinterFile& file, const ScreenSection& screen);
void set_printer_section(ScreenPrinterFile& file, const PrinterSection& printer);

// Saving one section: the file is read so that the other section is kept as
// it was (a missing file gives an empty one); a file that cannot be read is
// not written over. 0, or the DOS error number.
int save_screen_section(const std::string& program_path, const ScreenSection& screen);
int save_printer_section(const std::string& program_path, const PrinterSection& printer);

// The values as the session block holds them: the screen in the system
// record (bytes 3-9) with its copies in the session record, the printer in
// the session record (bytes 32-49, 25 and 106 ff.).
ScreenSection screen_values_of(const Session& session);
void set_screen_values(Session& session, const ScreenSection& screen);
PrinterSection printer_values_of(const Session& session);
void set_printer_values(Session& session, const PrinterSection& printer);

// The display mode of a width and a mode: 3 for 80 columns, 1 for 40, one
// less in black and white.
int display_mode_of(int width, int mode);

}  // namespace arbill
