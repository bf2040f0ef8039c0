#include "host_paths.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "dos_faults.hpp"
#include "export_target.hpp"

namespace arbill::supervisor {

std::string folder_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

std::string reason(const std::string& path, int error) {
  if (error == ENOENT) return path + " does not exist";
  return path + ": " + std::strerror(error);
}

}  // namespace

std::string unreadable_file(const std::string& path) {
  if (path.empty()) return "an empty file name";
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return reason(path, errno);
  if (S_ISDIR(info.st_mode)) return path + " is a directory, not a file";
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return path + " cannot be read: " + std::strerror(errno);
  ::close(fd);
  return "";
}

std::string unwritable_file(const std::string& path) {
  if (path.empty()) return "an empty file name";
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return path + " is a directory, not a file";
    if (::access(path.c_str(), W_OK) != 0)
      return path + " cannot be written: " + std::strerror(errno);
    return "";
  }
  if (errno != ENOENT) return reason(path, errno);
  std::string folder = folder_of(path);
  std::string cannot = path + " cannot be made: ";
  if (::stat(folder.c_str(), &info) != 0)
    return cannot + "its folder " + folder + " does not exist";
  if (!S_ISDIR(info.st_mode)) return cannot + folder + " is not a directory";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return cannot + "its folder " + folder + ": " + std::strerror(errno);
  return "";
}

std::string not_a_directory(const std::string& path) {
  if (path.empty()) return "an empty folder name";
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return reason(path, errno);
  if (!S_ISDIR(info.st_mode)) return path + " is not a directory";
  return "";
}

bool read_host_file(const std::string& path, size_t limit, std::string& text, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = path + " cannot be read: " + std::strerror(errno);
    return false;
  }
  text.clear();
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = path + " cannot be read: " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
    if (text.size() > limit) {
      error = path + " holds more than " + std::to_string(limit) + " bytes";
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

namespace {

bool write_fully(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

bool write_straight(const std::string& path, const std::string& text, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  bool written = fd >= 0 && write_fully(fd, text);
  if (!written) error = path + " cannot be written: " + std::strerror(errno);
  if (fd >= 0 && ::close(fd) != 0 && written) {
    error = path + " cannot be written: " + std::strerror(errno);
    written = false;
  }
  return written;
}

}  // namespace

namespace {

std::string base_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first bytes of a regular file, enough to tell an export's own.
std::string first_bytes(const std::string& path) {
  std::string bytes(export_target::kMarkBytes, '\0');
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "";
  ssize_t got = ::read(fd, bytes.data(), bytes.size());
  ::close(fd);
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

// The temporary a file is written to first: hidden beside its name, and
// known by its end to the next export or backup into the folder.
constexpr const char* kTemporaryMark = ".arbill-";
constexpr size_t kTemporaryRandom = 6;  // mkstemp's XXXXXX

bool is_temporary_name(const std::string& name) {
  size_t mark = name.rfind(kTemporaryMark);
  return name.rfind(".~", 0) == 0 && mark != std::string::npos &&
         name.size() == mark + std::string(kTemporaryMark).size() + kTemporaryRandom;
}

// The test-only fault injector's step (dos_faults.hpp): true, with errno
// an I/O error, when the step is to fail.
bool injected_fault(dos::fault::Step step, const std::string& path) {
  if (dos::fault::before(step, path) == 0) return false;
  errno = EIO;
  return true;
}

// The text written whole and made durable; false with errno.
bool written_down(int fd, const std::string& path, const std::string& text) {
  return !injected_fault(dos::fault::Step::kWrite, path) && write_fully(fd, text) &&
         !injected_fault(dos::fault::Step::kFsync, path) && ::fsync(fd) == 0;
}

void sync_folder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The text in a new temporary beside the path, with the mode, made durable
// and held (an flock on it, which the next export or backup into the
// folder asks for) as long as fd is open. False, with errno, when it could
// not be; temporary then names what is left to remove, if anything.
bool write_temporary(const std::string& path, const std::string& text, mode_t mode,
                     std::string& temporary, int& fd) {
  size_t slash = path.find_last_of('/');
  temporary = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + ".~" + base_of(path) +
              kTemporaryMark + std::string(kTemporaryRandom, 'X');
  fd = injected_fault(dos::fault::Step::kCreate, temporary) ? -1 : ::mkstemp(temporary.data());
  if (fd < 0) {
    temporary.clear();
    return false;
  }
  ::flock(fd, LOCK_EX);
  ::fchmod(fd, mode);
  return written_down(fd, temporary, text);
}

// The mode of a new file: what the user's umask leaves of 0666.
mode_t new_file_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes the text beside the file and puts it in place under its name
// while that is still free.
bool write_beside(const std::string& path, const std::string& text, const char* nothing_done,
                  std::string& error) {
  std::string temporary;
  int fd = -1;
  bool written = write_temporary(path, text, new_file_mode(), temporary, fd) &&
                 ::link(temporary.c_str(), path.c_str()) == 0;
  int saved = errno;
  if (!temporary.empty()) ::unlink(temporary.c_str());
  if (fd >= 0) ::close(fd);
  if (!written) {
    error = saved == EEXIST ? path + " was made by someone else meanwhile; " + nothing_done
                            : path + " cannot be written: " + std::strerror(saved);
    return false;
  }
  // The new name itself is down once the folder is.
  sync_folder(folder_of(path));
  return true;
}

}  // namespace

ExportFiles::~ExportFiles() {
  for (Staged& file : staged_) {
    if (!file.temporary.empty()) ::unlink(file.temporary.c_str());
    if (file.fd >= 0) ::close(file.fd);
  }
}

bool ExportFiles::stage(const std::string& path, const std::string& text, bool replace,
                        std::string& error) {
  if (error = export_refusal(path, replace); !error.empty()) return false;
  Staged file;
  file.path = path;
  file.replace = replace;
  struct stat info {};
  bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    file.stream_text = text;  // a device or a pipe: written straight, last
    file.stream = true;
    staged_.push_back(std::move(file));
    return true;
  }
  file.replacing = exists;
  // The new file gets the mode the old one had, or the one a new file gets.
  bool written = write_temporary(path, text, exists ? info.st_mode & 07777 : new_file_mode(),
                                 file.temporary, file.fd);
  int saved = errno;
  staged_.push_back(std::move(file));
  if (!written) {
    error = path + " cannot be written: " + std::strerror(saved) + "; nothing exported";
    return false;
  }
  return true;
}

// Each file over the one it replaces, or under its new name while that is
// still free; the folders made durable; then the streams.
bool ExportFiles::put_in_place(std::string& error) {
  for (const Staged& file : staged_)
    if (!file.stream)
      if (error = export_refusal(file.path, file.replace); !error.empty()) return false;
  std::vector<std::string> folders;
  for (Staged& file : staged_) {
    if (file.stream) continue;
    bool first = folders.empty();
    bool placed = !injected_fault(dos::fault::Step::kRename, file.path) &&
                  (file.replacing ? ::rename(file.temporary.c_str(), file.path.c_str()) == 0
                                  : ::link(file.temporary.c_str(), file.path.c_str()) == 0);
    int saved = errno;
    if (!file.replacing) ::unlink(file.temporary.c_str());
    if (placed || !file.replacing) file.temporary.clear();
    if (!placed) {
      error = saved == EEXIST ? file.path + " was made by someone else meanwhile"
                              : file.path + " cannot be written: " + std::strerror(saved);
      if (first) error += "; nothing exported";
      return false;
    }
    folders.push_back(folder_of(file.path));
  }
  // The new names themselves are down once their folders are.
  for (const std::string& folder : folders) sync_folder(folder);
  for (const Staged& file : staged_)
    if (file.stream && !write_straight(file.path, file.stream_text, error)) return false;
  return true;
}

void remove_stopped_temporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(dir))
    if (is_temporary_name(entry->d_name)) names.push_back(entry->d_name);
  ::closedir(dir);
  for (const std::string& name : names) {
    std::string path = folder + "/" + name;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    // One still held belongs to an export or a backup at work.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    ::close(fd);
  }
}

std::string export_refusal(const std::string& path, bool replace) {
  using export_target::Target;
  std::string names[] = {base_of(path), ""};
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved)) names[1] = base_of(resolved);
  for (const std::string& name : names)
    if (!name.empty() && export_target::is_system_file_name(name))
      return path + " is named as a company or program file (" + name + "); nothing exported";
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "";
  // A terminal, a pipe, /dev/stdout or /dev/null is a stream, not a file.
  if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return "";
  if (!S_ISREG(info.st_mode)) return path + " is not a regular file; nothing exported";
  switch (export_target::judge(base_of(path), true, first_bytes(path))) {
    case Target::kOtherFile:
      return path + " exists and was not written by an export; nothing exported";
    case Target::kEarlierExport:
      if (!replace) return path + " holds an earlier export: give --replace to write over it";
      return "";
    default:
      return "";
  }
}

std::string new_file_refusal(const std::string& path, const char* nothing_done) {
  if (std::string why = unwritable_file(path); !why.empty()) return why;
  if (export_target::is_system_file_name(base_of(path)))
    return path + " is named as a company or program file; " + nothing_done;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))
    return "";
  // Standard output sent to a file: the file the shell made for it.
  if (is_standard_output(path)) return "";
  return path + " exists; " + nothing_done;
}

bool write_new_host_file(const std::string& path, const std::string& text,
                         const char* nothing_done, std::string& error) {
  if (error = new_file_refusal(path, nothing_done); !error.empty()) return false;
  if (is_standard_output(path)) {
    if (write_fully(STDOUT_FILENO, text)) return true;
    error = path + " cannot be written: " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return write_straight(path, text, error);
  remove_stopped_temporaries(folder_of(absolute_path(path)));
  return write_beside(path, text, nothing_done, error);
}

bool is_standard_output(const std::string& path) {
  struct stat named {}, output {};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(STDOUT_FILENO, &output) == 0 &&
         named.st_dev == output.st_dev && named.st_ino == output.st_ino;
}

std::string absolute_path(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

}  // namespace arbill::supervisor
