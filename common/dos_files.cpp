#include "dos_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <set>

#include "commit/commit_record.hpp"
#include "commit/company_write.hpp"
#include "commit/drive_locks.hpp"
#include "commit/switching.hpp"
#include "dates.hpp"
#include "dos_faults.hpp"

namespace arbill::dos {

namespace {

struct DriveState {
  bool reached = false;  // interrupted company writes looked after
  // The write that keeps the drive from being used, until it is settled.
  std::optional<Recovery> unfinished;
  bool counted = false;
  uint64_t units = 0;
};

struct FileServices {
  Installation installation;
  std::map<char, DriveState> drives;
  std::optional<Recovery> last_refusal;
  std::set<std::string> read;     // the files this process read
  std::set<std::string> changed;  // those of them a recovery changed since
  std::string not_plain;          // the last name refused as no plain file
};

// One state for the process, built on first use, so it is ready even for a call made while other
// static objects are being constructed. It has no lock.
FileServices& services() {
  static FileServices state;
  return state;
}

Installation& current_installation() { return services().installation; }

// A letter used for the first time gets a fresh state, neither reached nor counted.
DriveState& drive_state(const DriveSpec& drive) { return services().drives[drive.letter]; }

bool directory_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Something has the name: a file, or a link whether or not it leads anywhere.
bool name_taken(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The first time a process reaches a drive, a company write that was cut
// off there is finished or discarded before anything of the drive is read;
// a drive that cannot be written is only looked at, and is used only when
// nothing decided waits there. While a write cannot be settled the drive is
// refused, and every later reach tries again.
int reach(const DriveSpec& drive) {
  DriveState& state = drive_state(drive);
  if (state.reached && !state.unfinished) return kOk;
  state.reached = true;
  if (drive.notready) return kOk;
  Recovery recovery =
      drive.readonly ? inspect_company_writes(drive.directory) : recover_company_writes(drive);
  note_changed_files(recovery.changed);
  if (recovery.usable()) {
    state.unfinished.reset();
    return kOk;
  }
  state.unfinished = recovery;
  services().last_refusal = recovery;
  return kUnfinishedWrite;
}

void note_read(const std::string& host_path) {
  services().read.insert(host_path);
  services().changed.erase(host_path);
}

// A file of a drive is a plain file with one name. Whoever may write a
// shared drive could put a symbolic link there, or a second name of a file
// of someone who uses the drive, and have that user's next read or write of
// the company file go to that file instead; the file services never follow
// such a name, nor read or write a directory, a pipe or a device. The commit
// layer makes every file beside its name and renames it in place, so a
// company file always has one name of its own.
bool plain_file(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_nlink == 1; }

// The name that was no plain file, for the message that tells of it.
int refuse_not_plain(const std::string& host_path) {
  services().not_plain = host_path.substr(host_path.find_last_of('/') + 1);
  return kNotAPlainFile;
}

// Allocation units in use on a drive: every regular file, rounded up, but
// the few bytes the company writes keep there for good or for a command's
// while (the drive's identity, a note of work files), which stand for no
// file of the disk, and links, which lead elsewhere.
uint64_t scan_units(const DriveSpec& drive) {
  uint64_t units = 0;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(drive.directory.c_str()), ::closedir);
  if (!dir) return 0;
  int dir_fd = ::dirfd(dir.get());
  while (dirent* entry = ::readdir(dir.get())) {
    if (commit::is_bookkeeping_name(entry->d_name)) continue;
    struct stat info {};
    if (::fstatat(dir_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
      units += units_for(static_cast<uint64_t>(info.st_size));
  }
  return units;
}

// Writes all bytes at offset, or gives the DOS error; a short write on a full
// host disk is undone so the file keeps its old length.
int write_fully(int fd, const uint8_t* data, size_t length, off_t offset, const std::string& path) {
  // One call is one step for the fault injector, however many times the loop below has to write. A
  // fault given here leaves the file untouched.
  if (int error = fault::before(fault::Step::kWrite, path)) return error;
  struct stat before {};
  ::fstat(fd, &before);
  // The host may take fewer bytes than asked, so the loop goes on from where it stopped, and an
  // interrupted call is simply repeated.
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::pwrite(fd, data + done, length - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = host::error_from_errno(errno, path);
      // This restores the length only. Bytes already written over inside the old length stay as
      // they are.
      if (::ftruncate(fd, before.st_size) != 0) { /* the error above is what counts */ }
      return error;
    }
    done += static_cast<size_t>(n);
  }
  return kOk;
}

// A file's data and what is needed to read it back (its size) made durable.
int sync_file(int fd, const std::string& path) {
  if (int error = fault::before(fault::Step::kFsync, path)) return error;
  return ::fdatasync(fd) == 0 ? kOk : host::error_from_errno(errno, path);
}

// The names are gathered when a search begins, and next marks the one to try in the following
// call. There is one search for the process, so beginning another drops the first.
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

void use_installation(const Installation& installation) {
  services().installation = installation;
  services().drives.clear();  // a new drive table is reached afresh
}
const Installation& installation() { return current_installation(); }

int check_drive(const Resolved& where, bool writing) {
  if (where.error) return where.error;
  if (where.drive->notready) return kNotReady;
  if (!directory_exists(where.drive->directory)) return kPathNotFound;
  if (writing && where.drive->readonly) return kWriteProtected;
  return reach(*where.drive);
}

std::optional<Recovery> unfinished_write(char letter, bool afresh) {
  const DriveSpec* drive = current_installation().drive(letter);
  if (!drive || drive->notready || !directory_exists(drive->directory)) return std::nullopt;
  if (afresh) drive_state(*drive).reached = false;
  if (reach(*drive) == kOk) return std::nullopt;
  return drive_state(*drive).unfinished;
}

std::optional<Recovery> last_unfinished_write() { return services().last_refusal; }

void note_unfinished(const Recovery& recovery) {
  for (const DriveSpec& drive : current_installation().drives)
    if (drive.directory == recovery.directory) {
      DriveState& state = drive_state(drive);
      state.reached = true;
      state.unfinished = recovery;
    }
  services().last_refusal = recovery;
}

void note_changed_files(const std::vector<std::string>& host_paths) {
  FileServices& state = services();
  for (const std::string& path : host_paths)
    if (state.read.count(path)) state.changed.insert(path);
}

bool read_before_change(const std::string& directory) {
  for (const std::string& path : services().changed)
    if (path.compare(0, directory.size() + 1, directory + "/") == 0) return true;
  return false;
}

// Works on the text alone and touches no file. "b:\DATA\X.DAT" gives drive B and the path
// DATA/X.DAT below that drive's directory. A name without a drive letter is refused, as there is
// no current drive.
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
  // Two dots in a row are refused anywhere in the path, so it cannot climb out of the drive's
  // directory. A bare "B:" or "B:\" ends up empty here and is a bad name too.
  if (path.empty() || path.find("..") != std::string::npos) {
    result.error = kBadFileName;
    return result;
  }
  result.host_path = result.drive->directory + "/" + path;
  return result;
}

// "B:\DATA\X.TXM" gives "X.TXM", and a name without any separator comes back whole.
std::string base_name(std::string_view dos_name) {
  size_t cut = dos_name.find_last_of(":\\/");
  return std::string(cut == std::string_view::npos ? dos_name : dos_name.substr(cut + 1));
}

int create(std::string_view name) {
  Resolved where = resolve(name);
  if (int error = check_drive(where, true)) return error;
  uint64_t old_size = 0;
  bool existed = host::file_size(where.host_path, old_size);
  if (int error = room_for(*where.drive, 0, !existed)) return error;
  int fd = -1;
  if (int error = host::open_plain_file(where.host_path, O_WRONLY | O_CREAT | O_TRUNC, fd))
    return error;
  ::close(fd);
  charge_units(*where.drive, growth(old_size, 0));
  return kOk;
}

int create_new(std::string_view name) {
  Resolved where = resolve(name);
  if (int error = check_drive(where, true)) return error;
  if (name_taken(where.host_path)) return kFileExists;
  if (int error = room_for(*where.drive, 0, true)) return error;
  int fd = -1;
  if (int error = host::open_plain_file(where.host_path, O_WRONLY | O_CREAT | O_EXCL, fd))
    return error;
  ::close(fd);
  return kOk;
}

int write_test(std::string_view scratch_name, uint64_t size) {
  Resolved where = resolve(scratch_name);
  if (int error = check_drive(where, true)) return error;
  if (int error = room_for(*where.drive, static_cast<int64_t>(units_for(size)), true)) return error;
  const std::string& directory = where.drive->directory;
  commit::DriveLocks locks;
  if (int error = locks.take({directory})) return error;
  std::string scratch = directory + "/" + commit::scratch_name(base_name(scratch_name));
  // One left by a program that was stopped is nobody's.
  if (int error = commit::remove_if_present(scratch)) return error;
  std::vector<uint8_t> bytes(size);
  int error = host::write_new_file(scratch, bytes.data(), bytes.size());
  if (!error) error = host::remove_file(scratch);
  // The drive failed the test; the scratch file goes all the same, if it
  // can, rather than wait for the next recovery.
  if (error) commit::remove_if_present(scratch);
  return error;
}

int remove(std::string_view name) {
  Resolved where = resolve(name);
  if (int error = check_drive(where, true)) return error;
  // The size has to be read before the file is gone, or its units could not be given back.
  uint64_t size = 0;
  bool existed = host::file_size(where.host_path, size);
  if (int error = host::remove_file(where.host_path)) return error;
  if (existed) charge_units(*where.drive, growth(size, 0));
  return kOk;
}

int rename(std::string_view from, std::string_view to) {
  Resolved old_where = resolve(from);
  Resolved new_where = resolve(to);
  if (int error = check_drive(old_where, true)) return error;
  if (int error = check_drive(new_where, true)) return error;
  if (old_where.drive != new_where.drive) return kAccessDenied;  // DOS renames within a drive
  uint64_t size = 0;
  if (int error = host::plain_file_size(old_where.host_path, size)) return error;
  if (name_taken(new_where.host_path)) return kAccessDenied;
  return host::rename_file(old_where.host_path, new_where.host_path);
}

int exists(std::string_view name) {
  Resolved where = resolve(name);
  if (int error = check_drive(where, false)) return error;
  struct stat info {};
  if (::stat(where.host_path.c_str(), &info) == 0) return kOk;
  return name_taken(where.host_path) ? refuse_not_plain(where.host_path) : kFileNotFound;
}

int size_of(std::string_view name, uint64_t& size) {
  Resolved where = resolve(name);
  if (int error = check_drive(where, false)) return error;
  return host::plain_file_size(where.host_path, size);
}

std::string last_not_plain_file() { return services().not_plain; }

FreeSpace free_space(int drive_number) {
  // Drive 1 is A and 2 is B. A number outside 1 to 26 gets the default result, which reads as an
  // invalid drive.
  if (drive_number < 1 || drive_number > 26) return FreeSpace{};
  return free_space(static_cast<char>('A' + drive_number - 1));
}

// Asked seldom (the disk checks), and answered from a fresh count.
FreeSpace free_space(char letter) {
  FreeSpace space;
  const DriveSpec* drive = current_installation().drive(letter);
  if (!drive || drive->notready) return space;  // invalid drive
  space.sectors_per_unit = kAllocationUnit / space.bytes_per_sector;
  if (!directory_exists(drive->directory)) return space;  // no free units at all
  // What an interrupted write left is no free space: it is looked after first.
  static_cast<void>(reach(*drive));
  auto clamp = [](uint64_t units) { return static_cast<int>(units > 65535 ? 65535 : units); };
  if (drive->capacity) {
    uint64_t total = capacity_units(*drive);
    uint64_t used = recount_units(*drive);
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

// ---- capacity ----

uint64_t units_for(uint64_t bytes) { return (bytes + kAllocationUnit - 1) / kAllocationUnit; }

// Signed, so that shrinking gives a negative number. Growing from half a unit to one and a half
// units is 2 - 1 = 1, and growth inside the last unit is 0.
int64_t growth(uint64_t old_size, uint64_t new_size) {
  return static_cast<int64_t>(units_for(new_size)) - static_cast<int64_t>(units_for(old_size));
}

// 0 here means no limit is set, so test drive.capacity before taking it for a full drive. A
// capacity that is not a whole number of units is rounded down.
uint64_t capacity_units(const DriveSpec& drive) {
  return drive.capacity ? *drive.capacity / kAllocationUnit : 0;
}

// The directory is scanned when no count is held. After that charge_units keeps the number
// current, which spares a scan for each write.
uint64_t units_in_use(const DriveSpec& drive) {
  DriveState& state = drive_state(drive);
  if (!state.counted) return recount_units(drive);
  return state.units;
}

uint64_t recount_units(const DriveSpec& drive) {
  DriveState& state = drive_state(drive);
  state.units = scan_units(drive);
  state.counted = true;
  return state.units;
}

void charge_units(const DriveSpec& drive, int64_t more) {
  DriveState& state = drive_state(drive);
  if (!state.counted) return;  // the first count will see the files as they are
  int64_t units = static_cast<int64_t>(state.units) + more;
  // Held at 0, because files changed behind the count's back could otherwise take it below and
  // wrap the unsigned value.
  state.units = units < 0 ? 0 : static_cast<uint64_t>(units);
}

// For use after changes that were not charged. The next question about used units scans the
// directory again.
void recount_later() {
  for (auto& [letter, state] : services().drives) state.counted = false;
}

// With 10 units in all and 9 used, a growth of 1 passes and 2 is refused. With 10 used, a new file
// is refused even when empty, but rewriting data in place still passes because its growth is 0. A
// drive without a capacity is not limited here, so the host's own error decides.
int room_for(const DriveSpec& drive, int64_t more_units, bool creating) {
  if (!drive.capacity) return kOk;
  uint64_t used = units_in_use(drive);
  uint64_t total = capacity_units(drive);
  if (creating && used >= total) return kDiskFull;
  if (more_units > 0 && used + static_cast<uint64_t>(more_units) > total) return kDiskFull;
  return kOk;
}

// ---- host steps ----

namespace host {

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
    case ELOOP:   // a link, where a file is opened without following one
    case EISDIR:  // a directory, where a file is opened for writing
    case ENXIO:   // a pipe nobody reads, a device that is not there
      return kNotAPlainFile;
    case ENAMETOOLONG:
    case EINVAL: return kBadFileName;
    default: return kAccessDenied;
  }
}

int open_plain_file(const std::string& path, int flags, int& fd, unsigned permissions) {
  fd = -1;
  if ((flags & O_CREAT) && ((flags & O_EXCL) || (flags & O_TRUNC) || !name_taken(path)))
    if (int error = fault::before(fault::Step::kCreate, path)) return error;
  // Never through a link; without blocking, so that a pipe of the name
  // cannot hold the program; emptied only once it is known to be plain.
  int opened =
      ::open(path.c_str(), (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
             static_cast<mode_t>(permissions));
  if (opened < 0) {
    int error = error_from_errno(errno, path);
    return error == kNotAPlainFile ? refuse_not_plain(path) : error;
  }
  struct stat info {};
  if (::fstat(opened, &info) != 0 || !plain_file(info)) {
    ::close(opened);
    return refuse_not_plain(path);
  }
  // O_NONBLOCK, which served the open, means nothing to a plain file's
  // reads and writes.
  if ((flags & O_TRUNC) && info.st_size != 0 && ::ftruncate(opened, 0) != 0) {
    int error = error_from_errno(errno, path);
    ::close(opened);
    return error;
  }
  fd = opened;
  return kOk;
}

int plain_file_size(const std::string& path, uint64_t& size, unsigned* permissions) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return error_from_errno(errno, path);
  if (!plain_file(info)) return refuse_not_plain(path);
  size = static_cast<uint64_t>(info.st_size);
  if (permissions) *permissions = info.st_mode & 0777;
  return kOk;
}

int write_new_file(const std::string& path, const uint8_t* data, size_t size, int permissions) {
  int fd = -1;
  // Made no more open than asked, then given exactly the bits asked for,
  // whatever the umask takes away.
  mode_t made = permissions == kUmaskPermissions ? 0666 : static_cast<mode_t>(permissions);
  if (int error = host::open_plain_file(path, O_WRONLY | O_CREAT | O_EXCL, fd, made)) return error;
  int error =
      permissions == kUmaskPermissions || ::fchmod(fd, static_cast<mode_t>(permissions)) == 0
          ? kOk
          : error_from_errno(errno, path);
  if (!error) error = write_fully(fd, data, size, 0, path);
  if (!error) error = sync_file(fd, path);
  if (::close(fd) != 0 && !error) error = error_from_errno(errno, path);
  return error;
}

int write_into_file(const std::string& path, uint64_t offset, const uint8_t* data, size_t size) {
  int fd = -1;
  if (int error = host::open_plain_file(path, O_WRONLY | O_CREAT, fd)) return error;
  int error = write_fully(fd, data, size, static_cast<off_t>(offset), path);
  if (!error) error = sync_file(fd, path);
  if (::close(fd) != 0 && !error) error = error_from_errno(errno, path);
  return error;
}

// Replaces an existing target in one step. Callers that must not overwrite test for it first, as
// dos::rename does.
int rename_file(const std::string& from, const std::string& to) {
  if (int error = fault::before(fault::Step::kRename, to)) return error;
  return ::rename(from.c_str(), to.c_str()) == 0 ? kOk : error_from_errno(errno, to);
}

int remove_file(const std::string& path) {
  if (int error = fault::before(fault::Step::kDelete, path)) return error;
  return ::unlink(path.c_str()) == 0 ? kOk : error_from_errno(errno, path);
}

// Makes new names, renames and deletes in the directory durable, which syncing the files
// themselves does not promise. The added slash lets error_from_errno find this directory as the
// parent.
int sync_directory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return error_from_errno(errno, directory + "/");
  int error = fault::before(fault::Step::kFsync, directory + "/");
  if (!error && ::fsync(fd) != 0) error = error_from_errno(errno, directory + "/");
  ::close(fd);
  return error;
}

// On false, size keeps the value the caller gave it.
bool file_size(const std::string& path, uint64_t& size) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  size = static_cast<uint64_t>(info.st_size);
  return true;
}

}  // namespace host

// The year since 1980 sits above bit 9, the month in bits 5 to 8 and the day below. Year 1986,
// month 1, day 15 gives 6 * 512 + 32 + 15 = 3119. Years before 1980 are stored as 1980.
uint16_t dos_date_word(int64_t unix_time) {
  time_t seconds = static_cast<time_t>(unix_time);
  struct tm local {};
  ::localtime_r(&seconds, &local);
  int year = local.tm_year + 1900 - 1980;
  if (year < 0) year = 0;
  return static_cast<uint16_t>(((year & 0x7F) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}

// Seconds are stored halved to fit five bits. 13:45:31 gives 13 * 2048 + 45 * 32 + 15 = 28079,
// which reads back as 13:45:30.
uint16_t dos_time_word(int64_t unix_time) {
  time_t seconds = static_cast<time_t>(unix_time);
  struct tm local {};
  ::localtime_r(&seconds, &local);
  return static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

namespace {
std::string two_digits(int number) {
  char text[4];
  // The remainder lets years pass the century: 2005 is stored as 25, and 80 + 25 = 105 prints as
  // "05".
  std::snprintf(text, sizeof text, "%02d", number % 100);
  return text;
}
}  // namespace

std::string dos_date_text(uint16_t word) {
  // A directory entry counts its years from 1980.
  return date_text(Date{1980 + (word >> 9), (word >> 5) & 0x0F, word & 0x1F});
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
    if (::lstat((search.directory + "/" + entry_name).c_str(), &info) != 0) continue;
    // A search for normal files finds no directory. A link is found as the
    // name it takes, never followed: opening it is refused.
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) continue;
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
    // The file held so far is closed before its descriptor is overwritten. The source then gets -1
    // below, so that its destructor does not close the descriptor now owned here.
    close();
    fd_ = other.fd_;
    record_length_ = other.record_length_;
    writable_ = other.writable_;
    size_ = other.size_;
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
  bool existed = name_taken(where.host_path);
  if (!existed) {
    if (int error = check_drive(where, true)) return error;
    if (int error = room_for(*where.drive, 0, true)) return error;
  }
  close();
  note_read(where.host_path);
  bool readonly = where.drive->readonly;
  int fd = -1;
  if (int error =
          host::open_plain_file(where.host_path, readonly ? O_RDONLY : O_RDWR | O_CREAT, fd))
    return error;
  struct stat info {};
  ::fstat(fd, &info);
  fd_ = fd;
  record_length_ = record_length;
  writable_ = !readonly;
  size_ = static_cast<uint64_t>(info.st_size);
  name_ = std::string(name);
  where_ = where;
  return kOk;
}

int RandomFile::open_existing(std::string_view name, int record_length) {
  Resolved where = resolve(name);
  if (int error = check_drive(where, false)) return error;
  if (!name_taken(where.host_path)) return kFileNotFound;
  return open(name, record_length);
}

int RandomFile::read(int record, uint8_t* buffer) const {
  // Cleared first, so the buffer holds no old data after an error or a short read. The caller must
  // supply at least record_length_ bytes.
  std::fill(buffer, buffer + record_length_, 0);
  if (fd_ < 0) return kBadFileName;
  if (where_.drive->notready) return kNotReady;
  if (record < 1) return kBadFileName;
  // Records count from 1. With a length of 128, record 3 starts at byte 256. A record wholly past
  // the end reads as zeros with success.
  off_t offset = static_cast<off_t>(record - 1) * record_length_;
  size_t done = 0;
  while (done < static_cast<size_t>(record_length_)) {
    ssize_t n = ::pread(fd_, buffer + done, record_length_ - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return host::error_from_errno(errno, where_.host_path);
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
  // Rewriting inside the file leaves the size alone. With 128-byte records and 256 bytes in the
  // file, writing record 5 starts at 512 and makes the size 640, so the skipped records are
  // counted as well.
  uint64_t new_size = std::max(size_, static_cast<uint64_t>(offset) + record_length_);
  int64_t more = growth(size_, new_size);
  if (int error = room_for(*where_.drive, more)) return error;
  if (int error =
          write_fully(fd_, buffer, static_cast<size_t>(record_length_), offset, where_.host_path))
    return error;
  // Charged only after the write succeeded, so a failure leaves the unit count and size_ as they
  // were.
  charge_units(*where_.drive, more);
  size_ = new_size;
  return kOk;
}

int RandomFile::records() const {
  if (fd_ < 0 || record_length_ <= 0) return 0;
  // A partial record at the end is not counted: 300 bytes of 128-byte records give 2.
  return static_cast<int>(size_ / static_cast<uint64_t>(record_length_));
}

int RandomFile::close() {
  if (fd_ < 0) return kOk;
  int result = ::close(fd_) == 0 ? kOk : host::error_from_errno(errno, where_.host_path);
  // Given up even when the close failed, since Linux has released the number by then and another
  // file may receive it.
  fd_ = -1;
  return result;
}

// ---- whole files ----

// The whole file in one read where the host allows.
int read_bytes(std::string_view name, std::vector<uint8_t>& bytes) {
  bytes.clear();
  Resolved where = resolve(name);
  if (int error = check_drive(where, false)) return error;
  int fd = -1;
  if (int error = host::open_plain_file(where.host_path, O_RDONLY, fd)) return error;
  if (int error = fault::before(fault::Access::kRead, where.host_path)) {
    ::close(fd);
    return error;
  }
  note_read(where.host_path);
  struct stat info {};
  ::fstat(fd, &info);
  // One byte more than the file holds, so that the end shows in the same read.
  bytes.resize(static_cast<size_t>(info.st_size) + 1);
  size_t done = 0;
  for (;;) {
    if (done == bytes.size()) bytes.resize(bytes.size() * 2);
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = host::error_from_errno(errno, where.host_path);
      ::close(fd);
      bytes.clear();
      return error;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return kOk;
}

// Goes through the company write, the mechanism whose interrupted leftovers reach() has finished
// or discarded.
int write_bytes(std::string_view name, const std::vector<uint8_t>& bytes) {
  CompanyWrite write;
  write.replace(std::string(name), bytes);
  return write.commit();
}

int read_lines(std::string_view name, std::vector<std::string>& lines) {
  lines.clear();
  std::vector<uint8_t> bytes;
  if (int error = read_bytes(name, bytes)) return error;
  lines = lines_of(bytes);
  return kOk;
}

std::vector<std::string> lines_of(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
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
  return lines;
}

// Two bytes are added per line, the last one included, and no end-of-file mark. An empty list
// gives an empty text.
std::string crlf_text(const std::vector<std::string>& lines) {
  size_t length = 0;
  for (const auto& line : lines) length += line.size() + 2;
  std::string text;
  text.reserve(length);
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::vector<uint8_t> crlf_bytes(const std::vector<std::string>& lines) {
  std::string text = crlf_text(lines);
  return std::vector<uint8_t>(text.begin(), text.end());
}

int write_lines(std::string_view name, const std::vector<std::string>& lines) {
  return write_bytes(name, crlf_bytes(lines));
}

// ---- appending ----

namespace {
// What an append file gathers before it writes.
constexpr size_t kAppendBuffer = 64 * 1024;
}  // namespace

// A destructor cannot report a failed last write, so a caller who needs to know must call close()
// itself.
AppendFile::~AppendFile() { close(); }

int AppendFile::open(std::string_view name) {
  close();
  Resolved where = resolve(name);
  if (int error = check_drive(where, true)) return error;
  if (!name_taken(where.host_path))
    if (int error = room_for(*where.drive, 0, true)) return error;
  int fd = -1;
  if (int error = host::open_plain_file(where.host_path, O_WRONLY | O_CREAT | O_APPEND, fd))
    return error;
  struct stat info {};
  ::fstat(fd, &info);
  fd_ = fd;
  where_ = where;
  size_ = static_cast<uint64_t>(info.st_size);
  pending_.clear();
  return kOk;
}

int AppendFile::write(std::string_view text) {
  if (fd_ < 0) return kBadFileName;
  if (where_.drive->notready) return kNotReady;
  int64_t more = growth(size_, size_ + text.size());
  // Room is tested and charged when the text is accepted, not when it reaches the host. A full
  // drive is thus reported by the write that does not fit, and not by some later flush.
  if (int error = room_for(*where_.drive, more)) return error;
  charge_units(*where_.drive, more);
  size_ += text.size();
  // A piece as large as the buffer goes to the file as it is, not copied.
  if (pending_.empty() && text.size() >= kAppendBuffer) return write_out(text);
  // Text joins whatever is waiting, which keeps the order. With 60 KB waiting, a piece of 70 KB
  // makes 130 KB and goes out in one flush.
  pending_.append(text);
  return pending_.size() >= kAppendBuffer ? flush() : kOk;
}

int AppendFile::flush() {
  if (pending_.empty()) return kOk;
  int error = write_out(pending_);
  // Emptied after a failure too, because write_out has already taken these bytes out of size_.
  pending_.clear();
  return error;
}

// The bytes that end the file as counted go to the host. A write the host
// refuses loses them; the file keeps the length it had before.
int AppendFile::write_out(std::string_view bytes) {
  // size_ already includes these bytes. A file of 1000 bytes with 200 waiting has size_ 1200, so
  // the write starts at 1000.
  uint64_t start = size_ - bytes.size();
  int error = write_fully(fd_, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                          static_cast<off_t>(start), where_.host_path);
  if (error) {
    // Undoes what write() charged on accepting the text. It must come before size_ is set back, as
    // the growth is worked out from the old value.
    charge_units(*where_.drive, growth(size_, start));
    size_ = start;
  }
  return error;
}

int AppendFile::close() {
  if (fd_ < 0) return kOk;
  // The waiting bytes go out first, and their error takes precedence over one from closing. The
  // descriptor is closed in either case.
  int result = flush();
  if (::close(fd_) != 0 && result == kOk) result = host::error_from_errno(errno, where_.host_path);
  fd_ = -1;
  return result;
}

}  // namespace arbill::dos
