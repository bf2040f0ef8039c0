// The screen and printer configuration file "99CPCNF.TXM" on the program disk:
// a screen section and a printer section, each led by its count item.
#pragma once

#include <array>
#include <string>

namespace arbill {

struct ScreenSection {
  bool present = false;  // count 7; absent when the count is 0
  int label = 7, heading = 15, data = 14, paper = 1, inverse = 7;
  int width = 80;
  int mode = 1;  // 1 colour, 2 black and white
};

struct PrinterSection {
  bool present = false;  // count 16
  std::string id_line;
  int printer_value1 = 0;
  int crlf = 1;
  int top_of_form = 0;
  int line_advance = 0;
  int printer_type = 2;
  int lines_per_page = 66;
  int left_margin = 0;
  int baud_rate = 1200;
  int upper_case = 0;
  int control_count = 0;
  std::array<int, 5> controls{};
};

std::string screen_printer_config_name(const std::string& program_path);

// Reads both sections; a missing file gives its DOS error number.
int read_screen_printer_config(const std::string& program_path, ScreenSection& screen,
                               PrinterSection& printer);
int write_screen_printer_config(const std::string& program_path, const ScreenSection& screen,
                                const PrinterSection& printer);

}  // namespace arbill
