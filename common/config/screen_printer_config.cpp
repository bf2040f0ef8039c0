/*
 * Moves screen and printer settings between three forms: the lines of the file, the ScreenSection
 * and PrinterSection values, and the session block. Splitting the file checks only the section
 * counts; the values are checked when a section is taken out, so bad values in one section leave
 * the other usable. Saving a section rereads the file and replaces only that section's items,
 * carrying the other's over as text. The session functions do not repeat the file's range checks,
 * so their callers have to supply values within range.
 */
#include "screen_printer_config.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "commit/company_write.hpp"
#include "config_text.hpp"
#include "dos_files.hpp"
#include "session.hpp"

namespace arbill {

namespace {

using namespace layout;

// Five colours, the width and the mode. A section with any other number of items is refused.
constexpr int kScreenCount = 7;
// The identification line, nine values, the count of control characters and five places for them:
// 1 + 9 + 1 + 5.
constexpr int kPrinterCount = 16;
constexpr int kInputPastEnd = 62;
constexpr int kHighestColour = 15;
constexpr int kBaudRates[] = {75, 110, 150, 300, 600, 1200, 1800, 2400, 4800, 9600};

// A whole number from low to high, or false.
bool whole_in(const std::string& item, int low, int high, int& out) {
  double value = item_number(item);
  // These tests come before the cast because converting a double outside the range of int is
  // undefined. NaN is refused as well, since it is unequal even to itself. out keeps its old value
  // on false.
  if (value != std::floor(value) || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

// One section: its count item, then that many items.
bool read_section(const std::vector<std::string>& lines, size_t& next,
                  std::vector<std::string>& items) {
  items.clear();
  if (next >= lines.size()) return false;
  int count = 0;
  // next moves past the count item here, so it then points at the section's first item. Limiting
  // the count to the number of lines keeps the sum below small.
  if (!whole_in(lines[next++], 0, static_cast<int>(lines.size()), count)) return false;
  // A count of 7 with only five lines left is refused; a count of 0 is a valid, empty section.
  if (next + static_cast<size_t>(count) > lines.size()) return false;
  items.assign(lines.begin() + static_cast<long>(next),
               lines.begin() + static_cast<long>(next + count));
  next += static_cast<size_t>(count);
  return true;
}

// An empty section still writes its count of 0; without it the reader would take the next
// section's count for this one's.
void write_section(const std::vector<std::string>& items, std::vector<std::string>& lines) {
  lines.push_back(number_item(static_cast<double>(items.size())));
  lines.insert(lines.end(), items.begin(), items.end());
}

// The cast matters where char is signed: characters from 128 up would be negative there and fail
// the test as if they were control characters.
bool printable(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 32; });
}

// The sections of the file's lines; 62 when a count runs past the end.
int parse_screen_printer_file(const std::vector<std::string>& lines, ScreenPrinterFile& file) {
  // The same index runs through both sections, so the printer's count is looked for right after
  // the last screen item. Lines after the printer section are ignored.
  size_t next = 0;
  if (!read_section(lines, next, file.screen_items) ||
      !read_section(lines, next, file.printer_items))
    return kInputPastEnd;
  return 0;
}

std::vector<std::string> screen_printer_lines(const ScreenPrinterFile& file) {
  std::vector<std::string> lines;
  write_section(file.screen_items, lines);
  write_section(file.printer_items, lines);
  return lines;
}

// Saving one section: the file as it is when the save is written (a missing
// file holds no sections) with that section set. Two terminals saving at
// once each keep the other's section, as the file is read and written
// under the program drive's write lock.
int save_section(const std::string& program_path,
                 const std::function<void(ScreenPrinterFile&)>& set_section) {
  CompanyWrite write;
  write.update(screen_printer_config_name(program_path),
               [&](const std::vector<uint8_t>* now, std::vector<uint8_t>& contents) {
                 // Starts with both sections empty, so when there is no file yet the section not
                 // being saved is written as a count of 0.
                 ScreenPrinterFile file;
                 if (now)
                   if (int error = parse_screen_printer_file(dos::lines_of(*now), file))
                     return error;
                 // Has to follow the parsing, which would otherwise replace the new section with
                 // the one from the file.
                 set_section(file);
                 contents = dos::crlf_bytes(screen_printer_lines(file));
                 return 0;
               });
  return write.commit();
}

}  // namespace

bool is_baud_rate(int value) {
  return std::find(std::begin(kBaudRates), std::end(kBaudRates), value) != std::end(kBaudRates);
}

// The name is joined on as it stands, so program_path has to end with its own drive colon or
// backslash.
std::string screen_printer_config_name(const std::string& program_path) {
  return program_path + "99CPCNF.TXM";
}

// Success means only that the counts fit the lines; the values still have to pass
// screen_section_of or printer_section_of.
int read_screen_printer_file(const std::string& program_path, ScreenPrinterFile& file) {
  std::vector<std::string> lines;
  if (int error = dos::read_lines(screen_printer_config_name(program_path), lines)) return error;
  return parse_screen_printer_file(lines, file);
}

// Replaces both sections with those given, without rereading the file first; save_section is the
// way to change just one.
int write_screen_printer_file(const std::string& program_path, const ScreenPrinterFile& file) {
  return dos::write_lines(screen_printer_config_name(program_path), screen_printer_lines(file));
}

bool screen_section_of(const ScreenPrinterFile& file, ScreenSection& screen) {
  const auto& items = file.screen_items;
  if (items.size() != kScreenCount) return false;
  // Values collect in a local copy, so the caller's screen is unchanged when a later item is
  // refused.
  ScreenSection read;
  // The order of the pointers is the order of the items in the file and must match
  // set_screen_section.
  int* colours[] = {&read.label, &read.heading, &read.data, &read.paper, &read.inverse};
  for (size_t i = 0; i < 5; ++i)
    if (!whole_in(items[i], 0, kHighestColour, *colours[i])) return false;
  // The range alone would let 60 through, so the two permitted widths are tested as well.
  if (!whole_in(items[5], 40, 80, read.width) || (read.width != 40 && read.width != 80))
    return false;
  if (!whole_in(items[6], screen_mode::kColour, screen_mode::kBlackAndWhite, read.mode))
    return false;
  screen = read;
  return true;
}

bool printer_section_of(const ScreenPrinterFile& file, PrinterSection& printer) {
  using namespace printer_limits;
  const auto& items = file.printer_items;
  if (items.size() != kPrinterCount) return false;
  PrinterSection read;
  read.id_line = items[0];
  if (read.id_line.size() > kLongestIdLine || !printable(read.id_line)) return false;
  int count = 0;
  // The chain stops at the first bad item, and is_baud_rate relies on whole_in having stored the
  // rate just before it. The last test bounds count, which the loop below uses as an index.
  bool in_range =
      whole_in(items[1], 0, 255, read.printer_value1) && whole_in(items[2], 0, 2, read.crlf) &&
      whole_in(items[3], 0, 1, read.top_of_form) && whole_in(items[4], 0, 1, read.line_advance) &&
      whole_in(items[5], 2, 3, read.printer_type) &&
      whole_in(items[6], kFewestLines, kMostLines, read.lines_per_page) &&
      whole_in(items[7], 0, kWidestMargin, read.left_margin) &&
      whole_in(items[8], 0, 65535, read.baud_rate) && is_baud_rate(read.baud_rate) &&
      whole_in(items[9], 0, 1, read.upper_case) && whole_in(items[10], 0, kMostControls, count);
  if (!in_range) return false;
  // Only the places in use are read and checked. With count at most 5, the highest index is 11 + 4
  // = 15, the last of the sixteen items.
  for (int i = 0; i < count; ++i) {
    int code = 0;
    if (!whole_in(items[11 + static_cast<size_t>(i)], 0, kHighestCode, code)) return false;
    read.controls.push_back(code);
  }
  printer = read;
  return true;
}

// The items go out in the order screen_section_of reads them by index.
void set_screen_section(ScreenPrinterFile& file, const ScreenSection& screen) {
  file.screen_items.clear();
  for (int value : {screen.label, screen.heading, screen.data, screen.paper, screen.inverse,
                    screen.width, screen.mode})
    file.screen_items.push_back(number_item(value));
}

// controls may hold at most five codes: its full size is written as the count, while only five
// places follow. With the codes 27 and 15 the section ends 2, 27, 15, 0, 0, 0.
void set_printer_section(ScreenPrinterFile& file, const PrinterSection& printer) {
  auto& items = file.printer_items;
  items.clear();
  items.push_back(printer.id_line);
  for (int value :
       {printer.printer_value1, printer.crlf, printer.top_of_form, printer.line_advance,
        printer.printer_type, printer.lines_per_page, printer.left_margin, printer.baud_rate,
        printer.upper_case, static_cast<int>(printer.controls.size())})
    items.push_back(number_item(value));
  // Places without a character hold 0.
  for (int i = 0; i < printer_limits::kMostControls; ++i)
    items.push_back(number_item(i < static_cast<int>(printer.controls.size())
                                    ? printer.controls[static_cast<size_t>(i)]
                                    : 0));
}

int save_screen_section(const std::string& program_path, const ScreenSection& screen) {
  return save_section(program_path,
                      [&](ScreenPrinterFile& file) { set_screen_section(file, screen); });
}

int save_printer_section(const std::string& program_path, const PrinterSection& printer) {
  return save_section(program_path,
                      [&](ScreenPrinterFile& file) { set_printer_section(file, printer); });
}

// ---- the values in the session block ----

int display_mode_of(int width, int mode) {
  // The colour mode is the base and black and white is one below it, so 80 columns in black and
  // white give 3 - 1 = 2.
  int colour_mode = width == 40 ? 1 : 3;
  return mode == screen_mode::kBlackAndWhite ? colour_mode - 1 : colour_mode;
}

ScreenSection screen_values_of(const Session& session) {
  ScreenSection screen;
  screen.label = session.sys(sys::kLabelColour);
  screen.heading = session.sys(sys::kHeadingColour);
  screen.data = session.sys(sys::kDataColour);
  screen.paper = session.sys(sys::kPaperColour);
  screen.inverse = session.sys(sys::kInverseColour);
  // Any stored width but 40 counts as 80, so the result is a width the file's reader accepts.
  screen.width = session.sys(sys::kScreenWidth) == 40 ? 40 : 80;
  int display = session.sys(sys::kDisplayMode);
  // Undoes display_mode_of: 0 and 2 are the black-and-white modes of 40 and 80 columns, and any
  // other value is taken as colour.
  screen.mode = display == 0 || display == 2 ? screen_mode::kBlackAndWhite : screen_mode::kColour;
  return screen;
}

// Each value goes to the system record and to its copy in the session record, so that the two
// agree. screen_values_of reads only the system record.
void set_screen_values(Session& session, const ScreenSection& screen) {
  int display = display_mode_of(screen.width, screen.mode);
  int colours[] = {screen.label, screen.heading, screen.data, screen.paper};
  // Depends on label, heading, data and paper lying next to each other in this order in both
  // records. The inverse colour has places of its own and is set separately.
  for (int i = 0; i < 4; ++i) {
    session.set_sys(sys::kLabelColour + i, colours[i]);
    session.set_ses(ses::kColourCopies + i, colours[i]);
  }
  session.set_sys(sys::kInverseColour, screen.inverse);
  session.set_ses(ses::kInverseCopy, screen.inverse);
  session.set_sys(sys::kScreenWidth, screen.width);
  session.set_ses(ses::kScreenWidth, screen.width);
  session.set_sys(sys::kDisplayMode, display);
  session.set_ses(ses::kDisplayModeCopy, display);
}

PrinterSection printer_values_of(const Session& session) {
  PrinterSection printer;
  // The stored length is capped so that a larger value cannot read beyond the 70 characters of the
  // field.
  int length = std::min(session.ses(ses::kPrinterIdLength), printer_limits::kLongestIdLine);
  printer.id_line = session.ses_text(ses::kPrinterId, length);
  printer.printer_value1 = session.ses(ses::kPrinterValue1);
  printer.crlf = session.ses(ses::kCrLfOption);
  printer.top_of_form = session.ses(ses::kTopOfForm);
  printer.line_advance = session.ses(ses::kLineAdvance);
  printer.printer_type = session.ses(ses::kPrinterType);
  printer.lines_per_page = session.ses(ses::kLinesPerPage);
  printer.left_margin = session.ses(ses::kLeftMargin);
  // Kept as a word because rates such as 9600 do not fit in a byte.
  printer.baud_rate = session.ses_word(ses::kBaudRate);
  printer.upper_case = session.ses(ses::kUpperCase);
  // Capped at the five places there are, so a larger stored count does not read into what follows
  // them.
  int count = std::min(session.ses(ses::kControlCount), printer_limits::kMostControls);
  for (int i = 0; i < count; ++i)
    printer.controls.push_back(session.ses(ses::kControlCharacters + i));
  return printer;
}

void set_printer_values(Session& session, const PrinterSection& printer) {
  // A longer line is cut to 70 characters, and the length stored is that of the cut text, so
  // printer_values_of reads back just what was kept.
  int length = static_cast<int>(
      std::min(printer.id_line.size(), static_cast<size_t>(printer_limits::kLongestIdLine)));
  session.set_ses(ses::kPrinterIdLength, length);
  session.set_ses_text(ses::kPrinterId, printer.id_line.substr(0, static_cast<size_t>(length)),
                       printer_limits::kLongestIdLine);
  session.set_ses(ses::kPrinterValue1, printer.printer_value1);
  session.set_ses(ses::kCrLfOption, printer.crlf);
  session.set_ses(ses::kTopOfForm, printer.top_of_form);
  session.set_ses(ses::kLineAdvance, printer.line_advance);
  session.set_ses(ses::kPrinterType, printer.printer_type);
  session.set_ses(ses::kLinesPerPage, printer.lines_per_page);
  session.set_ses(ses::kLeftMargin, printer.left_margin);
  session.set_ses_word(ses::kBaudRate, printer.baud_rate);
  session.set_ses(ses::kUpperCase, printer.upper_case);
  int count = std::min(static_cast<int>(printer.controls.size()), printer_limits::kMostControls);
  session.set_ses(ses::kControlCount, count);
  // All five places are written, not only those in use: with two codes the last three become 0, so
  // no code of an earlier setting stays behind.
  for (int i = 0; i < printer_limits::kMostControls; ++i)
    session.set_ses(ses::kControlCharacters + i,
                    i < count ? printer.controls[static_cast<size_t>(i)] : 0);
}

}  // namespace arbill
