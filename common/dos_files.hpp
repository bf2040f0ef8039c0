// DOS file services over the drive table of the installation. Every company
// file, configuration file and program file is reached by its DOS name
// ("B:A-ACME01.CNF", "A:\02SYCNF.TXM"); failures come back as the DOS error
// numbers the programs' messages are chosen by.
//
// A file of a drive is read and written only as a plain file with one name.
// Whoever may write a shared data drive could put a symbolic link there, or
// a second name of another user's file, and have that user's next posting
// write into it: every open, for reading or writing, and every file a
// company write changes, renames or removes, is refused with kNotAPlainFile
// when its name is a link of either kind, a directory, a pipe or a device,
// and nothing is read from or written to what it leads to. remove() takes
// such a name away without following it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commit/recovery.hpp"
#include "installation.hpp"

namespace arbill::dos {

enum Error : int {
  kOk = 0,
  kAccessDenied = 5,
  kFileNotFound = 53,
  // A commit refused because a recovery has since changed files this
  // process read: what it would write was worked out from their old
  // contents. They must be read again.
  kChangedMeanwhile = 55,
  kDiskFull = 61,
  kBadFileName = 64,
  // The drive holds a company write that cannot be finished yet (its other
  // drive is away, a step of it failed): nothing of the drive is read or
  // written until it is. unfinished_write() says why.
  kUnfinishedWrite = 68,
  kWriteProtected = 70,
  kNotReady = 71,
  kNotAPlainFile = 75,  // the name is a link, a directory or a device, not a file of its own
                        // (last_not_plain_file() names it)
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

// Checks made before a name's drive is touched, the drive flags: kOk, or
// 71 not ready, 76 no such directory, 70 write-protected (when writing),
// 68 a company write there cannot be finished yet. The first time a process
// reaches a drive, and again each time while a write there is unfinished,
// what interrupted writes left there is finished or discarded first.
int check_drive(const Resolved& where, bool writing);

// The company write that keeps the drive from being used, after one more
// try to settle it; nullopt when the drive can be used (or is not there).
// Afresh, what interrupted writes left there is looked for again even when
// the drive was looked after before (another disk may be in it now).
std::optional<Recovery> unfinished_write(char drive_letter, bool afresh = false);
// The one that refused an access last, for the report that ends a program.
std::optional<Recovery> last_unfinished_write();
// A write found unfinished by other means (a recovery inside a commit, a
// commit that could not carry its own write through): its drive is refused
// from now on until a recovery settles it.
void note_unfinished(const Recovery& recovery);

// Files this process read and a recovery has changed since: a company
// write to their drive is refused (kChangedMeanwhile) until each is read
// again.
void note_changed_files(const std::vector<std::string>& host_paths);
bool read_before_change(const std::string& directory);

int create(std::string_view name);      // create or truncate, empty
int create_new(std::string_view name);  // kFileExists when it is there already
// Makes a scratch file of `size` bytes on the drive of the name and deletes
// it again: kOk when the drive takes it, else the DOS error. The scratch
// file is hidden (".~XYZ" for "C:XYZ") and lives only under the drive's
// write lock, so a file of the name itself, someone's, is never touched,
// and one a stopped program left is removed by the next recovery.
int write_test(std::string_view scratch_name, uint64_t size = 0);
int remove(std::string_view name);
int rename(std::string_view from, std::string_view to);
// kOk when the name reaches a file (what it is shows when it is opened);
// kNotAPlainFile for a link that leads nowhere, kFileNotFound when nothing
// has the name.
int exists(std::string_view name);
int size_of(std::string_view name, uint64_t& size);  // kFileNotFound when it is not

// The file name of the last name refused with kNotAPlainFile ("A-ACME01.J"),
// for the message that tells the operator of it.
std::string last_not_plain_file();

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
// name); any other mode continues the last search. Files and links are
// found (a link as itself, its name taken), directories are not.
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
  uint64_t size_ = 0;  // the file's bytes, kept up by the writes
  std::string name_;
  Resolved where_;
};

// Whole-file access. A writer is a company write of one file
// (commit/company_write.hpp): the new contents go down beside the old file,
// made durable, and replace it in one step, so a full disk or a crash never
// leaves a half-written file behind.
int read_bytes(std::string_view name, std::vector<uint8_t>& bytes);
int write_bytes(std::string_view name, const std::vector<uint8_t>& bytes);
// Text files of CR LF lines; a reader also takes LF alone.
int read_lines(std::string_view name, std::vector<std::string>& lines);
// The lines of a text file's bytes, as read_lines reads them.
std::vector<std::string> lines_of(const std::vector<uint8_t>& bytes);
int write_lines(std::string_view name, const std::vector<std::string>& lines);

// CR LF lines as one text, the way write_lines writes them; and as the
// bytes of a file.
std::string crlf_text(const std::vector<std::string>& lines);
std::vector<uint8_t> crlf_bytes(const std::vector<std::string>& lines);

// A text file opened for appending (the report file). What is written is
// gathered in memory and goes to the file in large writes (and at close);
// a write the drive's capacity cannot take is refused at once all the same.
class AppendFile {
 public:
  AppendFile() = default;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile();
  // Made when absent; a name that is no plain file is refused with
  // kNotAPlainFile, as every open is (above), and nothing is written anywhere.
  int open(std::string_view name);
  bool is_open() const { return fd_ >= 0; }
  int write(std::string_view text);
  // Sends what is gathered to the file and closes it.
  int close();

 private:
  int flush();
  int write_out(std::string_view bytes);

  int fd_ = -1;
  Resolved where_;
  uint64_t size_ = 0;  // the file's bytes, those gathered included
  std::string pending_;
};

// ---- capacity ----
// A drive with a capacity holds at most that many bytes in whole
// allocation units. Each process knows the units in use from one scan of
// the drive's directory, made when it first needs them and again at every
// company write, and keeps them up by its own writes; a file is charged for
// what it holds once a write is done.
uint64_t units_for(uint64_t bytes);
// The units a file of old_size costs more (or, negative, less) once it
// holds new_size.
int64_t growth(uint64_t old_size, uint64_t new_size);
uint64_t capacity_units(const DriveSpec& drive);
uint64_t units_in_use(const DriveSpec& drive);
uint64_t recount_units(const DriveSpec& drive);  // a fresh scan
void charge_units(const DriveSpec& drive, int64_t more);
// Forgets the counts of every drive, so that the next need scans again
// (after a recovery changed what the drives hold).
void recount_later();
// kDiskFull when the drive cannot take that many more units, or when a file
// is to be created and less than one unit is free; kOk otherwise and on a
// drive without a capacity.
int room_for(const DriveSpec& drive, int64_t more_units, bool creating = false);

// ---- host steps ----
// The single changes of the host file system that the writers are made of.
// Each is one step for the test-only fault injector (dos_faults.hpp) and
// gives a DOS error number.
namespace host {
// Opens the file as a plain file with one name, or refuses it with
// kNotAPlainFile (above); made when flags ask (a step), emptied by O_TRUNC
// only once it is known to be plain. A file made is as open as the user's
// umask (or the folder's default ACL) lets the permissions be, so that on a
// data folder the workstations' users share, each can write what another
// made.
int open_plain_file(const std::string& path, int flags, int& fd, unsigned permissions = 0666);
// The size of the plain file (and its permission bits, when asked);
// kFileNotFound when there is nothing of the name, kNotAPlainFile when it
// is something else.
int plain_file_size(const std::string& path, uint64_t& size, unsigned* permissions = nullptr);
// A new file holding the bytes, made durable (create, write, fsync); an
// existing file of that name is an error. Its permission bits are what the
// umask leaves, or those given.
constexpr int kUmaskPermissions = -1;
int write_new_file(const std::string& path, const uint8_t* data, size_t size,
                   int permissions = kUmaskPermissions);
// The bytes written into the file at offset, made durable (write, fsync);
// the file is created when absent.
int write_into_file(const std::string& path, uint64_t offset, const uint8_t* data, size_t size);
int rename_file(const std::string& from, const std::string& to);
int remove_file(const std::string& path);
int sync_directory(const std::string& directory);
// The size of a regular file; false when there is none of that name.
bool file_size(const std::string& path, uint64_t& size);
int error_from_errno(int error_number, const std::string& path);
}  // namespace host

}  // namespace arbill::dos
