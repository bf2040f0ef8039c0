/*
 * Reads the settings file as a plain list of text lines in a fixed order, and builds that same
 * list for writing. The full reader takes the items one after another through one ItemReader, so
 * the order of its calls is the file format, and system_config_lines has to keep the same order.
 * Two smaller readers load the same lines but interpret just the one they need. An error from
 * loading the lines is passed on, a list that ends early gives 62, and a number that makes no
 * sense gives the damaged-file code.
 */
#include "system_config.hpp"

#include <cmath>

#include "config_text.hpp"
#include "dos_files.hpp"
#include "program.hpp"

namespace arbill {

namespace {
constexpr int kInputPastEnd = 62;
// No setting of the file (a baud rate, a line count, a colour) comes near this.
constexpr double kLargestSetting = 1000000000;

// Strips spaces only, so tabs stay. The empty tests guard back() and front(), and a text of
// nothing but blanks comes back empty.
std::string trim_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}
}  // namespace

std::string system_config_name(const std::string& program_path) {
  return program_path + "02SYCNF.TXM";
}

int read_system_config(const std::string& program_path, SystemConfig& config) {
  std::vector<std::string> lines;
  if (int error = dos::read_lines(system_config_name(program_path), lines)) return error;
  ItemReader items(std::move(lines));
  double count = 0;
  // The chain stops at the first item that is missing, with the items before it already stored.
  // After an error config is therefore partly filled and must not be used.
  bool ok = items.text(config.diskette) && items.text(config.item2) && items.text(config.title) &&
            items.text(config.item4) && items.text(config.edition_name) && items.number(count);
  if (!ok) return kInputPastEnd;
  // The count of texts that follow: no more than the file has lines.
  if (!std::isfinite(count) || count < 0 || count != std::floor(count) ||
      count > static_cast<double>(items.remaining()))
    return error_code::kDamagedFile;
  // Cleared so that reading into a config used before does not add to its old texts.
  config.extra_texts.clear();
  for (int i = 0; i < static_cast<int>(count); ++i) {
    std::string text;
    if (!items.text(text)) return kInputPastEnd;
    config.extra_texts.push_back(text);
  }
  ok = items.text(config.version_character) && items.text(config.version_first) &&
       items.text(config.version_second) && items.text(config.version_note) &&
       items.text(config.printer_id);
  if (!ok) return kInputPastEnd;
  for (double& number : config.numbers) {
    if (!items.number(number)) return kInputPastEnd;
    // The bound also fits an int, so a setting that passes here can be converted without overflow.
    if (!std::isfinite(number) || std::fabs(number) > kLargestSetting)
      return error_code::kDamagedFile;
  }
  return 0;
}

int read_installed_diskette(const std::string& program_path, int& diskette) {
  std::vector<std::string> lines;
  if (int error = dos::read_lines(system_config_name(program_path), lines)) return error;
  if (lines.empty()) return kInputPastEnd;
  double number = item_number(lines[0]);
  // Tested before the conversion, because turning an infinite or oversized double into an int is
  // undefined. A fraction is then dropped, so 2.9 becomes 2.
  if (!std::isfinite(number) || std::fabs(number) > kLargestSetting)
    return error_code::kDamagedFile;
  diskette = static_cast<int>(number);
  return 0;
}

int read_edition_name(const std::string& program_path, std::string& edition_name) {
  std::vector<std::string> lines;
  if (int error = dos::read_lines(system_config_name(program_path), lines)) return error;
  // The name is the fifth line, index 4. On an error the caller's text keeps its old value.
  if (lines.size() < 5) return kInputPastEnd;
  edition_name = lines[4];
  return 0;
}

// item2, item4 and extra_texts stay empty. Written out, this gives 6 lines with a count of 0, no
// extra texts, then 5 texts and 13 numbers, 24 lines in all.
SystemConfig default_system_config() {
  SystemConfig config;
  config.diskette = "1";
  config.title = "arbill Small Business Accounting";
  config.edition_name = "Accounts Receivable and Billing Edition";
  config.version_character = "1";
  config.version_first = "0";
  config.version_second = "1";
  config.version_note = "For Linux terminals";
  config.printer_id = "";
  using namespace system_number;
  config.numbers[kDiagnostic] = 0;
  config.numbers[kOutputDevice] = 0;
  config.numbers[kLeftMargin] = 0;
  config.numbers[kLinesPerPage] = 66;
  config.numbers[kPrinterType] = 2;
  config.numbers[kLineAdvance] = 0;
  config.numbers[kTopOfForm] = 0;
  config.numbers[kCrLf] = 1;
  config.numbers[kPrinterValue1] = 0;
  config.numbers[kPrinterValue2] = 6;
  config.numbers[kBaudRate] = 1200;
  config.numbers[kUpperCase] = 0;
  config.numbers[kReserved] = 0;
  return config;
}

// The count item comes from the vector's size, so it agrees with the texts written after it.
std::vector<std::string> system_config_lines(const SystemConfig& config) {
  std::vector<std::string> lines = {config.diskette, config.item2, config.title, config.item4,
                                    config.edition_name,
                                    number_item(static_cast<double>(config.extra_texts.size()))};
  lines.insert(lines.end(), config.extra_texts.begin(), config.extra_texts.end());
  for (const auto* text : {&config.version_character, &config.version_first,
                           &config.version_second, &config.version_note, &config.printer_id})
    lines.push_back(*text);
  for (double number : config.numbers) lines.push_back(number_item(number));
  return lines;
}

// "Accounts Receivable and Billing Edition" is cut at the E of "Edition", then at "and", and
// trimmed to "Accounts Receivable". Without a capital E the first cut keeps the whole name.
std::string title_word(const std::string& edition_name) {
  std::string word = edition_name.substr(0, edition_name.find('E'));
  if (size_t cut = word.find("and"); cut != std::string::npos) word = word.substr(0, cut);
  return trim_blanks(word);
}

}  // namespace arbill
