#include "dos_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>

namespace arbill::dos {

namespace {

Installation& current_installation() {
  static Installation installation;
  return installation;
}

bool directory_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int error_from_errno(int error_number, const std::string& host_path) {
  switch (error_number) {
    case ENOENT: {
      std::string parent = host_path.substr(0, host_path.find_last_of('/'));
      return directory_exists(parent) ? kFileNotFound : kPathNotFound;
    }
    case ENOTDIR: return kPathNotFound;
    case EEXIST: return kFileExists;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case EROFS: return kWriteProtected;
    case ENAMETOOLONG:
    case EINVAL: return kBadFileName;
    default: return kAccessDenied;
  }
}

// Access checks made before touching the host file system: the drive flags.
int check_drive(const Resolved& where, bool writing) {
  if (where.error) return where.error;
  if (where.drive->notready) return kNotReady;
  if (!directory_exists(where.drive->directory)) return kPathNotFound;
  if (writing && where.drive->readonly) return kWriteProtected;
  return kOk;
}

uint64_t units_for(uint64_t bytes) { return (bytes + kAllocationUnit - 1) / kAllocationUnit; }

// Allocation units in use on a drive: every regular file, rounded up.
uint64_t units_in_use(const DriveSpec& drive) {
  uint64_t units = 0;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(drive.directory.c_str()), ::closedir);
  if (!dir) return 0;
  while (dirent* entry = ::readdir(dir.get())) {
    struct stat info {};
    std::string path = drive.directory + "/" + entry->d_name;
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) units += units_for(info.st_size);
  }
  return units;
}

uint64_t capacity_units(const DriveSpec& drive) { return *drive.capacity / kAllocationUnit; }

// On a drive with a capacity, may a file grow from old_size to new_size?
int check_room(const DriveSpec& drive, uint64_t old_size, uint64_t new_size) {
  if (!drive.capacity || new_size <= old_size) return kOk;
  uint64_t more = units_for(new_size) - units_for(old_size);
  if (more == 0) return kOk;
  uint64_t used = units_in_use(drive);
  uint64_t total = capacity_units(drive);
  return used + more > total ? kDiskFull : kOk;
}

// A drive with less than one free unit refuses to create a file.
int check_room_to_create(const DriveSpec& drive) {
  if (!drive.capacity) return kOk;
  return units_in_use(drive) >= capacity_units(drive) ? kDiskFull : kOk;
}

uint64_t host_file_size(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

bool host_file_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// Writes all bytes at offset, or gives the DOS error; a short write on a full
// host disk is undone so the file keeps its old length.
int write_fully(int fd, const uint8_t* data, size_t length, off_t offset, const std::string& path) {
  struct stat before {};
  ::fstat(fd, &before);
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::pwrite(fd, data + done, length - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = error_from_errno(errno, path);
      if (::ftruncate(fd, before.st_size) != 0) { /* the error above is what counts */ }
      return error;
    }
    done += static_cast<size_t>(n);
  }
  return kOk;
}

int write_whole_file(std::string_view name, const uint8_t* data, size_t length) {
  Resolved where = resolve(name);
  if (int error = check_drive(where, true)) return error;
  bool replacing = host_file_exists(where.host_path);
  if (!replacing)
    if (int error = check_room_to_create(*where.drive)) return error;
  // The new contents go to a temporary file first; the old file is replaced
  // only when they are complete.
  std::string temporary = where.drive->directory + "/.~" + base_name(name);
  if (int error = check_room(*where.drive, 0, length)) return error;
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return error_from_errno(errno, temporary);
  int error = write_fully(fd, data, length, 0, temporary);
  if (::close(fd) != 0 && !error) error = error_from_errno(errno, temporary);
  if (!error && ::rename(temporary.c_str(), where.host_path.c_str()) != 0)
    error = error_from_errno(errno, where.host_path);
  if (error) ::unlink(temporary.c_str());
  return error;
}

struct Search {
  std::string directory;
  std::string pattern;
  std::vector<std::string> names;
  size_t next = 0;
};

Search& current_search() {
  static Search search;
  return search;
}

}  // namespace

void use_installation(const Installation& installation) { current_installation() = installation; }
const Installation& installation() { return current_installation(); }

Resolved resolve(std::string_view dos_name) {
  Resolved result;
  if (dos_name.size() < 2 || dos_name[1] != ':') {
    result.error = kBadFileName;
    return result;
  }
  char letter = dos_name[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  result.drive = current_installation().drive(letter);
  if (!result.drive) {
    result.error = kPathNotFound;
    return result;
  }
  std::string path(dos_name.substr(2));
  for (char& c : path)
    if (c == '\\') c = '/';
  while (!path.empty() && path[0] == '/') path.erase(0, 1);
  if (path.empty() || path.find("..") != std::string::npos) {
    result.error = kBadFileName;
    return result;
  }
  result.host_path = result.drive->directory + "/" + path;
  return result;
}

std::string base_name(std::string_view dos_name) {
  size_t cut = dos_name.find_last_of(":\\/");
  return std::string(cut == std::string_view::npos ? dos_name : dos_name.substr(cut + 1));
}

int create(std::string_view name) { return write_whole_file(name, nullptr, 0); }

int create_new(std::string_view name) {
  Resolved where = resolve(name);
  if (int error = check_drive(where, true)) return error;
  if (host_file_exists(where.host_path)) return kFileExists;
  if (int error = check_room_to_create(*where.drive)) return error;
  int fd = ::open(where.host_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return error_from_errno(errno, where.host_path);
  ::close(fd);
  return kOk;
}

int remove(std::string_view name) {
  Resolved where = resolve(name);
  if (int error = check_drive(where, true)) return error;
  if (::unlink(where.host_path.c_str()) != 0) return error_from_errno(errno, where.host_path);
  return kOk;
}

int rename(std::string_view from, std::string_view to) {
  Resolved old_where = resolve(from);
  Resolved new_where = resolve(to);
  if (int error = check_drive(old_where, true)) return error;
  if (int error = check_drive(new_where, true)) return error;
  if (old_where.drive != new_where.drive) return kAccessDenied;  // DOS renames within a drive
  if (!host_file_exists(old_where.host_path)) return kFileNotFound;
  if (host_file_exists(new_where.host_path)) return kAccessDenied;
  if (::rename(old_where.host_path.c_str(), new_where.host_path.c_str()) != 0)
    return error_from_errno(errno, new_where.host_path);
  return kOk;
}

int exists(std::string_view name) {
  Resolved where = resolve(name);
  if (int error = check_drive(where, false)) return error;
  return host_file_exists(where.host_path) ? kOk : kFileNotFound;
}

FreeSpace free_space(int drive_number) {
  if (drive_number < 1 || drive_number > 26) return FreeSpace{};
  return free_space(static_cast<char>('A' + drive_number - 1));
}

FreeSpace free_space(char letter) {
  FreeSpace space;
  const DriveSpec* drive = current_installation().drive(letter);
  if (!drive || drive->notready) return space;  // invalid drive
  space.sectors_per_unit = kAllocationUnit / space.bytes_per_sector;
  if (!directory_exists(drive->directory)) return space;  // no free units at all
  auto clamp = [](uint64_t units) { return static_cast<int>(units > 65535 ? 65535 : units); };
  if (drive->capacity) {
    uint64_t total = capacity_units(*drive);
    uint64_t used = units_in_use(*drive);
    space.total_units = clamp(total);
    space.free_units = clamp(used >= total ? 0 : total - used);
    return space;
  }
  struct statvfs info {};
  if (::statvfs(drive->directory.c_str(), &info) == 0) {
    space.total_units = clamp(info.f_blocks * info.f_frsize / kAllocationUnit);
    space.free_units = clamp(info.f_bavail * info.f_frsize / kAllocationUnit);
  }
  return space;
}

uint16_t dos_date_word(int64_t unix_time) {
  time_t seconds = static_cast<time_t>(unix_time);
  struct tm local {};
  ::localtime_r(&seconds, &local);
  int year = local.tm_year + 1900 - 1980;
  if (year < 0) year = 0;
  return static_cast<uint16_t>(((year & 0x7F) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}

uint16_t dos_time_word(int64_t unix_time) {
  time_t seconds = static_cast<time_t>(unix_time);
  struct tm local {};
  ::localtime_r(&seconds, &local);
  return static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

namespace {
std::string two_digits(int number) {
  char text[4];
  std::snprintf(text, sizeof text, "%02d", number % 100);
  return text;
}
}  // namespace

std::string dos_date_text(uint16_t word) {
  return two_digits((word >> 5) & 0x0F) + "/" + two_digits(word & 0x1F) + "/" +
         two_digits(80 + (word >> 9));
}

std::string dos_time_text(uint16_t word) {
  return two_digits(word >> 11) + ":" + two_digits((word >> 5) & 0x3F) + ":" +
         two_digits(2 * (word & 0x1F));
}

int find(int mode, std::string_view pattern, FindEntry& found) {
  Search& search = current_search();
  if (mode == 0) {
    search = Search{};
    Resolved where = resolve(pattern);
    if (int error = check_drive(where, false)) return error;
    size_t slash = where.host_path.find_last_of('/');
    search.directory = where.host_path.substr(0, slash);
    search.pattern = where.host_path.substr(slash + 1);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(search.directory.c_str()), ::closedir);
    if (!dir) return kPathNotFound;
    while (dirent* entry = ::readdir(dir.get())) {
      std::string entry_name = entry->d_name;
      if (entry_name.empty() || entry_name[0] == '.') continue;
      if (::fnmatch(search.pattern.c_str(), entry_name.c_str(), FNM_CASEFOLD) == 0)
        search.names.push_back(entry_name);
    }
  }
  while (search.next < search.names.size()) {
    const std::string& entry_name = search.names[search.next++];
    struct stat info {};
    if (::stat((search.directory + "/" + entry_name).c_str(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode)) continue;  // a search for normal files finds no directory
    found.name = entry_name;
    found.size = static_cast<uint64_t>(info.st_size);
    found.dos_date = dos_date_word(info.st_mtime);
    found.dos_time = dos_time_word(info.st_mtime);
    found.date_text = dos_date_text(found.dos_date);
    found.time_text = dos_time_text(found.dos_time);
    return kOk;
  }
  return kFileNotFound;
}

// ---- random files ----

RandomFile::RandomFile(RandomFile&& other) noexcept { *this = std::move(other); }

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    record_length_ = other.record_length_;
    writable_ = other.writable_;
    name_ = std::move(other.name_);
    where_ = std::move(other.where_);
    other.fd_ = -1;
  }
  return *this;
}

RandomFile::~RandomFile() { close(); }

int RandomFile::open(std::string_view name, int record_length) {
  Resolved where = resolve(name);
  if (int error = check_drive(where, false)) return error;
  if (!host_file_exists(where.host_path)) {
    if (int error = check_drive(where, true)) return error;
    if (int error = check_room_to_create(*where.drive)) return error;
  }
  close();
  bool readonly = where.drive->readonly;
  int fd = ::open(where.host_path.c_str(), (readonly ? O_RDONLY : (O_RDWR | O_CREAT)) | O_CLOEXEC, 0644);
  if (fd < 0) return error_from_errno(errno, where.host_path);
  fd_ = fd;
  record_length_ = record_length;
  writable_ = !readonly;
  name_ = std::string(name);
  where_ = where;
  return kOk;
}

int RandomFile::open_existing(std::string_view name, int record_length) {
  Resolved where = resolve(name);
  if (int error = check_drive(where, false)) return error;
  if (!host_file_exists(where.host_path)) return kFileNotFound;
  return open(name, record_length);
}

int RandomFile::read(int record, uint8_t* buffer) const {
  std::fill(buffer, buffer + record_length_, 0);
  if (fd_ < 0) return kBadFileName;
  if (where_.drive->notready) return kNotReady;
  if (record < 1) return kBadFileName;
  off_t offset = static_cast<off_t>(record - 1) * record_length_;
  size_t done = 0;
  while (done < static_cast<size_t>(record_length_)) {
    ssize_t n = ::pread(fd_, buffer + done, record_length_ - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return error_from_errno(errno, where_.host_path);
    }
    if (n == 0) break;  // past the end: the rest stays zero
    done += static_cast<size_t>(n);
  }
  return kOk;
}

int RandomFile::write(int record, const uint8_t* buffer) {
  if (fd_ < 0) return kBadFileName;
  if (where_.drive->notready) return kNotReady;
  if (!writable_) return kWriteProtected;
  if (record < 1) return kBadFileName;
  off_t offset = static_cast<off_t>(record - 1) * record_length_;
  struct stat info {};
  ::fstat(fd_, &info);
  uint64_t old_size = static_cast<uint64_t>(info.st_size);
  uint64_t new_size = static_cast<uint64_t>(offset) + record_length_;
  if (int error = check_room(*where_.drive, old_size, new_size)) return error;
  return write_fully(fd_, buffer, static_cast<size_t>(record_length_), offset, where_.host_path);
}

int RandomFile::records() const {
  if (fd_ < 0 || record_length_ <= 0) return 0;
  struct stat info {};
  ::fstat(fd_, &info);
  return static_cast<int>(info.st_size / record_length_);
}

int RandomFile::close() {
  if (fd_ < 0) return kOk;
  int result = ::close(fd_) == 0 ? kOk : error_from_errno(errno, where_.host_path);
  fd_ = -1;
  return result;
}

// ---- whole files ----

int read_bytes(std::string_view name, std::vector<uint8_t>& bytes) {
  bytes.clear();
  Resolved where = resolve(name);
  if (int error = check_drive(where, false)) return error;
  int fd = ::open(where.host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return error_from_errno(errno, where.host_path);
  uint8_t chunk[8192];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = error_from_errno(errno, where.host_path);
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return kOk;
}

int write_bytes(std::string_view name, const std::vector<uint8_t>& bytes) {
  return write_whole_file(name, bytes.data(), bytes.size());
}

int read_lines(std::string_view name, std::vector<std::string>& lines) {
  lines.clear();
  std::vector<uint8_t> bytes;
  if (int error = read_bytes(name, bytes)) return error;
  std::string line;
  for (uint8_t byte : bytes) {
    if (byte == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (byte == 0x1A) {  // DOS end-of-file mark
      break;
    } else {
      line.push_back(static_cast<char>(byte));
    }
  }
  if (!line.empty()) lines.push_back(line);
  for (auto& text : lines)
    if (!text.empty() && text.back() == '\r') text.pop_back();
  return kOk;
}

int write_lines(std::string_view name, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return write_whole_file(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// ---- appending ----

AppendFile::~AppendFile() { close(); }

int AppendFile::open(std::string_view name) {
  close();
  Resolved where = resolve(name);
  if (int error = check_drive(where, true)) return error;
  if (!host_file_exists(where.host_path))
    if (int error = check_room_to_create(*where.drive)) return error;
  int fd = ::open(where.host_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return error_from_errno(errno, where.host_path);
  fd_ = fd;
  where_ = where;
  return kOk;
}

int AppendFile::write(std::string_view text) {
  if (fd_ < 0) return kBadFileName;
  if (where_.drive->notready) return kNotReady;
  uint64_t size = host_file_size(where_.host_path);
  if (int error = check_room(*where_.drive, size, size + text.size())) return error;
  return write_fully(fd_, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                     static_cast<off_t>(size), where_.host_path);
}

int AppendFile::close() {
  if (fd_ < 0) return kOk;
  int result = ::close(fd_) == 0 ? kOk : error_from_errno(errno, where_.host_path);
  fd_ = -1;
  return result;
}

}  // namespace arbill::dos
