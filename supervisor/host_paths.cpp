#include "host_paths.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "export_target.hpp"

namespace arbill::supervisor {

namespace {

std::string folder_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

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

// Writes the text beside the file and puts it in place: over the file when
// it replaces one, else only while the name is still free.
bool write_beside(const std::string& path, const std::string& text, bool replacing, mode_t mode,
                  const char* nothing_done, std::string& error) {
  size_t slash = path.find_last_of('/');
  std::string temporary = (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + ".~" +
                          base_of(path) + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = path + " cannot be written: " + std::strerror(errno);
    return false;
  }
  ::fchmod(fd, mode);
  bool written = write_fully(fd, text) && ::fsync(fd) == 0;
  int saved = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    saved = errno;
  }
  if (written && (replacing ? ::rename(temporary.c_str(), path.c_str())
                            : ::link(temporary.c_str(), path.c_str())) != 0) {
    written = false;
    saved = errno;
  }
  ::unlink(temporary.c_str());  // gone already once renamed
  if (!written) {
    error = saved == EEXIST ? path + " was made by someone else meanwhile; " + nothing_done
                            : path + " cannot be written: " + std::strerror(saved);
    return false;
  }
  // The new name itself is down once the folder is.
  int folder = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

}  // namespace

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

bool write_export_file(const std::string& path, const std::string& text, bool replace,
                       std::string& error) {
  // Judged again now: the file may have changed since the command line was.
  if (error = export_refusal(path, replace); !error.empty()) return false;
  struct stat info {};
  bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return write_straight(path, text, error);
  // The new file gets the mode the old one had, or the one a new file gets.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return write_beside(path, text, exists, exists ? info.st_mode & 07777 : 0666 & ~mask,
                      "nothing exported", error);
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
  mode_t mask = ::umask(0);
  ::umask(mask);
  return write_beside(path, text, false, 0666 & ~mask, nothing_done, error);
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
