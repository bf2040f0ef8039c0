#include "installation.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace arbill {

namespace {

std::string trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

std::string absolute(const std::string& home, const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return home + "/" + path;
}

class LineParser {
 public:
  LineParser(Installation& installation, int line_number)
      : installation_(installation), line_number_(line_number) {}

  void parse(const std::string& key, const std::string& value) {
    if (key.rfind("drive ", 0) == 0 || key.rfind("drive\t", 0) == 0) return parse_drive(key, value);
    if (key == "program_drive") installation_.program_drive = letter(value);
    else if (key == "program_media") installation_.program_media = number(value, 0, 255);
    else if (key == "shared_data") installation_.shared_data = number(value, 0, 255);
    else if (key == "os_version") parse_os_version(value);
    else if (key == "screen_width") {
      installation_.screen_width = number(value, 40, 80);
      if (installation_.screen_width != 40 && installation_.screen_width != 80)
        fail("screen_width must be 40 or 80");
    } else if (key == "display_mode") {
      installation_.display_mode = number(value, 0, 7);
      int mode = installation_.display_mode;
      if (mode != 0 && mode != 1 && mode != 2 && mode != 3 && mode != 7)
        fail("display_mode must be 3, 2, 1, 0 or 7");
    } else if (key == "colors") parse_colors(value);
    else if (key == "key_name") installation_.key_name = text(value, 11);
    else if (key == "key_prefix") installation_.key_prefix = text(value, 5);
    else if (key == "printer_parallel") installation_.printer_parallel = text(value, 4096);
    else if (key == "printer_serial") installation_.printer_serial = text(value, 4096);
    else if (key == "no_password_marker") installation_.no_password_marker = text(value, 6);
    else fail("unknown key '" + key + "'");
  }

 private:
  [[noreturn]] void fail(const std::string& why) const {
    throw InstallationError("arbill.conf line " + std::to_string(line_number_) + ": " + why);
  }

  char letter(const std::string& value) const {
    if (value.size() != 1 || value[0] < 'A' || value[0] > 'Z')
      fail("expected a drive letter A-Z, got '" + value + "'");
    return value[0];
  }

  int number(const std::string& value, int low, int high) const {
    char* end = nullptr;
    long parsed = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || parsed < low || parsed > high)
      fail("expected a number from " + std::to_string(low) + " to " + std::to_string(high) +
           ", got '" + value + "'");
    return static_cast<int>(parsed);
  }

  std::string text(const std::string& value, size_t longest) const {
    if (value.empty()) fail("missing value");
    if (value.size() > longest) fail("value longer than " + std::to_string(longest) + " characters");
    return value;
  }

  void parse_os_version(const std::string& value) {
    size_t point = value.find('.');
    std::string major = value.substr(0, point);
    std::string minor = point == std::string::npos ? "0" : value.substr(point + 1);
    if (minor.size() == 1) minor += "0";
    if (minor.size() != 2) fail("os_version must look like 3.30");
    installation_.os_major = number(major, 0, 255);
    installation_.os_minor = number(minor, 0, 99);
  }

  void parse_colors(const std::string& value) {
    auto list = words(value);
    if (list.size() != 5) fail("colors takes five numbers: label heading data paper inverse");
    for (size_t i = 0; i < 5; ++i) installation_.colors[i] = number(list[i], 0, 31);
  }

  void parse_drive(const std::string& key, const std::string& value) {
    auto key_words = words(key);
    if (key_words.size() != 2) fail("expected 'drive X = directory [options]'");
    DriveSpec drive;
    drive.letter = letter(key_words[1]);
    auto list = words(value);
    if (list.empty()) fail("drive " + key_words[1] + " needs a directory");
    drive.directory = absolute(installation_.home, list[0]);
    for (size_t i = 1; i < list.size(); ++i) {
      const std::string& option = list[i];
      if (option == "readonly") drive.readonly = true;
      else if (option == "notready") drive.notready = true;
      else if (option.rfind("kind=", 0) == 0) drive.kind = number(option.substr(5), 1, 255);
      else if (option.rfind("capacity=", 0) == 0) {
        std::string bytes = option.substr(9);
        char* end = nullptr;
        unsigned long long parsed = std::strtoull(bytes.c_str(), &end, 10);
        if (bytes.empty() || *end != '\0') fail("capacity must be a number of bytes");
        drive.capacity = parsed;
      } else fail("unknown drive option '" + option + "'");
    }
    for (auto& existing : installation_.drives)
      if (existing.letter == drive.letter) fail("drive " + key_words[1] + " given twice");
    installation_.drives.push_back(drive);
  }

  Installation& installation_;
  int line_number_;
};

}  // namespace

const DriveSpec* Installation::drive(char letter) const {
  for (const auto& spec : drives)
    if (spec.letter == letter) return &spec;
  return nullptr;
}

std::string Installation::printer_target(const std::string& setting) const {
  if (!setting.empty() && setting[0] == '|') return setting;
  return absolute(home, setting);
}

std::string default_installation_text() {
  return "# arbill installation\n"
         "program_drive = A\n"
         "drive A = disks/a kind=1   # the program disk, always in\n"
         "drive C = disks/c kind=2   # the fixed disk holding the company data\n"
         "program_media = 2\n"
         "shared_data = 0\n"
         "os_version = 3.30\n"
         "screen_width = 80\n"
         "display_mode = 3\n"
         "colors = 7 15 14 1 7\n"
         "key_name = ENTER\n"
         "key_prefix = F\n"
         "printer_parallel = printer/lpt1.txt\n"
         "printer_serial = printer/com1.txt\n";
}

std::string default_home() {
  if (const char* home = std::getenv("ARBILL_HOME"); home && *home) return home;
  const char* user_home = std::getenv("HOME");
  return std::string(user_home ? user_home : ".") + "/.local/share/arbill";
}

Installation parse_installation(const std::string& text, const std::string& home) {
  Installation installation;
  installation.home = home;
  std::istringstream in(text);
  int line_number = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    line = trim(line);
    if (line.empty()) continue;
    size_t equals = line.find('=');
    if (equals == std::string::npos)
      throw InstallationError("arbill.conf line " + std::to_string(line_number) +
                              ": expected 'key = value'");
    LineParser(installation, line_number).parse(trim(line.substr(0, equals)),
                                                 trim(line.substr(equals + 1)));
  }
  if (installation.drives.empty()) {
    installation.drives.push_back({'A', absolute(home, "disks/a"), 1, std::nullopt, false, false});
    installation.drives.push_back({'C', absolute(home, "disks/c"), 2, std::nullopt, false, false});
  }
  if (!installation.drive(installation.program_drive))
    throw InstallationError(std::string("arbill.conf: the program drive ") +
                            installation.program_drive + " has no drive line");
  return installation;
}

Installation load_installation(const std::string& home) {
  std::ifstream in(home + "/arbill.conf", std::ios::binary);
  if (!in) throw InstallationError("cannot read " + home + "/arbill.conf");
  std::stringstream text;
  text << in.rdbuf();
  return parse_installation(text.str(), home);
}

}  // namespace arbill
