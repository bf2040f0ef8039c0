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
#include <map>
#include <optional>

#include "commit/company_write.hpp"
#include "commit/recovery.hpp"
#include "dos_files.hpp"
#include "export_target.hpp"
#include "subcommands.hpp"
#include "tool_lock.hpp"

namespace arbill::supervisor {

// "out/list.txt" gives "out", "/list.txt" gives "/", and a bare "list.txt" gives ".", so the
// result can always be passed to stat or open.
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
  // Really opening the file tests permission; O_NONBLOCK keeps a pipe without a writer from
  // holding the check up.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return path + " cannot be read: " + std::strerror(errno);
  ::close(fd);
  return "";
}

// Creates and opens nothing. An existing file must itself be writable; for a missing one the
// folder decides.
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
  // Making a new entry takes both write and search permission on the folder.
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

// The limit is inclusive: with 100, a file of 100 bytes is read and one of 101 is refused. When
// reading fails or passes the limit, text keeps what had arrived so far.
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
    // Counted while reading, so a source whose size is not known beforehand is also stopped, at
    // most one buffer past the limit.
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

// One write may take only part of the text, so each round goes on from done. On false, errno still
// tells the cause.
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
  // A failed close counts only if the writing succeeded; otherwise the earlier error stands.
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
  // Cut to what was really read, so a short file leaves no zero padding to be judged; a failed
  // read gives an empty string.
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return bytes;
}

// The temporaries earlier versions wrote a file to first, hidden beside
// its name (".~gl.csv.arbill-XXXXXX").
constexpr const char* kTemporaryMark = ".arbill-";
constexpr size_t kTemporaryRandom = 6;  // mkstemp's XXXXXX

bool is_temporary_name(const std::string& name) {
  size_t mark = name.rfind(kTemporaryMark);
  return name.rfind(".~", 0) == 0 && mark != std::string::npos &&
         name.size() == mark + std::string(kTemporaryMark).size() + kTemporaryRandom;
}

bool name_taken(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The folders files of the host are written to, each a drive of the tool
// for the company write that puts the files in place: the files of one
// export go in all at once or not at all, and what a stopped export or
// backup left in a folder is finished or discarded by the next one that
// writes there (docs/company-writes.md).
class HostFolders {
 public:
  // The DOS name of the path's file on the drive of its folder, the drive
  // added the first time the folder is named; empty when no letter is free.
  std::string dos_name(const std::string& path) {
    std::string folder = folder_of(absolute_path(path));
    char real[PATH_MAX];
    if (::realpath(folder.c_str(), real)) folder = real;
    char& letter = letters_[folder];
    if (!letter) letter = free_letter();
    if (!letter) return "";
    if (!dos::installation().drive(letter)) add_tool_drive(letter, folder, true);
    return std::string(1, letter) + ":" + base_of(path);
  }

  // "DIR", or "DIR and DIR2", for a message.
  std::string names() const {
    std::string text;
    for (const auto& [folder, letter] : letters_) text += (text.empty() ? "" : " and ") + folder;
    return text;
  }

  // A write of the files was decided and is not all in place yet.
  bool hold_a_decided_write() const {
    for (const auto& [folder, letter] : letters_)
      if (!inspect_company_writes(folder).usable()) return true;
    return false;
  }

 private:
  // The letters of the tool's own drives come first; the folders take the
  // letters after them.
  static char free_letter() {
    for (char letter = 'E'; letter <= 'Z'; ++letter)
      if (!dos::installation().drive(letter)) return letter;
    return 0;
  }

  std::map<std::string, char> letters_;
};

// A file of the host to be put in place, over a file of the name (which
// it keeps the permissions of) or under a name that is still free.
struct HostFile {
  std::string path;
  const std::string* text;
  bool replacing;
};

// Why the company write of the files was refused, in a message.
std::string host_write_problem(int error, const std::vector<HostFile>& files,
                               const HostFolders& folders, const char* nothing_done) {
  for (const HostFile& file : files) {
    if (error == dos::kFileExists && !file.replacing && name_taken(file.path))
      return file.path + " was made by someone else meanwhile; " + nothing_done;
    if (error == dos::kNotAPlainFile && base_of(file.path) == dos::last_not_plain_file())
      return file.path + " is not a plain file; " + nothing_done;
  }
  if (error == dos::kUnfinishedWrite)
    if (std::optional<Recovery> unfinished = dos::last_unfinished_write())
      return describe(*unfinished);
  if (folders.hold_a_decided_write())
    return "the files are written but not all in place yet (" + drive_problem(error) +
           "); the next export or backup into " + folders.names() + " puts them in place";
  return "the files cannot be written in " + folders.names() + ": " + drive_problem(error) + "; " +
         nothing_done;
}

// The files put in place by one company write over their folders: all of
// them, or none. False, with the reason, when they could not be.
bool write_host_files(const std::vector<HostFile>& files, const char* nothing_done,
                      std::string& error) {
  HostFolders folders;
  CompanyWrite write;
  for (const HostFile& file : files) {
    std::string name = folders.dos_name(file.path);
    if (name.empty()) {
      error = file.path + ": too many folders to write to; " + nothing_done;
      return false;
    }
    std::vector<uint8_t> bytes(file.text->begin(), file.text->end());
    if (file.replacing)
      write.replace_keeping_permissions(name, std::move(bytes));
    else
      write.create(name, std::move(bytes));
  }
  if (int refused = write.commit()) {
    error = host_write_problem(refused, files, folders, nothing_done);
    return false;
  }
  return true;
}

}  // namespace

bool ExportFiles::stage(const std::string& path, const std::string& text, bool replace,
                        std::string& error) {
  if (error = export_refusal(path, replace); !error.empty()) return false;
  Staged file;
  file.path = path;
  file.text = text;
  file.replace = replace;
  struct stat info {};
  bool exists = ::stat(path.c_str(), &info) == 0;
  file.stream = exists && !S_ISREG(info.st_mode);  // a device or a pipe: written straight, last
  file.replacing = exists;
  staged_.push_back(std::move(file));
  return true;
}

// Judged again; the files in place together, then the streams.
bool ExportFiles::put_in_place(std::string& error) {
  std::vector<HostFile> files;
  for (const Staged& file : staged_) {
    if (file.stream) continue;
    if (error = export_refusal(file.path, file.replace); !error.empty()) return false;
    files.push_back({file.path, &file.text, file.replacing});
  }
  if (!files.empty() && !write_host_files(files, "nothing exported", error)) return false;
  for (const Staged& file : staged_)
    if (file.stream && !write_straight(file.path, file.text, error)) return false;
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

namespace {

// A file is put in place by its name on a drive of its folder, which may
// not hold ".." or "\\" (the file services take those for parts of a path).
std::string unplaceable_name(const std::string& path, const char* nothing_done) {
  std::string name = base_of(path);
  if (name.find("..") == std::string::npos && name.find('\\') == std::string::npos) return "";
  return path + ": a file name holding \"..\" or \"\\\" cannot be written; " + nothing_done;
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
  if (std::string why = unplaceable_name(path, "nothing exported"); !why.empty()) return why;
  struct stat info {};
  bool reached = ::stat(path.c_str(), &info) == 0;
  // A terminal, a pipe, /dev/stdout or /dev/null is a stream, not a file.
  if (reached && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) return "";
  if (reached && !S_ISREG(info.st_mode)) return path + " is not a regular file; nothing exported";
  // An export writes files of its own, as the company writes do: never
  // through a link, nor over a file that has another name too.
  struct stat own {};
  if (::lstat(path.c_str(), &own) != 0) return "";
  if (!S_ISREG(own.st_mode) || own.st_nlink != 1)
    return path +
           " is not a plain file (a link, or a second name of another file); nothing exported";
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
  if (std::string why = unplaceable_name(path, nothing_done); !why.empty()) return why;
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
  return write_host_files({{path, &text, false}}, nothing_done, error);
}

bool is_standard_output(const std::string& path) {
  struct stat named {}, output {};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(STDOUT_FILENO, &output) == 0 &&
         named.st_dev == output.st_dev && named.st_ino == output.st_ino;
}

// Joins text only: "..", "." and links stay unresolved, and the path comes back unchanged if the
// current folder cannot be found.
std::string absolute_path(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

}  // namespace arbill::supervisor
