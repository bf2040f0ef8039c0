#include "report/print_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace arbill::print_files {

namespace {

// Names tried before the folder is taken for full of them.
constexpr int kMostSuffixes = 999;

bool write_fully(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// The bytes in a hidden file of the folder, down on the disk; its name, or
// empty with errno set.
std::string written_beside(const std::string& folder, const std::string& stem,
                           std::string_view bytes) {
  std::string temporary = folder + "/.~" + stem + ".XXXXXX";
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return "";
  // A new file is as open as the user's umask lets it be.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  bool written = write_fully(fd, bytes) && ::fsync(fd) == 0;
  int saved = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    saved = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    errno = saved;
    return "";
  }
  return temporary;
}

}  // namespace

std::string file_stem(std::string_view company, std::string_view what, std::string_view date) {
  std::string stem = std::string(company) + "-" + std::string(what);
  if (!date.empty()) stem += "-" + std::string(date);
  return stem;
}

bool make_new_file(const std::string& folder, const std::string& stem, const std::string& extension,
                   std::string_view bytes, std::string& made, std::string& error) {
  std::string temporary = written_beside(folder, stem, bytes);
  if (temporary.empty()) {
    error = folder + ": " + std::strerror(errno);
    return false;
  }
  bool linked = false;
  int saved = 0;
  for (int n = 1; n <= kMostSuffixes && !linked; ++n) {
    std::string name = stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
    // A link takes the name only while nothing has it.
    if (::link(temporary.c_str(), (folder + "/" + name).c_str()) == 0) {
      made = name;
      linked = true;
    } else if (errno != EEXIST) {
      saved = errno;
      break;
    }
  }
  ::unlink(temporary.c_str());
  if (!linked) {
    error = folder + "/" + stem + extension + ": " +
            (saved ? std::strerror(saved) : "every name of it is taken");
    return false;
  }
  int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
  return true;
}

bool read_standard_input(size_t limit, std::string& bytes) {
  bytes.clear();
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(buffer, static_cast<size_t>(got));
    if (bytes.size() > limit) return false;
  }
}

}  // namespace arbill::print_files
