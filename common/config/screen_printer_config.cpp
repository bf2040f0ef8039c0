#include "screen_printer_config.hpp"

#include <vector>

#include "config_text.hpp"
#include "dos_files.hpp"

namespace arbill {

namespace {
constexpr int kScreenCount = 7;
constexpr int kPrinterCount = 16;

int next_int(ItemReader& items) {
  double value = 0;
  items.number(value);
  return static_cast<int>(value);
}
}  // namespace

std::string screen_printer_config_name(const std::string& program_path) {
  return program_path + "99CPCNF.TXM";
}

int read_screen_printer_config(const std::string& program_path, ScreenSection& screen,
                               PrinterSection& printer) {
  std::vector<std::string> lines;
  if (int error = dos::read_lines(screen_printer_config_name(program_path), lines)) return error;
  ItemReader items(std::move(lines));
  int screen_count = next_int(items);
  screen.present = screen_count != 0;
  if (screen_count == kScreenCount) {
    for (int* value : {&screen.label, &screen.heading, &screen.data, &screen.paper,
                       &screen.inverse, &screen.width, &screen.mode})
      *value = next_int(items);
  } else {
    // A reader of the printer section skips the screen section by its count.
    std::string skipped;
    for (int i = 0; i < screen_count; ++i) items.text(skipped);
  }
  int printer_count = next_int(items);
  printer.present = printer_count != 0;
  if (printer.present) {
    items.text(printer.id_line);
    for (int* value : {&printer.printer_value1, &printer.crlf, &printer.top_of_form,
                       &printer.line_advance, &printer.printer_type, &printer.lines_per_page,
                       &printer.left_margin, &printer.baud_rate, &printer.upper_case,
                       &printer.control_count})
      *value = next_int(items);
    for (int& code : printer.controls) code = next_int(items);
  }
  return 0;
}

int write_screen_printer_config(const std::string& program_path, const ScreenSection& screen,
                                const PrinterSection& printer) {
  std::vector<std::string> lines;
  lines.push_back(number_item(screen.present ? kScreenCount : 0));
  if (screen.present)
    for (int value : {screen.label, screen.heading, screen.data, screen.paper, screen.inverse,
                      screen.width, screen.mode})
      lines.push_back(number_item(value));
  lines.push_back(number_item(printer.present ? kPrinterCount : 0));
  if (printer.present) {
    lines.push_back(printer.id_line);
    for (int value : {printer.printer_value1, printer.crlf, printer.top_of_form,
                      printer.line_advance, printer.printer_type, printer.lines_per_page,
                      printer.left_margin, printer.baud_rate, printer.upper_case,
                      printer.control_count})
      lines.push_back(number_item(value));
    for (int code : printer.controls) lines.push_back(number_item(code));
  }
  return dos::write_lines(screen_printer_config_name(program_path), lines);
}

}  // namespace arbill
