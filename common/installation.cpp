/*
 * Builds an Installation from the text of arbill.conf, starting from the defaults in the struct
 * and replacing a setting when its key appears. Control runs from load_installation, which reads
 * the file, to parse_installation, which drops comments, splits lines at '=' and catches repeated
 * keys, and on to a LineParser made for one line, which checks the value and stores it. Checks
 * that need several settings together wait until the last line is read, so keys may come in
 * whatever order. A refused setting leaves by InstallationError, and the caller never receives a
 * half-filled result.
 */
#include "installation.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <sstream>

namespace arbill {

namespace {

// An installation file is a few dozen lines.
constexpr off_t kLongestConf = 1 << 20;

// The carriage return counts as a blank, so a file with CR LF line ends parses like one with LF
// alone. Text of blanks only becomes empty, which callers take as a line to skip or a missing
// value.
std::string trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

// A run of blanks or tabs is one separator, so no word is ever empty. There is no quoting: the
// directory of a drive line ends at its first blank, and what follows is read as options.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}

// Joins by text alone, without looking at the disk: under home /h, disks/a becomes /h/disks/a, and
// ".." stays as written.
std::string absolute(const std::string& home, const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return home + "/" + path;
}

// A whole number written as digits alone: no sign, no blanks, no point.
bool whole_number(const std::string& text, uint64_t highest, uint64_t& value) {
  // Nineteen digits reach at most 9999999999999999999, below the 64-bit limit of about 1.8e19, so
  // the multiplication in the loop cannot wrap. Leading zeros count toward the nineteen.
  if (text.empty() || text.size() > 19) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  // value has been overwritten even when the answer is false, so a caller may use it only after
  // true.
  return value <= highest;
}

// Empty text passes, so text and secret test for it themselves. The bytes of a UTF-8 character
// beyond ASCII lie above 126 and are refused.
bool printable(const std::string& text) {
  for (unsigned char c : text)
    if (c < 32 || c > 126) return false;
  return true;
}

// "drive X": the one key that names a drive and may come once per drive.
bool is_drive_key(const std::string& key) {
  // The blank belongs to the match: "drive" alone is no drive key and ends as an unknown key,
  // while "drive C D" is one and is refused in parse_drive.
  return key.rfind("drive ", 0) == 0 || key.rfind("drive\t", 0) == 0;
}

std::string quoted(const std::string& value) { return "'" + value + "'"; }

// The largest capacity a drive may have: what a file size can count.
constexpr uint64_t kLargestCapacity = (uint64_t{1} << 63) - 1;

// The table's order is that of the five numbers on the colors line and of Installation::colors;
// name serves the error messages.
struct ColourRole {
  const char* name;
  int highest;
};
// Foregrounds may add 16 to blink; the paper and inverse colours are also
// the foreground of inverse text, so they stay within the 16 colours.
constexpr ColourRole kColourRoles[5] = {
    {"label", 31}, {"heading", 31}, {"data", 31}, {"paper", 15}, {"inverse", 15},
};

// Lives for a single line and writes into the Installation it refers to, which must outlive it.
// Failed checks throw through fail, so the code after a check may rely on the value.
class LineParser {
 public:
  LineParser(Installation& installation, int line_number)
      : installation_(installation), line_number_(line_number) {}

  // Expects key and value already trimmed and the key already checked for repeats. Names match
  // exactly, capitals included.
  void parse(const std::string& key, const std::string& value) {
    if (is_drive_key(key)) return parse_drive(key, value);
    if (key == "program_drive") installation_.program_drive = letter(key, value);
    else if (key == "program_media")
      installation_.program_media =
          one_of(key, value, {1, 2}, "1 (exchangeable diskettes) or 2 (always reachable)");
    else if (key == "shared_data") installation_.shared_data = one_of(key, value, {0, 1}, "0 or 1");
    else if (key == "os_version") parse_os_version(value);
    else if (key == "screen_width")
      installation_.screen_width = one_of(key, value, {40, 80}, "40 or 80");
    else if (key == "display_mode")
      installation_.display_mode = one_of(key, value, {3, 2, 1, 0, 7}, "3, 2, 1, 0 or 7");
    else if (key == "colors") parse_colors(value);
    else if (key == "key_name") installation_.key_name = text(key, value, 11);
    else if (key == "key_prefix") installation_.key_prefix = text(key, value, 5);
    else if (key == "printer_parallel") installation_.printer_parallel = text(key, value, 4096);
    else if (key == "printer_serial") installation_.printer_serial = text(key, value, 4096);
    else if (key == "pdf_paper") parse_pdf_paper(value);
    else if (key == "pdf_labels") parse_pdf_labels(value);
    else if (key == "no_password_marker") installation_.no_password_marker = text(key, value, 6);
    else if (key == "diagnostic_code") installation_.diagnostic_code = secret(key, value, 8);
    else fail("unknown key '" + key + "'");
  }

 private:
  // Marked noreturn because one_of ends in a call to it with no return statement after.
  [[noreturn]] void fail(const std::string& why) const {
    throw InstallationError("arbill.conf line " + std::to_string(line_number_) + ": " + why);
  }

  char letter(const std::string& what, const std::string& value) const {
    if (value.size() != 1 || value[0] < 'A' || value[0] > 'Z')
      fail(what + " must be a drive letter A-Z, got " + quoted(value));
    return value[0];
  }

  // The order of the two tests matters: whole_number fills parsed and checks the upper bound, and
  // only then can the lower bound be compared.
  uint64_t number(const std::string& what, const std::string& value, uint64_t low,
                  uint64_t high) const {
    uint64_t parsed = 0;
    if (!whole_number(value, high, parsed) || parsed < low)
      fail(what + " must be a whole number from " + std::to_string(low) + " to " +
           std::to_string(high) + ", got " + quoted(value));
    return parsed;
  }

  // Numbers above 255 are refused before the list is searched, so a larger choice put into allowed
  // would never match. Leading zeros do no harm: 02 matches 2.
  int one_of(const std::string& what, const std::string& value, std::initializer_list<int> allowed,
             const char* allowed_text) const {
    uint64_t parsed = 0;
    if (whole_number(value, 255, parsed))
      for (int choice : allowed)
        if (parsed == static_cast<uint64_t>(choice)) return choice;
    fail(what + " must be " + allowed_text + ", got " + quoted(value));
  }

  std::string text(const std::string& what, const std::string& value, size_t longest) const {
    if (value.empty()) fail(what + " is missing its value");
    if (value.size() > longest)
      fail(what + " may hold at most " + std::to_string(longest) + " characters, got " +
           quoted(value));
    if (!printable(value))
      fail(what + " may hold printable ASCII characters only, got " + quoted(value));
    return value;
  }

  // A secret is never repeated in a message.
  std::string secret(const std::string& what, const std::string& value, size_t longest) const {
    // One message covers a missing, overlong or unprintable value, so it does not even tell which
    // of them it was.
    if (value.empty() || value.size() > longest || !printable(value))
      fail(what + " must be 1-" + std::to_string(longest) + " printable ASCII characters");
    return value;
  }

  // Major and minor version go into one header byte each; the programs
  // read them as major + minor/100, so the minor part has two digits.
  void parse_os_version(const std::string& value) {
    // A single digit after the point counts tenths: 3.3 gives minor 30, as 3.30 does, while 3.03
    // gives 3. Without a point the minor part is 00; "3." leaves it empty, and the size test
    // refuses that.
    size_t point = value.find('.');
    std::string major = value.substr(0, point);
    std::string minor = point == std::string::npos ? "00" : value.substr(point + 1);
    if (minor.size() == 1) minor += "0";
    uint64_t major_number = 0, minor_number = 0;
    if (!whole_number(major, 255, major_number) || minor.size() != 2 ||
        !whole_number(minor, 99, minor_number))
      fail("os_version must be a version from 0.00 to 255.99 such as 3.30, got " + quoted(value));
    installation_.os_major = static_cast<int>(major_number);
    installation_.os_minor = static_cast<int>(minor_number);
  }

  void parse_pdf_paper(const std::string& value) {
    if (value == "letter")
      installation_.pdf_paper = print_stream::Paper::kLetter;
    else if (value == "a4")
      installation_.pdf_paper = print_stream::Paper::kA4;
    else
      fail("pdf_paper must be letter or a4, got " + quoted(value));
  }

  // "3x10 66.7x25.4": labels across and down, and each label's width and
  // height in millimetres; the sheet must hold them.
  void parse_pdf_labels(const std::string& value) {
    auto list = words(value);
    const char* form =
        "pdf_labels takes COLUMNSxROWS WIDTHxHEIGHT (millimetres), such as "
        "3x10 66.7x25.4, got ";
    if (list.size() != 2) fail(form + quoted(value));
    // Splits at the first small x, so "3x10" gives "3" and "10". A second x stays in the second
    // half, where the number check refuses it.
    auto pair = [&](const std::string& word, std::string& first, std::string& second) {
      size_t x = word.find('x');
      if (x == std::string::npos) fail(form + quoted(value));
      first = word.substr(0, x);
      second = word.substr(x + 1);
    };
    std::string columns, rows, width, height;
    pair(list[0], columns, rows);
    pair(list[1], width, height);
    // Filled as a local and stored only when all four values have passed. Whether it fits the
    // paper is not asked here, since pdf_paper may stand on a later line.
    print_stream::LabelSheet sheet;
    sheet.columns = static_cast<int>(number("the labels across", columns, 1, 10));
    sheet.rows = static_cast<int>(number("the labels down", rows, 1, 40));
    sheet.width_mm = millimetres("the label width", width);
    sheet.height_mm = millimetres("the label height", height);
    installation_.pdf_labels = sheet;
  }

  // Millimetres with at most two decimals: "66.7", "25.4", "70".
  double millimetres(const std::string& what, const std::string& text) const {
    // The part before the point must have digits, so ".5" is refused, while "70." passes as 70.
    size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    uint64_t units = 0, hundredths = 0;
    if (!whole_number(whole, 1000, units) || fraction.size() > 2 ||
        (!fraction.empty() && !whole_number(fraction, 99, hundredths)))
      fail(what + " must be millimetres such as 66.7, got " + quoted(text));
    // One decimal is tenths: "66.7" reads 7, which becomes 70 hundredths and so 66.70. "25.05" has
    // two digits and stays at 5 hundredths.
    if (fraction.size() == 1) hundredths *= 10;
    double mm = static_cast<double>(units) + static_cast<double>(hundredths) / 100;
    if (mm < 5) fail(what + " must be at least 5 millimetres, got " + quoted(text));
    return mm;
  }

  void parse_colors(const std::string& value) {
    auto list = words(value);
    if (list.size() != 5)
      fail("colors takes five numbers: label heading data paper inverse, got " + quoted(value));
    // Each number is held to the limit of its own place: 23, colour 7 blinking, passes as the
    // label but is refused as the paper.
    for (size_t i = 0; i < 5; ++i)
      installation_.colors[i] = static_cast<int>(
          number(std::string("the ") + kColourRoles[i].name + " colour", list[i], 0,
                 static_cast<uint64_t>(kColourRoles[i].highest)));
  }

  void parse_drive(const std::string& key, const std::string& value) {
    auto key_words = words(key);
    if (key_words.size() != 2) fail("expected 'drive X = directory [options]'");
    DriveSpec drive;
    drive.letter = letter("the drive", key_words[1]);
    // The repeated-key check passes over drive keys, so repeats are caught here. Comparing letters
    // also finds a repeat when one key has a tab and the other a blank.
    for (auto& existing : installation_.drives)
      if (existing.letter == drive.letter) fail("drive " + key_words[1] + " given twice");
    auto list = words(value);
    if (list.empty()) fail("drive " + key_words[1] + " needs a directory");
    drive.directory = absolute(installation_.home, list[0]);
    // kind starts with a default, so its value cannot show whether the option was given; capacity
    // is an optional and shows it by itself.
    bool kind_given = false;
    for (size_t i = 1; i < list.size(); ++i) {
      const std::string& option = list[i];
      if (option == "readonly") drive.readonly = true;
      else if (option == "notready") drive.notready = true;
      else if (option.rfind("kind=", 0) == 0) {
        if (kind_given) fail("drive " + key_words[1] + ": kind given twice");
        kind_given = true;
        // 5 is the length of "kind=", as 9 below is that of "capacity="; a changed option name
        // needs its number changed too.
        drive.kind = one_of("kind", option.substr(5), {1, 2}, "1 (diskette) or 2 (fixed disk)");
      } else if (option.rfind("capacity=", 0) == 0) {
        if (drive.capacity) fail("drive " + key_words[1] + ": capacity given twice");
        drive.capacity = number("capacity", option.substr(9), 1, kLargestCapacity);
      } else fail("unknown drive option '" + option + "'");
    }
    installation_.drives.push_back(drive);
  }

  Installation& installation_;
  int line_number_;
};

}  // namespace

// The pointer leads into drives and is good only until that vector changes or the Installation
// goes away. A letter without a drive gives null.
const DriveSpec* Installation::drive(char letter) const {
  for (const auto& spec : drives)
    if (spec.letter == letter) return &spec;
  return nullptr;
}

// The bar stays on a "|command", so the result still shows that it is a command and not a path.
std::string Installation::printer_target(const std::string& setting) const {
  if (!setting.empty() && setting[0] == '|') return setting;
  return absolute(home, setting);
}

// The text has to pass parse_installation, and data_directory goes into it unquoted: a blank in it
// would start an option and a '#' would cut the line. It sets shared_data to 1 where the struct
// starts with 0, so deleting that line from the file changes the setting.
std::string default_installation_text(const std::string& data_directory) {
  return "# arbill installation\n"
         "program_drive = A\n"
         "drive A = disks/a kind=1   # the program disk, always in\n"
         "drive C = " + data_directory + " kind=2   # the fixed disk holding the company data\n"
         "program_media = 2\n"
         "shared_data = 1           # workstations share the data: companies are locked\n"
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
  // A variable set to nothing counts as not set.
  if (const char* home = std::getenv("ARBILL_HOME"); home && *home) return home;
  const char* user_home = std::getenv("HOME");
  return std::string(user_home ? user_home : ".") + "/.local/share/arbill";
}

Installation parse_installation(const std::string& text, const std::string& home) {
  Installation installation;
  installation.home = home;
  std::istringstream in(text);
  int line_number = 0;
  std::map<std::string, int> first_lines;  // of the keys given so far
  for (std::string line; std::getline(in, line);) {
    ++line_number;
    // Cut at the first '#' wherever it stands, so no value can contain one.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    line = trim(line);
    if (line.empty()) continue;
    // Only the first '=' splits, which leaves those of drive options in the value: "drive C =
    // disks/c kind=2" gives the value "disks/c kind=2".
    size_t equals = line.find('=');
    if (equals == std::string::npos)
      throw InstallationError("arbill.conf line " + std::to_string(line_number) +
                              ": expected 'key = value'");
    std::string key = trim(line.substr(0, equals));
    if (!is_drive_key(key)) {
      // emplace leaves an existing entry alone, so first keeps pointing at the line where the key
      // first stood, for the message.
      auto [first, fresh] = first_lines.emplace(key, line_number);
      if (!fresh)
        throw InstallationError("arbill.conf line " + std::to_string(line_number) + ": " + key +
                                " given twice (first on line " + std::to_string(first->second) +
                                ")");
    }
    LineParser(installation, line_number).parse(key, trim(line.substr(equals + 1)));
  }
  // One drive line is enough to drop both defaults. A file that names only drive C and leaves
  // program_drive at A is therefore refused below.
  if (installation.drives.empty()) {
    installation.drives.push_back({'A', absolute(home, "disks/a"), 1, std::nullopt, false, false});
    installation.drives.push_back({'C', absolute(home, "disks/c"), 2, std::nullopt, false, false});
  }
  // Both settings are final only here. The test also runs when just one of them was given, against
  // the default of the other.
  if (!print_stream::labels_fit(installation.pdf_labels, installation.pdf_paper))
    throw InstallationError("arbill.conf: the pdf_labels do not fit on the pdf_paper");
  if (!installation.drive(installation.program_drive))
    throw InstallationError(std::string("arbill.conf: the program drive ") +
                            installation.program_drive + " has no drive line");
  return installation;
}

Installation load_installation(const std::string& home) {
  std::string path = home + "/arbill.conf";
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw InstallationError("cannot read " + path + ": " + std::strerror(errno));
  struct stat info {};
  std::string text;
  std::string problem;
  // The file is examined through the open descriptor, so the tests and the read concern the same
  // file. Reasons are collected in problem rather than thrown, so that the close below is reached
  // first, and errno is turned into text before close can change it.
  if (::fstat(fd, &info) != 0) problem = std::strerror(errno);
  else if (!S_ISREG(info.st_mode)) problem = "it is not a regular file";
  else if (info.st_size > kLongestConf) problem = "it is far too long for an installation file";
  else {
    // The size was limited just above, which bounds this allocation. If fewer bytes arrive, the
    // text is cut to them, so the zeros put in by resize never reach the parser. An empty file
    // gives empty text and thus the defaults.
    text.resize(static_cast<size_t>(info.st_size));
    ssize_t got = ::pread(fd, text.data(), text.size(), 0);
    if (got < 0) problem = std::strerror(errno);
    else text.resize(static_cast<size_t>(got));
  }
  ::close(fd);
  if (!problem.empty()) throw InstallationError("cannot read " + path + ": " + problem);
  return parse_installation(text, home);
}

}  // namespace arbill
