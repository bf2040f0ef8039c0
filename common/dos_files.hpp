// DOS file services over the drive table of the installation. Every company
// file, configuration file and program file is reached by its DOS name
// ("B:A-ACME01.CNF", "A:\02SYCNF.TXM"); failures come back as the DOS error
// numbers the programs' messages are chosen by.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "installation.hpp"

namespace arbill::dos {

enum Error : int {
  kOk = 0,
  kAccessDenied = 5,
  kFileNotFound = 53,
  kDiskFull = 61,
  kBadFileName = 64,
  kWriteProtected = 70,
  kNotReady = 71,
  kPathNotFound = 76,
  kFileExists = 80,
};

constexpr int kAllocationUnit = 1024;

// The drive table every call below resolves names through.
void use_installation(const Installation& installation);
const Installation& installation();

// A DOS name resolved to a host path.
struct Resolved {
  int error = kOk;
  const DriveSpec* drive = nullptr;
  std::string host_path;
};
Resolved resolve(std::string_view dos_name);

// The file name part of a DOS name ("B:A-ACME01.CNF" -> "A-ACME01.CNF").
std::string base_name(std::string_view dos_name);

int create(std::string_view name);      // create or truncate, empty
int create_new(std::string_view name);  // kFileExists when it is there already
int remove(std::string_view name);
int rename(std::string_view from, std::string_view to);
int exists(std::string_view name);      // kOk when the file is there

struct FreeSpace {
  // The sectors per unit of a drive the platform does not know.
  static constexpr int kInvalidDrive = 65535;
  int sectors_per_unit = kInvalidDrive;
  int free_units = 0;
  int bytes_per_sector = 512;
  int total_units = 0;
};
FreeSpace free_space(int drive_number);  // 1 = A
FreeSpace free_space(char drive_letter);

struct FindEntry {
  std::string name;
  uint64_t size = 0;
  uint16_t dos_date = 0;
  uint16_t dos_time = 0;
  std::string date_text;  // "MM/DD/YY"
  std::string time_text;  // "HH:MM:SS"
};
// mode 0 starts a search for pattern (a DOS name, * and ? allowed in the file
// name); any other mode continues the last search.
int find(int mode, std::string_view pattern, FindEntry& found);

// DOS date and time words and their texts for a host time.
uint16_t dos_date_word(int64_t unix_time);
uint16_t dos_time_word(int64_t unix_time);
std::string dos_date_text(uint16_t date_word);
std::string dos_time_text(uint16_t time_word);

// A file of fixed-length records numbered from 1.
class RandomFile {
 public:
  RandomFile() = default;
  RandomFile(const RandomFile&) = delete;
  RandomFile& operator=(const RandomFile&) = delete;
  RandomFile(RandomFile&& other) noexcept;
  RandomFile& operator=(RandomFile&& other) noexcept;
  ~RandomFile();

  // Opens for reading and writing, creating the file when it is absent.
  int open(std::string_view name, int record_length);
  // Opens an existing file; kFileNotFound when it is absent.
  int open_existing(std::string_view name, int record_length);
  bool is_open() const { return fd_ >= 0; }
  int record_length() const { return record_length_; }
  const std::string& name() const { return name_; }

  // Reads record n into buffer (record_length bytes). A record beyond the end
  // of the file reads as zeros.
  int read(int record, uint8_t* buffer) const;
  int write(int record, const uint8_t* buffer);
  int records() const;  // whole records in the file
  int close();

 private:
  int fd_ = -1;
  int record_length_ = 0;
  bool writable_ = false;
  std::string name_;
  Resolved where_;
};

// Whole-file access. Writers replace the file only once the new contents are
// safely down, so a full disk never leaves a half-written file behind.
int read_bytes(std::string_view name, std::vector<uint8_t>& bytes);
int write_bytes(std::string_view name, const std::vector<uint8_t>& bytes);
// Text files of CR LF lines; a reader also takes LF alone.
int read_lines(std::string_view name, std::vector<std::string>& lines);
int write_lines(std::string_view name, const std::vector<std::string>& lines);

// A text file opened for appending (the report file).
class AppendFile {
 public:
  AppendFile() = default;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile();
  int open(std::string_view name);
  bool is_open() const { return fd_ >= 0; }
  int write(std::string_view text);
  int close();

 private:
  int fd_ = -1;
  Resolved where_;
};

}  // namespace arbill::dos
