// The system configuration file "02SYCNF.TXM" on the program disk.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace arbill {

struct SystemConfig {
  std::string diskette;         // item 1: the program diskette holding this file
  std::string item2;
  std::string title;            // item 3: the installation title
  std::string item4;
  std::string edition_name;     // item 5
  std::vector<std::string> extra_texts;  // the counted texts after item 6
  std::string version_character;
  std::string version_first;
  std::string version_second;
  std::string version_note;
  std::string printer_id;       // default printer identification line
  // diagnostic, output device, left margin, lines per page, printer type,
  // line advance, top-of-form, CR/LF, first and second printer value, baud
  // rate, upper case, reserved
  std::array<double, 13> numbers{};
};

// Indexes of SystemConfig::numbers.
namespace system_number {
constexpr int kDiagnostic = 0;
constexpr int kOutputDevice = 1;
constexpr int kLeftMargin = 2;
constexpr int kLinesPerPage = 3;
constexpr int kPrinterType = 4;
constexpr int kLineAdvance = 5;
constexpr int kTopOfForm = 6;
constexpr int kCrLf = 7;
constexpr int kPrinterValue1 = 8;
constexpr int kPrinterValue2 = 9;
constexpr int kBaudRate = 10;
constexpr int kUpperCase = 11;
constexpr int kReserved = 12;
}  // namespace system_number

std::string system_config_name(const std::string& program_path);  // path + "02SYCNF.TXM"

// Whole file; a DOS error number or 0. A file that ends early is error 62.
int read_system_config(const std::string& program_path, SystemConfig& config);
// Item 1 only: the number of the installed program diskette.
int read_installed_diskette(const std::string& program_path, int& diskette);
// Items 1-5, keeping item 5.
int read_edition_name(const std::string& program_path, std::string& edition_name);

SystemConfig default_system_config();
std::vector<std::string> system_config_lines(const SystemConfig& config);

// The title word of the edition name: the part before its first capital E
// and, within that, before "and".
std::string title_word(const std::string& edition_name);

}  // namespace arbill
