// The installation: a home directory with its text file arbill.conf, which
// says where each DOS drive lives, how the screen and keyboard look, and where
// the printers write.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "report/print_stream.hpp"
#include "system_values.hpp"

namespace arbill {

struct DriveSpec {
  char letter = 'A';
  std::string directory;  // absolute
  int kind = drive_kind::kDiskette;
  std::optional<uint64_t> capacity;  // bytes all files on the drive may hold
  bool readonly = false;
  bool notready = false;
};

struct Installation {
  std::string home;  // absolute
  char program_drive = 'A';
  std::vector<DriveSpec> drives;
  int program_media = program_media::kFixedDisk;
  int shared_data = 0;
  int os_major = 3;
  int os_minor = 30;
  int screen_width = 80;
  int display_mode = 3;
  std::array<int, 5> colors = {7, 15, 14, 1, 7};  // label, heading, data, paper, inverse
  std::string key_name = "ENTER";
  std::string key_prefix = "F";
  std::string printer_parallel = "printer/lpt1.txt";
  std::string printer_serial = "printer/com1.txt";
  // The PDF printer's paper and its sheets of mailing labels.
  print_stream::Paper pdf_paper = print_stream::Paper::kLetter;
  print_stream::LabelSheet pdf_labels;
  // The stored company password that lets every password in.
  std::string no_password_marker = "KEMPLO";
  // What the operator types after "0" at the print destination to switch
  // diagnostic mode; never shown.
  std::string diagnostic_code = "31,07,58";

  const DriveSpec* drive(char letter) const;
  // A printer setting made absolute: a "|command" or an absolute path stays.
  std::string printer_target(const std::string& setting) const;
};

class InstallationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the default installation keeps its company data: drive C, relative
// to the home.
constexpr const char* kDefaultDataDirectory = "disks/c";

// The text of the default installation's arbill.conf, its drive C in
// data_directory (relative to the home, or absolute).
std::string default_installation_text(const std::string& data_directory = kDefaultDataDirectory);

// $ARBILL_HOME, else ~/.local/share/arbill.
std::string default_home();

// Parses arbill.conf text; a bad line throws InstallationError naming it.
Installation parse_installation(const std::string& text, const std::string& home);

// Reads HOME/arbill.conf.
Installation load_installation(const std::string& home);

}  // namespace arbill
